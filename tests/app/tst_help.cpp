// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The user guide: the page shipped beside the program holds every section a window leads to and
// every picture it shows; the "Yardım" button opens it at its contents and F1 at the section of the
// window it was pressed in, over a dialog that holds the program too; a missing guide is reported.
#include "ScriptedDialogs.h"
#include "TempDatabase.h"
#include "shell/AppTexts.h"
#include "shell/HelpTopics.h"
#include "shell/HelpWindow.h"
#include "shell/MainWindow.h"
#include "shell/Screens.h"
#include "data/ProgramIdentity.h"
#include "screens/exams/SubjectsDialog.h"
#include "screens/reports/PageSetupDialog.h"
#include "logic/reports/ReportModule.h"
#include "screens/students/StudentImportDialog.h"

#include <QApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolButton>

namespace {

// The trailing slash is part of the value, since both HelpTopics::guidePath and
// ProgramGlobals::setProgramFolder are given the folder in that form throughout these tests.
const QString programDir = QStringLiteral(VELMORA_PROGRAM_DIR "/");

// Every anchor name, picture and in-page link of a document.
struct GuideParts {
    // A set, so a name carried by several text fragments counts once when the number of anchors is
    // checked.
    QSet<QString> anchors;
    QStringList pictures;
    // Targets are kept without their leading '#', which lets them be looked up in `anchors` as
    // they stand.
    QStringList links;
};

// Walks the blocks of the document and the fragments within them. Anchors, pictures and links are
// properties of a fragment's character format, so one fragment can add to more than one of the
// lists.
GuideParts partsOf(const QTextDocument* document)
{
    GuideParts parts;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            for (const QString& name : format.anchorNames())
                parts.anchors.insert(name);
            if (format.isImageFormat())
                parts.pictures << format.toImageFormat().name();
            // Links to other pages are left out because their targets cannot be found among this
            // document's anchors. For example, "#okuma" is stored as "okuma".
            if (format.isAnchor() && format.anchorHref().startsWith(QLatin1Char('#')))
                parts.links << format.anchorHref().mid(1);
        }
    }
    return parts;
}

// Looks among the top-level windows first, then among all widgets, which also finds a help window
// embedded in another one. A hidden one is passed over, so a help window that was closed but not
// yet deleted counts as not open. Returns null when there is none.
HelpWindow* openHelpWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* help = qobject_cast<HelpWindow*>(w); help && help->isVisible())
            return help;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* help = qobject_cast<HelpWindow*>(w); help && help->isVisible())
            return help;
    return nullptr;
}

} // namespace

class TestHelp : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<TempDatabase> m_db;

private slots:
    // The dialogs are created before the database and released after it, so they are in place for
    // the database's whole life.
    void init()
    {
        m_dialogs = std::make_unique<ScriptedDialogs>();
        m_db = std::make_unique<TempDatabase>();
        QVERIFY(m_db->start());
    }
    void cleanup()
    {
        // A help window left by a test would be found by openHelpWindow in the next one, so it
        // goes first, while the database still exists.
        if (HelpWindow* help = openHelpWindow())
            delete help;
        // A dialog that was expected but did not appear fails the test here.
        QVERIFY(m_dialogs->allConsumed());
        m_db.reset();
        m_dialogs.reset();
    }

    // The page as the program shows it: every section and in-page link has its anchor, every
    // picture its file.
    void guideHoldsEverySectionAndPicture()
    {
        const QString path = HelpTopics::guidePath(programDir);
        QVERIFY2(QFileInfo(path).isFile(), qPrintable(path));
        QTextBrowser browser;
        // Loading through QTextBrowser checks the page as Qt's own HTML reader understands it: an
        // anchor that reader drops is missing here even if the file's text has it.
        browser.setSource(QUrl::fromLocalFile(path));
        const GuideParts parts = partsOf(browser.document());
        // The loop over the links passes when there is nothing to loop over; this lower limit,
        // like the one for pictures below, catches a page that loaded empty or in part.
        QVERIFY(parts.anchors.size() >= 15);
        for (const QString& section : HelpTopics::sections())
            QVERIFY2(parts.anchors.contains(section), qPrintable(section));
        for (const QString& link : parts.links)
            QVERIFY2(parts.anchors.contains(link), qPrintable(QStringLiteral("#") + link));
        QVERIFY(parts.pictures.size() >= 10);
        for (const QString& picture : parts.pictures) {
            // Picture names are relative to the page, so they are resolved against the guide's
            // folder and not the working directory. A missing or unreadable file gives a null
            // image.
            const QImage image(QFileInfo(path).dir().filePath(picture));
            QVERIFY2(!image.isNull(), qPrintable(picture));
            QVERIFY2(image.width() >= 300, qPrintable(picture));
        }
    }

    void helpButtonOpensTheContents()
    {
        ReportModule reports(m_db->dm());
        MainWindow main(ProgramIdentity(programDir), *m_dialogs);
        registerScreens(main, m_db->dm(), &reports);
        main.setEntryRequired(false);
        main.show();
        main.findChild<QToolButton*>(QStringLiteral("helpButton"))->click();
        HelpWindow* help = openHelpWindow();
        QVERIFY(help);
        QCOMPARE(help->section(), QString());
        QCOMPARE(help->browser()->verticalScrollBar()->value(), 0);
        QVERIFY(help->browser()->toPlainText().contains(QStringLiteral("Kullanım Kılavuzu")));
    }

    void f1OpensTheSectionOfTheWindow_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("section");
        QTest::newRow("main window") << "Main"
                                     << "ana-pencere";
        QTest::newRow("exams") << "KTTSNVFRM"
                               << "sinavlar";
        QTest::newRow("students") << "OgrFrm"
                                  << "ogrenciler";
        QTest::newRow("reports") << "KTTRAPFrm"
                                 << "raporlar";
        QTest::newRow("settings") << "Ayar"
                                  << "ayarlar";
        QTest::newRow("reading") << "KTTOkuFrm"
                                 << "okuma";
        QTest::newRow("subjects") << "DersTan"
                                  << "dersler";
        QTest::newRow("student import") << "ExcelToOgr"
                                        << "ogrenci-aktarma";
        QTest::newRow("page setup") << "PageSetupDialog"
                                    << "onizleme";
    }
    void f1OpensTheSectionOfTheWindow()
    {
        QFETCH(QString, window);
        QFETCH(QString, section);
        ReportModule reports(m_db->dm());
        MainWindow main(ProgramIdentity(programDir), *m_dialogs);
        registerScreens(main, m_db->dm(), &reports);
        main.setEntryRequired(false);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        int markedColumn = 0;
        std::unique_ptr<QWidget> own; // a dialog or a screen of its own window
        QWidget* target = &main;
        if (window == u"DersTan")
            own = std::make_unique<SubjectsDialog>(m_db->dm(), &main);
        else if (window == u"ExcelToOgr")
            own = std::make_unique<StudentImportDialog>(m_db->dm(), *m_dialogs, markedColumn, &main);
        else if (window == u"PageSetupDialog")
            own = std::make_unique<PageSetupDialog>(report::PageSetup{}, &main);
        else if (window == u"KTTOkuFrm")
            own.reset(main.openScreen(*screenNamed(window)));
        else if (window != u"Main")
            target = main.openScreen(*screenNamed(window));
        if (own) {
            own->show();
            target = own.get();
        }
        QVERIFY(target);
        QVERIFY(QTest::qWaitForWindowExposed(target->window()));
        // F1 where the keys are: a control inside the window, or the window itself.
        QWidget* focus = target->focusWidget() ? target->focusWidget() : target;
        QTest::keyClick(focus, Qt::Key_F1);
        HelpWindow* help = openHelpWindow();
        QVERIFY(help);
        QCOMPARE(help->section(), section);
        if (section != u"ana-pencere") // the sections past the first lie further down the page
            QVERIFY(help->browser()->verticalScrollBar()->value() > 0);
        // F1 again in the same window shows the same help window.
        QTest::keyClick(focus, Qt::Key_F1);
        QCOMPARE(openHelpWindow(), help);
        delete help;
        own.reset(); // before the data it shows
    }

    // A dialog that holds the program: the help window opens as one of its own windows, which the
    // dialog does not block.
    void f1OverAModalDialog()
    {
        ReportModule reports(m_db->dm());
        MainWindow main(ProgramIdentity(programDir), *m_dialogs);
        registerScreens(main, m_db->dm(), &reports);
        main.setEntryRequired(false);
        main.show();
        SubjectsDialog dialog(m_db->dm(), &main);
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(QApplication::activeModalWidget(), &dialog);
        QTest::keyClick(&dialog, Qt::Key_F1);
        HelpWindow* help = openHelpWindow();
        QVERIFY(help);
        QCOMPARE(help->section(), QStringLiteral("dersler"));
        QCOMPARE(help->parentWidget(), &dialog);
        delete help;
    }

    void missingGuideIsReported()
    {
        ReportModule reports(m_db->dm());
        QTemporaryDir empty;
        MainWindow main(ProgramIdentity(empty.path() + QLatin1Char('/')), *m_dialogs);
        registerScreens(main, m_db->dm(), &reports);
        main.setEntryRequired(false);
        main.show();
        m_dialogs->expect(AppTexts::helpMissing(
            QDir::toNativeSeparators(HelpTopics::guidePath(empty.path() + QLatin1Char('/')))));
        QTest::keyClick(&main, Qt::Key_F1);
        QVERIFY(!openHelpWindow());
    }
};

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
