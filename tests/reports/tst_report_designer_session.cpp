// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A designer session driven as a teacher would, headless: open a new design of the ranking list,
// add a text bound to a field in the summary, move it with the keyboard, save the design through
// the design dialog, choose it, run the report and find the text in the exported PDF.

#include "SchoolFixture.h"
#include "ModalWindow.h"
#include "ScriptedDialogs.h"
#include "TempDatabase.h"
#include "widgets/DataGrid.h"
#include "widgets/SubjectBox.h"
#include "data/DataModule.h"
#include "screens/reports/DesignChooserDialog.h"
#include "screens/reports/DesignDialog.h"
#include "logic/reports/ReportModule.h"
#include "screens/reports/ReportPreview.h"
#include "screens/reports/ReportsScreen.h"
#include "screens/reports/designer/DesignCanvas.h"
#include "logic/reports/designer/DesignEditor.h"
#include "screens/reports/designer/DesignPropertyPanel.h"
#include "logic/reports/designer/FieldCatalog.h"
#include "screens/reports/designer/ReportDesigner.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

// Drives the real screens and dialogs with clicks, keys and actions. A modal window holds up the
// call that opens it, so whatever should happen inside is registered with whenShown() first, and
// the opening click comes after. Nested windows follow the same order, one handler within another.
// Results leave the handlers through captured locals and are checked once the outermost window has
// closed.
class TestReportDesignerSession : public QObject {
    Q_OBJECT
private slots:
    void designedTextReachesThePdf();
    void draggedAcrossABandEdgeTheObjectChangesBand();
    void previewEditButtonPreparesTheEditedReport();
    void barcodeAndCheckBoxFromTheToolbar();

private:
    template <typename T, typename F> void whenShown(F action) { whenModalShown<T>(this, &m_missing, action); }
    // Shared by all tests of this object, as QTest runs them on one instance. Each test with modal
    // windows requires it to be false afterwards.
    bool m_missing = false;
};

void TestReportDesignerSession::designedTextReachesThePdf()
{
    ScriptedDialogs dialogs;
    TempDatabase db;
    QVERIFY(db.start());
    QVERIFY(SchoolFixture::fill(db.dm(), {8, {QStringLiteral("A"), QStringLiteral("B")}, true}));
    ReportModule rm(db.dm());
    ReportsScreen screen(&rm, dialogs);
    // The screen lives on the stack, so Qt must not delete it when it closes.
    screen.setAttribute(Qt::WA_DeleteOnClose, false);
    screen.show();
    screen.findChild<SubjectBox*>(QStringLiteral("subjectBox"))->setValue(SchoolFixture::science);
    // The subject comes before the exam: the exam is looked up by its text below, so the list must
    // already be filled.
    screen.subjectChosen();
    auto* exams = screen.findChild<QComboBox*>(QStringLiteral("examBox"));
    exams->setCurrentIndex(exams->findText(QStringLiteral("FEN-01")));
    // The first run creates the kind's first design.
    whenShown<ReportPreview>([](ReportPreview* p) { p->reject(); });
    screen.runReport(QStringLiteral("GNLListe"));
    QVERIFY(!m_missing);

    // Declared out here because the designer and its editor are gone by the time the position is
    // compared.
    QRect placed;
    QPoint expected;
    whenShown<DesignChooserDialog>([&](DesignChooserDialog* chooser) {
        whenShown<DesignDialog>([&](DesignDialog* dialog) {
            whenShown<ReportDesigner>([&](ReportDesigner* designer) {
                report::DesignEditor* editor = designer->editor();
                // A reference to the live template, which setBand() below changes. The old height
                // is therefore read from a copy first.
                const report::ReportTemplate& t = editor->reportTemplate();
                int summary = -1;
                for (int b = 0; b < t.bands.size(); ++b)
                    if (t.bands[b].kind == report::BandKind::ReportSummary)
                        summary = b;
                designer->canvas()->setCurrentBand(summary);
                // Room for a signature line below what the summary holds.
                report::Band band = t.bands[summary];
                const int top = band.height;
                band.height += 100;
                editor->setBand(summary, band);
                // "Metin" places the text where the canvas is clicked next, on the 1 mm grid.
                designer->findChild<QAction*>(QStringLiteral("addTextAction"))->trigger();
                QVERIFY(editor->selection().isEmpty());
                // Rounds the old height up to the grid before adding 2 mm: a height of 123 gives
                // 130 and then 150. The click is then on the grid already and snapping must not
                // shift it.
                const QPoint clicked(1200, (top + 9) / 10 * 10 + 20);
                // One pixel further in, so that rounding to whole pixels cannot put the click just
                // before the intended point.
                QTest::mouseClick(designer->canvas(), Qt::LeftButton, {},
                                  designer->canvas()->toCanvas(summary, clicked) + QPoint(1, 1));
                QCOMPARE(editor->selection().size(), 1);
                QCOMPARE(editor->object(editor->selection().first())->geometry.topLeft(), clicked);
                // Placed 1 mm left of and above the expected spot, so that one press of Right and
                // one of Down, 10 units each, bring it there.
                editor->setGeometry(editor->selection().first(), QRect(1190, top, 700, 50));
                expected = QPoint(1200, top + 10);
                auto* textEdit = designer->findChild<QPlainTextEdit*>(QStringLiteral("objectText"));
                textEdit->setPlainText(QStringLiteral("Okul Müdürü "));
                // setPlainText() leaves the cursor at the start. Without this the field would be
                // inserted before the words, and the PDF check expects it after them.
                textEdit->moveCursor(QTextCursor::End);
                designer->findChild<DesignPropertyPanel*>()->insertExpression(
                    report::fieldExpression(QStringLiteral("ayar"), QStringLiteral("OGRETMEN")));
                // The keys go to the canvas and not to the text box, where they would only move
                // the cursor.
                QTest::keyClick(designer->canvas(), Qt::Key_Right);
                QTest::keyClick(designer->canvas(), Qt::Key_Down);
                // Read before the OK click, which closes the designer.
                placed = editor->object(editor->selection().first())->geometry;
                designer->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
            });
            // Returns only when the designer has closed, so naming and saving below work on the
            // edited design.
            dialog->findChild<QPushButton*>(QStringLiteral("designButton"))->click();
            dialog->findChild<QLineEdit*>(QStringLiteral("nameEdit"))
                ->setText(QStringLiteral("Müdür imzalı"));
            dialog->findChild<QPushButton*>(QStringLiteral("saveButton"))->click();
        });
        chooser->newDesign();
        QTest::keyClick(chooser->findChild<DataGrid*>(QStringLiteral("designGrid")), Qt::Key_Return);
    });
    // Starts the whole chain registered above and returns after the chooser has closed.
    screen.findChild<QToolButton*>(QStringLiteral("designChooserButton"))->click();
    QVERIFY(!m_missing);
    QCOMPARE(placed.topLeft(), expected);

    // Back to the program's layout in memory: the run must take the text from the stored design.
    ReportModule::builtIn(QStringLiteral("GNLListe"), rm.definition(QStringLiteral("GNLListe")));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("design.pdf"));
    whenShown<ReportPreview>([&](ReportPreview* p) {
        QString error;
        QVERIFY2(p->exportTo(QStringLiteral("pdf"), pdf, &error), qPrintable(error));
        p->reject();
    });
    screen.runReport(QStringLiteral("GNLListe"));
    QVERIFY(!m_missing);
    QProcess text;
    // Needs the pdftotext program on the path. The final "-" sends the text to standard output,
    // where it is read back.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(30000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    // The PDF must show the value of the setting and not the expression. On failure the last 400
    // characters are printed, as the summary comes at the end of the report.
    QVERIFY2(printed.contains(QStringLiteral("Okul Müdürü ") + db.dm()->settings->text(u"OGRETMEN")),
             qPrintable(printed.right(400)));
    QVERIFY(dialogs.allConsumed());
}

void TestReportDesignerSession::draggedAcrossABandEdgeTheObjectChangesBand()
{
    report::ReportTemplate t;
    QVERIFY(ReportModule::builtIn(QStringLiteral("GNLListe"), &t));
    int header = -1, summary = -1;
    for (int b = 0; b < t.bands.size(); ++b) {
        if (t.bands[b].kind == report::BandKind::PageHeader)
            header = b;
        if (t.bands[b].kind == report::BandKind::ReportSummary)
            summary = b;
    }
    report::DesignEditor editor(t);
    DesignCanvas canvas(&editor);
    // No layout sizes this canvas, so it is given its full size; otherwise a band could lie
    // outside the widget and miss the mouse.
    canvas.resize(canvas.sizeHint());
    canvas.show();
    const report::ReportObject logo = t.bands[header].objects[0];
    // Grab the logo by its middle and let go where its top sits 2 mm into the summary band.
    const QPoint grip(logo.geometry.left() + 50, logo.geometry.top() + 50);
    const QPoint from = canvas.toCanvas(header, grip);
    // The pointer holds the logo 50 units below its top, so letting go at 20 + 50 puts the top at
    // 20.
    const QPoint to = canvas.toCanvas(summary, QPoint(grip.x(), 20 + 50));
    QTest::mousePress(&canvas, Qt::LeftButton, {}, from);
    QTest::mouseMove(&canvas, (from + to) / 2);
    QTest::mouseMove(&canvas, to);
    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, to);

    const report::ReportTemplate& after = editor.reportTemplate();
    QCOMPARE(after.bands[header].objects.size(), t.bands[header].objects.size() - 1);
    QCOMPARE(after.bands[summary].objects.size(), t.bands[summary].objects.size() + 1);
    const report::ReportObject& moved = after.bands[summary].objects.last();
    QCOMPARE(moved.name, logo.name);
    QCOMPARE(moved.geometry.size(), logo.geometry.size());
    // One grid step of tolerance, because snapping and whole pixels can shift the drop a little.
    QVERIFY2(std::abs(moved.geometry.top() - 20) <= 10, qPrintable(QString::number(moved.geometry.top())));
    QVERIFY(std::abs(moved.geometry.left() - logo.geometry.left()) <= 10);
    // The object arrives at the end of its new band, and the selection has to follow it there.
    QCOMPARE(editor.selection(),
             (QVector<report::ObjectRef>{{summary, int(after.bands[summary].objects.size()) - 1}}));
    editor.undoStack()->undo();
    // A single undo must take back the whole drag: the change of band, the position and the order
    // within the header.
    QCOMPARE(editor.reportTemplate().save(), t.save());
}

void TestReportDesignerSession::previewEditButtonPreparesTheEditedReport()
{
    ScriptedDialogs dialogs;
    TempDatabase db;
    QVERIFY(db.start());
    QVERIFY(SchoolFixture::fill(db.dm(), {8, {QStringLiteral("A")}, true}));
    ReportModule rm(db.dm());
    ReportsScreen screen(&rm, dialogs);
    screen.setAttribute(Qt::WA_DeleteOnClose, false);
    screen.show();
    screen.findChild<SubjectBox*>(QStringLiteral("subjectBox"))->setValue(SchoolFixture::science);
    screen.subjectChosen();
    auto* exams = screen.findChild<QComboBox*>(QStringLiteral("examBox"));
    exams->setCurrentIndex(exams->findText(QStringLiteral("FEN-01")));
    const QString kind = QStringLiteral("GNLListe");
    QByteArray storedBefore;
    // Each flag starts with the value that fails its check, so a handler that never ran cannot let
    // the test pass.
    bool foundBefore = true, foundAfter = false, foundAgain = true;
    // Cleared because an earlier test on the same object may have left it set.
    m_missing = false;
    whenShown<ReportPreview>([&](ReportPreview* preview) {
        // Read while the preview is open, after the run has created the kind's first design. Taken
        // earlier, it would differ from the final state even without an edit.
        storedBefore = rm.designs()->blob(u"DESIGN");
        foundBefore = !preview->document().find(QStringLiteral("Okul Müdürü")).isEmpty();
        // Leaving the designer without a change keeps the report as it is.
        whenShown<ReportDesigner>([](ReportDesigner* designer) { designer->reject(); });
        // Returns when the designer has closed. Only then is the handler for the second visit
        // registered, so it cannot catch the first one.
        preview->findChild<QAction*>(QStringLiteral("editDesignAction"))->trigger();
        foundAgain = !preview->document().find(QStringLiteral("Okul Müdürü")).isEmpty();
        whenShown<ReportDesigner>([](ReportDesigner* designer) {
            const report::ReportTemplate& t = designer->editor()->reportTemplate();
            int summary = -1;
            for (int b = 0; b < t.bands.size(); ++b)
                if (t.bands[b].kind == report::BandKind::ReportSummary)
                    summary = b;
            designer->findChild<QAction*>(QStringLiteral("addTextAction"))->trigger();
            QTest::mouseClick(designer->canvas(), Qt::LeftButton, {},
                              designer->canvas()->toCanvas(summary, QPoint(100, 0)) + QPoint(1, 1));
            // Changes a copy and passes it through setObject(), so the edit goes through the
            // editor like any other.
            report::ReportObject o = *designer->editor()->object(designer->editor()->selection().first());
            o.text = QStringLiteral("Okul Müdürü");
            designer->editor()->setObject(designer->editor()->selection().first(), o);
            // Accepting hands the edited template to the preview, which must then show the new
            // text. The first visit was rejected and must have changed nothing.
            designer->accept();
        });
        preview->findChild<QAction*>(QStringLiteral("editDesignAction"))->trigger();
        foundAfter = !preview->document().find(QStringLiteral("Okul Müdürü")).isEmpty();
        preview->reject();
    });
    screen.runReport(kind);
    QVERIFY(!m_missing);
    QVERIFY(!foundBefore);
    QVERIFY(!foundAgain);
    QVERIFY(foundAfter);
    // The edit lives in the definition in memory; the stored design is saved only by the design dialog.
    QVERIFY(rm.definition(kind)->save().contains("Okul Müdürü"));
    QCOMPARE(rm.designs()->blob(u"DESIGN"), storedBefore);
    QVERIFY(dialogs.allConsumed());
}

void TestReportDesignerSession::barcodeAndCheckBoxFromTheToolbar()
{
    report::ReportTemplate t;
    QVERIFY(ReportModule::builtIn(QStringLiteral("GNLListe"), &t));
    ScriptedDialogs dialogs;
    ReportDesigner designer(t, {}, dialogs);
    report::DesignEditor* editor = designer.editor();
    designer.show();
    // Clicks the same point of the first band each time. With an add action pending, the click
    // places a new object even where one already lies.
    const auto clickBand = [&designer] {
        QTest::mouseClick(designer.canvas(), Qt::LeftButton, {},
                          designer.canvas()->toCanvas(0, QPoint(50, 0)) + QPoint(1, 1));
    };
    designer.findChild<QAction*>(QStringLiteral("addBarcodeAction"))->trigger();
    clickBand();
    const report::ObjectRef code = editor->selection().first();
    QCOMPARE(editor->object(code)->kind, report::ObjectKind::Barcode);
    QCOMPARE(editor->object(code)->text, QStringLiteral("[Sorgu.\"OgrNo\"]"));
    auto* showText = designer.findChild<QCheckBox*>(QStringLiteral("showBarcodeText"));
    // isHidden() reads the widget's own state, while isVisible() would also depend on its parents
    // being shown.
    QVERIFY(!showText->isHidden());
    QVERIFY(showText->isChecked());
    showText->click();
    QCOMPARE(editor->object(code)->showText, false);
    designer.findChild<QAction*>(QStringLiteral("addCheckBoxAction"))->trigger();
    clickBand();
    QCOMPARE(editor->object(editor->selection().first())->kind, report::ObjectKind::CheckBox);
    // The new check box is now selected, and the bar code's option has to disappear with the
    // change of selection.
    QVERIFY(showText->isHidden());
    // Undoes to the bottom of the stack, so the test does not depend on how many steps the toolbar
    // and the panel produce.
    while (editor->undoStack()->canUndo())
        editor->undoStack()->undo();
    QCOMPARE(editor->reportTemplate().save(), t.save());
}

QTEST_MAIN(TestReportDesignerSession)
#include "tst_report_designer_session.moc"
