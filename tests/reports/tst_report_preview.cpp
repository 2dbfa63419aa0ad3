// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PdfText.h"
#include "ReportBuilder.h"
#include "ScriptedDialogs.h"
#include "screens/reports/MailDialog.h"
#include "screens/reports/PageSetupDialog.h"
#include "screens/reports/ReportPageView.h"
#include "screens/reports/ReportPreview.h"
#include "logic/reports/ReportTexts.h"
#include "report_engine/PreviewTexts.h"
#include "report_engine/ReportFile.h"
#include "report_engine/output/QuickExport.h"

#include <QComboBox>
#include <QDirIterator>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using namespace testing;

// The preview window driven as a user would: pages, zoom, find, export, print and the error pane.
class TestReportPreview : public QObject {
    Q_OBJECT
private slots:
    // initTestCase() runs once before everything else, init() before each test. The settings
    // folder must be redirected in the first, before a preview can read or write the user's
    // settings.
    void initTestCase();
    void init();
    void errorPaneListsScriptErrors();
    void navigatesPages();
    void findJumpsToTheMatchingPage();
    void zoomModes();
    void exportsThroughTheMenu();
    void printsAPageRange();
    void printsOnTheReportsPaper();
    void closesWithTheFocusInTheZoomBox();
    void savesAndOpensPreparedReports();
    void quickExportRepeatsTheLastExport();
    void exportProposesANameAndSaysWhereItWent();
    void outlineJumpsToItsEntries();
    void pageSetupPreparesThePagesAnew();
    void mailDialogKeepsAllButThePassword();
    void dotMatrixGetsRawWindows1254Text();

private:
    // Members are destroyed in reverse order, so the preview goes before the dialogs object it was
    // given. Swapping these two lines would leave the preview with a dangling reference while it
    // closes.
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<ReportPreview> m_preview;
    QTemporaryDir m_settingsDir;
};

namespace {

// Builds 130 rows of 50 units. An A4 page takes 55 of them, so the pages hold rows 1 to 55, 56 to
// 110 and 111 to 130; the search and print tests count on these limits.
ReportDocument threePages(bool withError)
{
    ReportTemplate t;
    t.datasets << DatasetDef{QStringLiteral("D"), {QStringLiteral("N")}, {}};
    ReportObject memo = text(QStringLiteral("Memo"), QStringLiteral("Satır [D.\"N\"]"), QRect(0, 0, 600, 50));
    // The script calls something that does not exist, so it fails on each of the 130 rows.
    if (withError)
        memo.beforePrint = QStringLiteral("missing.call();");
    Band data = band(BandKind::Data, QStringLiteral("Data"), 50, {memo});
    data.dataset = QStringLiteral("D");
    t.bands << data;
    QVector<QVector<QVariant>> values;
    for (int i = 1; i <= 130; ++i)
        values.append(QVector<QVariant>{i});
    return ReportFiller(t, {ReportDataset(QStringLiteral("D"), {QStringLiteral("N")}, values)}).fill();
}

// A template of three students with two subjects each, the students and subjects marked as outline
// entries; every subject fills most of a portrait page.
ReportTemplate studentsTemplate()
{
    ReportTemplate t;
    t.name = QStringLiteral("Öğrenci Sınavları");
    Group student;
    student.name = QStringLiteral("Ogrenci");
    student.key = QStringLiteral("D.\"Ogr\"");
    student.outline = QStringLiteral("[D.\"Ogr\"]");
    Group subject;
    subject.name = QStringLiteral("Ders");
    subject.key = QStringLiteral("D.\"Ders\"");
    subject.outline = QStringLiteral("[D.\"Ders\"]");
    // The order makes the nesting: students are the outer group and subjects the inner one, and
    // the outline tree gets its two levels from it. The student group has no band of its own and
    // shows up only through its outline text.
    t.groups << student << subject;
    Band head = band(BandKind::GroupHeader, QStringLiteral("DersBaslik"), 60,
                     {text(QStringLiteral("DersAdi"), QStringLiteral("[D.\"Ogr\"] – [D.\"Ders\"]"),
                           QRect(0, 0, 1200, 60))});
    head.group = subject.name;
    // Four rows of 400 and a heading of 60 make 1660 units a subject. Few rows fit on a page, so a
    // change of paper or margins changes the page count.
    Band data =
        band(BandKind::Data, QStringLiteral("Veri"), 400,
             {text(QStringLiteral("Puan"), QStringLiteral("Puan [D.\"Puan\"]"), QRect(0, 0, 600, 50))});
    data.dataset = QStringLiteral("D");
    t.bands << head << data;
    return t;
}

ReportDataset studentRows()
{
    // 3 students x 2 subjects x 4 scores give 24 rows. They are built already ordered by student
    // and subject, because a group lasts as long as its key stays the same from row to row.
    QVector<QVector<QVariant>> values;
    for (const char* s : {"Ali Çelik", "Büşra İnce", "Cem Öz"})
        for (const char* d : {"Fizik", "Kimya"})
            for (int i = 0; i < 4; ++i)
                values.append({QString::fromUtf8(s), QString::fromUtf8(d), 60 + i});
    return rows({"Ogr", "Ders", "Puan"}, values);
}

// Also serves as the callback that prepares the report for another page setup: it fills the same
// rows into a template with the given page.
ReportDocument students(const PageSetup& page = {})
{
    ReportTemplate t = studentsTemplate();
    t.page = page;
    return ReportFiller(t, {studentRows()}).fill();
}

// Actions are looked up by object name. An unknown name gives a null pointer, and the callers use
// the result without testing it, so names have to follow the window's.
QAction* action(QWidget* w, const char* name)
{
    return w->findChild<QAction*>(QLatin1String(name));
}

// Runs `act` once the dialog of type T is shown modally, then returns.
template <typename T> void whenShown(std::function<void(T*)> act)
{
    // Must be called before the action that opens the dialog. A modal dialog blocks its caller in
    // an event loop of its own, and the zero timer fires inside that loop, when the dialog is
    // already the active modal widget.
    QTimer::singleShot(0, [act] {
        if (auto* d = qobject_cast<T*>(QApplication::activeModalWidget()))
            act(d);
        else
            QFAIL("the expected dialog is not shown");
    });
}

} // namespace

void TestReportPreview::initTestCase()
{
    // The user's settings go to a folder of the test's own.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settingsDir.path());
}

void TestReportPreview::init()
{
    // The old preview has to go first: it was built with the dialogs object that the next line
    // replaces.
    m_preview.reset();
    m_dialogs = std::make_unique<ScriptedDialogs>();
    m_preview = std::make_unique<ReportPreview>(threePages(false), *m_dialogs);
}

void TestReportPreview::errorPaneListsScriptErrors()
{
    auto* pane = m_preview->findChild<QListWidget*>(QStringLiteral("errorPane"));
    // The window is not shown yet, so isVisible() would be false in any case. isHidden() tells
    // whether the pane itself was hidden.
    QVERIFY(pane && pane->isHidden());

    ReportPreview withErrors(threePages(true), *m_dialogs);
    withErrors.show();
    pane = withErrors.findChild<QListWidget*>(QStringLiteral("errorPane"));
    QVERIFY(pane->isVisible());
    // One entry for 130 failing rows: the same error of the same object is not repeated.
    QCOMPARE(pane->count(), 1);
    QVERIFY(pane->item(0)->text().startsWith(QLatin1String("Memo: ")));

    // A text that does not fit its object is listed once per page it is cut on.
    ReportDocument cut = threePages(false);
    // Both items are marked by hand on the second page, so no font decides the outcome. They
    // belong to the same object and must give one entry, with the page counted from 1.
    cut.pages[1].items[0].overflows = true;
    cut.pages[1].items[1].overflows = true;
    ReportPreview withCut(cut, *m_dialogs);
    withCut.show();
    pane = withCut.findChild<QListWidget*>(QStringLiteral("errorPane"));
    QVERIFY(pane->isVisible());
    QCOMPARE(pane->count(), 1);
    QCOMPARE(pane->item(0)->text(), ReportTexts::textDoesNotFit(QStringLiteral("Memo"), 2));
}

void TestReportPreview::navigatesPages()
{
    QCOMPARE(m_preview->document().pageCount(), 3);
    auto* spin = m_preview->findChild<QSpinBox*>(QStringLiteral("pageSpin"));
    QCOMPARE(spin->maximum(), 3);
    // showPage() and currentPage() count from 0, the spin box from 1. The link works both ways:
    // showing a page updates the box, and setting the box turns the page.
    m_preview->showPage(1);
    QCOMPARE(spin->value(), 2);
    spin->setValue(3);
    QCOMPARE(m_preview->currentPage(), 2);
    // Numbers outside the document go to the nearest end: 99 to the last page, -1 to the first.
    m_preview->showPage(99);
    QCOMPARE(m_preview->currentPage(), 2);
    m_preview->showPage(-1);
    QCOMPARE(m_preview->currentPage(), 0);
}

void TestReportPreview::findJumpsToTheMatchingPage()
{
    const int onPage3 = 120; // 55 rows a page
    // The text is searched in lower case while the report prints "Satır", so the match ignores
    // case. Row 120 lies behind the 110 rows of the first two pages.
    QVERIFY(m_preview->find(QStringLiteral("satır %1").arg(onPage3)));
    QCOMPARE(m_preview->currentPage(), 2);
    // Page three also matches, with "Satır 111", but the search begins after the page being shown
    // and so goes round to the first.
    QVERIFY(m_preview->find(QStringLiteral("Satır 1")));
    QCOMPARE(m_preview->currentPage(), 0); // "Satır 1", "Satır 10"...: wraps round to the first page
    QVERIFY(m_preview->find(QStringLiteral("Satır 1")));
    QCOMPARE(m_preview->currentPage(), 1); // the next page with a match
    // A search without a match returns false and leaves the current page as it was.
    QVERIFY(!m_preview->find(QStringLiteral("yok böyle")));
    QCOMPARE(m_preview->currentPage(), 1);
}

void TestReportPreview::zoomModes()
{
    // The two fitting modes work from the size of the scroll area's viewport, which is final only
    // after the window has been laid out.
    m_preview->show();
    auto* view = m_preview->findChild<ReportPageView*>(QStringLiteral("pageView"));
    auto* scroll = m_preview->findChild<QScrollArea*>(QStringLiteral("pageScroll"));
    QCOMPARE(view->zoom(), 1.0);
    m_preview->setZoomText(QStringLiteral("%200"));
    QCOMPARE(view->zoom(), 2.0);
    m_preview->setZoomText(ReportTexts::wholePage());
    QVERIFY(view->width() <= scroll->viewport()->width());
    QVERIFY(view->height() <= scroll->viewport()->height());
    m_preview->setZoomText(ReportTexts::pageWidth());
    // The few pixels allow for rounding and for the frame. The page must stay taller than the
    // viewport, which tells this mode from the whole-page one.
    QVERIFY(qAbs(view->width() - scroll->viewport()->width()) <= 6);
    QVERIFY(view->height() > scroll->viewport()->height());
    m_preview->setZoomText(QStringLiteral("abc")); // ignored
    QVERIFY(view->zoom() > 0.1);
}

void TestReportPreview::exportsThroughTheMenu()
{
    QTemporaryDir dir;
    ScriptedDialogs& dialogs = *m_dialogs;
    const QString path = dir.filePath(QStringLiteral("out.pdf"));
    // The answer is queued before the menu entry is triggered, because the file dialog is asked
    // for during trigger().
    dialogs.expectFile(path);
    auto* menu = m_preview->findChild<QMenu*>(QStringLiteral("exportMenu"));
    QAction* pdf = nullptr;
    for (QAction* a : menu->actions())
        if (a->text() == QLatin1String("PDF"))
            pdf = a;
    QVERIFY(pdf);
    pdf->trigger();
    QVERIFY(dialogs.allConsumed());
    // Row 130 is the last one, so finding it shows that the export did not stop at the page on
    // display.
    QVERIFY(pdfText(path).contains("Satır 130"));
}

void TestReportPreview::printsAPageRange()
{
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
    // The range counts from 1 and includes both ends: 2 to 3 prints two pages. pdfText() puts a
    // form feed after each page, so two are expected.
    QVERIFY(m_preview->printTo(printer, 2, 3));
    const QByteArray text = pdfText(printer.outputFileName());
    QCOMPARE(text.count('\f'), 2);
    // The newline is part of the search: without it "Satır 1" would also match "Satır 100", which
    // is on the printed pages.
    QVERIFY(!text.contains("Satır 1\n"));
    QVERIFY(text.contains("Satır 130"));
    // The report's A4 paper, whatever the printer was set to.
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {printer.outputFileName()});
    info.waitForFinished();
    QVERIFY2(info.readAllStandardOutput().contains("(A4)"), "the printed pages are not A4");
}

void TestReportPreview::printsOnTheReportsPaper()
{
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("letter.pdf")));
    // The printer starts with another paper and the other orientation, so the check passes only if
    // printTo() sets both from the report.
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageOrientation(QPageLayout::Landscape);
    QVERIFY(m_preview->printTo(printer, 1, 1));
    QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::A4);
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Portrait);
}

void TestReportPreview::closesWithTheFocusInTheZoomBox()
{
    // Closing takes the focus from the zoom box, whose text then counts as chosen: the preview
    // being destroyed must not be called for it.
    m_preview->show();
    // A line edit gets the focus only in an active window, and that may take some turns of the
    // event loop, hence the waiting check below.
    QApplication::setActiveWindow(m_preview.get());
    auto* zoom = m_preview->findChild<QComboBox*>(QStringLiteral("zoomBox"));
    m_preview->setZoomText(QStringLiteral("%150"));
    zoom->lineEdit()->setFocus();
    QTRY_VERIFY(zoom->lineEdit()->hasFocus());
    // QPointer becomes null when its object is deleted. It shows that the zoom box really went
    // away with the preview, with the focus still in it.
    QPointer<QComboBox> box = zoom;
    m_preview.reset();
    QVERIFY(box.isNull());
}

void TestReportPreview::savesAndOpensPreparedReports()
{
    QTemporaryDir dir;
    ScriptedDialogs& dialogs = *m_dialogs;
    ReportPreview first(students(), *m_dialogs);
    // With this callback the saving preview can prepare its pages anew. The file holds finished
    // pages only, which is why page setup is disabled after opening it elsewhere.
    first.setRepaginate(PageSetup(), [](const PageSetup& p) { return students(p); });
    dialogs.expectFile(dir.filePath(QStringLiteral("ogrenciler"))); // the suffix is added
    action(&first, "saveAction")->trigger();
    QVERIFY(dialogs.allConsumed());
    const QString saved = dir.filePath(QStringLiteral("ogrenciler.vrp"));
    QVERIFY(QFile::exists(saved));

    // Opened in another preview: its pages, outline and title replace what it showed.
    dialogs.expectFile(saved);
    action(m_preview.get(), "openAction")->trigger();
    QVERIFY(dialogs.texts().isEmpty());
    QCOMPARE(m_preview->document().pageCount(), first.document().pageCount());
    QCOMPARE(m_preview->document().outline, first.document().outline);
    QCOMPARE(m_preview->document().title, QStringLiteral("Öğrenci Sınavları"));
    QCOMPARE(m_preview->findChild<QSpinBox*>(QStringLiteral("pageSpin"))->maximum(),
             first.document().pageCount());
    QVERIFY(m_preview->find(QStringLiteral("Cem Öz – Kimya")));
    QVERIFY(!action(m_preview.get(), "pageSetupAction")->isEnabled()); // its pages are fixed

    // Files it cannot trust are refused with their reason, and the report shown stays.
    const QString other = dir.filePath(QStringLiteral("baska.vrp"));
    QFile f(other);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QFile original(saved);
    QVERIFY(original.open(QIODevice::ReadOnly));
    // The copy lacks its last ten bytes. It still starts like a report, so the refusal has to come
    // from checking the whole content and not just the beginning.
    f.write(original.readAll().chopped(10));
    f.close();
    dialogs.expectFile(other);
    dialogs.expect(PreviewTexts::damagedReportFile());
    action(m_preview.get(), "openAction")->trigger();
    // A source file of the program, its path set by the build, stands for a file of quite another
    // kind. It must give a different message from the damaged report.
    dialogs.expectFile(QStringLiteral(VELMORA_SOURCE_FILE));
    dialogs.expect(PreviewTexts::notAReportFile());
    action(m_preview.get(), "openAction")->trigger();
    QVERIFY(dialogs.allConsumed());
    QCOMPARE(m_preview->document().pageCount(), first.document().pageCount());
}

void TestReportPreview::quickExportRepeatsTheLastExport()
{
    QTemporaryDir dir;
    // Clears what earlier tests stored about exports. Without this the first quick export could
    // write straight to an old folder instead of asking.
    QSettings(QStringLiteral("Velmora"), QStringLiteral("Velmora")).remove(QStringLiteral("Onizleme"));
    ScriptedDialogs& dialogs = *m_dialogs;
    ReportPreview preview(students(), *m_dialogs);
    // Nothing exported yet: it asks where, as a PDF.
    const QString pdf = dir.filePath(QStringLiteral("ilk.pdf"));
    dialogs.expectFile(pdf);
    action(&preview, "quickExportAction")->trigger();
    QVERIFY(dialogs.allConsumed());
    QVERIFY(pdfText(pdf).contains("Büşra İnce"));

    // An export as CSV into another folder; from then on one click writes there, named after the title.
    QDir(dir.path()).mkdir(QStringLiteral("csv"));
    dialogs.expectFile(dir.filePath(QStringLiteral("csv/liste.csv")));
    for (QAction* a : preview.findChild<QMenu*>(QStringLiteral("exportMenu"))->actions())
        if (a->text() == QLatin1String("CSV"))
            a->trigger();
    QVERIFY(dialogs.allConsumed());
    // This window has exported nothing itself. Format and folder must come from the stored
    // settings, and the file name from the report's title rather than from the earlier
    // "liste.csv".
    ReportPreview later(students(), *m_dialogs); // another report window, the same user
    action(&later, "quickExportAction")->trigger();
    const QString expected = dir.filePath(QStringLiteral("csv/Öğrenci Sınavları.csv"));
    QVERIFY(QFile::exists(expected));
    // No file was queued and no message shown, so the export ran without asking the user anything.
    QVERIFY(dialogs.texts().isEmpty());
    QVERIFY(later.findChild<QLabel*>(QStringLiteral("statusLabel"))
                ->text()
                .contains(QDir::toNativeSeparators(expected)));
    QVERIFY(action(&later, "quickExportAction")->toolTip().contains(QStringLiteral("Öğrenci Sınavları.csv")));
}

// An export proposes the report's name with the exam code, and says afterwards where the file went,
// with a button to its folder.
void TestReportPreview::exportProposesANameAndSaysWhereItWent()
{
    QTemporaryDir dir;
    QSettings(QStringLiteral("Velmora"), QStringLiteral("Velmora")).remove(QStringLiteral("Onizleme"));
    ScriptedDialogs& dialogs = *m_dialogs;
    ReportPreview preview(students(), *m_dialogs);
    preview.setFileNameHint(QStringLiteral("GENEL DERECE LİSTESİ FEN-01"));
    const QString pdf = dir.filePath(QStringLiteral("liste.pdf"));
    dialogs.expectFile(pdf);
    for (QAction* a : preview.findChild<QMenu*>(QStringLiteral("exportMenu"))->actions())
        if (a->text() == QLatin1String("PDF"))
            a->trigger();
    QVERIFY(dialogs.allConsumed());
    // The proposal is recorded separately from the answer, so the test can return "liste.pdf" and
    // still see that the hint was offered with the suffix of the format.
    QCOMPARE(QFileInfo(dialogs.lastProposed()).fileName(), QStringLiteral("GENEL DERECE LİSTESİ FEN-01.pdf"));
    QVERIFY(QFile::exists(pdf));
    QVERIFY(!preview.findChild<QWidget*>(QStringLiteral("statusBar"))->isHidden());
    QVERIFY(preview.findChild<QLabel*>(QStringLiteral("statusLabel"))
                ->text()
                .contains(QDir::toNativeSeparators(pdf)));
    QVERIFY(preview.findChild<QToolButton*>(QStringLiteral("openExportFolderButton")));
    // The next export starts in that folder.
    dialogs.expectFile(QString());
    // The dialog returns no file this time, so nothing is exported; only the folder it proposed
    // matters.
    for (QAction* a : preview.findChild<QMenu*>(QStringLiteral("exportMenu"))->actions())
        if (a->text() == QLatin1String("PDF"))
            a->trigger();
    QCOMPARE(QFileInfo(dialogs.lastProposed()).absolutePath(), QFileInfo(pdf).absolutePath());
}

void TestReportPreview::outlineJumpsToItsEntries()
{
    ReportPreview preview(students(), *m_dialogs);
    preview.show();
    auto* tree = preview.findChild<QTreeWidget*>(QStringLiteral("outlineTree"));
    QVERIFY(tree->isVisible());
    QCOMPARE(tree->topLevelItemCount(), 3);
    QCOMPARE(tree->topLevelItem(1)->text(0), QStringLiteral("Büşra İnce"));
    QCOMPARE(tree->topLevelItem(1)->childCount(), 2);
    QTreeWidgetItem* chemistry = tree->topLevelItem(1)->child(1);
    QCOMPARE(chemistry->text(0), QStringLiteral("Kimya"));
    // Emits the signal a real click would send, which avoids working out pixel positions in the
    // tree.
    emit tree->itemClicked(chemistry, 0);
    // Each tree item keeps the index of its entry in the document's outline, not a page number.
    // Changing the order of the outline without rebuilding the tree would send clicks to the wrong
    // entry.
    const OutlineEntry& entry = preview.document().outline[chemistry->data(0, Qt::UserRole).toInt()];
    QCOMPARE(preview.currentPage(), entry.page);
    QVERIFY(preview.document().find(QStringLiteral("Büşra İnce – Kimya")).contains(entry.page));

    action(&preview, "outlineAction")->toggle();
    QVERIFY(!tree->isVisible());
    // m_preview was not shown, so plain isVisible() would prove nothing. isVisibleTo() asks
    // whether the tree would appear if its window did.
    QVERIFY(!m_preview->findChild<QTreeWidget*>(QStringLiteral("outlineTree"))->isVisibleTo(m_preview.get()));
    QVERIFY(!action(m_preview.get(), "outlineAction")->isEnabled()); // a report without outline groups
}

void TestReportPreview::pageSetupPreparesThePagesAnew()
{
    QTemporaryDir dir;
    ReportPreview preview(students(), *m_dialogs);
    preview.setRepaginate(PageSetup(), [](const PageSetup& p) { return students(p); });
    const int portraitPages = preview.document().pageCount();
    whenShown<PageSetupDialog>([](PageSetupDialog* d) {
        d->findChild<QRadioButton*>(QStringLiteral("landscapeButton"))->setChecked(true);
        // The dialog works in millimetres and the page setup in tenths of them, so 25 becomes 250.
        d->findChild<QDoubleSpinBox*>(QStringLiteral("marginTopSpin"))->setValue(25);
        d->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    });
    action(&preview, "pageSetupAction")->trigger();
    QCOMPARE(preview.pageSetup().landscape, true);
    QCOMPARE(preview.pageSetup().marginTop, 250);
    const ReportDocument& doc = preview.document();
    QCOMPARE(doc.pages[0].size, QSizeF(2970, 2100));
    QVERIFY(doc.pageCount() > portraitPages); // lower pages hold fewer rows
    QCOMPARE(preview.findChild<QSpinBox*>(QStringLiteral("pageSpin"))->maximum(), doc.pageCount());
    // The highest item on the page must start exactly at the new top margin. Starting from a huge
    // value makes the first item replace it.
    double firstTop = 1e9;
    for (const Primitive& p : doc.pages[0].items)
        firstTop = std::min(firstTop, p.rect.top());
    QCOMPARE(firstTop, 250.0);

    // The printer and the PDF take the new paper; the design keeps its own.
    QString error;
    const QString pdf = dir.filePath(QStringLiteral("yatay.pdf"));
    QVERIFY(preview.exportTo(QStringLiteral("pdf"), pdf, &error));
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    info.waitForFinished();
    // 297 by 210 mm are 842 by 595 points at 72 to the inch. The larger number comes first because
    // the page is landscape.
    QVERIFY(info.readAllStandardOutput().contains("842 x 595 pts (A4)"));

    // A5 portrait from the paper list.
    whenShown<PageSetupDialog>([](PageSetupDialog* d) {
        auto* paper = d->findChild<QComboBox*>(QStringLiteral("paperBox"));
        paper->setCurrentIndex(paper->findText(QStringLiteral("A5"), Qt::MatchStartsWith));
        // The dialog opens with the setup in use, which is landscape by now, so portrait has to be
        // chosen again to get 1480 x 2100.
        d->findChild<QRadioButton*>(QStringLiteral("portraitButton"))->setChecked(true);
        d->accept();
    });
    action(&preview, "pageSetupAction")->trigger();
    QCOMPARE(preview.document().pages[0].size, QSizeF(1480, 2100));
}

void TestReportPreview::mailDialogKeepsAllButThePassword()
{
    // Starts from an empty mail group, so the port 587 checked first is the dialog's default and
    // not a value left by an earlier run.
    QSettings(QStringLiteral("Velmora"), QStringLiteral("Velmora")).remove(QStringLiteral("EPosta"));
    ScriptedDialogs& dialogs = *m_dialogs;
    const QString password = QStringLiteral("çok-gizli-şifre-42");
    whenShown<MailDialog>([&](MailDialog* d) {
        QCOMPARE(d->findChild<QSpinBox*>(QStringLiteral("portSpin"))->value(), 587);
        d->findChild<QLineEdit*>(QStringLiteral("serverEdit"))->setText(QStringLiteral("127.0.0.1"));
        d->findChild<QComboBox*>(QStringLiteral("securityBox"))->setCurrentIndex(0);
        QCOMPARE(d->findChild<QSpinBox*>(QStringLiteral("portSpin"))->value(), 25); // follows the choice
        d->findChild<QLineEdit*>(QStringLiteral("userEdit"))->setText(QStringLiteral("ayse"));
        d->findChild<QLineEdit*>(QStringLiteral("passwordEdit"))->setText(password);
        d->findChild<QLineEdit*>(QStringLiteral("fromEdit"))->setText(QStringLiteral("ayse@okul.k12.tr"));
        d->findChild<QLineEdit*>(QStringLiteral("toEdit"))->setText(QStringLiteral("veli@ornek.com.tr"));
        d->findChild<QLineEdit*>(QStringLiteral("subjectEdit"))->setText(QStringLiteral("Sonuçlar"));
        auto* format = d->findChild<QComboBox*>(QStringLiteral("formatBox"));
        // The format is selected by its stored id, not by the label in the list, so a changed
        // label does not break the test.
        format->setCurrentIndex(format->findData(QStringLiteral("xlsx")));
        d->findChild<QPushButton*>(QStringLiteral("sendButton"))->click();
    });
    // No encryption chosen: the password is not sent, and the user is told why.
    dialogs.expect(PreviewTexts::passwordInClear());
    // trigger() returns after the dialog has closed, so the lambda above may hold references to
    // local variables.
    action(m_preview.get(), "emailAction")->trigger();
    QVERIFY(dialogs.allConsumed());

    QDirIterator files(m_settingsDir.path(), QDir::Files, QDirIterator::Subdirectories);
    QByteArray stored;
    while (files.hasNext()) {
        QFile f(files.next());
        QVERIFY(f.open(QIODevice::ReadOnly));
        stored += f.readAll();
    }
    // Finding the server's address shows that the settings were written to this folder. Only then
    // do the two checks below mean something: the password is there neither in part nor as Base64.
    QVERIFY(stored.contains("127.0.0.1"));
    QVERIFY(!stored.contains("gizli"));
    QVERIFY(!stored.contains(password.toUtf8().toBase64()));

    // The next time everything is there again except the password.
    whenShown<MailDialog>([](MailDialog* d) {
        QCOMPARE(d->settings().host, QStringLiteral("127.0.0.1"));
        QCOMPARE(d->settings().port, 25);
        QCOMPARE(d->settings().user, QStringLiteral("ayse"));
        QCOMPARE(d->settings().to, QStringLiteral("veli@ornek.com.tr"));
        QCOMPARE(d->settings().subject, QStringLiteral("Sonuçlar"));
        QCOMPARE(d->settings().format, QStringLiteral("xlsx"));
        QCOMPARE(d->password(), QString());
        d->reject();
    });
    action(m_preview.get(), "emailAction")->trigger();
    QVERIFY(dialogs.allConsumed());
}

void TestReportPreview::dotMatrixGetsRawWindows1254Text()
{
    ReportPreview preview(students(), *m_dialogs);
    QString program;
    QStringList arguments;
    QByteArray bytes;
    // Takes the place of the program that passes data to the printer and records what it would
    // have received, so the test needs no printer. Returning true reports success.
    preview.setRawPrintRunner([&](const QString& p, const QStringList& a, const QByteArray& in, QString*) {
        program = p, arguments = a, bytes = in;
        return true;
    });
    QString error;
    QVERIFY2(preview.printRawTo(QStringLiteral("Epson LX-350"), &error), qPrintable(error));
#ifdef Q_OS_WIN
    QCOMPARE(arguments, QStringList{QStringLiteral("Epson LX-350")});
#else
    // The option "raw" makes lp pass the bytes through unchanged; a filter could otherwise render
    // the text as a page. On Windows only the printer name is passed.
    QCOMPARE(program, QStringLiteral("lp"));
    QCOMPARE(arguments, (QStringList{"-d", "Epson LX-350", "-o", "raw"}));
#endif
    // "Büşra İnce – Kimya": ü, ş, İ and the dash in the Turkish code page.
    QVERIFY(bytes.contains("B\xFC\xFEra \xDDnce \x96 Kimya\r\n"));
    // In UTF-8 the letter ü is the two bytes C3 BC. In Windows-1254 it is the single byte FC, so a
    // C3 here would mean the text was not converted.
    QVERIFY(!bytes.contains("\xC3")); // no UTF-8 left
    // The last page is ejected as well, so there is one form feed for each page and the data ends
    // with one.
    QCOMPARE(bytes.count('\f'), preview.document().pageCount());
    QVERIFY(bytes.endsWith('\f'));
    // Equal counts mean that no line feed stands without its carriage return, which would make the
    // printer begin the next line where the last one ended.
    QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));

    // The runner's own reason must reach the user inside the failure message, since it is the only
    // hint at what is wrong with the printer.
    preview.setRawPrintRunner([](const QString&, const QStringList&, const QByteArray&, QString* why) {
        *why = QStringLiteral("lp: The printer or class does not exist.");
        return false;
    });
    QVERIFY(!preview.printRawTo(QStringLiteral("Yok"), &error));
    QCOMPARE(error,
             PreviewTexts::rawPrintFailed().arg(QStringLiteral("lp: The printer or class does not exist.")));
}

QTEST_MAIN(TestReportPreview)
#include "tst_report_preview.moc"
