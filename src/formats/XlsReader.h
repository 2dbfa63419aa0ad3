// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "NumberFormat.h"
#include "SheetResult.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

// Reads one sheet of an Excel 97-2003 workbook (.xls, BIFF8): the workbook stream out of its
// compound file, then the workbook's shared strings, number formats, cell styles and sheet list,
// then the cells of the sheet asked for.
//
// A cell shows what a spreadsheet program shows: text as written, numbers (and the cached values
// of formulas) under the number format of the cell's style, booleans as DOĞRU / YANLIŞ, errors by
// their code. Everything the file says about lengths and offsets is checked against the stream.
class XlsReader {
public:
    explicit XlsReader(const QString& path);
    SheetResult read(int sheetNumber);

private:
    enum class Outcome { Ok, Damaged, Password, NotBiff8 };
    struct SheetEntry {
        QString name;
        quint32 offset = 0;
    };

    Outcome readGlobals();
    bool readSharedStrings(qsizetype recordStart);
    Outcome readCells(quint32 offset, SheetCells& sheet) const;
    QString numberText(quint16 style, double value) const;

    QString m_path;
    QByteArray m_stream;
    bool m_date1904 = false;
    QList<SheetEntry> m_sheets;
    QList<QString> m_sharedStrings;
    QList<NumberFormat> m_styleFormats; // by style (XF) index
};
