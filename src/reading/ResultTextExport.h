// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class DataModule;

// The fixed-column text file of an exam's results: a line per answer key, then a line per result
// row of the subject and exam in stored order, in the Windows Turkish code page with CR LF after
// every line.
namespace ResultTextExport {

struct ResultLine {
    QString Ad, Soyad, Sinif, KT, TcKimlik, Cevap;
};

QString keyLine(const QString& key);
QString resultLine(const ResultLine& row);

// Windows-1254 bytes; a character the code page cannot hold becomes "?".
QByteArray toWindows1254(const QString& text);

// The folder the files go to: c:\VelmoraTXT on Windows, VelmoraTXT in the home folder elsewhere.
QString exportFolder();
// subject + "-" + exam code + ".txt", with the characters a file name cannot hold replaced by "_".
QString fileName(const QString& subject, const QString& examCode);

struct Result {
    bool ok = false;
    QString path;  // the file written, with the system's separators
    QString error; // why it could not be written
};

// Writes the keys of the current exam row and the results of the subject and exam into folder.
Result write(DataModule& dm, const QString& subject, const QString& examCode, const QString& folder);

} // namespace ResultTextExport
