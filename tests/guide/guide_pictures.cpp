// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Makes the pictures of the user guide from the program itself: a small school (the test
// fixture's, with a 50-question exam of four booklets added), each screen and window opened as a
// teacher opens it, and a sheet read from a folder. Run by tools/guide/make-pictures.sh under Xvfb
// on a 1366 × 768 screen; the test run calls it too, so it cannot fall behind the program.
//
//   velmora-guide-pictures <output folder> [<guide page>]
//
// With the guide page, every picture the page shows must have been made and every picture made
// must be shown; the exit status is 1 otherwise.
#include "CopierScan.h"
#include "PencilMarker.h"
#include "SchoolFixture.h"
#include "ShotRandom.h"
#include "SyntheticCamera.h"
#include "TempDatabase.h"
#include "shell/EntryPasswordDialog.h"
#include "shell/MainWindow.h"
#include "shell/Screens.h"
#include "shell/VelmoraApplication.h"
#include "widgets/Dialogs.h"
#include "widgets/ExamBox.h"
#include "widgets/SubjectBox.h"
#include "data/DataModule.h"
#include "data/ProgramIdentity.h"
#include "screens/exams/ExamDefinitionsScreen.h"
#include "screens/exams/SubjectsDialog.h"
#include "screens/reading/CameraSettingsDialog.h"
#include "screens/reading/ReadingWindow.h"
#include "logic/reports/ReportModule.h"
#include "screens/reports/ReportPreview.h"
#include "screens/reports/ReportsScreen.h"
#include "screens/reports/designer/ReportDesigner.h"
#include "screens/students/StudentImportDialog.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QQueue>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTransform>

#include <cstdio>
#include <memory>

namespace {

// Answers every message with its first affirmative button and every file dialog from a queue; the
// texts shown are printed, so a run shows what a teacher would have read.
class QuietDialogs : public Dialogs {
public:
    QQueue<QString> files;

    Button ask(Icon, const QString& text, Buttons buttons) override
    {
        std::fprintf(stderr, "message: %s\n",
                     qPrintable(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '))));
        return buttons.testFlag(Button::Yes) ? Button::Yes : Button::Ok;
    }
    QString openFileName(const QString&, const QString&, const QString&) override { return next(); }
    QString saveFileName(const QString&, const QString&, const QString&) override { return next(); }
    QString folderName(const QString&, const QString&) override { return next(); }
    void beep() override {}

private:
    QString next() { return files.isEmpty() ? QString() : files.dequeue(); }
};

const QString fullExam = QStringLiteral("FEN-04");

QString keyOf(int shift)
{
    QString key;
    for (int i = 0; i < 50; ++i)
        key += QLatin1Char(char('A' + (i * 3 + shift + i / 7) % 5));
    return key;
}

// A 50-question exam with a key for each of the four booklets.
bool addFullExam(DataModule* dm)
{
    QSqlQuery q(QSqlDatabase::database(dm->connectionName()));
    q.prepare(
        QStringLiteral("INSERT INTO SnvTanim (SinavKd, SinavAdi, SinavTar, Ders, CevapA, CevapB, CevapC, "
                       "CevapD, MaxPuan, DY, OptikForm) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 100, 4, '50')"));
    for (const QVariant& v :
         QVariantList{fullExam, QStringLiteral("1. Dönem Ortak Sınavı"), QDate(2026, 12, 15),
                      SchoolFixture::science, keyOf(0), keyOf(1), keyOf(2), keyOf(3)})
        q.addBindValue(v);
    const bool ok = q.exec();
    for (DataTable* t : dm->tablesInOrder())
        if (t->isOpen())
            t->refresh();
    return ok;
}

// What the first student of 8/A marked: number 100, booklet B, mostly right.
// A camera that always shows the same picture: a sheet held still.
class StillFrames : public FrameSource {
public:
    explicit StillFrames(QImage frame)
        : m_frame(std::move(frame))
    {
    }
    bool start() override { return m_active = true; }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }
    QImage grabFrame() override { return m_frame; }
    QImage previewFrame() const override { return m_frame; }

private:
    QImage m_frame;
    bool m_active = false;
};

SheetContent markedSheet()
{
    QString answers = keyOf(1);
    for (int i : {4, 11, 23, 37})
        answers[i] = answers[i] == QLatin1Char('A') ? QLatin1Char('C') : QLatin1Char('A');
    answers[30] = QLatin1Char(' ');
    answers[44] = QLatin1Char(' ');
    return {FormType::Form50, QStringLiteral("100       "), QStringLiteral("B"), answers};
}

// The printed sheet as the student filled it, at 4 pixels a millimetre.
QImage filledSheet()
{
    const SheetDrawing::SheetPage page = SheetDrawing::sheetPage(FormType::Form50);
    const double scale = 4.0;
    QImage image((page.pageSize * scale).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    SheetDrawing::drawSheet(painter, page);
    const ShotSettings shot;
    ShotRandom random(7);
    PencilMarker(painter, page, shot, random).markSheet(markedSheet());
    painter.end();
    // The page down to a little below the frame: the rest of the page is empty paper.
    const int bottom = int((page.inner.bottom() + page.lineWidth + 8.0) * scale);
    return image.copy(0, 0, image.width(), std::min(bottom, image.height()));
}

class PictureMaker {
public:
    explicit PictureMaker(const QString& folder)
        : m_folder(folder)
    {
    }

    void save(QWidget* window, const QString& name)
    {
        QCoreApplication::processEvents();
        QTest::qWait(150); // pictures, fonts and layouts settle
        save(window->grab().toImage(), name);
    }
    void save(const QImage& image, const QString& name)
    {
        const QString path = QDir(m_folder).filePath(name + QStringLiteral(".png"));
        if (image.isNull() || !image.save(path)) {
            std::fprintf(stderr, "could not make %s\n", qPrintable(path));
            m_failed = true;
            return;
        }
        m_made << name + QStringLiteral(".png");
        std::printf("%s (%d × %d)\n", qPrintable(path), image.width(), image.height());
    }
    void expose(QWidget* window)
    {
        if (!QTest::qWaitForWindowExposed(window)) {
            std::fprintf(stderr, "%s did not show\n", qPrintable(window->objectName()));
            m_failed = true;
        }
    }
    bool failed() const { return m_failed; }
    QStringList made() const { return m_made; }

private:
    QString m_folder;
    QStringList m_made;
    bool m_failed = false;
};

// Runs `action` on the next modal window of type T once it is up, then closes it.
template <typename T, typename F> void whenModal(F action)
{
    auto* poll = new QTimer;
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action] {
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            action(w);
            w->reject();
        }
    });
    poll->start();
}

// The pictures the guide page shows ("resim/NAME.png").
QSet<QString> picturesOfGuide(const QString& page)
{
    QFile file(page);
    QSet<QString> names;
    if (!file.open(QIODevice::ReadOnly))
        return names;
    const QString html = QString::fromUtf8(file.readAll());
    static const QRegularExpression image(QStringLiteral("<img[^>]*src=\"resim/([^\"]+)\""));
    for (auto it = image.globalMatch(html); it.hasNext();)
        names.insert(it.next().captured(1));
    return names;
}

} // namespace

int main(int argc, char** argv)
{
    VelmoraApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2 || args.size() > 3) {
        std::fprintf(stderr, "usage: velmora-guide-pictures <output folder> [<guide page>]\n");
        return 2;
    }
    const QString out = args[1];
    if (!QDir().mkpath(out)) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(out));
        return 1;
    }
    QuietDialogs quiet;
    TempDatabase db;
    if (!db.start() || !SchoolFixture::fill(db.dm()) || !addFullExam(db.dm())) {
        std::fprintf(stderr, "the school could not be made\n");
        return 1;
    }
    ReportModule reports(db.dm());
    PictureMaker pictures(out);
    QScreen* screen = QGuiApplication::primaryScreen();

    MainWindow main(ProgramIdentity(db.programFolder()), quiet);
    registerScreens(main, db.dm(), &reports);
    main.setEntryRequired(false);
    main.setGeometry(screen->availableGeometry());
    main.showMaximized();
    pictures.expose(&main);
    pictures.save(&main, QStringLiteral("ana-pencere"));

    {
        EntryPasswordDialog entry(db.dm(), quiet, &main);
        entry.show();
        pictures.save(&entry, QStringLiteral("giris"));
    }

    main.openScreen(Screen::Settings);
    pictures.save(&main, QStringLiteral("ayarlar"));

    {
        SubjectsDialog subjects(db.dm(), &main);
        subjects.show();
        pictures.save(&subjects, QStringLiteral("dersler"));
    }

    auto* exams = qobject_cast<ExamDefinitionsScreen*>(main.openScreen(Screen::ExamDefinitions));
    if (exams) {
        exams->filterBySubject(SchoolFixture::science);
        exams->table()->locate(QStringLiteral("SinavKd"), {fullExam});
        exams->viewOrChangeExam();
        pictures.save(&main, QStringLiteral("sinavlar"));
        exams->cancelEdit();
    }

    main.openScreen(Screen::Students);
    pictures.save(&main, QStringLiteral("ogrenciler"));

    {
        int markedColumn = 0;
        StudentImportDialog import(db.dm(), quiet, markedColumn, &main);
        import.show();
        quiet.files.enqueue(QStringLiteral(VELMORA_FIXTURES "/classlist.xlsx"));
        import.chooseFile();
        if (auto* subject = import.findChild<SubjectBox*>(QStringLiteral("subjectBox")))
            subject->setValue(SchoolFixture::science);
        pictures.save(&import, QStringLiteral("ogrenci-aktarma"));
    }

    pictures.save(filledSheet(), QStringLiteral("cevap-kagidi"));

    // A sheet held before the camera, as the camera saw it, read from a folder.
    {
        QTemporaryDir folder;
        SyntheticCamera camera;
        {
            // A sheet held the way sheets are held: a little bowed.
            ShotRandom random(11);
            ShotSettings bowed = drawShotSettings(Difficulty::Mild, random);
            applyCondition(bowed, Condition::Bow, 0.03, random);
            camera.shoot(markedSheet(), bowed, 11).frame.save(folder.filePath(QStringLiteral("sayfa 1.jpg")));
        }
        SheetContent next = markedSheet(); // the next student's, so that the window is still reading
        next.number = QStringLiteral("103       ");
        camera.shoot(next, Difficulty::Mild, 12).frame.save(folder.filePath(QStringLiteral("sayfa 2.jpg")));
        auto* reading = qobject_cast<ReadingWindow*>(main.openScreen(Screen::Reading));
        if (reading) {
            reading->setGeometry(screen->availableGeometry());
            reading->showMaximized();
            pictures.expose(reading);
            reading->setSource(ReadingWindow::Source::Folder);
            // As the teacher does: the subject, then the exam from the list that opens.
            if (auto* subject = reading->findChild<SubjectBox*>(QStringLiteral("subjectBox"))) {
                subject->setValue(SchoolFixture::science);
                emit subject->committed(SchoolFixture::science);
            }
            QTest::qWait(100);
            if (auto* examBox = reading->findChild<ExamBox*>(QStringLiteral("examBox"))) {
                examBox->hidePopup();
                for (int i = 0; i < examBox->count(); ++i)
                    if (examBox->itemText(i).startsWith(fullExam))
                        examBox->setCurrentIndex(i);
            }
            reading->chooseExam(fullExam);
            quiet.files.enqueue(folder.path());
            reading->toggleScanning();
            // The picture while the read sheet is still shown, before the folder's end clears it.
            auto* name = reading->findChild<QLabel*>(QStringLiteral("nameLabel"));
            for (int i = 0; i < 1000 && name && name->text().isEmpty(); ++i)
                QTest::qWait(2);
            pictures.save(reading->grab().toImage(), QStringLiteral("okuma"));
            for (int i = 0; i < 100 && reading->isScanning(); ++i)
                QTest::qWait(50);
            // The camera's picture while a sheet is held before it: a 16:9 webcam, a bowed sheet
            // read once and waiting for the second read, its border drawn in orange.
            {
                SyntheticCamera webcam(QSize(1280, 720));
                ShotRandom random(31);
                ShotSettings held = drawShotSettings(Difficulty::Realistic, random);
                applyCondition(held, Condition::Bow, 0.04, random);
                SheetContent third = markedSheet();
                third.number = QStringLiteral("106       ");
                reading->setSource(ReadingWindow::Source::Camera);
                reading->setFrameSource(new StillFrames(webcam.shoot(third, held, 31).frame));
                reading->toggleScanning();
                reading->readSheet();
                reading->refreshPreview();
                pictures.save(reading->grab().toImage(), QStringLiteral("okuma-kamera"));
                reading->toggleScanning();
            }
            {
                CameraSettingsDialog cameraSettings(reading);
                cameraSettings.show();
                pictures.save(&cameraSettings, QStringLiteral("kamera-ayarlari"));
            }
            // A class's stack from the office copier: 40 pages in one PDF, the 34 students of the
            // class (every sixth fed upside down), three blank pages between and three sheets of
            // students not on the list.
            {
                QList<QImage> pages;
                int page = 0;
                const auto scanned = [&page](SheetContent content) {
                    const auto seed = std::uint32_t(500 + page);
                    QImage scan =
                        CopierScan::scanSheet(content, CopierScan::drawScanSettings(150, false, seed), seed);
                    return ++page % 6 == 0 ? scan.transformed(QTransform().rotate(180)) : scan;
                };
                for (int n = 0; n < 34; ++n) {
                    SheetContent content = markedSheet();
                    // The register's numbering: 8/A 100, 103, ... 148; 8/B 152, 155, ... 200.
                    content.number = QString::number(100 + n * 3 + (n >= 17 ? 1 : 0)).leftJustified(10);
                    content.booklet = QString(QLatin1Char(char('A' + n % 4)));
                    content.answers = keyOf(n % 4);
                    for (int q = n % 7; q < 50; q += 9)
                        content.answers[q] =
                            q % 2 ? QLatin1Char(' ') : QLatin1Char(content.answers[q] == u'A' ? 'B' : 'A');
                    pages << scanned(content);
                    if (n % 12 == 5) {
                        QImage blank(pages.last().size(), QImage::Format_Grayscale8);
                        blank.fill(238);
                        pages << blank;
                    }
                }
                for (const char* unknown : {"900       ", "901       ", "902       "}) {
                    SheetContent content = markedSheet();
                    content.number = QString::fromLatin1(unknown);
                    pages << scanned(content);
                }
                QTemporaryDir stackFolder;
                const QString stack = stackFolder.filePath(QStringLiteral("8-A 8-B fotokopi.pdf"));
                QFile pdf(stack);
                if (pdf.open(QIODevice::WriteOnly))
                    pdf.write(CopierScan::scannedPdf(pages, 150));
                pdf.close();
                std::fprintf(stderr, "okuma-pdf: %d pages\n", int(pages.size()));
                reading->setSource(ReadingWindow::Source::Pdf);
                quiet.files.enqueue(stack);
                QElapsedTimer clock;
                clock.start();
                reading->toggleScanning();
                // The last pages still being read: the grid already holds the class.
                auto* name = reading->findChild<QLabel*>(QStringLiteral("nameLabel"));
                for (int i = 0; i < 6000 && reading->isScanning(); ++i) {
                    QTest::qWait(20);
                    if (name && name->text().startsWith(QStringLiteral("902")))
                        break;
                }
                pictures.save(reading->grab().toImage(), QStringLiteral("okuma-pdf"));
                for (int i = 0; i < 3000 && reading->isScanning(); ++i)
                    QTest::qWait(20);
                std::fprintf(stderr, "okuma-pdf: read in %.1f s\n", clock.elapsed() / 1000.0);
            }
            reading->close();
        }
    }

    auto* reportScreen = qobject_cast<ReportsScreen*>(main.openScreen(Screen::Reports));
    if (reportScreen) {
        if (auto* subject = reportScreen->findChild<SubjectBox*>(QStringLiteral("subjectBox")))
            subject->setValue(SchoolFixture::science);
        reportScreen->subjectChosen();
        if (auto* examBox = reportScreen->findChild<QComboBox*>(QStringLiteral("examBox")))
            examBox->setCurrentIndex(examBox->findText(QStringLiteral("FEN-02")));
        pictures.save(&main, QStringLiteral("raporlar"));
        whenModal<ReportPreview>([&](ReportPreview* preview) {
            preview->setGeometry(screen->availableGeometry());
            pictures.save(preview, QStringLiteral("onizleme"));
        });
        reportScreen->runReport(QStringLiteral("GNLListe"));
    }

    {
        report::ReportTemplate card;
        if (ReportModule::builtIn(QStringLiteral("Karne"), &card)) {
            ReportDesigner designer(card, ReportDesigner::DatasetSource{}, quiet);
            designer.show();
            pictures.expose(&designer);
            pictures.save(&designer, QStringLiteral("tasarim"));
        }
    }

    main.close();

    bool complete = !pictures.failed();
    if (args.size() == 3) {
        const QSet<QString> shown = picturesOfGuide(args[2]);
        const QStringList madeList = pictures.made();
        const QSet<QString> made(madeList.begin(), madeList.end());
        if (shown.isEmpty()) {
            std::fprintf(stderr, "%s shows no pictures (or cannot be read)\n", qPrintable(args[2]));
            complete = false;
        }
        for (const QString& name : shown - made) {
            std::fprintf(stderr, "the guide shows %s, which was not made\n", qPrintable(name));
            complete = false;
        }
        for (const QString& name : made - shown) {
            std::fprintf(stderr, "%s was made but the guide does not show it\n", qPrintable(name));
            complete = false;
        }
    }
    return complete ? 0 : 1;
}
