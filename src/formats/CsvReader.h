// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "SheetResult.h"

#include <QByteArray>
#include <QString>

// Reads a text file of separated values as a workbook of one sheet. The separator is ";" or ","
// (a tab when neither occurs), whichever the first line uses more; the text is UTF-8 when it is
// valid UTF-8 and Windows-1254 (Turkish) otherwise. Cells are shown exactly as written.
class CsvReader {
public:
    static constexpr qint64 sizeLimit = 64 * 1024 * 1024;

    explicit CsvReader(const QString& path);
    SheetResult read(int sheetNumber);

    static QString decode(const QByteArray& bytes);
    static QChar separatorOf(QStringView text);

private:
    QString m_path;
};
