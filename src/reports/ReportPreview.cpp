/*
 * Builds a modal dialog around one filled report, with a toolbar, a scrolled page view and a list
 * of fill errors, all fed from m_doc. The view holds the current page number; toolbar buttons,
 * spin box and find change it through showPage, which then brings the spin box and page count into
 * line. Zoom choices go through setZoomText to applyZoom, which turns the text into a factor for
 * the view. Printing and exporting work from the document itself, so the zoom on screen does not
 * affect them.
 */
#include "reports/ReportPreview.h"

#include "app/Dialogs.h"
#include "reports/ReportPageView.h"
#include "reports/ReportTexts.h"
#include "reports/engine/Exporters.h"
#include "reports/engine/PagePainter.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

ReportPreview::ReportPreview(report::ReportDocument doc, QWidget* parent)
    : QDialog(parent)
    , m_doc(std::move(doc))
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(ReportTexts::previewTitle());
    setModal(true);
    resize(1000, 800);

    auto* bar = new QToolBar(this);
    QAction* print = bar->addAction(ReportTexts::print(), this, &ReportPreview::print);
    print->setObjectName(QStringLiteral("printAction"));
    auto* exportButton = new QToolButton(bar);
    exportButton->setObjectName(QStringLiteral("exportButton"));
    exportButton->setText(ReportTexts::exportMenu());
    exportButton->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(exportButton);
    menu->setObjectName(QStringLiteral("exportMenu"));
    // Each action's lambda keeps its own copy of format, because it runs long after the loop
    // variable is gone.
    for (const QString& format : report::exportFormats())
        menu->addAction(report::exportLabel(format), this, [this, format] { exportAs(format); });
    exportButton->setMenu(menu);
    bar->addWidget(exportButton);
    bar->addSeparator();

    m_zoom = new QComboBox(bar);
    m_zoom->setObjectName(QStringLiteral("zoomBox"));
    m_zoom->setEditable(true);
    m_zoom->addItems({QStringLiteral("%50"), QStringLiteral("%75"), QStringLiteral("%100"),
                      QStringLiteral("%150"), QStringLiteral("%200"), ReportTexts::pageWidth(),
                      ReportTexts::wholePage()});
    m_zoom->setCurrentText(QStringLiteral("%100"));
    connect(m_zoom, &QComboBox::textActivated, this, &ReportPreview::setZoomText);
    bar->addWidget(m_zoom);
    bar->addSeparator();

    bar->addAction(ReportTexts::firstPage(), this, [this] { showPage(0); });
    bar->addAction(ReportTexts::previousPage(), this, [this] { showPage(currentPage() - 1); });
    m_pageSpin = new QSpinBox(bar);
    m_pageSpin->setObjectName(QStringLiteral("pageSpin"));
    // The range is set before the signal is connected: raising the spin box from its default 0 to
    // 1 emits valueChanged, and showPage would then use m_view, which is still null at this point.
    // The upper bound stays at least 1 for a report without pages.
    m_pageSpin->setRange(1, std::max(1, m_doc.pageCount()));
    connect(m_pageSpin, &QSpinBox::valueChanged, this, [this](int v) { showPage(v - 1); });
    bar->addWidget(m_pageSpin);
    m_pageCount = new QLabel(bar);
    bar->addWidget(m_pageCount);
    bar->addAction(ReportTexts::nextPage(), this, [this] { showPage(currentPage() + 1); });
    bar->addAction(ReportTexts::lastPage(), this, [this] { showPage(m_doc.pageCount() - 1); });
    bar->addSeparator();

    m_find = new QLineEdit(bar);
    m_find->setObjectName(QStringLiteral("findEdit"));
    m_find->setPlaceholderText(ReportTexts::find());
    m_find->setMaximumWidth(200);
    connect(m_find, &QLineEdit::returnPressed, this, [this] {
        if (!find(m_find->text()))
            dialogs().message(ReportTexts::notFound());
    });
    bar->addWidget(m_find);
    bar->addAction(ReportTexts::close(), this, &QDialog::reject);

    m_view = new ReportPageView;
    m_view->setDocument(&m_doc);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("pageScroll"));
    m_scroll->setAlignment(Qt::AlignHCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    // The view was created without a parent; setWidget makes the scroll area its owner.
    m_scroll->setWidget(m_view);

    // Errors of expressions and scripts, by object; shown only when there are any.
    m_errors = new QListWidget(this);
    m_errors->setObjectName(QStringLiteral("errorPane"));
    m_errors->setToolTip(ReportTexts::errorsTitle());
    m_errors->setMaximumHeight(120);
    for (const report::ReportError& e : m_doc.errors)
        m_errors->addItem(e.object + QLatin1String(": ") + e.message);
    m_errors->setVisible(!m_doc.errors.isEmpty());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_scroll, 1);
    layout->addWidget(m_errors);
    updatePageLabel();
}

int ReportPreview::currentPage() const
{
    return m_view->page();
}

// Takes a 0-based page and accepts values out of range, which lets the previous and next buttons
// pass currentPage() - 1 or + 1 unchecked: -1 becomes 0, and 5 in a five-page report becomes 4.
void ReportPreview::showPage(int page)
{
    if (m_doc.pageCount() == 0)
        return;
    page = std::clamp(page, 0, m_doc.pageCount() - 1);
    // The scroll position returns to the top only on a real page change, so asking for the page
    // already shown leaves the reader's place alone.
    if (page != m_view->page()) {
        m_view->setPage(page);
        m_scroll->verticalScrollBar()->setValue(0);
    }
    updatePageLabel();
}

void ReportPreview::updatePageLabel()
{
    // Without the blocker, setValue would emit valueChanged and call showPage again from inside
    // its own update.
    const QSignalBlocker block(m_pageSpin);
    m_pageSpin->setValue(m_view->page() + 1);
    m_pageCount->setText(QStringLiteral(" / %1 ").arg(m_doc.pageCount()));
}

void ReportPreview::setZoomText(const QString& text)
{
    m_zoom->setCurrentText(text);
    applyZoom();
}

void ReportPreview::applyZoom()
{
    const QString text = m_zoom->currentText();
    if (m_doc.pageCount() == 0)
        return;
    // Page sizes are in tenths of a millimetre, 254 to the inch, so this is the page in screen
    // pixels at zoom 1: an A4 width of 2100 at 96 dpi gives 2100 * 96 / 254, about 794.
    const QSizeF page = m_doc.pages[m_view->page()].size * (m_view->logicalDpiX() / 254.0);
    // Four pixels are held back in each direction so that a fitted page stays slightly smaller
    // than the viewport.
    const QSize room = m_scroll->viewport()->size() - QSize(4, 4);
    qreal zoom = 1.0;
    if (text == ReportTexts::pageWidth()) {
        zoom = room.width() / page.width();
    } else if (text == ReportTexts::wholePage()) {
        // The tighter direction decides. With 990 x 700 pixels of room and an A4 page of about 794
        // x 1123, the ratios are 1.25 and 0.62, so 0.62 is used.
        zoom = std::min(room.width() / page.width(), room.height() / page.height());
    } else {
        bool ok = false;
        // The percent sign may stand anywhere or be absent: "%150" and "150" both give 1.5. Text
        // that is not a whole number from 10 to 800 leaves the view's zoom as it was.
        const int percent = QString(text).remove(QLatin1Char('%')).trimmed().toInt(&ok);
        if (!ok || percent < 10 || percent > 800)
            return;
        zoom = percent / 100.0;
    }
    m_view->setZoom(zoom);
}

bool ReportPreview::find(const QString& text)
{
    // The highlight is set before the search result is known, so a failed search also replaces the
    // earlier marks.
    m_view->setHighlight(text);
    const QVector<int> pages = m_doc.find(text);
    if (pages.isEmpty())
        return false;
    // The next page after the current one, round to the first.
    int target = pages.first();
    // Relies on the page list being in ascending order, since the first number above the current
    // page wins. With matches on pages 0, 3 and 5, page 3 leads to 5, and page 5 finds none higher
    // and returns to 0.
    for (int p : pages)
        if (p > currentPage()) {
            target = p;
            break;
        }
    showPage(target);
    return true;
}

void ReportPreview::usePaperOf(QPrinter& printer) const
{
    // The paper is the report's own (A4 portrait or landscape), not the printer's default (often
    // Letter, which would cut the foot of an A4 page).
    if (m_doc.pages.isEmpty())
        return;
    // Tenths of a millimetre become millimetres. The first page decides the paper for the whole
    // job.
    const QSizeF size = m_doc.pages[0].size / 10.0;
    const bool landscape = size.width() > size.height();
    // The size is given upright and the orientation turns it: a 297 x 210 page is set as 210 x 297
    // with Landscape. Passing the wide size together with Landscape would describe the turn twice.
    printer.setPageSize(QPageSize(landscape ? size.transposed() : size, QPageSize::Millimeter));
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool ReportPreview::printTo(QPrinter& printer, int from, int to)
{
    // The paper is set again here because the print dialog may have changed it, and before
    // painter.begin() so that the first sheet already has it.
    usePaperOf(printer);
    // Puts the origin at the corner of the sheet instead of the printable area, so that the
    // report's own margins are not added to the printer's.
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // Turns the 1-based bounds into 0-based ones, with 0 leaving that end open. In a five-page
    // report, from 2 to 9 gives first 1 and last 4.
    const int first = from > 0 ? from - 1 : 0;
    const int last = to > 0 ? std::min(to, m_doc.pageCount()) - 1 : m_doc.pageCount() - 1;
    for (int p = first; p <= last; ++p) {
        // A new sheet is started only between pages; begin() has already opened the first one.
        if (p > first)
            printer.newPage();
        // The scale is device dots per tenth of a millimetre: at 600 dpi, 600 / 254 is about 2.36.
        report::paintPage(painter, m_doc, p, printer.resolution() / 254.0);
    }
    return painter.end();
}

void ReportPreview::print()
{
    QPrinter printer(QPrinter::HighResolution);
    usePaperOf(printer);
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    dialog.setMinMax(1, std::max(1, m_doc.pageCount()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Page numbers from the dialog count only when the user chose a range; otherwise both bounds
    // are 0, which printTo takes as the whole report.
    const bool range = printer.printRange() == QPrinter::PageRange;
    if (!printTo(printer, range ? printer.fromPage() : 0, range ? printer.toPage() : 0))
        dialogs().error(QStringLiteral("%1: %2").arg(ReportTexts::print(), printer.printerName()));
}

bool ReportPreview::exportTo(const QString& format, const QString& path, QString* error)
{
    return report::exportDocument(m_doc, format, path, error);
}

void ReportPreview::exportAs(const QString& format)
{
    const QString path = dialogs().saveFileName(
        ReportTexts::exportMenu(), QString(),
        QStringLiteral("%1 (*.%2)").arg(report::exportLabel(format), report::exportSuffix(format)));
    // An empty path means the file dialog was cancelled, so nothing is written and no error is
    // shown.
    if (path.isEmpty())
        return;
    QString error;
    if (!exportTo(format, path, &error))
        dialogs().error(error);
}
