// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Every screen and window of the program fits a school laptop's screen (1366 × 768) and a small
// projector's (1280 × 720): no window is larger than the screen's free area, and no control of a
// window lies outside it, where nobody could reach it.
#include "ScriptedDialogs.h"
#include "data/ProgramIdentity.h"
#include "TempDatabase.h"
#include "shell/MainWindow.h"
#include "shell/Screens.h"
#include "widgets/FittedTextLabel.h"
#include "screens/exams/ExamImportDialog.h"
#include "screens/exams/SubjectsDialog.h"
#include "screens/reading/CameraSettingsDialog.h"
#include "screens/reports/MailDialog.h"
#include "screens/reports/PageSetupDialog.h"
#include "logic/reports/ReportModule.h"
#include "screens/reports/ReportPreview.h"
#include "screens/reports/designer/ReportDesigner.h"
#include "screens/students/StudentImportDialog.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QScreen>
#include <QTableView>
#include <QTemporaryFile>
#include <QToolBar>
#include <QtTest>

#include <functional>

namespace {

// The screens of the test's display (see main below): the laptop's, then the projector's.
QScreen* screenSized(const QSize& size)
{
    // Compares the full geometry, not the free area, with the sizes configured in main(). It
    // returns null on a display without such a screen, so callers check the result before using
    // it.
    for (QScreen* s : QGuiApplication::screens())
        if (s->geometry().size() == size)
            return s;
    return nullptr;
}

// The visible controls of `window` that lie (partly) outside it; what a scroll area shows scrolls
// and is not counted.
QStringList outside(QWidget* window)
{
    QStringList names;
    const QRect inside = window->rect();
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // isVisibleTo() leaves out what stays hidden even when the window is shown, such as the
        // other pages of a stack. Child windows are left out because they are placed on the screen
        // and not inside this window.
        if (!w->isVisibleTo(window) || w->isWindow())
            continue;
        bool scrolled = false;
        // Climbs from the parent up to the window and looks for an ancestor that is the viewport
        // of a scroll area. The scroll area, its viewport and its scroll bars are still checked
        // themselves; only what lies inside the viewport is exempt.
        for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
            if (auto* area = qobject_cast<QAbstractScrollArea*>(p->parentWidget());
                area && area->viewport() == p)
                scrolled = true;
        if (scrolled)
            continue;
        // Brought into the window's coordinates, since nested widgets know only their place in
        // their parent. In a window 1280 wide, a control at x 1200 with width 80 ends at 1279 and
        // fits; with width 100 it ends at 1299 and is listed.
        const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
        if (!inside.contains(r))
            names << QStringLiteral("%1 (%2) at %3,%4 %5×%6")
                         .arg(w->objectName(), QLatin1String(w->metaObject()->className()))
                         .arg(r.x())
                         .arg(r.y())
                         .arg(r.width())
                         .arg(r.height());
    }
    return names;
}

} // namespace

// Opens the program's windows on the two simulated screens and measures the real layout, so the
// results depend on the platform and font that main() sets before the tests run. init() and
// cleanup() run around each data row and give it a new database and new dialogs. Windows receive
// pointers or references to these, so a test must have destroyed its windows by the time it
// returns.
class TestScreenFit : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<TempDatabase> m_db;

    // Tests the needed size, then the actual frame, then the single controls, so the message tells
    // which of them is at fault. A failed QVERIFY2 in here leaves only this helper: the test is
    // marked as failed, but its caller goes on with the next statement.
    void checkWindow(QWidget* window, QScreen* screen)
    {
        const QRect free = screen->availableGeometry();
        QVERIFY2(window->minimumSizeHint().width() <= free.width() &&
                     window->minimumSizeHint().height() <= free.height(),
                 qPrintable(QStringLiteral("%1 needs at least %2×%3")
                                .arg(window->objectName())
                                .arg(window->minimumSizeHint().width())
                                .arg(window->minimumSizeHint().height())));
        // The frame counts with its title bar and borders, and its position counts as well as its
        // size. A window left at x 0 fails for the projector, whose area starts at x 1366, even
        // when it is small enough.
        QVERIFY2(free.contains(window->frameGeometry()), qPrintable(QStringLiteral("%1 is %2×%3 at %4,%5")
                                                                        .arg(window->objectName())
                                                                        .arg(window->frameGeometry().width())
                                                                        .arg(window->frameGeometry().height())
                                                                        .arg(window->frameGeometry().x())
                                                                        .arg(window->frameGeometry().y())));
        const QStringList out = outside(window);
        QVERIFY2(out.isEmpty(),
                 qPrintable(window->objectName() + QStringLiteral(": ") + out.join(QStringLiteral("; "))));
    }

    // Screen and position are set before show(), so the window is already on the screen it will be
    // measured against when it is first exposed. The wait fails the check if the window is not
    // exposed in time.
    void showOn(QWidget* window, QScreen* screen)
    {
        window->setScreen(screen);
        window->move(screen->availableGeometry().topLeft());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }

private slots:
    void init()
    {
        m_dialogs = std::make_unique<ScriptedDialogs>();
        m_db = std::make_unique<TempDatabase>();
        QVERIFY(m_db->start());
    }
    // Runs after a failed row too, so the next one never meets this one's database. The members
    // are released in the reverse order of their creation.
    void cleanup()
    {
        m_db.reset();
        m_dialogs.reset();
    }

    void screens_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("formName");
        QTest::addColumn<bool>("child");
        for (const QSize size : {QSize(1366, 768), QSize(1280, 720)}) {
            // The size becomes part of the row's name, as in "exams at 1280×720", which keeps the
            // names distinct and lets one combination be run alone.
            const QString at = QStringLiteral(" at %1×%2").arg(size.width()).arg(size.height());
            QTest::newRow(qPrintable(QStringLiteral("exams") + at)) << size << "KTTSNVFRM" << true;
            QTest::newRow(qPrintable(QStringLiteral("students") + at)) << size << "OgrFrm" << true;
            QTest::newRow(qPrintable(QStringLiteral("reports") + at)) << size << "KTTRAPFrm" << true;
            QTest::newRow(qPrintable(QStringLiteral("settings") + at)) << size << "Ayar" << true;
            QTest::newRow(qPrintable(QStringLiteral("reading") + at)) << size << "KTTOkuFrm" << false;
        }
    }
    void screens()
    {
        QFETCH(QSize, size);
        QFETCH(QString, formName);
        QFETCH(bool, child);
        QScreen* screen = screenSized(size);
        QVERIFY(screen);
        ReportModule reports(m_db->dm());
        MainWindow main(ProgramIdentity(QCoreApplication::applicationDirPath()), *m_dialogs);
        registerScreens(main, m_db->dm(), &reports);
        main.setEntryRequired(false);
        main.setScreen(screen);
        // Placed on the wanted screen before it is maximised, because a window is maximised on the
        // screen where it stands.
        main.setGeometry(screen->availableGeometry());
        main.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QWidget* opened = main.openScreen(*screenNamed(formName));
        QVERIFY(opened);
        if (child) {
            // Lets pending layout and resize events through; sizes read before that could still be
            // those from before the screen was opened.
            QCoreApplication::processEvents();
            // A child screen has just the MDI viewport to live in, which is what the main window's
            // own bars leave over, and not the whole screen.
            const QSize area = main.mdiArea()->viewport()->size();
            QVERIFY2(opened->minimumSizeHint().width() <= area.width() &&
                         opened->minimumSizeHint().height() <= area.height(),
                     qPrintable(QStringLiteral("needs %1×%2 in %3×%4")
                                    .arg(opened->minimumSizeHint().width())
                                    .arg(opened->minimumSizeHint().height())
                                    .arg(area.width())
                                    .arg(area.height())));
            // The child is checked on its own because QMdiArea is itself a scroll area: when
            // checkWindow() examines the main window, outside() passes over everything inside the
            // MDI viewport, this screen included.
            const QStringList out = outside(opened);
            QVERIFY2(out.isEmpty(), qPrintable(out.join(QStringLiteral("; "))));
            checkWindow(&main, screen);
        } else {
            opened->setScreen(screen);
            QVERIFY(QTest::qWaitForWindowExposed(opened));
            QCoreApplication::processEvents();
            checkWindow(opened, screen);
            delete opened; // before the data it shows
        }
    }

    // What a scan writes into the reading window (the widest name, number and strings a sheet can
    // bring) neither widens it past the screen nor ends its maximised state.
    void readingWindowAfterAScan_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1366×768") << QSize(1366, 768);
        QTest::newRow("1280×720") << QSize(1280, 720);
    }
    void readingWindowAfterAScan()
    {
        QFETCH(QSize, size);
        QScreen* screen = screenSized(size);
        QVERIFY(screen);
        ReportModule reports(m_db->dm());
        MainWindow main(ProgramIdentity(QCoreApplication::applicationDirPath()), *m_dialogs);
        registerScreens(main, m_db->dm(), &reports);
        main.setEntryRequired(false);
        main.setScreen(screen);
        main.show();
        // The test takes ownership of the reading window. Being declared last, it is destroyed
        // before the main window and the report module.
        std::unique_ptr<QWidget> reading(main.openScreen(Screen::Reading));
        QVERIFY(reading);
        reading->setScreen(screen);
        reading->showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(reading.get()));
        // Six characters repeated 17 times make 102, cut to 100: one character for each of a
        // hundred answers.
        const QString hundred = QStringLiteral("ABCDE*").repeated(17).left(100);
        const QList<QPair<const char*, QString>> texts{
            {"nameLabel", QStringLiteral("GÜLŞEN İPEKÇİÇEK ÖZDEMİRCİOĞULLARI okunuyor...")},
            {"numberLabel", QStringLiteral("2147483647")},
            {"answersLabel", hundred},
            {"keyLabel", hundred},
            {"checkLabel", QStringLiteral("D-Y ").repeated(25)},
            {"bookletLabel", QStringLiteral("D Kitapçığı S.No:")},
            {"counterLabel", QStringLiteral("Öğrenci Sayısı:9999/9999 Okunan")},
            {"pointsValue", QStringLiteral("100.00")},
            {"netValue", QStringLiteral("-33.33")},
            {"percentValue", QStringLiteral("100.00")}};
        for (const auto& [name, text] : texts) {
            auto* label = reading->findChild<QLabel*>(QLatin1String(name));
            QVERIFY2(label, name);
            label->setText(text);
        }
        reading->setWindowTitle(QStringLiteral("1234 ms"));
        // Setting a text only queues the new layout. The events and the short wait let it take
        // effect, so that a window that grew or lost its maximised state would show it in the
        // checks below.
        QCoreApplication::processEvents();
        QTest::qWait(50);
        QVERIFY(reading->isMaximized());
        checkWindow(reading.get(), screen);
        // Nothing is cut instead: the longest word of the name and the hundred columns are drawn whole.
        auto* name = reading->findChild<FittedTextLabel*>(QStringLiteral("nameLabel"));
        QVERIFY(name);
        // Measured in the font the label settled on for this text, not in its ordinary font. Only
        // the longest word is held against the width, not the whole name.
        QVERIFY(QFontMetrics(name->fittedFont()).horizontalAdvance(QStringLiteral("ÖZDEMİRCİOĞULLARI")) <=
                name->contentsRect().width());
        // The ruler's own text is not touched by this test; the hundred characters are measured in
        // the font of each of the two labels against the width inside its margins.
        for (const char* strip : {"ruler", "answersLabel"}) {
            auto* label = reading->findChild<QLabel*>(QLatin1String(strip));
            QVERIFY2(label->fontMetrics().horizontalAdvance(hundred) <= label->contentsRect().width(), strip);
        }
    }

    // A ten-digit student number shows whole in the students' grid.
    void studentNumbersShowWhole()
    {
        ReportModule reports(m_db->dm());
        MainWindow main(ProgramIdentity(QCoreApplication::applicationDirPath()), *m_dialogs);
        registerScreens(main, m_db->dm(), &reports);
        main.setEntryRequired(false);
        main.show();
        QWidget* screen = main.openScreen(Screen::Students);
        QVERIFY(screen);
        auto* grid = screen->findChild<QTableView*>(QStringLiteral("studentGrid"));
        QVERIFY(grid);
        // The column is found by its heading, so moving it in the grid does not break the test.
        // The value stays -1, and the check fails, if no heading matches.
        int column = -1;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (grid->model()->headerData(c, Qt::Horizontal).toString() == u"Numara")
                column = c;
        QVERIFY(column >= 0);
        // Eight pixels are asked for beyond the bare text: if the digits take 70, the column must
        // be at least 78 wide.
        QVERIFY(grid->columnWidth(column) >=
                grid->fontMetrics().horizontalAdvance(QStringLiteral("2024000017")) + 8);
    }

    void dialogs_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("name");
        for (const QSize size : {QSize(1366, 768), QSize(1280, 720)})
            for (const char* name : {"subjects", "student import", "exam import", "page setup", "preview",
                                     "designer", "mail", "camera settings"})
                QTest::newRow(qPrintable(QStringLiteral("%1 at %2×%3")
                                             .arg(QLatin1String(name))
                                             .arg(size.width())
                                             .arg(size.height())))
                    << size << QString::fromLatin1(name);
    }
    void dialogs()
    {
        QFETCH(QSize, size);
        QFETCH(QString, name);
        QScreen* screen = screenSized(size);
        QVERIFY(screen);
        // Declared before the window, so it is still there when the dialog that was given it is
        // destroyed.
        int markedColumn = 0;
        std::unique_ptr<QWidget> window;
        if (name == u"subjects")
            window = std::make_unique<SubjectsDialog>(m_db->dm());
        else if (name == u"student import")
            window = std::make_unique<StudentImportDialog>(m_db->dm(), *m_dialogs, markedColumn);
        else if (name == u"exam import")
            window = std::make_unique<ExamImportDialog>(m_db->dm(), *m_dialogs);
        else if (name == u"page setup")
            window = std::make_unique<PageSetupDialog>(report::PageSetup{});
        else if (name == u"designer") {
            report::ReportTemplate t;
            // The designer is measured with a built-in template loaded. If the name is not found,
            // the row stops here and does not go on to measure an empty designer.
            QVERIFY(ReportModule::builtIn(QStringLiteral("Karne"), &t));
            window = std::make_unique<ReportDesigner>(t, ReportDesigner::DatasetSource{}, *m_dialogs);
        } else if (name == u"mail")
            window =
                std::make_unique<MailDialog>(MailSettings{}, QStringList{QStringLiteral("PDF")}, *m_dialogs);
        else
            window = std::make_unique<ReportPreview>(report::ReportDocument{}, *m_dialogs);
        showOn(window.get(), screen);
        checkWindow(window.get(), screen);
        if (name == u"preview") { // with the outline open, no toolbar button hides in the overflow menu
            auto* bar = window->findChild<QToolBar*>();
            QVERIFY(bar);
            for (QAction* a : bar->actions())
                if (a->objectName() == u"outlineAction")
                    a->setChecked(true);
            QCoreApplication::processEvents();
            // When a toolbar runs out of room it hides the buttons of the actions that no longer
            // fit, while the actions themselves stay visible. A visible action without a visible
            // button has therefore gone into the overflow menu.
            for (QAction* a : bar->actions()) {
                QWidget* button = bar->widgetForAction(a);
                QVERIFY2(!a->isVisible() || (button && button->isVisible()), qPrintable(a->text()));
            }
        }
    }
};

// Written out in place of QTEST_MAIN because the platform plugin reads its settings while
// QApplication is constructed. The screen file and the environment variable must be ready before
// that.
int main(int argc, char** argv)
{
    // Two screens side by side: a school laptop's and a small projector's.
    QTemporaryFile config;
    if (!config.open())
        return 1;
    // The projector starts at x 1366, exactly where the laptop's screen ends, so the two do not
    // overlap. With a pixel ratio of 1, the sizes in the tests are also device pixels.
    config.write(R"({"screens": [
        {"name": "laptop", "x": 0, "y": 0, "width": 1366, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
        {"name": "projector", "x": 1366, "y": 0, "width": 1280, "height": 720, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}
    ]})");
    // Closing writes the buffered text out for the plugin to read. The file itself stays on disk
    // until the object is destroyed at the end of main().
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
    QApplication app(argc, argv);
    QFont font(QStringLiteral("Tahoma"), 9); // the program's font, as its application object sets it
    // If Tahoma is not installed, Qt picks another font without serifs, and the text widths
    // measured by the tests are then those of the substitute.
    font.setStyleHint(QFont::SansSerif);
    QApplication::setFont(font);
    TestScreenFit test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_screen_fit.moc"
