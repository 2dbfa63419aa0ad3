// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "NumberFormat.h"
#include "SheetResult.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class XmlPartReader;
class ZipArchive;

// Reads one sheet of an Office Open XML workbook (.xlsx): the sheet list, shared strings, the
// number formats of the cell styles and the cells, each turned into the text it displays.
class XlsxReader {
public:
    XlsxReader(const QString& path, ZipArchive& zip);
    SheetResult read(int sheetNumber);

private:
    struct SheetEntry {
        QString name;
        QString part;
    };

    bool readPart(const QString& name, QByteArray& bytes, bool required);
    bool readWorkbook();
    bool readSharedStrings(const QString& part);
    bool readStyles(const QString& part);
    bool readCells(const QString& part, SheetCells& sheet);
    bool xmlFailed(const XmlPartReader& xml);
    QString cellText(QStringView type, int style, const QString& value, const QString& inlineText) const;
    static QString decodeEscapes(const QString& text);

    QString m_path;
    ZipArchive& m_zip;
    QString m_error;
    QList<SheetEntry> m_sheets;
    QString m_sharedStringsPart;
    QString m_stylesPart;
    bool m_date1904 = false;
    QStringList m_sharedStrings;
    QList<NumberFormat> m_styleFormats; // by cell style index
};
