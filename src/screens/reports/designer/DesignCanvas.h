// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "logic/reports/designer/DesignEditor.h"
#include "report_engine/TextMeasurer.h"

#include <QHash>
#include <QImage>
#include <QWidget>

#include <functional>

// The designer's page: the bands stacked in print order at their printed size (times the zoom),
// each under a caption strip, with their objects. Selects by click, Ctrl+click and a rubber band;
// moves by drag and the arrow keys; resizes by eight handles and bands by their lower edge.
// Every finished gesture is one command on the editor.
class DesignCanvas : public QWidget {
    Q_OBJECT
public:
    explicit DesignCanvas(report::DesignEditor* editor, QWidget* parent = nullptr);

    void setZoom(double zoom);
    double zoom() const { return m_zoom; }
    // The band new objects go to: the band of the selection or the band last clicked.
    int currentBand() const { return m_currentBand; }
    void setCurrentBand(int band);
    QSize sizeHint() const override;

    // Where pictures bound to a blob field come from (the field of the dataset's current row), so
    // that the page shows the school's logo rather than a placeholder.
    using PictureSource = std::function<QByteArray(const QString& dataset, const QString& field)>;
    void setPictureSource(PictureSource source);

    // Position of a point of a band (template units) on the canvas, for tests and tools.
    QPoint toCanvas(int band, QPoint units) const;

    // The next click on a band places a new object there: `place` gets the band and the point
    // clicked (template units, on the grid). Escape, or arming again, gives the click back.
    using Placement = std::function<void(int band, QPoint at)>;
    void armPlacement(Placement place);
    bool placementArmed() const { return bool(m_placement); }

signals:
    void currentBandChanged(int band);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;

private:
    enum class Drag { None, Move, Resize, BandHeight, Rubber };
    double scale() const; // pixels per template unit
    int px(int units) const;
    int units(int pixels) const;
    void layoutBands();
    int bandAt(int y) const;
    QRect objectRect(int band, QRect geometry) const; // canvas pixels
    QRect shownGeometry(report::ObjectRef ref) const; // with the drag in progress applied
    int handleAt(QPoint pos) const;
    report::ObjectRef objectAt(QPoint pos) const;
    QVector<QRect> otherRects(int band) const; // objects of the band outside the selection
    // Draws an object through the page painter at `r` (canvas pixels), without design decorations.
    void paintObject(QPainter& p, const report::ReportObject& o, QRect r) const;
    QImage pictureOf(const report::ReportObject& o) const; // null while there is none to show
    void finishMove(bool free);

    report::DesignEditor* m_editor;
    Placement m_placement;
    double m_zoom = 1.0;
    int m_currentBand = -1;
    QVector<int> m_order;   // band indexes in print order
    QVector<int> m_bandTop; // canvas y of each band's area, by band index
    Drag m_drag = Drag::None;
    QPoint m_pressPos;
    QPoint m_dragDelta; // units, for Move
    QRect m_resized;    // units, for Resize
    int m_handleEdges = 0;
    int m_dragBand = -1;
    int m_dropBand = -1; // Move: the band under the pointer, where the selection lands
    int m_bandHeight = 0;
    QRect m_rubber;
    mutable QHash<QByteArray, QImage> m_pictures; // embedded pictures, decoded once
    PictureSource m_pictureSource;
    mutable QHash<QString, QImage> m_fieldPictures; // by "dataset.field", read once
    mutable report::TextMeasurer m_measurer;        // breaks texts into lines as the filler does
};
