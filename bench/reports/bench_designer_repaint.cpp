// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The report designer's page holding 200 objects (texts with frames and fields, lines, boxes, bar
// codes, check boxes and four pictures) in a designer-sized window. One object is dragged across
// the page in 240 mouse steps, each followed by a synchronous repaint; prints the median and the
// worst time per step at two zoom levels. Screen rate is 16.7 ms per frame at 60 Hz.

#include "screens/reports/designer/DesignCanvas.h"
#include "logic/reports/designer/DesignEditor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTextStream>

#include <algorithm>

using namespace report;

namespace {

// Fills a design canvas with a generated template and measures how well it keeps up with a dragged
// object. main gives each zoom level its own editor, canvas and scroll area, then plays a press,
// 240 moves and a release through send. The press has to come first, since it grabs the object
// that the moves carry. Event delivery and repaint both finish before they return, so the clock
// read after them covers the whole step.
ReportTemplate crowdedTemplate()
{
    QFile logoFile(QStringLiteral(VELMORA_SAMPLES_DIR "/logo.jpg"));
    // An unreadable logo leaves this empty, and the objects meant to be pictures then become
    // boxes.
    const QByteArray logo = logoFile.open(QIODevice::ReadOnly) ? logoFile.readAll() : QByteArray();
    ReportTemplate t;
    const BandKind kinds[] = {BandKind::PageHeader, BandKind::Data, BandKind::ReportSummary,
                              BandKind::PageFooter};
    const int heights[] = {600, 900, 700, 400};
    // Runs on across the bands, so the names go from Obj0 to Obj199 without repeating.
    int made = 0;
    for (int b = 0; b < 4; ++b) {
        Band band;
        band.kind = kinds[b];
        band.name = QStringLiteral("Band%1").arg(b + 1);
        band.height = heights[b];
        band.dataset = kinds[b] == BandKind::Data ? QStringLiteral("Sorgu") : QString();
        for (int i = 0; i < 50; ++i, ++made) {
            ReportObject o;
            o.name = QStringLiteral("Obj%1").arg(made);
            const int col = i % 10, row = i / 10;
            // Ten columns and five rows per band. Columns start 190 apart and are 180 wide,
            // leaving a gap of 10; in the band of height 600 the rows start 120 apart and are 100
            // high.
            o.geometry = QRect(col * 190, row * (heights[b] / 5), 180, heights[b] / 5 - 20);
            // The value equals the column, so a column holds one kind of object, apart from the
            // picture at the top of column 0.
            switch (i % 10) {
            case 0:
                // Only the first object of a band becomes a picture, which makes four in all. This
                // break leaves the switch, so the box settings below do not apply to it.
                if (i == 0 && !logo.isEmpty()) {
                    o.kind = ObjectKind::Picture;
                    o.picture = logo;
                    break;
                }
                o.kind = ObjectKind::Rect;
                o.frameSides = 15;
                o.background = QColor(240, 240, 250);
                break;
            case 3:
                o.kind = ObjectKind::Line;
                o.geometry.setHeight(0);
                break;
            case 6:
                o.kind = ObjectKind::Barcode;
                o.text = QStringLiteral("[Sorgu.\"OgrNo\"]");
                o.font.size = 7;
                break;
            case 8:
                o.kind = ObjectKind::CheckBox;
                o.geometry.setSize({50, 50});
                break;
            default:
                o.text = QStringLiteral("[Sorgu.\"Ad\"] %1 Öğrenci Başarı").arg(made);
                o.frameSides = i % 2 ? 15 : 8;
                o.font.bold = i % 3 == 0;
                o.wordWrap = true;
                break;
            }
            band.objects << o;
        }
        t.bands << band;
    }
    return t;
}

// Sorts its own copy, so the caller's list keeps its order. The list must not be empty; for 240
// steps the result is sorted element 120.
double median(QVector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// sendEvent runs the widget's handler before it returns and does not take the event over, so an
// event on the stack is enough. The buttons argument tells a drag, with the left button held, from
// the release.
void send(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

} // namespace

int main(int argc, char** argv)
{
    // Must be set before the application object exists, because Qt chooses its platform plugin
    // while constructing it. A value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const ReportTemplate t = crowdedTemplate();
    int objects = 0;
    for (const Band& b : t.bands)
        objects += int(b.objects.size());
    out << "objects on the page: " << objects << "\n";
    for (double zoom : {1.0, 2.0}) {
        DesignEditor editor(t);
        // The scroll area takes ownership of the canvas in setWidget. It is declared after the
        // editor and so destroyed first, which means the canvas never outlives the editor it
        // points to.
        auto* canvas = new DesignCanvas(&editor);
        QScrollArea view;
        view.setWidget(canvas);
        view.resize(900, 780); // the canvas part of a 1280 x 860 designer
        canvas->setZoom(zoom);
        view.show();
        // Handles the events that showing the window raises, so they do not fall into the first
        // timed step.
        QApplication::processEvents();
        // Grab a text of the data band and drag it diagonally over the page and across bands.
        const ObjectRef grabbed{1, 12};
        // Band 1 is the data band. Object 12 lies in column 2, row 1, at x 380 and y 180, and so
        // is a text.
        const QRect g = editor.object(grabbed)->geometry;
        const QPoint start = canvas->toCanvas(1, g.center());
        // Only the visible part of a widget is painted, so the grabbed object is scrolled into
        // view before the drag.
        view.ensureVisible(start.x(), start.y());
        send(canvas, QEvent::MouseButtonPress, start, Qt::LeftButton);
        QVector<double> times;
        QElapsedTimer timer;
        for (int step = 1; step <= 240; ++step) {
            // Each step goes 3 pixels right and 4 down. The vertical offset runs from -196 at step
            // 1 to 276 at step 119, then jumps back to -200 at step 120 and sweeps down again.
            const QPoint pos = start + QPoint(step * 3, (step % 120) * 4 - 200);
            timer.start();
            send(canvas, QEvent::MouseMove, pos, Qt::LeftButton);
            // repaint paints at once; update would only queue the painting and leave it outside
            // the clock.
            canvas->repaint();
            times << timer.nsecsElapsed() / 1e6;
        }
        send(canvas, QEvent::MouseButtonRelease, start + QPoint(720, 0), Qt::NoButton);
        out << QStringLiteral(
                   "zoom %1%: repaint per drag step median %2 ms, max %3 ms (%4 steps, canvas %5x%6 px)\n")
                   .arg(int(zoom * 100))
                   .arg(median(times), 0, 'f', 2)
                   .arg(*std::max_element(times.cbegin(), times.cend()), 0, 'f', 2)
                   .arg(times.size())
                   .arg(canvas->width())
                   .arg(canvas->height());
        out.flush();
    }
    return 0;
}
