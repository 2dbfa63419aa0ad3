// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "report_engine/ReportTemplate.h"

#include <QVector>

// Building blocks shared by the built-in report layouts: the title block with the logo, framed
// heading and value cells, the two-decimal number format, light-grey bars, aggregates. Lengths in
// tenths of a millimetre on an A4 page with 10 mm margins (1900 wide).
namespace ReportLayoutKit {

using namespace report;

inline constexpr int pageWidth = 1900;
inline const QColor maroon{0x80, 0x00, 0x00};
inline const QColor headingGrey{0xe2, 0xe2, 0xe2};
inline const QColor barGrey{0xc8, 0xc8, 0xc8};

// One unit of a bar is 1/96 inch: 100 % is about 26.5 mm.
inline constexpr double barUnit = 254.0 / 96.0;

inline ValueFormat twoDecimals()
{
    ValueFormat f;
    f.kind = QStringLiteral("number");
    f.decimals = 2;
    f.decimalSeparator = QStringLiteral(".");
    return f;
}

inline ValueFormat dateFormat()
{
    ValueFormat f;
    f.kind = QStringLiteral("date");
    return f;
}

inline ReportObject text(const QString& name, const QString& content, QRect geometry, double size = 9,
                         bool bold = false, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    ReportObject o;
    o.name = name;
    o.text = content;
    o.geometry = geometry;
    o.font.size = size;
    o.font.bold = bold;
    o.align = align;
    o.shrink = true; // a long name or number takes a smaller font rather than being cut off
    return o;
}

inline ReportObject title(const QString& name, const QString& content, QRect geometry)
{
    ReportObject o = text(name, content, geometry, 14, true, Qt::AlignCenter);
    o.color = maroon;
    return o;
}

// The institution logo from the settings row; named "Picture1" where it is a band's first picture.
inline ReportObject logo(QRect geometry = QRect(0, 0, 400, 110),
                         const QString& name = QStringLiteral("Picture1"))
{
    ReportObject o;
    o.kind = ObjectKind::Picture;
    o.name = name;
    o.geometry = geometry;
    o.dataset = QStringLiteral("ayar");
    o.field = QStringLiteral("Logo");
    return o;
}

inline ReportObject bar(const QString& name, QRect geometry)
{
    ReportObject o;
    o.kind = ObjectKind::Rect;
    o.name = name;
    o.geometry = geometry;
    o.background = barGrey; // no frame: a bar of length 0 leaves nothing on the page
    return o;
}

inline ReportObject frame(const QString& name, QRect geometry)
{
    ReportObject o;
    o.kind = ObjectKind::Rect;
    o.name = name;
    o.geometry = geometry;
    o.frameSides = 15;
    o.frameWidth = 2;
    return o;
}

// A column of a table-like layout: heading, the data cell's text, width, and whether the value is
// a score printed with two decimals.
struct Column {
    QString name;
    QString heading;
    QString content;
    int width = 100;
    bool score = false;
    Qt::Alignment align = Qt::AlignCenter;
    bool grow = false;
};

// Heading cells of the columns from x = 0, at `top`.
inline QVector<ReportObject> headings(const QVector<Column>& columns, int top, int height = 70)
{
    QVector<ReportObject> out;
    int x = 0;
    for (const Column& c : columns) {
        ReportObject o = text(QStringLiteral("Baslik") + c.name, c.heading, QRect(x, top, c.width, height),
                              7.5, true, Qt::AlignCenter);
        o.frameSides = 15;
        o.background = headingGrey;
        o.wordWrap = true;
        out << o;
        x += c.width;
    }
    return out;
}

// Data cells of the columns; growing cells wrap and the others take the height of the line.
inline QVector<ReportObject> cells(const QVector<Column>& columns, int top, int height, bool growing)
{
    QVector<ReportObject> out;
    int x = 0;
    for (const Column& c : columns) {
        ReportObject o = text(c.name, c.content, QRect(x, top, c.width, height), 8, false, c.align);
        o.frameSides = 15;
        o.frameColor = QColor(0x80, 0x80, 0x80);
        o.frameWidth = 1;
        if (c.score)
            o.format = twoDecimals();
        if (growing) {
            o.wordWrap = c.grow;
            o.grow = c.grow;
            o.stretch = true;
        }
        out << o;
        x += c.width;
    }
    return out;
}

inline int widthOf(const QVector<Column>& columns)
{
    int w = 0;
    for (const Column& c : columns)
        w += c.width;
    return w;
}

inline Variable aggregate(const QString& name, AggregateKind kind, const QString& expression,
                          ResetScope reset = ResetScope::Report, const QString& group = {})
{
    Variable v;
    v.name = name;
    v.aggregate = kind;
    v.expression = expression;
    v.reset = reset;
    v.group = group;
    return v;
}

inline Band band(BandKind kind, const QString& name, int height, QVector<ReportObject> objects,
                 const QString& group = {})
{
    Band b;
    b.kind = kind;
    b.name = name;
    b.height = height;
    b.objects = std::move(objects);
    b.group = group;
    if (kind == BandKind::Data)
        b.dataset = QStringLiteral("Sorgu");
    return b;
}

inline Group group(const QString& name, const QString& key, bool newPage, bool keepTogether)
{
    Group g;
    g.name = name;
    g.key = key;
    g.newPage = newPage;
    g.keepTogether = keepTogether;
    return g;
}

// A field of the result query as an expression in template syntax: Sorgu."Puan".
inline QString queryField(const char* field)
{
    return QStringLiteral("Sorgu.\"%1\"").arg(QLatin1String(field));
}
// The same field printed inside an object's text: [Sorgu."Puan"].
inline QString queryFieldText(const char* field)
{
    return QLatin1Char('[') + queryField(field) + QLatin1Char(']');
}

// The script function every bar uses: a length in bar units, none at 0 or below.
inline QString barScript()
{
    return QStringLiteral("function barLength(units, most) {\n"
                          "    if (units === null || !(units > 0)) return 0;\n"
                          "    return Math.min(units, most) * %1;\n"
                          "}\n")
        .arg(barUnit, 0, 'f', 6);
}

} // namespace ReportLayoutKit
