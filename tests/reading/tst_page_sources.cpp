// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The ways sheets arrive besides a webcam: the pages of PDF files (a copier's scanned stack), a
// document scanner's feeder through SANE (its own "test" device), and a phone's MJPEG stream over
// HTTP (a server on 127.0.0.1 started by the test).
#include "CopierScan.h"
#include "MjpegTestServer.h"
#include "ScanningFixture.h"

#include "reading/DocumentScanner.h"
#include "reading/FolderFrameSource.h"
#include "reading/MjpegStream.h"
#include "reading/PdfPages.h"
#include "reading/ReadingTexts.h"
#include "reading/ScannerFrameSource.h"
#include "reading/SheetReading.h"
#include "reading/StreamFrameSource.h"

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Tests each way in by building its input, running it through the source or parser, and checking
// pictures, names and problem texts. Folder and scanner sources are drained in a loop of atEnd,
// grabFrame and then currentName or problem, which describe the frame just taken. Several of the
// PDF pages go on through readWholeFrame to prove that they are legible. The stream tests feed
// MjpegStream raw bytes first, then let StreamFrameSource connect to a local server with a chosen
// misbehaviour. The SANE configuration written in initTestCase is shared by the scanner tests.
QByteArray jpegOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return bytes;
}

// A short write counts as failure because the byte count is compared. The file is closed when f
// goes out of scope, so the content is on its path before the caller opens it.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A PDF whose pages are locked with a user password (the standard security handler, with a
// password check no empty password passes).
QByteArray lockedPdf(const QByteArray& pdf)
{
    QByteArray locked = pdf;
    // 64 hex digits make 32 bytes, the length that the /O and /U entries have in this revision of
    // the security handler.
    const QByteArray hex32(64, 'A');
    // The match is on exact text: if the PDF writer words its trailer differently, nothing is
    // replaced, the copy stays readable, and the test that expects a locked file fails.
    locked.replace(QByteArray("/Root 1 0 R >>"), QByteArray("/Root 1 0 R /Encrypt << /Filter /Standard /V 1 /R 2 /O <" + hex32 + "> /U <" +
                                         hex32 + "> /P -4 >> /ID [<0123456789ABCDEF0123456789ABCDEF> "
                                                 "<0123456789ABCDEF0123456789ABCDEF>] >>"));
    return locked;
}

} // namespace

class TestPageSources : public QObject {
    Q_OBJECT

private:
    // SANE_CONFIG_DIR points into this directory, so it has to live as long as the tests do; as a
    // member it is removed with the test object.
    QTemporaryDir m_saneConfig;

private slots:
    // QTest runs this once before the first test, so the configuration is in place before anything
    // asks SANE for its devices.
    void initTestCase()
    {
        // SANE with its "test" device only, whatever the machine has: two virtual scanners with a
        // document feeder that holds ten sheets.
        QVERIFY(m_saneConfig.isValid());
        // dll.conf names the backends to load, one per line; with "test" as its single entry, real
        // scanners on the machine stay out of the device list.
        QVERIFY(writeFile(m_saneConfig.filePath(QStringLiteral("dll.conf")), "test\n"));
        QVERIFY(writeFile(m_saneConfig.filePath(QStringLiteral("test.conf")), "number_of_devices 2\n"));
        qputenv("SANE_CONFIG_DIR", m_saneConfig.path().toLocal8Bit());
    }

    // --- PDF files -------------------------------------------------------------------------

    void aFolderGivesPicturesAndEveryPageOfItsPdfs()
    {
        // PDF support is required here, so a build without it fails instead of skipping.
        QVERIFY(PdfPages::supported());
        QTemporaryDir folder;
        const QImage page1 = ScanningFixture::scannedPage(4, QLatin1Char('B'), ScanningFixture::keyB());
        // The last argument turns the page by 180 degrees; the reading further down has to report
        // the same turn.
        const QImage page2 = ScanningFixture::scannedPage(5, QLatin1Char('A'), ScanningFixture::keyA(), 150, false, 180);
        const QByteArray stack = CopierScan::scannedPdf({page1, page2}, 150);
        // The upper-case extension and the non-ASCII letters check that PDFs are recognised
        // whatever the case and that such paths open.
        QVERIFY(writeFile(folder.filePath(QStringLiteral("yığın.PDF")), stack));
        // Made from the same two-page stack, but expected to yield a single entry with a problem,
        // because its pages cannot be reached.
        QVERIFY(writeFile(folder.filePath(QStringLiteral("kilitli.pdf")), lockedPdf(stack)));
        // The header looks like a PDF but no objects follow, so recognising the file and opening
        // it are two different steps.
        QVERIFY(writeFile(folder.filePath(QStringLiteral("bozuk.pdf")), "%PDF-1.4\nbu bir PDF değil\n"));
        QVERIFY(ScanningFixture::sheet(6, QLatin1Char('A'), ScanningFixture::keyA())
                    .save(folder.filePath(QStringLiteral("a.png"))));

        FolderFrameSource source(folder.path());
        QVERIFY(source.start());
        QStringList names;
        QStringList problems;
        QList<QImage> frames;
        // The frame is taken first; name and problem then belong to that frame. Pushing one entry
        // to all three lists per turn keeps their indexes aligned, which the checks below rely on.
        while (!source.atEnd()) {
            frames << source.grabFrame();
            names << source.currentName();
            problems << source.problem();
        }
        // The files come sorted by name, with a PDF's pages in its place. A PDF that cannot be
        // opened still takes one place, with a null frame, so the user can be told which file it
        // was.
        QCOMPARE(names, QStringList({QStringLiteral("a.png"), QStringLiteral("bozuk.pdf"), QStringLiteral("kilitli.pdf"),
                                     QStringLiteral("yığın.PDF, sayfa 1"), QStringLiteral("yığın.PDF, sayfa 2")}));
        QVERIFY(!frames[0].isNull());
        QVERIFY(frames[1].isNull());
        QCOMPARE(problems[1], ReadingTexts::pdfUnreadable(QStringLiteral("bozuk.pdf")));
        QVERIFY(frames[2].isNull());
        QCOMPARE(problems[2], ReadingTexts::pdfLocked(QStringLiteral("kilitli.pdf")));
        // An A4 page is drawn at the reading size whatever it was scanned at.
        QCOMPARE(frames[3].size(), QSize(1240, 1754));
        QVERIFY(problems[3].isEmpty());

        // The upright page, and the one fed upside down, read as they are meant.
        ReadingSettings settings;
        settings.mode = ReadingMode::Robust;
        // Allows the reading to try the page in other orientations, which a feeder needs since
        // sheets may lie either way round.
        settings.anyTurn = true;
        const FrameReading first = readWholeFrame(frames[3], 20, settings);
        QCOMPARE(first.number, QStringLiteral("0000000004"));
        QCOMPARE(first.answers, ScanningFixture::keyB());
        QCOMPARE(first.turn, 0);
        const FrameReading second = readWholeFrame(frames[4], 20, settings);
        QCOMPARE(second.number, QStringLiteral("0000000005"));
        QCOMPARE(second.booklet, QStringLiteral("A"));
        QCOMPARE(second.answers, ScanningFixture::keyA());
        QCOMPARE(second.turn, 180);
        // A camera's frame is read as it lies: upside down it is not taken.
        settings.anyTurn = false;
        // The settings differ from the successful reading above in this one flag, so the
        // upside-down page must now fail to give its number.
        QVERIFY(readWholeFrame(frames[4], 20, settings).number != QStringLiteral("0000000005"));
    }

    // A landscape form fed portrait, as a copier's feeder takes an A4 sheet.
    void aLandscapeFormFedPortraitIsRead()
    {
        SheetContent content;
        content.formType = FormType::Form100;
        content.number = QStringLiteral("0123456789");
        content.booklet = QStringLiteral("C");
        content.answers = QString(100, QLatin1Char('D'));
        // One answer is left blank at index 7, the eighth question, to check that a gap comes back
        // as a space in its own place and does not shift the answers after it.
        content.answers[7] = QLatin1Char(' ');
        const QImage page = CopierScan::scanSheet(content, CopierScan::drawScanSettings(200, false, 11), 11);
        // Guards the test's own premise: were the page landscape already, the reading would pass
        // without any quarter turn.
        QVERIFY(page.height() > page.width());
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("yatay.pdf"));
        QVERIFY(writeFile(path, CopierScan::scannedPdf({page}, 200)));
        PdfPages pdf;
        QVERIFY(pdf.open(path));
        ReadingSettings settings;
        settings.mode = ReadingMode::Robust;
        settings.anyTurn = true;
        const FrameReading r = readWholeFrame(pdf.page(0), 20, settings);
        QCOMPARE(r.analysis.formType, FormType::Form100);
        QCOMPARE(r.number, content.number);
        QCOMPARE(r.booklet, content.booklet);
        QCOMPARE(r.answers, content.answers);
        // Which way the form was turned to fit portrait is not fixed here, so either quarter turn
        // is accepted.
        QVERIFY(r.turn == 90 || r.turn == 270);
    }

    // A copier's black-and-white scan as other software writes it: a TIFF compressed with
    // CCITT Group 4 and put into a PDF by libtiff's tiff2pdf (which keeps the compression).
    void aGroup4PdfFromAnotherProgramIsRead()
    {
#ifdef Q_OS_WIN
        QSKIP("libtiff's tools are the Linux build machine's");
#endif
        // findExecutable gives an empty string when the tool is not on the PATH; the check below
        // then fails with a message that names the package.
        const QString tiffcp = QStandardPaths::findExecutable(QStringLiteral("tiffcp"));
        const QString tiff2pdf = QStandardPaths::findExecutable(QStringLiteral("tiff2pdf"));
        QVERIFY2(!tiffcp.isEmpty() && !tiff2pdf.isEmpty(), "libtiff's tools are needed (libtiff-tools)");
        QTemporaryDir folder;
        // Two sheets: student 8's, and student 7's, one of whose number marks is so light that
        // the black-and-white scan loses it.
        QStringList tiffs;
        // The order sets the page order of the finished PDF: student 8 becomes page 0 and student
        // 7 page 1.
        for (const int student : {8, 7}) {
            QImage page = ScanningFixture::scannedPage(student, QLatin1Char('A'), ScanningFixture::keyA(), 200, true);
            // QImage keeps its resolution in dots per metre: 200 / 0.0254 is about 7874. The TIFF
            // carries it on, and tiff2pdf derives the page size from it.
            page.setDotsPerMeterX(int(200 / 0.0254));
            page.setDotsPerMeterY(int(200 / 0.0254));
            tiffs << folder.filePath(QStringLiteral("%1.tif").arg(student));
            QVERIFY(page.save(tiffs.last(), "TIFF"));
        }
        const QString g4 = folder.filePath(QStringLiteral("g4.tif"));
        // tiffcp joins the single-page files into one TIFF with its last argument as output. A
        // tool that fails to start or crashes gives a negative value from execute, so comparing
        // with 0 catches that as well.
        QCOMPARE(QProcess::execute(tiffcp, QStringList{QStringLiteral("-c"), QStringLiteral("g4")} + tiffs + QStringList{g4}),
                 0);
        const QString pdfPath = folder.filePath(QStringLiteral("fotokopi.pdf"));
        QCOMPARE(QProcess::execute(tiff2pdf, {QStringLiteral("-o"), pdfPath, g4}), 0);
        QFile written(pdfPath);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // Makes sure the PDF really holds Group 4 data; had the tool re-encoded the pages, the
        // rest would pass without testing that decoder.
        QVERIFY(written.readAll().contains("/CCITTFaxDecode"));
        PdfPages pdf;
        QVERIFY(pdf.open(pdfPath));
        QCOMPARE(pdf.pageCount(), 2);
        ReadingSettings settings;
        settings.mode = ReadingMode::Robust;
        settings.anyTurn = true;
        const FrameReading r = readWholeFrame(pdf.page(0), 20, settings);
        // On failure the message gives the refusal's code and the number as read, which tells a
        // doubtful mark from a page that was not recognised.
        QVERIFY2(r.refusal == Refusal::None, qPrintable(refusalCode(r.refusal) + QLatin1Char(' ') + r.number));
        QCOMPARE(r.number, QStringLiteral("0000000008"));
        QCOMPARE(r.answers, ScanningFixture::keyA());
        // The lost mark leaves its column doubtful: refused, never read as another student.
        const FrameReading lost = readWholeFrame(pdf.page(1), 20, settings);
        // The form is still recognised on the second page, so the refusal checked next comes from
        // the number and not from a missed sheet.
        QCOMPARE(lost.analysis.formType, FormType::Form25);
        QCOMPARE(lost.refusal, Refusal::DoubtfulNumber);
    }

    // --- a document scanner ----------------------------------------------------------------

    void theScannersFeederIsReadToTheEnd_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QImage::Format>("format");
        QTest::newRow("grey") << QStringLiteral("Gray") << QImage::Format_Grayscale8;
        // Black and white is expected as 8-bit grey too, so code behind the source does not have
        // to deal with 1-bit images.
        QTest::newRow("black and white") << QStringLiteral("Lineart") << QImage::Format_Grayscale8;
        QTest::newRow("colour") << QStringLiteral("Color") << QImage::Format_RGB888;
    }
    void theScannersFeederIsReadToTheEnd()
    {
        QFETCH(QString, mode);
        QFETCH(QImage::Format, format);
        if (!DocumentScanner::supported())
            QSKIP("this build has no SANE");
        bool found = false;
        // The loop goes over the whole list instead of taking the first entry, so the test does
        // not depend on the order of the devices.
        for (const DocumentScanner::Device& d : DocumentScanner::devices())
            found = found || d.name == QLatin1String("test:0");
        QVERIFY(found);
        ScannerFrameSource source(QStringLiteral("test:0"), 50, mode);
        QVERIFY(source.start());
        QList<QImage> pages;
        // A feed that hangs ends the loop after 60 s, and the page count below then fails, instead
        // of the test blocking.
        QDeadlineTimer deadline(60000);
        while (!source.atEnd() && !deadline.hasExpired()) {
            const QImage page = source.grabFrame();
            if (page.isNull()) {
                // A null frame may mean that a page is still on its way or that the feed has
                // ended. Anything else would be a lost page, so it fails at once.
                QVERIFY(source.isWarmingUp() || source.atEnd());
                // Waits with the event loop running, so that the source can make progress between
                // two polls.
                QTest::qWait(10);
                continue;
            }
            pages << page;
            // Pages are named from 1; the page is already in the list here, so its size is the
            // number of the current page.
            QCOMPARE(source.currentName(), ReadingTexts::scannerPageName(int(pages.size())));
        }
        // The test device's feeder holds ten sheets of 80 x 100 mm.
        QCOMPARE(pages.size(), 10);
        QCOMPARE(source.problem(), QString());
        QCOMPARE(pages.first().format(), format);
        // 80 mm at 50 dpi is 80 / 25.4 * 50, about 157 pixels, and 100 mm is about 196. Two pixels
        // either way allow for rounding.
        QVERIFY(qAbs(pages.first().width() - 157) <= 2);
        QVERIFY(qAbs(pages.first().height() - 196) <= 2);
    }

    void aScannerThatIsNotThereIsSaidSo()
    {
        if (!DocumentScanner::supported()) {
            // A build without SANE says so instead.
            ScannerFrameSource source(QStringLiteral("test:0"), 50, QStringLiteral("Gray"));
            // start succeeds even though scanning is not possible: the problem is reported later
            // through atEnd and problem, as for a missing device.
            QVERIFY(source.start());
            QTRY_VERIFY(source.atEnd());
            QCOMPARE(source.problem(), ReadingTexts::scannerUnsupported());
            return;
        }
        // The configuration creates two devices, test:0 and test:1, so test:9 does not exist.
        ScannerFrameSource source(QStringLiteral("test:9"), 50, QStringLiteral("Gray"));
        QVERIFY(source.start());
        QTRY_VERIFY_WITH_TIMEOUT(source.atEnd(), 20000);
        QVERIFY(source.grabFrame().isNull());
        QCOMPARE(source.problem(), ReadingTexts::scannerGone());
    }

    // The pages a feed gives are read in order; a jam ends the run after them and is told.
    void aJamEndsTheFeedAfterThePagesScanned()
    {
        // Captured by reference in the feed below, so it is declared before the source and
        // outlives it.
        int given = 0;
        ScannerFrameSource source([&given](QImage& page) {
            // Calls 1 and 2 deliver sheets for students 1 and 2; the third finds given at 2 and
            // reports the jam without touching the page.
            if (given == 2)
                return DocumentScanner::Status::Jammed;
            page = ScanningFixture::scannedPage(++given, QLatin1Char('A'), ScanningFixture::keyA());
            return DocumentScanner::Status::Page;
        });
        QVERIFY(source.start());
        int pages = 0;
        QDeadlineTimer deadline(30000);
        // Null frames are waited out, not counted: the pages already scanned must all come out
        // before atEnd turns true, although the jam may be known earlier.
        while (!source.atEnd() && !deadline.hasExpired()) {
            if (!source.grabFrame().isNull())
                ++pages;
            else
                QTest::qWait(5);
        }
        QCOMPARE(pages, 2);
        QCOMPARE(source.problem(), ReadingTexts::scannerJammed());
        // An empty feeder before the first sheet is a problem too; after sheets it is the end.
        ScannerFrameSource empty([](QImage&) { return DocumentScanner::Status::FeederEmpty; });
        // This feed reports an empty feeder on its very first call, so there is no sheet before it
        // and the user has to be told.
        QVERIFY(empty.start());
        QTRY_VERIFY(empty.atEnd());
        QCOMPARE(empty.problem(), ReadingTexts::scannerFeederEmpty());
    }

    // --- a phone's MJPEG stream ------------------------------------------------------------

    void picturesAreCutFromAnMjpegStream_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<int>("pictures");
        // The literal is split after the start marker because a hex escape takes in as many hex
        // digits as follow: the "f" of "first" would become part of \xd8.
        const QByteArray a = "\xff\xd8" "first picture \xff\xd9";
        // The end marker also occurs in the middle, so a parser that stops at the first one would
        // cut this picture short.
        const QByteArray b = "\xff\xd8" "second \xff\xd9 picture with an early end marker\xff\xd9";
        QTest::newRow("parts with their length")
            << QByteArray("multipart/x-mixed-replace; boundary=frame")
            << "--frame\r\nContent-Type: image/jpeg\r\nContent-Length: " + QByteArray::number(a.size()) + "\r\n\r\n" + a +
                   "\r\n--frame\r\nContent-Type: image/jpeg\r\nContent-Length: " + QByteArray::number(b.size()) +
                   "\r\n\r\n" + b + "\r\n"
            << 2;
        // Here the quoted boundary already contains the two dashes that normally precede it, and
        // the body does not add two more. The parser must accept that form as well as the plain
        // one.
        QTest::newRow("parts without a length, cut at the boundary")
            << QByteArray("multipart/x-mixed-replace;boundary=\"--myboundary\"")
            << "--myboundary\r\nContent-Type: image/jpeg\r\n\r\n" + a + "\r\n--myboundary\r\nContent-Type: image/jpeg\r\n\r\n" +
                   b + "\r\n--myboundary\r\n"
            << 2;
        QTest::newRow("lines ending in a bare newline")
            << QByteArray("multipart/x-mixed-replace; boundary=x")
            << "--x\nContent-Type: image/jpeg\nContent-Length: " + QByteArray::number(a.size()) + "\n\n" + a + "\n--x\n"
            << 1;
        // The text part's two bytes must be consumed by their length, or the picture after them
        // would not be found at its start.
        QTest::newRow("a text part between pictures is passed over")
            << QByteArray("multipart/x-mixed-replace; boundary=frame")
            << "--frame\r\nContent-Type: text/plain\r\nContent-Length: 2\r\n\r\nok\r\n--frame\r\nContent-Length: " +
                   QByteArray::number(a.size()) + "\r\n\r\n" + a + "\r\n"
            << 1;
        // Without a multipart header the pictures are told apart by their markers alone: the junk
        // in front is skipped, and the third picture, which has no end marker, is not given out.
        QTest::newRow("bare pictures one after another")
            << QByteArray("image/jpeg") << QByteArray("junk") + a + a + QByteArray("\xff\xd8" "unfinished") << 2;
    }
    void picturesAreCutFromAnMjpegStream()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, stream);
        QFETCH(int, pictures);
        // Whole, and as the network gives it, a byte at a time.
        for (const int piece : {int(stream.size()), 1}) {
            // A fresh parser for each piece size, so nothing buffered in the first round helps the
            // second. Feeding single bytes splits every marker, header and boundary across calls.
            MjpegStream parser;
            parser.setBoundary(MjpegStream::boundaryOf(contentType));
            QList<QByteArray> got;
            for (qsizetype at = 0; at < stream.size(); at += piece)
                got += parser.feed(stream.mid(at, piece));
            QCOMPARE(got.size(), pictures);
            for (const QByteArray& p : got) {
                QVERIFY(p.startsWith("\xff\xd8"));
                QVERIFY(p.endsWith("\xff\xd9"));
            }
            // This holds for the multipart rows with two pictures, where b is the second one. The
            // bare row is left out because it repeats a and does not contain that text.
            if (pictures == 2 && !contentType.startsWith("image/"))
                QVERIFY(got[1].contains("early end marker")); // cut by the part, not by the first end marker
        }
    }

    void anOversizedPartIsDropped_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("start");
        // 2147483648 is 2^31, one more than a signed 32-bit integer can hold, so the length must
        // be parsed in a wider type or refused.
        QTest::newRow("a part claiming 2 GiB")
            << QByteArray("multipart/x-mixed-replace; boundary=frame")
            << QByteArray("--frame\r\nContent-Type: image/jpeg\r\nContent-Length: 2147483648\r\n\r\n\xff\xd8");
        QTest::newRow("a part whose boundary never comes")
            << QByteArray("multipart/x-mixed-replace; boundary=frame")
            << QByteArray("--frame\r\nContent-Type: image/jpeg\r\n\r\n\xff\xd8");
        QTest::newRow("a bare picture without its end") << QByteArray("image/jpeg") << QByteArray("\xff\xd8");
    }
    void anOversizedPartIsDropped()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, start);
        MjpegStream parser;
        parser.setBoundary(MjpegStream::boundaryOf(contentType));
        // The start alone completes no picture; it puts the parser inside a part whose end will
        // not come.
        QVERIFY(parser.feed(start).isEmpty());
        // Twice the bound and more, as the network gives it.
        const QByteArray piece(64 * 1024, 'x');
        // The filler of "x" contains neither an end marker nor a boundary, so nothing can finish
        // the part and the size bound is the one thing that stops its growth.
        for (qsizetype sent = 0; sent < 2 * MjpegStream::largestPart + piece.size(); sent += piece.size())
            QVERIFY(parser.feed(piece).isEmpty());
        QVERIFY(parser.overflowed());
        // One piece above the bound is allowed, since a piece has to arrive before it can be found
        // to be too much.
        QVERIFY2(parser.mostBuffered() <= MjpegStream::largestPart + piece.size(), qPrintable(QString::number(parser.mostBuffered())));
        // After the drop, at most the latest piece may still be held; the part's earlier bytes
        // must be gone.
        QVERIFY(parser.bufferedBytes() <= piece.size());
        // Opened again, the stream gives its pictures.
        parser.reset();
        // The reset clears the overflow but keeps the boundary: the good part below is fed without
        // calling setBoundary again.
        QVERIFY(!parser.overflowed());
        const QByteArray a = "\xff\xd8" "a picture \xff\xd9";
        const QByteArray good = contentType.startsWith("image/")
                                    ? a
                                    : "--frame\r\nContent-Length: " + QByteArray::number(a.size()) + "\r\n\r\n" + a + "\r\n";
        QCOMPARE(parser.feed(good), QList<QByteArray>{a});
    }

    void aStreamWithAnOversizedPartIsOpenedAgain_data()
    {
        QTest::addColumn<MjpegTestServer::Behaviour>("behaviour");
        QTest::newRow("a part claiming 2 GiB") << MjpegTestServer::Behaviour::HugeLength;
        QTest::newRow("a part whose boundary never comes") << MjpegTestServer::Behaviour::NoBoundary;
    }
    void aStreamWithAnOversizedPartIsOpenedAgain()
    {
        QFETCH(MjpegTestServer::Behaviour, behaviour);
        const QImage sheet = ScanningFixture::sheet(4, QLatin1Char('B'), ScanningFixture::keyB());
        MjpegTestServer server({jpegOf(sheet)}, behaviour);
        QVERIFY(server.listen());
        StreamFrameSource source(server.url());
        // The stall rule would open it again only after 6 s: sooner, it was the part's size.
        source.setTimeouts(6000, 12000);
        // The spy is set up before start, so that a failure signalled early is not missed.
        QSignalSpy failures(&source, &FrameSource::failed);
        QVERIFY(source.start());
        // The wait of 5 s is shorter than the 6 s stall limit, so a second connection within it
        // cannot be due to the stall rule.
        QTRY_VERIFY_WITH_TIMEOUT(server.connections() >= 2 && source.picturesReceived() >= 1, 5000);
        QCOMPARE(source.grabFrame().size(), sheet.size());
        // Held at most the bound and one read from the network.
        QVERIFY2(source.mostBuffered() <= MjpegStream::largestPart + 2 * 1024 * 1024,
                 qPrintable(QString::number(source.mostBuffered())));
        // Opening the stream again is handled inside the source; the failed signal is kept for
        // giving up.
        QCOMPARE(failures.size(), 0);
    }

    void aStreamWithoutADecodablePictureFails_data()
    {
        QTest::addColumn<MjpegTestServer::Behaviour>("behaviour");
        QTest::newRow("a part claiming 2 GiB that stops after 1 MiB") << MjpegTestServer::Behaviour::StallAfterMiB;
        QTest::newRow("parts that are no pictures, without end") << MjpegTestServer::Behaviour::Undecodable;
    }
    void aStreamWithoutADecodablePictureFails()
    {
        QFETCH(MjpegTestServer::Behaviour, behaviour);
        // The server gets no pictures, so whatever it sends cannot be decoded into a frame.
        MjpegTestServer server({}, behaviour);
        QVERIFY(server.listen());
        StreamFrameSource source(server.url());
        // Short limits keep the test quick: 500 ms without progress for a stall, 2000 ms until the
        // source gives up. The wait of 4 s below leaves room for both.
        source.setTimeouts(500, 2000);
        QSignalSpy failures(&source, &FrameSource::failed);
        QVERIFY(source.start());
        QTRY_COMPARE_WITH_TIMEOUT(failures.size(), 1, 4000);
        // The signal's first argument is the text meant for the user.
        QCOMPARE(failures.first().first().toString(), ReadingTexts::streamFailure());
        QVERIFY(source.grabFrame().isNull());
        // After giving up, the source must not look as if a picture were still coming, or whoever
        // polls it would wait on.
        QVERIFY(!source.isWarmingUp());
    }

    void aPhonesStreamGivesItsNewestPicture()
    {
        const QImage first = ScanningFixture::sheet(4, QLatin1Char('B'), ScanningFixture::keyB());
        const QImage second = ScanningFixture::sheet(5, QLatin1Char('A'), ScanningFixture::keyA());
        MjpegTestServer server({jpegOf(first), jpegOf(second)}, MjpegTestServer::Behaviour::Stream);
        QVERIFY(server.listen());
        StreamFrameSource source(server.url());
        QSignalSpy failures(&source, &FrameSource::failed);
        QVERIFY(source.start());
        // No event has been processed since start, so no picture can have arrived yet and the
        // source must still say that it is warming up.
        QVERIFY(source.isWarmingUp());
        // Four pictures from a server that has two mean that frames keep being replaced while
        // nobody takes them.
        QTRY_VERIFY_WITH_TIMEOUT(source.picturesReceived() >= 4, 10000);
        const QImage frame = source.grabFrame();
        QCOMPARE(frame.size(), first.size());
        QVERIFY(!source.isWarmingUp());
        ReadingSettings settings;
        settings.mode = ReadingMode::Robust;
        const QString number = readWholeFrame(frame, 20, settings).number;
        // Both sheets are in the stream and the moment of the grab is not fixed, so either
        // student's number is right; the point is that a whole, readable picture comes out.
        QVERIFY2(number == QLatin1String("0000000004") || number == QLatin1String("0000000005"), qPrintable(number));
        QCOMPARE(failures.size(), 0);
    }

    void aStreamDroppedMidPictureIsOpenedAgain()
    {
        const QImage sheet = ScanningFixture::sheet(4, QLatin1Char('B'), ScanningFixture::keyB());
        MjpegTestServer server({jpegOf(sheet)}, MjpegTestServer::Behaviour::DropMidPicture);
        QVERIFY(server.listen());
        StreamFrameSource source(server.url());
        QSignalSpy failures(&source, &FrameSource::failed);
        QVERIFY(source.start());
        // At least two connections prove the drop happened, and five pictures that the stream went
        // on after it.
        QTRY_VERIFY_WITH_TIMEOUT(server.connections() >= 2 && source.picturesReceived() >= 5, 15000);
        QVERIFY(source.reconnects() >= 1);
        QCOMPARE(source.grabFrame().size(), sheet.size()); // the half picture never shows
        QCOMPARE(failures.size(), 0);
    }

    void aStreamThatNeverAnswersFails_data()
    {
        // The two rows cover two different network failures: a connection that is accepted but
        // stays silent, and one that is refused.
        QTest::addColumn<bool>("listening");
        QTest::newRow("an app that never answers") << true;
        QTest::newRow("nobody at the address") << false;
    }
    void aStreamThatNeverAnswersFails()
    {
        QFETCH(bool, listening);
        MjpegTestServer server({}, MjpegTestServer::Behaviour::Silent);
        QVERIFY(server.listen());
        QUrl url = server.url();
        if (!listening) {
            // A port nobody listens on: one just given back.
            QTcpServer probe;
            // Listening without a port number lets the system choose a free one. Closing the probe
            // frees it again, so connecting to that port is refused.
            QVERIFY(probe.listen(QHostAddress::LocalHost));
            url.setPort(probe.serverPort());
            probe.close();
        }
        StreamFrameSource source(url);
        source.setTimeouts(500, 2000);
        QSignalSpy failures(&source, &FrameSource::failed);
        QVERIFY(source.start());
        // wait runs the event loop until the signal comes; 10 s is well above the 2000 ms after
        // which the source gives up.
        QVERIFY(failures.wait(10000));
        QCOMPARE(failures.first().first().toString(), ReadingTexts::streamFailure());
        QVERIFY(source.grabFrame().isNull());
        QVERIFY(!source.isWarmingUp());
        // Connections can be counted only in the listening row: in the other one the address leads
        // past the server.
        if (listening)
            QVERIFY(server.connections() >= 2); // it was tried again before giving up
    }
};

// Sockets, timers and the QTRY waits need an application object with an event loop, which this
// main creates before the tests run.
QTEST_MAIN(TestPageSources)
#include "tst_page_sources.moc"
