// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The reading window driven as a teacher would, headless, with pictures from a scripted source:
// the checks before starting, scanning into the grid and the counter, switching the camera off,
// a camera that fails, deleting with its questions, the settings panel, a folder of pictures,
// and the filters going on closing.
#include "ScanningFixture.h"
#include "ScriptedDialogs.h"
#include "data/ProgramIdentity.h"

#include "widgets/DataGrid.h"
#include "widgets/ExamBox.h"
#include "widgets/SubjectBox.h"
#include "data/DataModule.h"
#include "reading/CameraSettings.h"
#include "reading/FolderFrameSource.h"
#include "reading/ReadingTexts.h"
#include "screens/reading/ReadingWindow.h"
#include "reading/PdfPages.h"
#include "reading/ScannerFrameSource.h"

#include "CopierScan.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using Button = Dialogs::Button;

namespace {

// Frames handed out one by one; the last one again when the queue is empty, like a sheet held
// still before a camera. A null frame is a camera that stopped giving pictures.
class ScriptedFrames : public FrameSource {
public:
    // A test fills this by assignment before it reads. Assigning a new list leaves m_last alone,
    // so the preview goes on showing the earlier picture until the next grab.
    QList<QImage> frames;
    bool active = false;
    // Assigns and returns in one go: starting this source always succeeds, so failures are
    // scripted through a null frame or unplug().
    bool start() override { return active = true; }
    void stop() override { active = false; }
    bool isActive() const override { return active; }
    QImage grabFrame() override
    {
        // Takes from the queue only while more than one picture is left. With {a, b} the first
        // grab gives a and removes it, and the second and every later grab give b, which stays in
        // the list. With an empty list m_last is returned, which is a null image if nothing was
        // ever grabbed.
        if (frames.size() > 1)
            m_last = frames.takeFirst();
        else if (!frames.isEmpty())
            m_last = frames.first();
        return m_last;
    }
    // Hands back the picture of the last grab without touching the queue, so asking for a preview
    // uses up no sheet that a test has lined up for reading.
    QImage previewFrame() const override { return m_last; }
    // Emits the signal straight from the test, so a directly connected window has dealt with the
    // loss by the time this returns.
    void unplug() { emit failed(QStringLiteral("unplugged")); }

private:
    QImage m_last;
};

} // namespace

// Each test builds a window on a fresh database and queues the dialogs it expects, then presses
// the window's own buttons and compares labels, grid and database rows. Most checks on camera
// reading call readSheet() and refreshPreview() by hand: no event loop runs between those calls,
// so the window's timers cannot slip in a read. The folder, PDF and scanner tests let the event
// loop run instead and wait for scanning to end.
class TestReadingWindow : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<TempDatabase> db;
    // One folder for the whole run, unlike the dialogs and the database, which init() makes anew.
    // A choice saved here by one test is still there for the next.
    QTemporaryDir configFolder;
    DataModule* dm() const { return db->dm(); }
    // Finds a widget by its object name, so renaming one in the window breaks the tests here. A
    // missing name ends the whole run through qFatal, which is why callers use the result without
    // a null check.
    template <typename T = QLabel> static T* child(QWidget& w, const char* name)
    {
        T* found = w.findChild<T*>(QLatin1String(name));
        if (!found)
            qFatal("no widget %s", name);
        return found;
    }
    // click() runs the button's slot before it returns, dialogs included. The answers a press
    // needs must therefore be queued with expect() beforehand.
    static void click(QWidget& w, const char* name) { child<QToolButton>(w, name)->click(); }
    // Asks the database by SQL and not through the window's tables, so a test sees what was really
    // written and not an edit still pending.
    QVariant stored(const QString& sql) const { return TempDatabase::value(dm(), sql); }
    // A window with the subject and exam chosen and a scripted camera.
    std::unique_ptr<ReadingWindow> readyWindow(ScriptedFrames*& frames)
    {
        // The window gets the scripted dialogs by reference, so they have to outlive it. They do:
        // the window is a local of the test and dialogs is reset in cleanup().
        auto window = std::make_unique<ReadingWindow>(dm(), *dialogs, ProgramIdentity());
        // The caller gets this pointer only to script pictures. The tests never delete it, and it
        // should not be used once the window is gone.
        frames = new ScriptedFrames;
        window->setFrameSource(frames);
        // Subject first, then exam, as in every test that chooses both: the exam code is looked
        // for within a subject.
        window->chooseSubject(ScanningFixture::subject());
        window->chooseExam(ScanningFixture::examCode());
        return window;
    }

private slots:
    void initTestCase()
    {
        // The computer's own choices (QSettings) go to a folder of the test's.
        QVERIFY(configFolder.isValid());
        // QSettings on Unix takes its user folder from this variable and remembers it, so it must
        // be set before the first window or CameraSettings call. Otherwise the tests would read
        // and change the settings of whoever runs them.
        qputenv("XDG_CONFIG_HOME", configFolder.path().toLocal8Bit());
    }
    void init()
    {
        // New dialogs and a new database before each test and each data row, so stored results,
        // settings and beep counts start afresh.
        dialogs = std::make_unique<ScriptedDialogs>();
        db = std::make_unique<TempDatabase>();
        QVERIFY(db->start());
        ScanningFixture::addExam(*dm());
    }
    void cleanup()
    {
        // Catches the dialog that never came: a test that queued a question the window did not ask
        // fails here, even if its other checks passed.
        QVERIFY(dialogs->allConsumed());
        db.reset();
        dialogs.reset();
    }

    void startChecks_data()
    {
        QTest::addColumn<bool>("subject");
        QTest::addColumn<bool>("exam");
        QTest::addColumn<QString>("message");
        // The icon travels as an int because a test data column needs a type known to Qt's
        // meta-type system, and the enum is cast on both sides.
        QTest::addColumn<int>("icon");
        QTest::newRow("no subject") << false << false << ReadingTexts::chooseSubject()
                                    << int(Dialogs::Icon::Question);
        QTest::newRow("no exam") << true << false << ReadingTexts::chooseExam()
                                 << int(Dialogs::Icon::Question);
        // Subject and exam are both chosen here. What is lacking is the class itself, since init()
        // adds an exam but this test adds no students.
        QTest::newRow("no students") << true << true << ReadingTexts::noStudents()
                                     << int(Dialogs::Icon::None);
    }
    void startChecks()
    {
        QFETCH(bool, subject);
        QFETCH(bool, exam);
        QFETCH(QString, message);
        QFETCH(int, icon);
        ReadingWindow window(dm(), *dialogs, ProgramIdentity());
        if (subject)
            window.chooseSubject(ScanningFixture::subject());
        if (exam)
            window.chooseExam(ScanningFixture::examCode());
        // Queued before the press, because the message is shown and answered while click() is
        // still running.
        dialogs->expect(message);
        click(window, "startButton");
        // The wording was matched by expect(); the icon is compared separately through the record
        // of dialogs shown.
        QCOMPARE(int(dialogs->shown().last().icon), icon);
        QVERIFY(!window.isScanning());
        QCOMPARE(child<QToolButton>(window, "startButton")->text(), ReadingTexts::startButton());
    }

    void examWithoutKeyIsAnnounced()
    {
        // Empties the key of booklet A in the exam row that init() added. It has to be posted
        // before the window chooses the exam, since the announcement belongs to choosing and not
        // to pressing start.
        dm()->exams->edit();
        dm()->exams->setValue(u"CevapA", QString());
        QVERIFY(dm()->exams->post());
        ReadingWindow window(dm(), *dialogs, ProgramIdentity());
        window.chooseSubject(ScanningFixture::subject());
        dialogs->expect(ReadingTexts::keyMissing());
        window.chooseExam(ScanningFixture::examCode());
    }

    void scanningFillsTheGridAndTheCounter()
    {
        ScanningFixture::addStudents(*dm(), 30);
        ScriptedFrames* frames = nullptr;
        auto window = readyWindow(frames);
        QCOMPARE(window->windowTitle(), QStringLiteral("Fizik Dersi - 1. DÖNEM 1. YAZILI Sınavı"));
        QCOMPARE(child(*window, "keyLabel")->text(), ScanningFixture::keyA());
        click(*window, "startButton");
        QVERIFY(window->isScanning());
        QVERIFY(window->isSourceOn()); // switched on by the start
        QCOMPARE(child<QToolButton>(*window, "startButton")->text(), ReadingTexts::stopButton());
        // Starting lays out a row for every student at once, before a sheet is read. Reading then
        // fills these rows, so their number says nothing about how many sheets were stored.
        QCOMPARE(child<DataGrid>(*window, "resultGrid")->model()->rowCount(), 30);
        QCOMPARE(child(*window, "counterLabel")->text(), QStringLiteral("Öğrenci Sayısı:30/0 Okunan"));

        // One answer is made wrong, the fourth, so that every figure can be followed: 25
        // questions, 24 right and 1 wrong. The net is 24 less a quarter, 23.75, and at 4 points a
        // question that makes 95.00. It relies on the fourth answer of key A being something other
        // than A.
        QString answers = ScanningFixture::keyA();
        answers[3] = QLatin1Char('A');
        // Four sheets for four calls of readSheet(): 5 is stored, 77 is refused, 6 and 7 are
        // stored. The last stays in the queue but is not read again before the list is replaced.
        frames->frames = {ScanningFixture::sheet(5, QLatin1Char('A'), answers),
                          ScanningFixture::sheet(77, QLatin1Char('A'), answers),
                          ScanningFixture::sheet(6, QLatin1Char('A'), ScanningFixture::keyA()),
                          ScanningFixture::sheet(7, QLatin1Char('A'), ScanningFixture::keyA())};
        window->readSheet();
        QCOMPARE(child(*window, "nameLabel")->text(), QStringLiteral("ŞULE YILMAZ 5"));
        QCOMPARE(child(*window, "numberLabel")->text(), QStringLiteral("5"));
        QCOMPARE(child(*window, "bookletLabel")->text(), QStringLiteral("A Kitapçığı S.No:"));
        // A wrong answer is shown in lower case: the first three letters, then a small a in the
        // fourth place, then the rest of the key unchanged.
        QCOMPARE(child(*window, "answersLabel")->text(),
                 ScanningFixture::keyA().left(3) + QStringLiteral("a") + ScanningFixture::keyA().mid(4));
        // One letter for each question, D for right and Y for wrong: 3 + 1 + 21 makes the 25.
        QCOMPARE(child(*window, "checkLabel")->text(),
                 QStringLiteral("DDDY") + QString(21, QLatin1Char('D')));
        QCOMPARE(child(*window, "correctValue")->text(), QStringLiteral("24"));
        QCOMPARE(child(*window, "netValue")->text(), QStringLiteral("23,75"));
        QCOMPARE(child(*window, "pointsValue")->text(), QStringLiteral("95,00"));
        QCOMPARE(child(*window, "wideAnswers")->text(), child(*window, "answersLabel")->text());
        QVERIFY(!child(*window, "sheetView")->pixmap().isNull());

        window->readSheet(); // a number that is not in the class
        QCOMPARE(child(*window, "nameLabel")->text(), QStringLiteral("77 Nolu Öğrenci Bulunamadı"));
        QCOMPARE(dialogs->beeps(), 1);
        window->readSheet();
        window->readSheet();
        // The counter went up for 5, 6 and 7 only. The unknown number 77 beeped and was left out.
        QCOMPARE(child(*window, "counterLabel")->text(), QStringLiteral("Öğrenci Sayısı:30/3 Okunan"));
        // A doubtful booklet on this exam of keys A and B: told, not stored.
        frames->frames = {ScanningFixture::sheet(8, QLatin1Char('a'), ScanningFixture::keyA())};
        window->readSheet();
        QCOMPARE(child(*window, "nameLabel")->text(), ReadingTexts::bookletUnreadable());
        QCOMPARE(child(*window, "numberLabel")->text(), QStringLiteral("8"));
        QCOMPARE(dialogs->beeps(), 2);
        QCOMPARE(child(*window, "counterLabel")->text(), QStringLiteral("Öğrenci Sayısı:30/3 Okunan"));
        // Still 30 rows: neither the unknown number nor the doubtful booklet added one. Sheets
        // that were stored are told apart by points other than zero, here 5, 6 and 7.
        QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM SnvSonuc")).toInt(), 30);
        QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM SnvSonuc WHERE Puan <> 0")).toInt(), 3);

        // The camera switched off while scanning stops it, with the start button saying "Başla".
        click(*window, "cameraButton");
        QVERIFY(!window->isScanning());
        QVERIFY(!window->isSourceOn());
        QCOMPARE(child<QToolButton>(*window, "startButton")->text(), ReadingTexts::startAfterCameraOff());
        QCOMPARE(child<QToolButton>(*window, "cameraButton")->text(), ReadingTexts::cameraButtonOff());
    }

    void aHeldSheetIsStoredWhenTwoReadsAgree()
    {
        ScanningFixture::addStudents(*dm(), 3);
        dm()->settings->edit();
        // Clearing leaves the field null, which the program takes as two agreeing reads. In the
        // scanning test above, where the fixture's value stands, a single read is enough.
        dm()->settings->clear(u"OkumaOnayi"); // the program's default
        QVERIFY(dm()->settings->post());
        ScriptedFrames* frames = nullptr;
        auto window = readyWindow(frames);
        click(*window, "startButton");
        frames->frames = {ScanningFixture::sheet(2, QLatin1Char('A'), ScanningFixture::keyA())};
        window->readSheet();
        // After one read the student is already named, but with the waiting note added, and no
        // points are in the database yet.
        QCOMPARE(child(*window, "nameLabel")->text(),
                 QStringLiteral("AYŞE YILMAZ 2 ") + ReadingTexts::awaitingAgreement());
        QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM SnvSonuc WHERE Puan <> 0")).toInt(), 0);
        // The queue holds a single sheet, so this grab returns the same picture and the two reads
        // agree.
        window->readSheet();
        QCOMPARE(child(*window, "nameLabel")->text(), QStringLiteral("AYŞE YILMAZ 2"));
        // All answers match key A, so the full 100 is stored.
        QCOMPARE(stored(QStringLiteral("SELECT Puan FROM SnvSonuc WHERE OgrNo = 2")).toDouble(), 100.0);
    }

    // How many pixels of the picture shown over the camera are near the given colour.
    static int pixelsNear(const QLabel* view, const QColor& colour)
    {
        // Converted to one known format first, so the colours compare alike whatever format the
        // pixmap had. An empty pixmap gives an image without pixels and a count of 0.
        const QImage shown = view->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        int count = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QColor c = shown.pixelColor(x, y);
                // The three channel differences are added up and must stay below 40. A pixel off
                // by 5, 10 and 10 sums to 25 and counts; one off by 20 in each channel sums to 60
                // and does not. The slack lets softened line edges count too.
                if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                        std::abs(c.blue() - colour.blue()) < 40)
                    ++count;
            }
        return count;
    }

    void theCameraPictureShowsWhatToDo()
    {
        ScanningFixture::addStudents(*dm(), 3);
        dm()->settings->edit();
        dm()->settings->clear(u"OkumaOnayi"); // two alike reads before storing
        QVERIFY(dm()->settings->post());
        ScriptedFrames* frames = nullptr;
        auto window = readyWindow(frames);
        click(*window, "startButton");
        const QLabel* preview = child(*window, "previewView");
        const QLabel* guidance = child(*window, "guidanceLabel");
        const QColor orange = LiveGuidance::colourOf(LiveGuidance::Colour::Orange);
        const QColor green = LiveGuidance::colourOf(LiveGuidance::Colour::Green);
        const QColor red = LiveGuidance::colourOf(LiveGuidance::Colour::Red);

        frames->frames = {ScanningFixture::sheet(2, QLatin1Char('A'), ScanningFixture::keyA())};
        window->readSheet();
        // The preview is refreshed by hand after each read, because its timer does not fire
        // without an event loop and the label would still show the earlier state.
        window->refreshPreview();
        QCOMPARE(guidance->text(), ReadingTexts::guidanceHold());
        // A lower bound and not an exact count, since the number of coloured pixels depends on
        // line width and scaling. The colour that must be absent is compared with exactly 0.
        QVERIFY(pixelsNear(preview, orange) > 200);
        QCOMPARE(pixelsNear(preview, green), 0);

        window->readSheet();
        window->refreshPreview();
        QCOMPARE(guidance->text(), ReadingTexts::guidanceStored());
        QVERIFY(pixelsNear(preview, green) > 200);

        // A dim room: nothing found, the picture's own edge drawn red, and why.
        QImage dim(640, 480, QImage::Format_RGB32);
        // Every pixel is set, as a new QImage starts with undefined contents. Red runs from 10 to
        // 29, green from 10 to 24 and blue from 12 to 18, so the picture is dark without being one
        // flat colour; the pixel at x 25, y 20 becomes 15, 15, 15.
        for (int y = 0; y < dim.height(); ++y)
            for (int x = 0; x < dim.width(); ++x)
                dim.setPixel(x, y, qRgb(10 + x % 20, 10 + y % 15, 12 + (x + y) % 7));
        frames->frames = {dim};
        window->readSheet();
        window->refreshPreview();
        QCOMPARE(guidance->text(), ReadingTexts::guidanceFor(Refusal::Dark));
        QVERIFY(pixelsNear(preview, red) > 500);

        // Once scanning stops the camera's picture is shown as it is.
        click(*window, "startButton");
        window->refreshPreview();
        QCOMPARE(pixelsNear(preview, red), 0);
    }

    void aSlowComputerReadsOnceASecond()
    {
        ScanningFixture::addStudents(*dm(), 3);
        ScriptedFrames* frames = nullptr;
        auto window = readyWindow(frames);
        auto* timer = window->findChild<QTimer*>(QStringLiteral("sheetTimer"));
        auto* oncePerSecond = child<QCheckBox>(*window, "oncePerSecondBox");
        // Holds only while no earlier test has left the box ticked in the shared settings folder.
        QVERIFY(!oncePerSecond->isChecked());
        frames->frames = {ScanningFixture::sheet(2, QLatin1Char('A'), ScanningFixture::keyA())};
        click(*window, "startButton");
        QCOMPARE(timer->interval(), 100);
        window->readSheet();
        // After a read the interval may have moved, so only its limits are checked: from 100 to
        // 1000 milliseconds.
        QVERIFY(timer->interval() >= 100 && timer->interval() <= 1000);

        oncePerSecond->setChecked(true);
        QVERIFY(CameraSettings::load().oncePerSecond); // kept on this computer at once
        // The slower pace is looked at after the next read, where the interval is 1000 exactly and
        // no longer a range.
        window->readSheet();
        QCOMPARE(timer->interval(), 1000);
        // Stops and starts again. A new start must keep the once-a-second choice and not fall back
        // to the 100 of a normal start.
        click(*window, "startButton");
        click(*window, "startButton");
        QCOMPARE(timer->interval(), 1000);
        // Besides testing the way back, this puts the saved choice right for the tests that
        // follow, since init() does not clear the settings folder.
        oncePerSecond->setChecked(false);
        QVERIFY(!CameraSettings::load().oncePerSecond);
    }

    void cameraFailureStopsWithItsMessage()
    {
        ScanningFixture::addStudents(*dm(), 3);
        ScriptedFrames* frames = nullptr;
        auto window = readyWindow(frames);
        click(*window, "startButton");
        // A single null picture: the next grab returns it, which the window has to take as a lost
        // camera and not as an empty sheet.
        frames->frames = {QImage()};
        dialogs->expect(ReadingTexts::cameraFailure());
        window->readSheet();
        QVERIFY(!window->isScanning());
        QCOMPARE(child<QToolButton>(*window, "startButton")->text(), ReadingTexts::startButton());
        QCOMPARE(child<QToolButton>(*window, "cameraButton")->text(), ReadingTexts::cameraButtonOn());
        // Both timers must have stopped along with the scanning, so that nothing goes on asking a
        // lost camera for pictures.
        QVERIFY(!window->findChild<QTimer*>(QStringLiteral("previewTimer"))->isActive());
        QVERIFY(!window->findChild<QTimer*>(QStringLiteral("sheetTimer"))->isActive());
    }

    void cameraUnpluggedWhileScanning()
    {
        ScanningFixture::addStudents(*dm(), 3);
        ScriptedFrames* frames = nullptr;
        auto window = readyWindow(frames);
        click(*window, "startButton");
        dialogs->expect(ReadingTexts::cameraFailure());
        // The loss comes as a signal here and not as a null frame. The message and the stop must
        // both have happened when this call returns, as the next line checks at once.
        frames->unplug();
        QVERIFY(!window->isScanning());
        QCOMPARE(child<QToolButton>(*window, "startButton")->text(), ReadingTexts::startButton());
    }

    void exportWritesTheFileAndSaysWhere()
    {
        ScanningFixture::addStudents(*dm(), 2);
        QTemporaryDir home;
        // HOME belongs to the whole process, so the old value is kept and put back after the
        // export. The file then lands in a temporary folder and not in the real home.
        const QByteArray oldHome = qgetenv("HOME");
        qputenv("HOME", home.path().toLocal8Bit());
        ScriptedFrames* frames = nullptr;
        auto window = readyWindow(frames);
        click(*window, "startButton");
        dialogs->expect(ReadingTexts::confirmExport(QStringLiteral("K1")), Button::No);
        click(*window, "exportButton");
        // Pressing export ends the scanning even though the question was answered with No; only
        // the writing depends on the answer.
        QVERIFY(!window->isScanning());
        const QString path =
            QDir::toNativeSeparators(home.filePath(QStringLiteral("VelmoraTXT/Fizik-K1.txt")));
        QVERIFY(!QFile::exists(path));
        // Yes leads to two dialogs in this order: the question, then the message with the full
        // path. The path is in native separators because the message is compared word for word.
        dialogs->expect(ReadingTexts::confirmExport(QStringLiteral("K1")), Button::Yes);
        dialogs->expect(ReadingTexts::exported(path));
        click(*window, "exportButton");
        qputenv("HOME", oldHome);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Counts line ends, so the last line must have one too: 2 keys and 2 students give 4.
        QCOMPARE(file.readAll().count("\r\n"), 4); // keys A and B, two students
    }

    void settingsPanelValuesTakeEffectBeforeClosing()
    {
        ScanningFixture::addStudents(*dm(), 3);
        ScriptedFrames* frames = nullptr;
        auto window = readyWindow(frames);
        // The window has to be shown, since isVisible() on the panel is false as long as its
        // parent window is hidden.
        window->show();
        click(*window, "startButton");
        frames->frames = {ScanningFixture::sheet(2, QLatin1Char('A'), ScanningFixture::keyA())};
        click(*window, "readingSettingsButton");
        QVERIFY(child<QWidget>(*window, "readingSettingsPanel")->isVisible());
        auto* mode = child<QComboBox>(*window, "modeBox");
        QCOMPARE(mode->currentText(), ReadingTexts::robustMode()); // the default
        mode->setCurrentText(ReadingTexts::standardMode());
        // Setting the text from code changes the index but does not emit activated(), which Qt
        // keeps for a choice made by the user. It is sent by hand so the window reacts as to a
        // real choice.
        emit mode->activated(mode->currentIndex()); // the thresholds below belong to the standard mode
        auto* minimum = child<QLineEdit>(*window, "minimumEdit");
        QCOMPARE(minimum->text(), QStringLiteral("10"));
        // Selects the old 10 so that the typed digits replace it. Real key presses are used
        // because they also send the edit signals that setText() would not.
        minimum->selectAll();
        QTest::keyClicks(minimum, QStringLiteral("121"));
        window->readSheet(); // nothing counts as a mark now: no number to look up
        QCOMPARE(child(*window, "nameLabel")->text(), ReadingTexts::numberUnreadable());
        click(*window, "closeSettingsButton");
        // Read after the panel was closed: the value already governed the read above, and closing
        // is what brings it into the database.
        QCOMPARE(stored(QStringLiteral("SELECT MinOkuma FROM Ayar")).toInt(), 121);
        QCOMPARE(stored(QStringLiteral("SELECT OkumaModu FROM Ayar")).toString(), QStringLiteral("standard"));
        QVERIFY(!child<QWidget>(*window, "readingSettingsPanel")->isVisible());
    }

    // The panel's choices are written back as a whole on closing: what the teacher changed, and
    // nothing the teacher left alone (an agreement never set stays empty, the program's default).
    void settingsPanelWritesOnlyWhatChanged()
    {
        dm()->settings->edit();
        dm()->settings->clear(u"OkumaOnayi");
        QVERIFY(dm()->settings->post());
        ReadingWindow window(dm(), *dialogs, ProgramIdentity());
        click(window, "readingSettingsButton");
        auto* sound = child<QCheckBox>(window, "soundBox");
        QVERIFY(!sound->isChecked());
        QVERIFY(child<QCheckBox>(window, "agreementBox")->isChecked()); // two reads, the default
        sound->setChecked(true);
        // Null and not False: ticking the box must leave the database as it was until the panel
        // closes.
        QVERIFY(stored(QStringLiteral("SELECT Sesuyari FROM Ayar")).isNull()); // not before closing
        click(window, "closeSettingsButton");
        QCOMPARE(stored(QStringLiteral("SELECT Sesuyari FROM Ayar")).toString(), QStringLiteral("True"));
        // The agreement box was shown ticked because of the default. Writing 2 for it would turn a
        // default into a choice, so the field must still be null, and the reading mode likewise.
        QVERIFY(stored(QStringLiteral("SELECT OkumaOnayi FROM Ayar")).isNull());
        QVERIFY(stored(QStringLiteral("SELECT OkumaModu FROM Ayar")).isNull());
        QCOMPARE(stored(QStringLiteral("SELECT MinOkuma FROM Ayar")).toInt(), 10);
        click(window, "readingSettingsButton");
        QVERIFY(sound->isChecked());
        child<QCheckBox>(window, "agreementBox")->setChecked(false);
        click(window, "readingSettingsButton"); // the button closes the panel too, writing it back
        // Unticked means that one read is enough, stored as 1. This time the field is written,
        // because the teacher did change it.
        QCOMPARE(stored(QStringLiteral("SELECT OkumaOnayi FROM Ayar")).toInt(), 1);
    }

    void deletingAsksFirst()
    {
        ScanningFixture::addStudents(*dm(), 4);
        ScriptedFrames* frames = nullptr;
        auto window = readyWindow(frames);
        click(*window, "startButton");
        // Puts the session's results on student 2, since the delete button works on the current
        // row. It stays there after the No, so the second press deletes the same student.
        QVERIFY(window->session().results()->locate(QStringLiteral("OgrNo"), {2}));
        dialogs->expect(ReadingTexts::confirmDeleteOne(QStringLiteral("AYŞE"), QStringLiteral("YILMAZ 2")),
                        Button::No);
        click(*window, "deleteOneButton");
        QVERIFY(!window->isScanning()); // deleting stops scanning first
        QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM SnvSonuc")).toInt(), 4);
        dialogs->expect(QString(), Button::Yes);
        click(*window, "deleteOneButton");
        QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM SnvSonuc WHERE OgrNo = 2")).toInt(), 0);
        dialogs->expect(ReadingTexts::confirmDeleteAll(QStringLiteral("K1")), Button::No);
        click(*window, "deleteAllButton");
        // Three are left of four: student 2 is gone, and the No to deleting all kept the others.
        QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM SnvSonuc")).toInt(), 3);
        dialogs->expect(QString(), Button::Yes);
        click(*window, "deleteAllButton");
        QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM SnvSonuc")).toInt(), 0);
        QCOMPARE(child<DataGrid>(*window, "resultGrid")->model()->rowCount(), 0);
        QCOMPARE(dialogs->shown().last().buttons, Button::Yes | Button::No);
    }

    void aFolderOfPicturesIsReadOnceEach()
    {
        ScanningFixture::addStudents(*dm(), 5);
        QTemporaryDir folder;
        // Five files, each with its own outcome: 3 and 4 are stored, 99 is not in the class of
        // five, the white picture holds no sheet and the last is no picture at all. Both PNG and
        // JPEG are among them.
        ScanningFixture::sheet(3, QLatin1Char('A'), ScanningFixture::keyA())
            .save(folder.filePath(QStringLiteral("sayfa 2.png")));
        ScanningFixture::sheet(4, QLatin1Char('A'), ScanningFixture::keyA())
            .save(folder.filePath(QStringLiteral("sayfa 10.jpg")), "JPEG", 95);
        ScanningFixture::sheet(99, QLatin1Char('A'), ScanningFixture::keyA())
            .save(folder.filePath(QStringLiteral("sayfa 11.png")));
        QImage blank(640, 480, QImage::Format_RGB32);
        blank.fill(Qt::white);
        blank.save(folder.filePath(QStringLiteral("sayfa 12.png")));
        QFile broken(folder.filePath(QStringLiteral("sayfa 13.jpg")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
        broken.close();
        // The number in the name decides the order. Sorted as plain text, "sayfa 10.jpg" would
        // come before "sayfa 2.png", because 1 sorts before 2.
        QCOMPARE(FolderFrameSource::picturesIn(folder.path()).first().endsWith(QStringLiteral("sayfa 2.png")),
                 true);

        ReadingWindow window(dm(), *dialogs, ProgramIdentity());
        window.setSource(ReadingWindow::Source::Folder);
        window.chooseSubject(ScanningFixture::subject());
        window.chooseExam(ScanningFixture::examCode());
        dialogs->expectFile(folder.path());
        click(window, "startButton");
        QVERIFY(window.isScanning());
        // Five pictures, two stored, one unknown number and two without a sheet, the blank and the
        // damaged one. It can be queued after the press because reading goes on only when the
        // event loop runs, which is in the next line.
        dialogs->expect(ReadingTexts::folderSummary(5, 2, 1, 0, 2));
        QTRY_VERIFY(!window.isScanning());
        // The last picture was a damaged file: no sheet in it, said in red under the picture.
        QCOMPARE(child(window, "guidanceLabel")->text(), ReadingTexts::guidanceFor(Refusal::NoSheet));
        QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM SnvSonuc WHERE Puan <> 0")).toInt(), 2);
    }

    // A copier's PDF chosen as the source: every page is read into the results, one fed upside
    // down too, and the summary counts the blank page.
    void aCopiersPdfIsReadPageByPage()
    {
        if (!PdfPages::supported())
            QSKIP("this build reads no PDF files");
        ScanningFixture::addStudents(*dm(), 5);
        // An A4 page at 150 dots an inch: 8.27 inches give 1240 pixels and 11.69 give 1754. The
        // fill is a light grey, so the blank is told by having nothing on it and not by being pure
        // white.
        QImage blank(1240, 1754, QImage::Format_Grayscale8);
        blank.fill(240);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("9-A sınıfı.pdf"));
        QFile pdf(path);
        QVERIFY(pdf.open(QIODevice::WriteOnly));
        // Page 2 is booklet B, filled with key B and turned by 180 degrees. The pages and the PDF
        // are both made at 150 dots an inch, so the sheets keep their true size.
        pdf.write(CopierScan::scannedPdf({ScanningFixture::scannedPage(1, QLatin1Char('A'), ScanningFixture::keyA()),
                                          ScanningFixture::scannedPage(2, QLatin1Char('B'), ScanningFixture::keyB(), 150,
                                                                       false, 180),
                                          blank},
                                         150));
        pdf.close();
        ReadingWindow window(dm(), *dialogs, ProgramIdentity());
        window.setSource(ReadingWindow::Source::Pdf);
        QCOMPARE(child<QComboBox>(window, "sourceBox")->currentText(), ReadingTexts::pdfSource());
        window.chooseSubject(ScanningFixture::subject());
        window.chooseExam(ScanningFixture::examCode());
        dialogs->expectFile(path);
        click(window, "startButton");
        QVERIFY(window.isScanning());
        dialogs->expect(ReadingTexts::folderSummary(3, 2, 0, 0, 1));
        // Runs the event loop until the last page is done. The limit is 90 seconds in place of the
        // usual 5, as whole scanned pages take longer to read.
        QTRY_VERIFY_WITH_TIMEOUT(!window.isScanning(), 90000);
        QCOMPARE(child(window, "guidanceLabel")->text(), ReadingTexts::blankPageGuidance());
        // Both sheets at the full 100 means that the turned page was read the right way round and
        // marked against key B.
        QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM SnvSonuc WHERE Puan = 100")).toInt(), 2);
    }

    // A scanner's feed: the sheets scanned before a jam are stored, and the jam is told with the
    // summary.
    void aJammedScannerKeepsTheSheetsBeforeIt()
    {
        ScanningFixture::addStudents(*dm(), 5);
        ReadingWindow window(dm(), *dialogs, ProgramIdentity());
        window.setSource(ReadingWindow::Source::Scanner);
        int given = 0;
        // Stands in for the scanner's feed and is set after the kind of source, so that this feed
        // is the one used. The first call makes page 3, the second page 4 (given + 2), and the
        // third reports the jam without touching the page.
        window.setFrameSource(new ScannerFrameSource([&given](QImage& page) {
            if (given == 2)
                return DocumentScanner::Status::Jammed;
            ++given;
            page = ScanningFixture::scannedPage(given + 2, QLatin1Char('A'), ScanningFixture::keyA());
            return DocumentScanner::Status::Page;
        }));
        window.chooseSubject(ScanningFixture::subject());
        window.chooseExam(ScanningFixture::examCode());
        // Two pages, both stored: the jam is not counted as a page but added after the summary as
        // a problem.
        dialogs->expect(ReadingTexts::folderSummary(2, 2, 0, 0, 0) + ReadingTexts::problemList({ReadingTexts::scannerJammed()}));
        click(window, "startButton");
        QTRY_VERIFY_WITH_TIMEOUT(!window.isScanning(), 90000);
        QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM SnvSonuc WHERE Puan = 100")).toInt(), 2);
    }

    // Without an address for the phone's camera the window says where to write it.
    void aNetworkCameraNeedsItsAddress()
    {
        // With students, subject and exam all in place, the missing address is the one thing that
        // can stop the start.
        ScanningFixture::addStudents(*dm(), 2);
        ReadingWindow window(dm(), *dialogs, ProgramIdentity());
        window.setSource(ReadingWindow::Source::Network);
        window.chooseSubject(ScanningFixture::subject());
        window.chooseExam(ScanningFixture::examCode());
        dialogs->expect(ReadingTexts::noStreamAddress());
        click(window, "startButton");
        QVERIFY(!window.isScanning());
    }

    // A teacher chose another exam on the reports screen (the data module's exam row) and then
    // this one here: the reports screen's exam stays where it was, so its list is printed under
    // its own exam's name, not under the one chosen here.
    void choosingHereMovesNoOtherScreensExam()
    {
        ScanningFixture::addStudents(*dm(), 2);
        DataTable* exams = dm()->exams;
        QVERIFY(exams->append());
        exams->setValue(u"Ders", ScanningFixture::subject());
        exams->setValue(u"SinavKd", QStringLiteral("K2"));
        exams->setValue(u"SinavAdi", QStringLiteral("1. DÖNEM 2. YAZILI"));
        QVERIFY(exams->post());
        // Makes K2 the current row of the shared exams table, as the reports screen would leave
        // it. The window opened next chooses K1.
        QVERIFY(exams->locate(QStringLiteral("SinavKd"), {QStringLiteral("K2")}));
        ScriptedFrames* frames = nullptr;
        auto window = readyWindow(frames);
        click(*window, "startButton");
        QVERIFY(window->isScanning());
        // The window's session is on K1 while the shared table stands on K2, so the session must
        // keep its own place among the exams.
        QCOMPARE(window->session().examName(), QStringLiteral("1. DÖNEM 1. YAZILI"));
        window->close();
        QCOMPARE(exams->text(u"SinavKd"), QStringLiteral("K2"));
        QCOMPARE(exams->text(u"SinavAdi"), QStringLiteral("1. DÖNEM 2. YAZILI"));
        // Checked after close(): a filter left on one of these shared tables would hide rows from
        // the other screens.
        QVERIFY(!exams->isFiltered());
        QVERIFY(!dm()->results->isFiltered());
        QVERIFY(!dm()->students->isFiltered());
    }
};

// Supplies main() with an application object, which widgets need, and runs the private slots as
// tests. The moc file is included below because the Q_OBJECT class is declared in this source file
// and not in a header.
QTEST_MAIN(TestReadingWindow)
#include "tst_reading_window.moc"
