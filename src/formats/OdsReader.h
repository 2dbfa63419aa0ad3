// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "SheetResult.h"

#include <QList>
#include <QString>

class XmlPartReader;
class ZipArchive;

// Reads one sheet of an OpenDocument spreadsheet (.ods). Each cell is shown as the text the
// saving program wrote for it, which already has its number format applied; a cell without that
// text is shown from its value.
class OdsReader {
public:
    // Repeated cells and rows are spelled out only where they hold text, up to this many cells.
    static constexpr qint64 cellLimit = 5'000'000;

    OdsReader(const QString& path, ZipArchive& zip);
    SheetResult read(int sheetNumber);

private:
    struct Cell {
        int column;
        QString text;
    };

    bool isEncrypted();
    bool readCell(XmlPartReader& xml, QString& text);
    static QString paragraphText(XmlPartReader& xml);
    static QString textFromValue(const XmlPartReader& xml);

    QString m_path;
    ZipArchive& m_zip;
};
