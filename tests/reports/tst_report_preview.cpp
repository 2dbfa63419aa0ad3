#include "ReportBuilder.h"
#include "ScriptedDialogs.h"
#include "reports/ReportPageView.h"
#include "reports/ReportPreview.h"
#include "reports/ReportTexts.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QScrollArea>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

using namespace testing;

// The preview window driven as a user would: pages, zoom, find, export, print and the error pane.
class TestReportPreview : public QObject {
    Q_OBJECT
private slots:
    void init();
    void errorPaneListsScriptErrors();
    void navigatesPages();
    void findJumpsToTheMatchingPage();
    void zoomModes();
    void exportsThroughTheMenu();
    void printsAPageRange();
    void printsOnTheReportsPaper();
    void closesWithTheFocusInTheZoomBox();

private:
    std::unique_ptr<ReportPreview> m_preview;
};

namespace {

ReportDocument threePages(bool withError)
{
    ReportTemplate t;
    t.datasets << DatasetDef{QStringLiteral("D"), {QStringLiteral("N")}, {}};
    ReportObject memo = text(QStringLiteral("Memo"), QStringLiteral("Satır [D.\"N\"]"), QRect(0, 0, 600, 50));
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

QByteArray pdfText(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    p.waitForFinished();
    return p.readAllStandardOutput();
}

} // namespace

void TestReportPreview::init()
{
    m_preview = std::make_unique<ReportPreview>(threePages(false));
}

void TestReportPreview::errorPaneListsScriptErrors()
{
    auto* pane = m_preview->findChild<QListWidget*>(QStringLiteral("errorPane"));
    QVERIFY(pane && pane->isHidden());

    ReportPreview withErrors(threePages(true));
    withErrors.show();
    pane = withErrors.findChild<QListWidget*>(QStringLiteral("errorPane"));
    QVERIFY(pane->isVisible());
    QCOMPARE(pane->count(), 1);
    QVERIFY(pane->item(0)->text().startsWith(QLatin1String("Memo: ")));
}

void TestReportPreview::navigatesPages()
{
    QCOMPARE(m_preview->document().pageCount(), 3);
    auto* spin = m_preview->findChild<QSpinBox*>(QStringLiteral("pageSpin"));
    QCOMPARE(spin->maximum(), 3);
    m_preview->showPage(1);
    QCOMPARE(spin->value(), 2);
    spin->setValue(3);
    QCOMPARE(m_preview->currentPage(), 2);
    m_preview->showPage(99);
    QCOMPARE(m_preview->currentPage(), 2);
    m_preview->showPage(-1);
    QCOMPARE(m_preview->currentPage(), 0);
}

void TestReportPreview::findJumpsToTheMatchingPage()
{
    const int onPage3 = 120; // 55 rows a page
    QVERIFY(m_preview->find(QStringLiteral("satır %1").arg(onPage3)));
    QCOMPARE(m_preview->currentPage(), 2);
    QVERIFY(m_preview->find(QStringLiteral("Satır 1")));
    QCOMPARE(m_preview->currentPage(), 0); // "Satır 1", "Satır 10"...: wraps round to the first page
    QVERIFY(m_preview->find(QStringLiteral("Satır 1")));
    QCOMPARE(m_preview->currentPage(), 1); // the next page with a match
    QVERIFY(!m_preview->find(QStringLiteral("yok böyle")));
    QCOMPARE(m_preview->currentPage(), 1);
}

void TestReportPreview::zoomModes()
{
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
    QVERIFY(qAbs(view->width() - scroll->viewport()->width()) <= 6);
    QVERIFY(view->height() > scroll->viewport()->height());
    m_preview->setZoomText(QStringLiteral("abc")); // ignored
    QVERIFY(view->zoom() > 0.1);
}

void TestReportPreview::exportsThroughTheMenu()
{
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    const QString path = dir.filePath(QStringLiteral("out.pdf"));
    dialogs.expectFile(path);
    auto* menu = m_preview->findChild<QMenu*>(QStringLiteral("exportMenu"));
    QAction* pdf = nullptr;
    for (QAction* a : menu->actions())
        if (a->text() == QLatin1String("PDF"))
            pdf = a;
    QVERIFY(pdf);
    pdf->trigger();
    QVERIFY(dialogs.allConsumed());
    QVERIFY(pdfText(path).contains("Satır 130"));
}

void TestReportPreview::printsAPageRange()
{
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
    QVERIFY(m_preview->printTo(printer, 2, 3));
    const QByteArray text = pdfText(printer.outputFileName());
    QCOMPARE(text.count('\f'), 2);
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
    QApplication::setActiveWindow(m_preview.get());
    auto* zoom = m_preview->findChild<QComboBox*>(QStringLiteral("zoomBox"));
    m_preview->setZoomText(QStringLiteral("%150"));
    zoom->lineEdit()->setFocus();
    QTRY_VERIFY(zoom->lineEdit()->hasFocus());
    QPointer<QComboBox> box = zoom;
    m_preview.reset();
    QVERIFY(box.isNull());
}

QTEST_MAIN(TestReportPreview)
#include "tst_report_preview.moc"
