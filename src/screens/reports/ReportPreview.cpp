// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ReportPreview.h"

#include "widgets/Dialogs.h"
#include "widgets/WindowFit.h"
#include "MailDialog.h"
#include "PageSetupDialog.h"
#include "ReportPageView.h"
#include "logic/reports/ReportTexts.h"
#include "report_engine/Exporters.h"
#include "report_engine/PagePainter.h"
#include "report_engine/PreviewTexts.h"
#include "report_engine/ReportFile.h"
#include "report_engine/output/QuickExport.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

// Shows a finished report and offers what can be done with it: paging, zooming, searching,
// printing, exporting, mailing and saving. The window owns the document, and the page view draws
// from a pointer to that member. A document that replaces the shown one, whether from the edit
// handler, a new page setup or a file, goes through setDocument, which brings the view, page
// controls, error list and outline into step. Page changes go through showPage, which keeps the
// page in range. Exports share a remembered format and folder, from which the quick export works
// without asking.
ReportPreview::ReportPreview(report::ReportDocument doc, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent)
    , m_dialogs(dialogs)
    , m_doc(std::move(doc))
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(ReportTexts::previewTitle());
    setModal(true);
    resize(1000, 800);

    auto* bar = new QToolBar(this);
    QAction* print = bar->addAction(ReportTexts::print(), this, &ReportPreview::print);
    print->setObjectName(QStringLiteral("printAction"));
    QAction* open = bar->addAction(PreviewTexts::open(), this, &ReportPreview::openReport);
    open->setObjectName(QStringLiteral("openAction"));
    open->setToolTip(PreviewTexts::openHint());
    QAction* save = bar->addAction(PreviewTexts::save(), this, &ReportPreview::saveReport);
    save->setObjectName(QStringLiteral("saveAction"));
    save->setToolTip(PreviewTexts::saveHint());
    auto* exportButton = new QToolButton(bar);
    exportButton->setObjectName(QStringLiteral("exportButton"));
    exportButton->setText(ReportTexts::exportMenu());
    exportButton->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(exportButton);
    menu->setObjectName(QStringLiteral("exportMenu"));
    // The format is captured by value, because the loop's reference is gone by the time the entry
    // is clicked.
    for (const QString& format : report::exportFormats())
        menu->addAction(report::exportLabel(format), this, [this, format] { exportAs(format); });
    menu->addSeparator();
    menu->addAction(PreviewTexts::email(), this, &ReportPreview::emailReport)
        ->setObjectName(QStringLiteral("emailAction"));
    menu->addAction(PreviewTexts::dotMatrix(), this, &ReportPreview::printRaw)
        ->setObjectName(QStringLiteral("dotMatrixAction"));
    exportButton->setMenu(menu);
    bar->addWidget(exportButton);
    m_quickExportAction = bar->addAction(PreviewTexts::quickExport(), this, &ReportPreview::quickExport);
    m_quickExportAction->setObjectName(QStringLiteral("quickExportAction"));
    updateQuickExportHint();
    bar->addSeparator();

    m_zoom = new QComboBox(bar);
    m_zoom->setObjectName(QStringLiteral("zoomBox"));
    m_zoom->setEditable(true);
    m_zoom->addItems({QStringLiteral("%50"), QStringLiteral("%75"), QStringLiteral("%100"),
                      QStringLiteral("%150"), QStringLiteral("%200"), ReportTexts::pageWidth(),
                      ReportTexts::wholePage()});
    m_zoom->setCurrentText(QStringLiteral("%100"));
    // textActivated reports only the user's own choice, so setZoomText can write to the box
    // without being called again.
    connect(m_zoom, &QComboBox::textActivated, this, &ReportPreview::setZoomText);
    bar->addWidget(m_zoom);
    bar->addSeparator();

    // The navigator shows arrows (its texts as hints), so that every button fits on the bar.
    const auto arrow = [bar](QAction* a, QStyle::StandardPixmap icon) {
        a->setIcon(bar->style()->standardIcon(icon));
        if (auto* b = qobject_cast<QToolButton*>(bar->widgetForAction(a)))
            b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    };
    arrow(bar->addAction(ReportTexts::firstPage(), this, [this] { showPage(0); }),
          QStyle::SP_MediaSkipBackward);
    arrow(bar->addAction(ReportTexts::previousPage(), this, [this] { showPage(currentPage() - 1); }),
          QStyle::SP_MediaSeekBackward);
    m_pageSpin = new QSpinBox(bar);
    m_pageSpin->setObjectName(QStringLiteral("pageSpin"));
    // The box counts from 1 while pages count from 0. The upper end stays at 1 or more, so an
    // empty document still gives a valid range.
    m_pageSpin->setRange(1, std::max(1, m_doc.pageCount()));
    connect(m_pageSpin, &QSpinBox::valueChanged, this, [this](int v) { showPage(v - 1); });
    bar->addWidget(m_pageSpin);
    m_pageCount = new QLabel(bar);
    bar->addWidget(m_pageCount);
    arrow(bar->addAction(ReportTexts::nextPage(), this, [this] { showPage(currentPage() + 1); }),
          QStyle::SP_MediaSeekForward);
    arrow(bar->addAction(ReportTexts::lastPage(), this, [this] { showPage(m_doc.pageCount() - 1); }),
          QStyle::SP_MediaSkipForward);
    bar->addSeparator();

    m_find = new QLineEdit(bar);
    m_find->setObjectName(QStringLiteral("findEdit"));
    m_find->setPlaceholderText(ReportTexts::find());
    m_find->setMaximumWidth(200);
    connect(m_find, &QLineEdit::returnPressed, this, [this] {
        if (!find(m_find->text()))
            m_dialogs.message(ReportTexts::notFound());
    });
    bar->addWidget(m_find);
    m_editAction = bar->addAction(ReportTexts::editDesign(), this, &ReportPreview::editDesign);
    m_editAction->setObjectName(QStringLiteral("editDesignAction"));
    // Hidden until setEditHandler supplies something to call.
    m_editAction->setVisible(false);
    bar->addSeparator();
    m_outlineAction = bar->addAction(PreviewTexts::outline());
    m_outlineAction->setObjectName(QStringLiteral("outlineAction"));
    m_outlineAction->setToolTip(PreviewTexts::outlineHint());
    m_outlineAction->setCheckable(true);
    m_pageSetupAction = bar->addAction(PreviewTexts::pageSetup(), this, &ReportPreview::editPageSetup);
    m_pageSetupAction->setObjectName(QStringLiteral("pageSetupAction"));
    m_pageSetupAction->setToolTip(PreviewTexts::pageSetupHint());
    m_pageSetupAction->setEnabled(false); // until the preview knows how to prepare the pages anew
    bar->addAction(ReportTexts::close(), this, &QDialog::reject);

    m_view = new ReportPageView;
    // The pointer to the member stays valid when the document is replaced, since setDocument
    // assigns into the same object.
    m_view->setDocument(&m_doc);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("pageScroll"));
    m_scroll->setAlignment(Qt::AlignHCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    // The scroll area takes ownership of the view, which was made without a parent.
    m_scroll->setWidget(m_view);

    // Errors of expressions and scripts, by object; shown only when there are any.
    m_errors = new QListWidget(this);
    m_errors->setObjectName(QStringLiteral("errorPane"));
    m_errors->setToolTip(ReportTexts::errorsTitle());
    m_errors->setMaximumHeight(120);

    // The outline beside the pages: a click shows the entry's page at the entry.
    m_outline = new QTreeWidget(this);
    m_outline->setObjectName(QStringLiteral("outlineTree"));
    m_outline->setHeaderHidden(true);
    connect(m_outline, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { showOutlineEntry(item->data(0, Qt::UserRole).toInt()); });
    // The button's checked state drives the tree's visibility, so code that checks the button
    // shows the tree too.
    connect(m_outlineAction, &QAction::toggled, m_outline, &QWidget::setVisible);
    auto* split = new QSplitter(this);
    split->setObjectName(QStringLiteral("previewSplitter"));
    split->addWidget(m_outline);
    split->addWidget(m_scroll);
    // The pages take the extra width when the window grows.
    split->setStretchFactor(1, 1);
    split->setSizes({200, 800});

    m_statusBar = new QWidget(this);
    m_statusBar->setObjectName(QStringLiteral("statusBar"));
    auto* statusRow = new QHBoxLayout(m_statusBar);
    statusRow->setContentsMargins(6, 2, 6, 2);
    m_status = new QLabel(m_statusBar);
    m_status->setObjectName(QStringLiteral("statusLabel"));
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* openFolder = new QToolButton(m_statusBar);
    openFolder->setObjectName(QStringLiteral("openExportFolderButton"));
    openFolder->setText(PreviewTexts::openFolder());
    // Opens the folder that holds the last export, and tells the user when the system could not
    // open it.
    connect(openFolder, &QToolButton::clicked, this, [this] {
        if (!m_lastExport.isEmpty() &&
            !QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(m_lastExport).absolutePath())))
            m_dialogs.error(PreviewTexts::folderNotOpened(
                QDir::toNativeSeparators(QFileInfo(m_lastExport).absolutePath())));
    });
    statusRow->addWidget(m_status, 1);
    statusRow->addWidget(openFolder);
    m_statusBar->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(split, 1);
    layout->addWidget(m_errors);
    layout->addWidget(m_statusBar);
    // The document is moved into the parameter and straight back into the member. The call is
    // there to fill the error list, outline and page controls the same way as for later documents,
    // and comes last because it touches the widgets made above.
    setDocument(std::move(m_doc));
}

ReportPreview::~ReportPreview()
{
    // The zoom box reports its text as chosen when it loses the focus, which it does while the
    // children are destroyed, after this object is gone.
    m_zoom->disconnect(this);
}

int ReportPreview::currentPage() const
{
    return m_view->page();
}

// The page is clamped, so the arrow buttons can ask for one before the first or after the last
// without checking. An empty document has no valid page and is left alone.
void ReportPreview::showPage(int page)
{
    if (m_doc.pageCount() == 0)
        return;
    page = std::clamp(page, 0, m_doc.pageCount() - 1);
    if (page != m_view->page()) {
        m_view->setPage(page);
        // A new page starts at its top; asking for the page already shown keeps the scroll
        // position.
        m_scroll->verticalScrollBar()->setValue(0);
    }
    // Runs even when the page did not change.
    updatePageLabel();
}

void ReportPreview::updatePageLabel()
{
    // Without the blocker, setting the number would emit valueChanged and call showPage again from
    // inside it.
    const QSignalBlocker block(m_pageSpin);
    m_pageSpin->setValue(m_view->page() + 1);
    m_pageCount->setText(QStringLiteral(" / %1 ").arg(m_doc.pageCount()));
}

void ReportPreview::setZoomText(const QString& text)
{
    m_zoom->setCurrentText(text);
    applyZoom();
}

// Turns the text of the zoom box into a factor for the view. The two fitting choices are worked
// out from the page now shown and the room in the scroll area at this moment.
void ReportPreview::applyZoom()
{
    const QString text = m_zoom->currentText();
    if (m_doc.pageCount() == 0)
        return;
    // The page's size in pixels at zoom 1; sizes are in tenths of a millimetre, 254 to the inch.
    const QSizeF page = m_doc.pages[m_view->page()].size * (m_view->logicalDpiX() / 254.0);
    // Four pixels are held back so that a fitted page stays just inside the viewport.
    const QSize room = m_scroll->viewport()->size() - QSize(4, 4);
    qreal zoom = 1.0;
    if (text == ReportTexts::pageWidth()) {
        zoom = room.width() / page.width();
    } else if (text == ReportTexts::wholePage()) {
        // The smaller ratio wins, so both sides fit: ratios of 1.2 and 0.8 give 0.8.
        zoom = std::min(room.width() / page.width(), room.height() / page.height());
    } else {
        bool ok = false;
        // The percent sign may stand before or after the number: "%150" and "150 %" both give 150,
        // a factor of 1.5.
        const int percent = QString(text).remove(QLatin1Char('%')).trimmed().toInt(&ok);
        // Text that is no whole number, or one outside 10 to 800, leaves the zoom as it was.
        if (!ok || percent < 10 || percent > 800)
            return;
        zoom = percent / 100.0;
    }
    m_view->setZoom(zoom);
}

bool ReportPreview::find(const QString& text)
{
    // Set before the search, so the marks of an earlier text go away even when the new one is not
    // found.
    m_view->setHighlight(text);
    const QVector<int> pages = m_doc.find(text);
    if (pages.isEmpty())
        return false;
    // The next page after the current one, round to the first.
    int target = pages.first();
    // With hits on pages 0, 3 and 5, page 3 leads to 5 and page 5 leads back to 0. The loop takes
    // the first larger number, so it relies on the hits being in ascending order.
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
    // The first page decides for the whole print job; dividing by 10 turns tenths into
    // millimetres.
    const QSizeF size = m_doc.pages[0].size / 10.0;
    const bool landscape = size.width() > size.height();
    // The paper is given upright and turned by the orientation alone: a page of 297 × 210 mm
    // becomes 210 × 297 with Landscape. Passing the wide size together with Landscape would
    // describe the turn twice.
    printer.setPageSize(QPageSize(landscape ? size.transposed() : size, QPageSize::Millimeter));
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

// Prints the pages from one number to another, both counted from 1 and both included; 0 stands for
// the start or the end of the document. The result is false when painting could not begin or did
// not end properly.
bool ReportPreview::printTo(QPrinter& printer, int from, int to)
{
    // Paper and full-page mode are set before painting begins, so that they hold for the first
    // page too.
    usePaperOf(printer);
    // The origin is then the corner of the paper, not of the printable area, which matches page
    // coordinates that cover the whole sheet.
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const int first = from > 0 ? from - 1 : 0;
    // From 2 to 9 in a document of four pages gives the indexes 1 to 3.
    const int last = to > 0 ? std::min(to, m_doc.pageCount()) - 1 : m_doc.pageCount() - 1;
    for (int p = first; p <= last; ++p) {
        // Starting the painter already provides the first sheet; asking for another one before it
        // would put out an empty page.
        if (p > first)
            printer.newPage();
        // Printer dots per tenth of a millimetre: 600 dpi gives about 2.36.
        report::paintPage(painter, m_doc, p, printer.resolution() / 254.0);
    }
    return painter.end();
}

void ReportPreview::print()
{
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog opens, so that it starts with the report's paper. printTo sets it
    // again, so the report's paper also wins over a change made in the dialog.
    usePaperOf(printer);
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    dialog.setMinMax(1, std::max(1, m_doc.pageCount()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The page numbers count only when the user chose a range; otherwise two zeros ask for the
    // whole document.
    const bool range = printer.printRange() == QPrinter::PageRange;
    if (!printTo(printer, range ? printer.fromPage() : 0, range ? printer.toPage() : 0))
        m_dialogs.error(QStringLiteral("%1: %2").arg(ReportTexts::print(), printer.printerName()));
}

void ReportPreview::setEditHandler(EditHandler edit)
{
    m_edit = std::move(edit);
    // An empty handler hides the action again.
    m_editAction->setVisible(bool(m_edit));
}

void ReportPreview::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    WindowFit::fitIntoScreen(this);
    // Fitted a second time from the event loop, after the events already waiting. With this dialog
    // as context, the call is dropped if the dialog is gone by then.
    QTimer::singleShot(0, this, [this] { WindowFit::fitIntoScreen(this); });
}

void ReportPreview::editDesign()
{
    report::ReportDocument doc;
    // The handler fills a local document, so a refusal or failure leaves the shown report
    // untouched.
    if (!m_edit || !m_edit(this, &doc))
        return;
    setDocument(std::move(doc));
}

bool ReportPreview::exportTo(const QString& format, const QString& path, QString* error)
{
    return report::exportDocument(m_doc, format, path, error);
}

QString ReportPreview::exportName() const
{
    return m_fileNameHint.isEmpty() ? m_doc.title : m_fileNameHint;
}

// Asks for a file, exports to it and remembers the format and folder for the next time. A
// cancelled dialog or a failed export changes nothing that is remembered.
void ReportPreview::exportAs(const QString& format)
{
    QuickExport::Choice last = QuickExport::last();
    // Only the format of the copy is replaced, so the proposed path keeps the remembered folder.
    last.format = format;
    // Proposed: the report's name in the folder used last (the user's documents the first time).
    if (last.folder.isEmpty())
        last.folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = m_dialogs.saveFileName(
        ReportTexts::exportMenu(), QuickExport::pathFor(exportName(), last),
        QStringLiteral("%1 (*.%2)").arg(report::exportLabel(format), report::exportSuffix(format)));
    if (path.isEmpty())
        return;
    QString error;
    if (!exportTo(format, path, &error)) {
        m_dialogs.error(error);
        return;
    }
    // The folder is taken from the path the user settled on, which may not be the one proposed.
    QuickExport::remember(format, QFileInfo(path).absolutePath());
    // The hint names the target of the quick export, which the line above has just changed.
    updateQuickExportHint();
    showExported(path);
}

void ReportPreview::showExported(const QString& path)
{
    // The folder button in the status bar opens the place of this file.
    m_lastExport = path;
    m_status->setText(PreviewTexts::exported().arg(QDir::toNativeSeparators(path)));
    m_statusBar->show();
}

// Replaces the shown report and refreshes what depends on it, staying on the same page number
// where the new document has one.
void ReportPreview::setDocument(report::ReportDocument doc)
{
    // Read first, because giving the view a document sets its page back to 0.
    const int page = m_view->page();
    m_doc = std::move(doc);
    m_view->setDocument(&m_doc);
    // From the seventh page, a new document of four pages leads to its last, index 3. The inner
    // maximum keeps the upper limit at 0 for an empty document.
    m_view->setPage(std::clamp(page, 0, std::max(0, m_doc.pageCount() - 1)));
    {
        // A narrower range can change the box's value, which would call showPage in the middle of
        // the exchange.
        const QSignalBlocker block(m_pageSpin);
        m_pageSpin->setRange(1, std::max(1, m_doc.pageCount()));
    }
    m_errors->clear();
    for (const report::ReportError& e : m_doc.errors)
        m_errors->addItem(e.object + QLatin1String(": ") + e.message);
    // Texts that do not fit are listed after the errors, in the same pane.
    for (const report::TextOverflow& o : m_doc.overflowingTexts())
        m_errors->addItem(ReportTexts::textDoesNotFit(o.object, o.page));
    m_errors->setVisible(m_errors->count() > 0);
    fillOutline();
    // Comes after the page is set, since fitting to width or whole page measures the current page.
    applyZoom();
    updatePageLabel();
}

void ReportPreview::fillOutline()
{
    // Each entry goes under the last entry one level up.
    m_outline->clear();
    QVector<QTreeWidgetItem*> parents;
    for (int i = 0; i < m_doc.outline.size(); ++i) {
        const report::OutlineEntry& e = m_doc.outline[i];
        // A level deeper than the chain of parents is pulled up: levels 0 and 2 in a row place the
        // second entry directly under the first.
        const int level = std::min<int>(e.level, int(parents.size()));
        // Cutting the chain to the entry's level leaves its parent last. For levels 0, 1, 1 the
        // third entry drops the second and becomes its sibling.
        parents.resize(level);
        auto* item = parents.isEmpty() ? new QTreeWidgetItem(m_outline) : new QTreeWidgetItem(parents.last());
        item->setText(0, e.text);
        // The item carries the entry's index in the document's outline, so the tree has to be
        // filled anew whenever the document changes.
        item->setData(0, Qt::UserRole, i);
        parents << item;
    }
    m_outline->expandAll();
    const bool any = !m_doc.outline.isEmpty();
    m_outlineAction->setEnabled(any);
    m_outlineAction->setChecked(any);
    // Set directly as well, because toggled is not emitted when the button already has that state,
    // as with a first document that has no outline.
    m_outline->setVisible(any);
}

void ReportPreview::showOutlineEntry(int index)
{
    if (index < 0 || index >= m_doc.outline.size())
        return;
    const report::OutlineEntry& e = m_doc.outline[index];
    showPage(e.page);
    // Must follow showPage, which may move the scroll bar to the top. The entry's height on the
    // page is in tenths of a millimetre: 1000 at 96 dpi and zoom 1 scrolls to 377.
    m_scroll->verticalScrollBar()->setValue(int(e.top * m_view->scale()));
}

// Takes the setup in use and the function that prepares pages with another one. An empty function
// switches the action off.
void ReportPreview::setRepaginate(const report::PageSetup& current, Repaginate repaginate)
{
    m_pageSetup = current;
    m_repaginate = std::move(repaginate);
    m_pageSetupAction->setEnabled(bool(m_repaginate));
}

void ReportPreview::applyPageSetup(const report::PageSetup& setup)
{
    if (!m_repaginate)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_pageSetup = setup;
    setDocument(m_repaginate(setup));
    showPage(0); // other paper, other pages: start from the first
    // showPage leaves the scroll bar alone when the first page was already showing, so the top is
    // set here too.
    m_scroll->verticalScrollBar()->setValue(0);
    QApplication::restoreOverrideCursor();
}

void ReportPreview::editPageSetup()
{
    PageSetupDialog dialog(m_pageSetup, this);
    // Accepting without a change is ignored, which spares preparing the pages again.
    if (dialog.exec() == QDialog::Accepted && !(dialog.setup() == m_pageSetup))
        applyPageSetup(dialog.setup());
}

void ReportPreview::openReport()
{
    const QString path = m_dialogs.openFileName(PreviewTexts::open(), QuickExport::last().folder,
                                                PreviewTexts::reportFileFilter());
    if (path.isEmpty())
        return;
    report::ReportDocument doc;
    // Read into a local document, so a file that cannot be opened leaves the shown report in
    // place.
    const report::ReportFile::Result result = report::ReportFile::open(path, &doc);
    if (!result.ok()) {
        m_dialogs.error(result.message);
        return;
    }
    // A report from a file has its pages as they were printed: there is nothing to prepare anew.
    setRepaginate(m_pageSetup, {});
    setDocument(std::move(doc));
    // setDocument keeps the old page number, but a newly opened report should begin at its first
    // page.
    showPage(0);
}

void ReportPreview::saveReport()
{
    QuickExport::Choice place = QuickExport::last();
    place.format = QLatin1String(report::ReportFile::suffix);
    // Without a remembered folder no path is proposed at all.
    QString path = m_dialogs.saveFileName(
        PreviewTexts::save(), place.folder.isEmpty() ? QString() : QuickExport::pathFor(exportName(), place),
        PreviewTexts::reportFileFilter());
    if (path.isEmpty())
        return;
    // A name typed without a suffix gets the report file's own; a name that has one is kept as
    // typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + QLatin1String(report::ReportFile::suffix);
    const report::ReportFile::Result result = report::ReportFile::save(m_doc, path);
    if (!result.ok())
        m_dialogs.error(result.message);
}

void ReportPreview::updateQuickExportHint()
{
    const QuickExport::Choice last = QuickExport::last();
    m_quickExportAction->setToolTip(PreviewTexts::quickExportHint().arg(
        last.isSet() ? QuickExport::pathFor(exportName(), last) : QStringLiteral("PDF")));
}

// Exports to the remembered folder in the remembered format, without a dialog. Until there is such
// a choice it goes through exportAs as PDF, which on success remembers one for the next call.
void ReportPreview::quickExport()
{
    const QuickExport::Choice last = QuickExport::last();
    if (!last.isSet()) { // the first time it asks where, like the export menu
        exportAs(QStringLiteral("pdf"));
        return;
    }
    const QString path = QuickExport::pathFor(exportName(), last);
    QString error;
    if (!exportTo(last.format, path, &error)) {
        m_dialogs.error(error);
        return;
    }
    showExported(path);
}

void ReportPreview::emailReport()
{
    MailDialog::sendReport(m_doc, m_dialogs, this);
}

bool ReportPreview::printRawTo(const QString& printer, QString* error)
{
    return RawTextPrinter::print(m_doc, printer, error, m_rawRunner);
}

void ReportPreview::printRaw()
{
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    if (printers.isEmpty()) {
        m_dialogs.error(PreviewTexts::noPrinter());
        return;
    }
    bool chosen = false;
    // The default printer is preselected; if it is not in the list, indexOf gives -1 and the first
    // one is taken. The list is not editable, so only a listed name can come back.
    const QString printer = QInputDialog::getItem(
        this, PreviewTexts::dotMatrixTitle(), PreviewTexts::choosePrinter(), printers,
        std::max(0, int(printers.indexOf(QPrinterInfo::defaultPrinterName()))), false, &chosen);
    if (!chosen)
        return;
    QString error;
    if (!printRawTo(printer, &error))
        m_dialogs.error(error);
}
