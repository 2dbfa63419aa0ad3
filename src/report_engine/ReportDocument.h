// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ReportTemplate.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QRectF>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace report {

// One drawable thing on a page. Geometry in tenths of a millimetre from the page's top left.
struct Primitive {
    enum class Kind : quint8 { Text, Line, Box, Image, Barcode, Check };
    Kind kind = Kind::Text;
    QRectF rect;
    QString object; // the template object it came from
    // Text: the lines as measured at fill time, so that every output breaks them the same way.
    QStringList lines;
    QVariant value;    // the raw value when the text is one expression: exporters write numbers as numbers
    int decimals = -1; // decimals of a number format, -1 without one
    QFont font;        // point size in points; painters adapt it to their device
    qreal lineHeight = 0;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    int rotation = 0;
    QColor color = Qt::black;
    // Text and Box: background and frame. Line: color and frameWidth.
    QColor background;
    int frameSides = 0;
    QColor frameColor = Qt::black;
    qreal frameWidth = 0;
    // Image: index into ReportDocument::images; target is rect, the picture placed by scale/center.
    int image = -1;
    PictureScale scale = PictureScale::KeepAspect;
    bool center = false;
    int deferred = -1; // a text resolved later (see ReportFiller)
    // Barcode: module widths, bar first (see code128::widths); `lines` holds the text printed
    // under the bars. Check: whether the box is ticked.
    QByteArray bars;
    bool checked = false;
    // Text: its lines are wider or taller than the object, which neither wraps, grows nor shrinks
    // enough; part of the text is cut off on the page.
    bool overflows = false;

    QString text() const { return lines.join(QLatin1Char('\n')); }
};

// A band instance as placed: which band, which data row, where, and which primitives it made.
struct BandRun {
    BandKind kind = BandKind::Data;
    QString band;
    int row = -1; // row of the data band's dataset, -1 for other bands
    int page = 0;
    qreal top = 0;
    qreal height = 0;
    int firstItem = 0;
    int itemCount = 0;
};

struct DocPage {
    QSizeF size; // tenths of a millimetre
    QVector<Primitive> items;
};

struct ReportError {
    QString object; // the band or object whose expression or script failed
    QString message;
    bool operator==(const ReportError&) const = default;
};

// A text object whose content does not fit it on a page (1-based).
struct TextOverflow {
    QString object;
    int page = 0;
    bool operator==(const TextOverflow&) const = default;
};

// An entry of the outline: the header of a group marked as an outline entry, and where it landed.
struct OutlineEntry {
    QString text;
    int level = 0; // 0 for the outermost outline group
    int page = 0;
    qreal top = 0; // tenths of a millimetre from the page's top
    bool operator==(const OutlineEntry&) const = default;
};

// The filled report: pages of primitives, band runs in data order, the pictures (each stored once,
// shared by every page that shows it) and the errors met while filling. Preview, printer and every
// exporter draw from this one document. The outline lists the marked group headers in page order.
class ReportDocument {
public:
    QString title; // the template's name
    QVector<DocPage> pages;
    QVector<BandRun> runs;
    QVector<QImage> images;
    QVector<ReportError> errors;
    QVector<OutlineEntry> outline;

    int pageCount() const { return int(pages.size()); }
    // Adds a picture once per distinct content; returns its index.
    int addImage(const QByteArray& key, const QImage& image);
    void addError(const QString& object, const QString& message);
    // Pages (0-based) with a text that contains `needle`, case-insensitively.
    QVector<int> find(const QString& needle) const;
    // The texts that do not fit their objects: each object once per page, in page order.
    QVector<TextOverflow> overflowingTexts() const;

private:
    QHash<QByteArray, int> m_imageKeys;
};

} // namespace report
