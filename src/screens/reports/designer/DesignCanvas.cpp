// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DesignCanvas.h"

#include "logic/reports/designer/DesignNames.h"
#include "logic/reports/designer/DesignSnapping.h"
#include "report_engine/BandRenderer.h"
#include "report_engine/PagePainter.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

using namespace report;

namespace {

constexpr int captionHeight = 16; // pixels of the strip naming a band
constexpr int pageGap = 12;       // pixels around the page
constexpr int grid = 10;          // 1 mm
// Pixels a handle reaches out from its point to each side: handleAt() tests squares of 12, twice
// as wide as the 6 that paintEvent() draws, so that they are easier to catch.
constexpr int handleSize = 6;

// Print order of the band kinds; group headers outermost first, footers innermost first.
int orderKey(const ReportTemplate& t, const Band& b)
{
    // With groups 0 and 1 the headers get 200 and 201 and the footers 499 and 498, so group 1
    // opens last and closes first. A band whose group gives a negative index is ordered as if it
    // belonged to group 0.
    const int g = t.groupIndex(b.group);
    switch (b.kind) {
    case BandKind::ReportTitle:
        return 0;
    case BandKind::PageHeader:
        return 100;
    case BandKind::GroupHeader:
        return 200 + std::max(0, g);
    case BandKind::Data:
        return 300;
    case BandKind::GroupFooter:
        return 400 + 99 - std::max(0, g);
    case BandKind::ReportSummary:
        return 500;
    case BandKind::PageFooter:
        return 600;
    }
    return 700;
}

QString bandCaption(const Band& b)
{
    QString s = bandKindTitle(b.kind);
    if (!b.name.isEmpty())
        s += QStringLiteral(": ") + b.name;
    if (!b.dataset.isEmpty())
        s += QStringLiteral("  [%1]").arg(b.dataset);
    if (!b.group.isEmpty())
        s += QStringLiteral("  (%1)").arg(b.group);
    return s;
}

// The primitive the filler makes of an object, showing the object as designed: a text as written,
// its expressions unexpanded; a bar code of a stand-in number when its text holds expressions,
// with that text as written under the bars; a check box ticked.
Primitive designPrimitive(const ReportObject& o, const QRectF& rect, TextMeasurer& measurer)
{
    const QFont font = TextMeasurer::fontOf(o.font);
    Primitive p = objectPrimitive(o, rect, o.color, font, measurer.lineHeight(font));
    switch (o.kind) {
    case ObjectKind::Text:
        layText(measurer, p, o.text, o.wordWrap, o.shrink, false);
        break;
    case ObjectKind::Barcode: {
        QString problem;
        const bool plain = !o.text.contains(QLatin1Char('['));
        // The text may be something the bar code type cannot encode; then a bare "0" is tried, so
        // that the object still has bars to show. The problem text is dropped on purpose here, as
        // the canvas has no place for it.
        if (!encodeBars(p, plain ? o.text : QStringLiteral("20260001"), o.showText, &problem))
            encodeBars(p, QStringLiteral("0"), o.showText, &problem);
        if (o.showText)
            p.lines = QStringList{o.text};
        break;
    }
    case ObjectKind::CheckBox:
        p.checked = true;
        break;
    case ObjectKind::Picture:
    case ObjectKind::Line:
    case ObjectKind::Rect:
        break;
    }
    return p;
}

} // namespace

DesignCanvas::DesignCanvas(DesignEditor* editor, QWidget* parent)
    : QWidget(parent)
    , m_editor(editor)
{
    setObjectName(QStringLiteral("designCanvas"));
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, move events would come only while a button is held, and the cursor could
    // not show handles and band edges on hover.
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x8a, 0x8f, 0x98));
    setPalette(pal);
    // Each change of the template can alter band count, order and heights, so the band positions
    // are worked out anew before the resize and the repaint that rely on them.
    connect(editor, &DesignEditor::changed, this, [this] {
        layoutBands();
        updateGeometry();
        resize(sizeHint());
        update();
    });
    // The current band follows the first selected object; clearing the selection leaves it where
    // it was. The extra update() is needed because setCurrentBand() does nothing when the band
    // stays the same.
    connect(editor, &DesignEditor::selectionChanged, this, [this] {
        if (!m_editor->selection().isEmpty())
            setCurrentBand(m_editor->selection().first().band);
        update();
    });
    layoutBands();
    if (!m_order.isEmpty())
        m_currentBand = m_order.first();
}

// Pixels per design unit. A unit is 0.1 mm, 254 to the inch: at 96 dpi and zoom 1 this is about
// 0.378, so 100 units (1 cm) take 38 pixels.
double DesignCanvas::scale() const
{
    return m_zoom * logicalDpiX() / 254.0;
}

int DesignCanvas::px(int u) const
{
    return int(std::lround(u * scale()));
}

// The inverse of px(), but rounded, so a round trip is not exact: at 96 dpi and zoom 1 a single
// pixel already stands for 3 units. Stored geometry should therefore not be sent through pixels
// and back.
int DesignCanvas::units(int pixels) const
{
    return int(std::lround(pixels / scale()));
}

void DesignCanvas::setZoom(double zoom)
{
    // The lower limit also keeps scale() above zero, which units() and paintObject() divide by.
    m_zoom = std::clamp(zoom, 0.25, 4.0);
    layoutBands();
    updateGeometry();
    resize(sizeHint());
    update();
}

void DesignCanvas::setPictureSource(PictureSource source)
{
    m_pictureSource = std::move(source);
    // Pictures cached from the previous source would otherwise stay on show. Those in m_pictures
    // are keyed by their own bytes and do not depend on the source.
    m_fieldPictures.clear();
    update();
}

void DesignCanvas::setCurrentBand(int band)
{
    // Stops a repeated signal, and with it an endless loop when a listener answers by setting the
    // same band again.
    if (band == m_currentBand)
        return;
    m_currentBand = band;
    update();
    emit currentBandChanged(band);
}

// Fills m_order with the band indexes in print order and m_bandTop with the y of each band's
// content, just under its caption. m_bandTop is indexed by the band's place in the template, not
// in m_order. At 96 dpi and zoom 1, with a top margin of 100 units and a first band 200 high, the
// tops are 12 + 38 + 16 = 66 and 66 + 76 + 16 = 158.
void DesignCanvas::layoutBands()
{
    const ReportTemplate& t = m_editor->reportTemplate();
    m_order.resize(t.bands.size());
    std::iota(m_order.begin(), m_order.end(), 0);
    // Stable, so that bands with an equal key, such as two data bands, keep their template order.
    std::stable_sort(m_order.begin(), m_order.end(),
                     [&](int a, int b) { return orderKey(t, t.bands[a]) < orderKey(t, t.bands[b]); });
    m_bandTop.resize(t.bands.size());
    int y = pageGap + px(t.page.marginTop);
    for (int b : m_order) {
        y += captionHeight;
        m_bandTop[b] = y;
        y += px(t.bands[b].height);
    }
    // The current band may have been removed: fall back to the first in print order, or to -1 when
    // none is left. No signal goes out from here.
    if (m_currentBand >= t.bands.size())
        m_currentBand = t.bands.isEmpty() ? -1 : m_order.first();
}

// The captions take pixels that the paper does not have, so the stacked bands can reach below the
// page's own height; the larger of the two counts. The sum must match the one in layoutBands().
QSize DesignCanvas::sizeHint() const
{
    const ReportTemplate& t = m_editor->reportTemplate();
    int bottom = pageGap + px(t.page.marginTop);
    for (const Band& b : t.bands)
        bottom += captionHeight + px(b.height);
    const int pageBottom = pageGap + px(t.page.height());
    return {px(t.page.width()) + 2 * pageGap,
            std::max(bottom + px(t.page.marginBottom), pageBottom) + pageGap};
}

// Turns a point of a band, in units from the left margin and the band's top, into canvas pixels.
// An index outside the bands gets a top of 0 instead of failing.
QPoint DesignCanvas::toCanvas(int band, QPoint u) const
{
    const ReportTemplate& t = m_editor->reportTemplate();
    return {pageGap + px(t.page.marginLeft + u.x()), m_bandTop.value(band) + px(u.y())};
}

// Stores the callback that the next left press on a band will run with the band and the place; an
// empty one disarms. The focus is taken so that Escape reaches keyPressEvent().
void DesignCanvas::armPlacement(Placement place)
{
    m_placement = std::move(place);
    setCursor(m_placement ? Qt::CrossCursor : Qt::ArrowCursor);
    setFocus();
}

QRect DesignCanvas::objectRect(int band, QRect g) const
{
    const QPoint tl = toCanvas(band, g.topLeft());
    // The size is rounded apart from the position, so an object keeps the same pixel size wherever
    // it is dragged.
    return QRect(tl, QSize(px(g.width()), px(g.height())));
}

// While a drag runs the template stays untouched; the selected objects are merely shown at their
// provisional place or size, which mouseReleaseEvent() then stores. A reference to no object gives
// an empty rectangle.
QRect DesignCanvas::shownGeometry(ObjectRef ref) const
{
    const ReportObject* o = m_editor->object(ref);
    if (!o)
        return {};
    if (m_editor->selection().contains(ref)) {
        if (m_drag == Drag::Move)
            return o->geometry.translated(m_dragDelta);
        if (m_drag == Drag::Resize)
            return m_resized;
    }
    return o->geometry;
}

// A band's strip takes in its caption and 3 pixels below its bottom, so that the edge can be
// grabbed from both sides. Those 3 overlap the next caption, where the earlier band wins: with a
// top of 66 and 76 pixels of height, y from 50 to 144 belongs to it. Between or outside bands the
// result is -1.
int DesignCanvas::bandAt(int y) const
{
    const ReportTemplate& t = m_editor->reportTemplate();
    for (int b : m_order)
        if (y >= m_bandTop[b] - captionHeight && y < m_bandTop[b] + px(t.bands[b].height) + 3)
            return b;
    return -1;
}

// The 2 pixels added around each object let thin ones, such as lines, be hit. Hidden objects are
// found too, since the canvas still draws them, faintly.
ObjectRef DesignCanvas::objectAt(QPoint pos) const
{
    const ReportTemplate& t = m_editor->reportTemplate();
    // Topmost first: later objects are drawn over earlier ones.
    for (int b : m_order)
        for (int i = int(t.bands[b].objects.size()) - 1; i >= 0; --i)
            if (objectRect(b, t.bands[b].objects[i].geometry).adjusted(-2, -2, 2, 2).contains(pos))
                return {b, i};
    return {};
}

// Index of the handle under the point, or -1; handles exist just for a single selected object.
// They run clockwise from the top left corner, so even numbers are corners and odd ones the
// middles of sides. handleEdges(), the cursor choice in mouseMoveEvent() and the points drawn in
// paintEvent() rely on this numbering.
int DesignCanvas::handleAt(QPoint pos) const
{
    if (m_editor->selection().size() != 1)
        return -1;
    const ObjectRef ref = m_editor->selection().first();
    const QRect r = objectRect(ref.band, shownGeometry(ref));
    // Inside the object it is grabbed, not resized, however small it is (a check box is 4 mm).
    if (r.adjusted(3, 3, -3, -3).contains(pos))
        return -1;
    const QPoint points[8] = {
        r.topLeft(),     {r.center().x(), r.top()},    r.topRight(),   {r.right(), r.center().y()},
        r.bottomRight(), {r.center().x(), r.bottom()}, r.bottomLeft(), {r.left(), r.center().y()}};
    for (int h = 0; h < 8; ++h)
        if (QRect(points[h] - QPoint(handleSize, handleSize), QSize(2 * handleSize, 2 * handleSize))
                .contains(pos))
            return h;
    return -1;
}

// The rectangles that a drag in this band can snap to, in band units. Selected objects are left
// out, or the dragged ones would catch on their own starting place.
QVector<QRect> DesignCanvas::otherRects(int band) const
{
    QVector<QRect> out;
    const ReportTemplate& t = m_editor->reportTemplate();
    if (band < 0)
        return out;
    for (int i = 0; i < t.bands[band].objects.size(); ++i)
        if (!m_editor->selection().contains(ObjectRef{band, i}))
            out << t.bands[band].objects[i].geometry;
    // The band's own edges catch too.
    out << QRect(0, 0, t.page.width() - t.page.marginLeft - t.page.marginRight, t.bands[band].height);
    return out;
}

// Decoded pictures are cached, as this runs on every repaint. A picture from a dataset field goes
// before an embedded one. An empty or undecodable result is cached as well, so a field is asked
// for once until setPictureSource() is called again.
QImage DesignCanvas::pictureOf(const ReportObject& o) const
{
    if (!o.dataset.isEmpty()) {
        const QString key = o.dataset + QLatin1Char('.') + o.field;
        auto it = m_fieldPictures.find(key);
        if (it == m_fieldPictures.end())
            it = m_fieldPictures.insert(
                key, m_pictureSource ? QImage::fromData(m_pictureSource(o.dataset, o.field)) : QImage());
        return *it;
    }
    if (o.picture.isEmpty())
        return {};
    auto it = m_pictures.find(o.picture);
    if (it == m_pictures.end())
        it = m_pictures.insert(o.picture, QImage::fromData(o.picture));
    return *it;
}

void DesignCanvas::paintObject(QPainter& p, const ReportObject& o, QRect r) const
{
    // The page painter draws the object, so that it looks here as it will in the preview and on
    // paper; its rectangle is the object's pixels, which the outline and handles share.
    const qreal s = scale();
    // Pixels divided by the scale, not the object's own units: painting at the same scale then
    // lands on the rounded rectangle r again.
    Primitive item =
        designPrimitive(o, QRectF(r.x() / s, r.y() / s, r.width() / s, r.height() / s), m_measurer);
    QVector<QImage> images;
    if (o.kind == ObjectKind::Picture) {
        const QImage image = pictureOf(o);
        if (image.isNull()) {
            // Nothing to show yet: a box saying where the picture comes from.
            p.fillRect(r, QColor(0xee, 0xf2, 0xf8));
            p.setPen(QColor(0x55, 0x66, 0x88));
            p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap,
                       o.dataset.isEmpty() ? QStringLiteral("Resim")
                                           : o.dataset + QLatin1Char('.') + o.field);
            return;
        }
        images << image;
        // Index into the list passed to the painter, which holds just this picture.
        item.image = 0;
    }
    paintPrimitives(p, {item}, s, images);
}

void DesignCanvas::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    const ReportTemplate& t = m_editor->reportTemplate();
    const int left = pageGap, width = px(t.page.width());
    // The white sheet grows past the paper's height when the bands and captions need more room, in
    // step with sizeHint().
    const QRect page(left, pageGap, width, std::max(px(t.page.height()), sizeHint().height() - 2 * pageGap));
    p.fillRect(page.translated(3, 3), QColor(0, 0, 0, 60));
    p.fillRect(page, Qt::white);
    const int contentLeft = left + px(t.page.marginLeft);
    const int contentWidth = px(t.page.width() - t.page.marginLeft - t.page.marginRight);
    QFont captionFont = font();
    captionFont.setPixelSize(11);
    for (int b : m_order) {
        const Band& band = t.bands[b];
        // During a height drag just this band is drawn at its new height; the ones below keep
        // their tops until the release stores the change.
        const int height = m_drag == Drag::BandHeight && b == m_dragBand ? m_bandHeight : band.height;
        // Bands scrolled out of sight cost nothing.
        if (m_bandTop[b] - captionHeight > e->rect().bottom() ||
            m_bandTop[b] + px(height) + 1 < e->rect().top())
            continue;
        const QRect caption(contentLeft, m_bandTop[b] - captionHeight, contentWidth, captionHeight);
        p.fillRect(caption, b == m_currentBand ? QColor(0xf6, 0xd8, 0x8a) : QColor(0xe4, 0xe8, 0xee));
        p.setPen(QColor(0x33, 0x3a, 0x44));
        p.setFont(captionFont);
        p.drawText(caption.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter, bandCaption(band));
        const QRect area(contentLeft, m_bandTop[b], contentWidth, px(height));
        // Tints the band as a drop target when at least one selected object would change bands,
        // the same condition by which finishMove() moves them across.
        const bool dropping = m_drag == Drag::Move && b == m_dropBand &&
                              std::any_of(m_editor->selection().cbegin(), m_editor->selection().cend(),
                                          [b](ObjectRef r) { return r.band != b; });
        if (dropping)
            p.fillRect(area, QColor(0x1e, 0x6f, 0xd9, 24));
        // A light millimetre grid where it is dense enough to help.
        if (px(grid) >= 5) {
            // Lines stand 50 units (5 mm) apart. The check above also keeps the loop's step above
            // zero. At 96 dpi and zoom 1, px(grid) is 4 and no lines appear.
            p.setPen(QColor(0xee, 0xee, 0xee));
            for (int x = 0; x < contentWidth; x += px(grid * 5))
                p.drawLine(area.left() + x, area.top(), area.left() + x, area.bottom());
        }
        p.setPen(QPen(QColor(0xb0, 0xb6, 0xc0), 1, Qt::DashLine));
        p.drawRect(area.adjusted(0, 0, -1, -1));
        p.save();
        // Objects reaching past their band are cut off at its edge here, so a dragged one must be
        // painted again in the selection pass to be seen over other bands.
        p.setClipRect(area.adjusted(0, 0, 1, 1));
        for (int i = 0; i < band.objects.size(); ++i) {
            const ReportObject& o = band.objects[i];
            const QRect r = objectRect(b, shownGeometry({b, i}));
            p.setOpacity(o.visible ? 1.0 : 0.4);
            paintObject(p, o, r);
            // Where the page shows no edge the object still needs one to be found and grabbed.
            if (o.kind != ObjectKind::Line && (!o.frameSides || o.kind == ObjectKind::Picture)) {
                p.setPen(QPen(QColor(0xc8, 0xcc, 0xd4), 1, Qt::DotLine));
                p.drawRect(r.adjusted(0, 0, -1, -1));
            }
        }
        p.setOpacity(1.0);
        p.restore();
    }
    // Selection on top of every band.
    for (ObjectRef ref : m_editor->selection()) {
        const QRect r = objectRect(ref.band, shownGeometry(ref));
        if (m_drag == Drag::Move && m_dropBand >= 0 && m_dropBand != ref.band) {
            // Leaving its band: drawn over the others so that it stays in sight.
            p.setOpacity(0.6);
            paintObject(p, *m_editor->object(ref), r);
            p.setOpacity(1.0);
        }
        p.setPen(QPen(QColor(0x1e, 0x6f, 0xd9), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(-1, -1, 0, 0));
        if (m_editor->selection().size() == 1) {
            const QPoint points[8] = {
                r.topLeft(),     {r.center().x(), r.top()},    r.topRight(),   {r.right(), r.center().y()},
                r.bottomRight(), {r.center().x(), r.bottom()}, r.bottomLeft(), {r.left(), r.center().y()}};
            p.setBrush(Qt::white);
            for (const QPoint& c : points)
                p.drawRect(QRect(c - QPoint(3, 3), QSize(6, 6)));
        }
    }
    if (m_drag == Drag::Rubber) {
        p.setPen(QPen(QColor(0x1e, 0x6f, 0xd9), 1, Qt::DashLine));
        p.setBrush(QColor(0x1e, 0x6f, 0xd9, 30));
        p.drawRect(m_rubber.normalized());
    }
}

void DesignCanvas::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    setFocus();
    m_pressPos = e->position().toPoint();
    m_dragDelta = {};
    // An armed placement takes the press before handles and objects do, so that a new object can
    // be put on top of existing ones.
    if (m_placement) {
        const int band = bandAt(m_pressPos.y());
        if (band < 0)
            return; // between bands: still waiting for a place
        const ReportTemplate& t = m_editor->reportTemplate();
        const QPoint origin = toCanvas(band, {});
        const auto onGrid = [](int v) { return std::max(0, int(std::lround(double(v) / grid)) * grid); };
        // Rounded to whole millimetres and kept at least one above the band's bottom. At 96 dpi
        // and zoom 1 in a band 200 high, a press 40 pixels down is 106 units and gives 110; one 75
        // pixels down is 198, rounds to 200 and is held at 190. A press on the caption gives 0.
        const QPoint at(
            onGrid(units(m_pressPos.x() - origin.x())),
            std::min(onGrid(units(m_pressPos.y() - origin.y())), std::max(0, t.bands[band].height - grid)));
        // Disarmed before the call, so that the callback runs once and may itself arm the next
        // placement.
        const Placement place = std::exchange(m_placement, Placement());
        setCursor(Qt::ArrowCursor);
        setCurrentBand(band);
        place(band, at);
        return;
    }
    // Handles go before objects, because they reach over their own object's border and over its
    // neighbours.
    const int handle = handleAt(m_pressPos);
    if (handle >= 0) {
        m_drag = Drag::Resize;
        m_handleEdges = handleEdges(handle);
        // Starts as the stored geometry, so a release without any movement writes back the same
        // values.
        m_resized = m_editor->object(m_editor->selection().first())->geometry;
        return;
    }
    const ObjectRef hit = objectAt(m_pressPos);
    if (hit.isValid()) {
        QVector<ObjectRef> selection = m_editor->selection();
        // With Ctrl or Shift the press just adds or removes the object; no drag begins.
        if (e->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) {
            if (selection.contains(hit))
                selection.removeAll(hit);
            else
                selection << hit;
            m_editor->setSelection(selection);
            return;
        }
        // Pressing an object that is already selected keeps the whole selection, so that several
        // can be dragged together.
        if (!selection.contains(hit))
            m_editor->setSelection({hit});
        m_drag = Drag::Move;
        return;
    }
    const int band = bandAt(m_pressPos.y());
    if (band >= 0) {
        setCurrentBand(band);
        const int bottom = m_bandTop[band] + px(m_editor->reportTemplate().bands[band].height);
        if (std::abs(m_pressPos.y() - bottom) <= 3) {
            m_drag = Drag::BandHeight;
            m_dragBand = band;
            m_bandHeight = m_editor->reportTemplate().bands[band].height;
            return;
        }
    }
    m_editor->setSelection({});
    m_drag = Drag::Rubber;
    m_rubber = QRect(m_pressPos, QSize());
}

void DesignCanvas::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    if (m_drag == Drag::None) {
        const int handle = handleAt(pos);
        const int edges = handleEdges(handle);
        if (handle >= 0)
            setCursor((edges & (EdgeLeft | EdgeRight)) && (edges & (EdgeTop | EdgeBottom))
                          ? (handle == 0 || handle == 4 ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor)
                          : (edges & (EdgeLeft | EdgeRight) ? Qt::SizeHorCursor : Qt::SizeVerCursor));
        else {
            const int band = bandAt(pos.y());
            const bool onEdge = band >= 0 && std::abs(pos.y() - m_bandTop[band] -
                                                      px(m_editor->reportTemplate().bands[band].height)) <= 3;
            setCursor(onEdge                    ? Qt::SplitVCursor
                      : objectAt(pos).isValid() ? Qt::SizeAllCursor
                                                : Qt::ArrowCursor);
        }
        return;
    }
    // Measured from the press point each time, not from the last event, so neither rounding nor
    // snapping adds up over a long drag.
    const QPoint raw(units(pos.x() - m_pressPos.x()), units(pos.y() - m_pressPos.y()));
    const bool free = e->modifiers() & Qt::AltModifier; // Alt: no snapping
    // The catch distance is 5 pixels at any zoom: 13 units at 96 dpi and zoom 1, but 3 at zoom 4.
    // With Alt the grid is a single unit and nothing catches.
    const int snapGrid = free ? 1 : grid, threshold = free ? 0 : units(5);
    switch (m_drag) {
    case Drag::Move: {
        const QVector<ObjectRef>& sel = m_editor->selection();
        // The selection snaps as one block by its outer rectangle, so the distances between its
        // objects stay as they are.
        QRect bounds;
        for (ObjectRef r : sel)
            bounds = bounds.isNull() ? m_editor->object(r)->geometry
                                     : bounds.united(m_editor->object(r)->geometry);
        m_dragDelta =
            snapMove(bounds, raw, SnapTargets::of(otherRects(sel.first().band)), snapGrid, threshold);
        m_dropBand = bandAt(pos.y());
        break;
    }
    case Drag::Resize: {
        const ObjectRef ref = m_editor->selection().first();
        m_resized = resizeBy(m_editor->object(ref)->geometry, m_handleEdges, raw,
                             SnapTargets::of(otherRects(ref.band)), snapGrid, threshold);
        break;
    }
    case Drag::BandHeight:
        m_bandHeight =
            std::max(0, snapCoordinate(m_editor->reportTemplate().bands[m_dragBand].height + raw.y(), {},
                                       snapGrid, 0));
        break;
    case Drag::Rubber:
        m_rubber.setBottomRight(pos);
        break;
    case Drag::None:
        break;
    }
    update();
}

void DesignCanvas::mouseReleaseEvent(QMouseEvent* e)
{
    const Drag drag = m_drag;
    // Cleared before the editor is called: shownGeometry() must return the stored geometry while
    // the editor's signals are handled, not add the drag on top of it.
    m_drag = Drag::None;
    switch (drag) {
    case Drag::Move:
        finishMove(e->modifiers() & Qt::AltModifier);
        break;
    case Drag::Resize:
        m_editor->setGeometry(m_editor->selection().first(), m_resized);
        break;
    case Drag::BandHeight: {
        // setBand() takes a whole band, so a copy with just the height changed is handed over.
        Band b = m_editor->reportTemplate().bands[m_dragBand];
        b.height = m_bandHeight;
        m_editor->setBand(m_dragBand, b);
        break;
    }
    case Drag::Rubber: {
        QVector<ObjectRef> inside;
        const QRect area = m_rubber.normalized();
        const ReportTemplate& t = m_editor->reportTemplate();
        for (int b : m_order)
            for (int i = 0; i < t.bands[b].objects.size(); ++i)
                if (area.intersects(objectRect(b, t.bands[b].objects[i].geometry)))
                    inside << ObjectRef{b, i};
        // A rectangle of at most 3 pixels each way counts as a plain click, for which the press
        // has already cleared the selection.
        if (area.width() > 3 || area.height() > 3)
            m_editor->setSelection(inside);
        break;
    }
    case Drag::None:
        break;
    }
    // Reset after the switch, since finishMove() still reads it.
    m_dragDelta = {};
    update();
}

void DesignCanvas::finishMove(bool free)
{
    // A copy, so that the list stays whole if the edit changes the editor's selection. The
    // geometries built below must keep its order, one for each entry.
    const QVector<ObjectRef> sel = m_editor->selection();
    const int target = m_dropBand;
    m_dropBand = -1;
    const bool across =
        target >= 0 && std::any_of(sel.cbegin(), sel.cend(), [&](ObjectRef r) { return r.band != target; });
    // Released over no band, or over the band that holds all the objects: they just shift within
    // their own bands.
    if (!across) {
        m_editor->moveObjects(sel, m_dragDelta);
        return;
    }
    // Dropped on another band: the objects keep their place on the page, now counted from the
    // top of the band they land in (on the grid unless Alt is held).
    QVector<QRect> geometries;
    for (ObjectRef r : sel) {
        // Taken per object, as the selection may span several bands. From a band with its top at
        // 66 to one at 158, at 96 dpi and zoom 1, this is -243 units, or -240 on the grid; an
        // object at 30 dragged down by 260 then lands at 30 + 260 - 240 = 50.
        int offset = units(m_bandTop[r.band] - m_bandTop[target]);
        if (!free)
            offset = int(std::lround(offset / double(grid))) * grid;
        QRect g = m_editor->object(r)->geometry.translated(m_dragDelta + QPoint(0, offset));
        // The drop may start above the target band, for instance on its caption; the object is
        // then held at the band's top.
        g.moveTop(std::max(0, g.top()));
        geometries << g;
    }
    m_editor->moveToBand(sel, target, geometries);
}

void DesignCanvas::keyPressEvent(QKeyEvent* e)
{
    if (m_placement && e->key() == Qt::Key_Escape) {
        armPlacement({});
        return;
    }
    QPoint step;
    switch (e->key()) {
    case Qt::Key_Left:
        step = {-grid, 0};
        break;
    case Qt::Key_Right:
        step = {grid, 0};
        break;
    case Qt::Key_Up:
        step = {0, -grid};
        break;
    case Qt::Key_Down:
        step = {0, grid};
        break;
    case Qt::Key_Delete:
        m_editor->removeObjects(m_editor->selection());
        return;
    default:
        // Passed on, so that keys the canvas does not use can still reach the parent widget.
        QWidget::keyPressEvent(e);
        return;
    }
    if (m_editor->selection().isEmpty())
        return;
    if (e->modifiers() & Qt::ControlModifier)
        step /= grid; // fine steps of 0.1 mm
    // Shift resizes a single object, the top left corner staying put: Right and Down grow it, Left
    // and Up shrink it, down to 0. With several selected Shift has no effect and they move. Ctrl
    // combines with it for steps of one unit.
    if (e->modifiers() & Qt::ShiftModifier && m_editor->selection().size() == 1) {
        const ObjectRef ref = m_editor->selection().first();
        QRect g = m_editor->object(ref)->geometry;
        g.setWidth(std::max(0, g.width() + step.x()));
        g.setHeight(std::max(0, g.height() + step.y()));
        m_editor->setGeometry(ref, g);
        return;
    }
    // The step is added without snapping, so an object off the grid stays off it by the same
    // amount.
    m_editor->moveObjects(m_editor->selection(), step);
}
