// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The student records screen driven as a user would, on a real database, through the scripted
// dialogs: the save rules, delete one and delete all of a subject, the subject filter, typing,
// photos from real picture files, and a changed row guarded against other screens' moves.
#include "ScreenFixture.h"
#include "widgets/DataGrid.h"
#include "widgets/PhotoView.h"
#include "widgets/SubjectBox.h"
#include "logic/students/StudentPhoto.h"
#include "screens/students/StudentTexts.h"
#include "screens/students/StudentsScreen.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QImageReader>
#include <QImageWriter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using Button = Dialogs::Button;

namespace {

// A JPEG as a phone writes it: the sensor's landscape pixels and an EXIF orientation saying how to
// turn them (6: a quarter turn clockwise).
QByteArray jpegWithOrientation(const QImage& image, quint16 orientation)
{
    // The picture is encoded first and the EXIF segment is spliced in afterwards. The buffer
    // writes straight into jpeg, so the encoded bytes are there once write() returns.
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    writer.write(image);
    // The lengths are passed because these literals contain zero bytes; built from the pointer
    // alone, the array would end at the first of them.
    QByteArray tiff("MM\0\x2A\0\0\0\x08", 8);          // big-endian header, IFD at 8
    tiff += QByteArray("\0\x01", 2);                   // one entry
    tiff += QByteArray("\x01\x12\0\x03\0\0\0\x01", 8); // Orientation, SHORT, 1 value
    // A SHORT sits at the front of its four-byte value field, high byte first, and zeros fill the
    // rest: orientation 6 becomes 00 06 00 00. The low byte is wrapped in a QByteArray because
    // char + char would be an integer sum, not two bytes.
    tiff += char(orientation >> 8) + QByteArray(1, char(orientation & 0xff)) + QByteArray(2, '\0');
    tiff += QByteArray(4, '\0'); // no next IFD
    QByteArray app1 = QByteArray("Exif\0\0", 6) + tiff;
    // The segment length counts its own two bytes but not the marker: 6 bytes of "Exif" prefix and
    // 26 of TIFF make 32, so 34 is written.
    const int length = int(app1.size()) + 2;
    // Prepending builds the front backwards, low length byte first and marker last, so the segment
    // starts FF E1 00 22 and then "Exif".
    app1.prepend(char(length & 0xff)).prepend(char(length >> 8)).prepend("\xFF\xE1", 2);
    return jpeg.insert(2, app1); // right after the start-of-image marker
}

// A GIF of the picture's red and blue (Qt reads GIF but does not write it): two palette colours,
// every pixel a literal code, the code table cleared before it would grow past three bits.
QByteArray twoColourGif(const QImage& image)
{
    QByteArray gif("GIF89a");
    // GIF numbers are little-endian, unlike the EXIF block above: a width of 300 is written 2C 01.
    const auto word = [&gif](int v) { gif += char(v & 0xff) + QByteArray(1, char(v >> 8)); };
    word(image.width());
    word(image.height());
    gif += QByteArray("\x80\0\0", 3);         // a global table of two colours
    gif += QByteArray("\xff\0\0\0\0\xff", 6); // red, blue
    gif += ',';
    word(0);
    word(0);
    word(image.width());
    word(image.height());
    // No flags for the frame: no colour table of its own, and rows stored from top to bottom
    // without interlacing.
    gif += '\0';
    QByteArray codes;
    // Codes that do not yet fill a byte wait here, the earliest in the lowest bits; used says how
    // many bits are waiting and stays below 8 between calls of put.
    quint32 bits = 0;
    int used = 0;
    const auto put = [&](int code) {
        // Each code is three bits wide and goes above the bits already waiting. Clear, red, red
        // (4, 0, 0) makes nine bits: the byte 04 goes out and one bit stays behind.
        bits |= quint32(code) << used;
        used += 3;
        while (used >= 8) {
            codes += char(bits & 0xff);
            bits >>= 8;
            used -= 8;
        }
    };
    // Counts pixels across row ends, because the code stream knows nothing of rows.
    int run = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // With a minimum code size of 2, code 4 clears, 5 ends and 6 is the first free entry.
            // The first pixel after a clear adds no entry and the second adds entry 6; a third
            // would add 7 and make the reader expect four-bit codes. Clearing before every second
            // pixel keeps the width at three.
            if (run++ % 2 == 0)
                put(4); // clear
            put(qRed(image.pixel(x, y)) > 128 ? 0 : 1);
        }
    }
    put(5); // end
    // The last code rarely ends on a byte boundary; the leftover bits go out in a byte padded with
    // zeros.
    if (used > 0)
        codes += char(bits & 0xff);
    gif += char(2); // minimum code size
    // GIF data comes in blocks led by a one-byte length, hence at most 255 bytes each. A 300 × 400
    // picture gives 180001 codes, which is 67501 bytes: 264 full blocks and one of 181.
    for (qsizetype i = 0; i < codes.size(); i += 255) {
        const QByteArray block = codes.mid(i, 255);
        gif += char(block.size()) + block;
    }
    // A block of length zero ends the pixel data and the semicolon ends the file. The explicit 2
    // keeps the leading zero byte.
    gif += QByteArray("\0;", 2);
    return gif;
}

} // namespace

// Tests of the student screen on the fixture's database. A test usually writes its rows through
// the shared register, dm()->students, then builds a screen, scripts the answer to the coming
// dialog and clicks; the order matters, since a dialog is answered during the click that opens it.
// Results are read with SQL as well as from the screen, so a row that is only displayed does not
// pass for a stored one. QObject has to stay the first base class for moc.
class TestStudentScreen : public QObject, ScreenFixture {
    Q_OBJECT

private:
    // One folder for the whole run, not emptied between tests. A file written under a name used
    // before replaces the old one, and "gone.png" must never be written by any test, because one
    // of them needs it missing.
    QTemporaryDir pictures;

    // Replaces the text through key events, so that validators and capitalisation act on each
    // character as they do for a user; setText() would go past the validator. Empty text just
    // clears the field. Each QChar is sent as its own key press, so the text should hold no
    // characters made of surrogate pairs.
    static void typeInto(QLineEdit* edit, const QString& text)
    {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        for (const QChar c : text) { // QTest types Latin-1 only
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &press);
        }
    }
    // The condition is pasted into the SQL as it stands; without one, every row is counted.
    int count(const QString& where = QStringLiteral("TRUE"))
    {
        return stored(QStringLiteral("SELECT count(*) FROM Ogrenci WHERE ") + where).toInt();
    }
    // Writes through the register and not through a screen, so a screen that is already open has
    // to refresh before it shows the row. A null subject leaves Ders untouched, while an empty
    // string is set as a value; the delete-all test needs both kinds.
    void addStudent(int number, const QVariant& subject, const QString& name = QStringLiteral("ALİ"))
    {
        DataTable* t = dm()->students;
        QVERIFY(t->append());
        t->setValue(u"OgrNo", number);
        if (!subject.isNull())
            t->setValue(u"Ders", subject);
        t->setValue(u"Ad", name);
        QVERIFY(t->post());
    }
    void chooseFilter(StudentsScreen& screen, const QString& subject)
    {
        auto* box = child<SubjectBox>(screen, "subjectFilterBox");
        // Setting the text alone does not filter the list, a difference the delete-all test makes
        // use of. The filter follows the committed signal, which is emitted here in the user's
        // place.
        box->setEditText(subject);
        emit box->committed(box->value());
    }
    // Writes the bytes to the pictures folder and returns the path. The file closes when the
    // function returns, so the content is complete before a caller opens it.
    QString pictureFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = pictures.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    // Encodes in memory and hands the bytes to the overload above. It suits only formats Qt can
    // write; GIF goes through twoColourGif instead.
    QString pictureFile(const QString& name, const QImage& image, const char* format)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter(&buffer, format).write(image);
        return pictureFile(name, bytes);
    }
    // A portrait: top half red, bottom half blue.
    static QImage portrait(int w, int h)
    {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::blue);
        // The temporary painter ends with this statement, so the drawing is finished before the
        // image is returned. At 400 rows, rows 0 to 199 are red. The two halves differ so that a
        // test can tell which way up a stored picture is.
        QPainter(&image).fillRect(0, 0, w, h / 2, Qt::red);
        return image;
    }
    // A NULL field and an empty one both come back as an empty array here; a test that has to tell
    // them apart asks stored() for isNull() itself.
    QByteArray storedPhoto(int number)
    {
        return stored(QStringLiteral("SELECT RESIMJPG FROM Ogrenci WHERE OgrNo = %1").arg(number))
            .toByteArray();
    }

private slots:
    // Runs before every test and every data row, as cleanup() runs after each. Screens are locals
    // of the test functions, so they are gone before the fixture is finished.
    void init()
    {
        QVERIFY(startFixture({QStringLiteral("Matematik"), QStringLiteral("Fizik")}));
    }
    void cleanup() { QVERIFY(finishFixture()); }

    // An empty message marks a row that must be saved; otherwise it is the exact text the dialog
    // must show. Student 15 in "Matematik" already exists, so what is tested is the pair of number
    // and subject: 15 is refused there, even with the subject in Turkish capitals, but accepted
    // for "Fizik" or without a subject.
    void saveRules_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("students"); // rows after the attempt (one exists before)
        QTest::newRow("no number") << ""
                                   << "Matematik" << StudentTexts::enterNumber() << 1;
        QTest::newRow("same number, same subject")
            << "15"
            << "Matematik" << StudentTexts::duplicateStudent(QStringLiteral("15")) << 1;
        QTest::newRow("same subject typed in capitals")
            << "15"
            << "MATEMATİK" << StudentTexts::duplicateStudent(QStringLiteral("15")) << 1;
        QTest::newRow("same number, other subject") << "15"
                                                    << "Fizik"
                                                    << "" << 2;
        QTest::newRow("same number, no subject") << "15"
                                                 << ""
                                                 << "" << 2;
        QTest::newRow("other number") << "16"
                                      << "Matematik"
                                      << "" << 2;
    }
    void saveRules()
    {
        QFETCH(QString, number);
        QFETCH(QString, subject);
        QFETCH(QString, message);
        QFETCH(int, students);
        addStudent(15, QStringLiteral("Matematik"));
        StudentsScreen screen(dm(), *dialogs);
        screen.show();
        click(screen, "newStudentButton");
        QVERIFY(screen.detailPageShown());
        typeInto(child(screen, "numberEdit"), number);
        child<SubjectBox>(screen, "studentSubjectBox")->setEditText(subject);
        typeInto(child(screen, "firstNameEdit"), QStringLiteral("ayşe"));
        // Scripted before the click, because the dialog opens and is answered while the click is
        // being handled.
        if (!message.isEmpty())
            dialogs->expect(message);
        click(screen, "saveButton");
        QCOMPARE(count(), students);
        if (!message.isEmpty()) {
            QCOMPARE(dialogs->shown().last().icon, Dialogs::Icon::None);
            QVERIFY(screen.detailPageShown());
            QCOMPARE(screen.table()->state(), Dataset::State::Insert);
            // Focus may arrive only after further events, hence the waiting comparison; it also
            // needs the screen to be shown.
            QTRY_COMPARE(QApplication::focusWidget(), child(screen, "numberEdit"));
            click(screen, "cancelButton");
            QVERIFY(!screen.detailPageShown());
            QCOMPARE(screen.table()->recordCount(), 1);
        } else {
            QVERIFY(!screen.detailPageShown());
            // The highest REF comes first, so the value read is that of the student just added.
            // The name was typed in small letters and must be stored in capitals.
            QCOMPARE(stored(QStringLiteral("SELECT Ad FROM Ogrenci ORDER BY REF DESC")).toString(),
                     QStringLiteral("AYŞE"));
            const QString expectedSubject = subject.isEmpty() ? QString() : subject;
            // COALESCE makes NULL and empty text equal, so the test does not fix which of them an
            // empty subject box stores.
            QCOMPARE(
                stored(QStringLiteral("SELECT COALESCE(Ders, '') FROM Ogrenci ORDER BY REF DESC")).toString(),
                expectedSubject);
        }
    }

    // A changed row may take a number and subject that another student already has, although
    // saveRules shows the same pair refused for a new row. No dialog is scripted, and both rows
    // end up with number 1.
    void changingANumberToAnExistingOneIsSaved()
    {
        addStudent(1, QStringLiteral("Matematik"));
        addStudent(2, QStringLiteral("Matematik"));
        StudentsScreen screen(dm(), *dialogs);
        QVERIFY(screen.table()->locate(QStringLiteral("OgrNo"), {2}));
        click(screen, "changeStudentButton");
        QCOMPARE(child(screen, "numberEdit")->text(), QStringLiteral("2"));
        typeInto(child(screen, "numberEdit"), QStringLiteral("1"));
        click(screen, "saveButton");
        QVERIFY(!screen.detailPageShown());
        QCOMPARE(count(QStringLiteral("OgrNo = 1")), 2);
    }

    // The list can be empty for two reasons, no students at all or a filter that matches none, and
    // the change button must treat them alike.
    void changeOnAnEmptyListStartsANewRow_data()
    {
        QTest::addColumn<bool>("filtered");
        QTest::newRow("empty table") << false;
        QTest::newRow("filter hides every row") << true;
    }
    void changeOnAnEmptyListStartsANewRow()
    {
        QFETCH(bool, filtered);
        addStudent(1, QStringLiteral("Matematik"));
        // Posting left the register on the new student, so remove() takes that one.
        if (!filtered)
            QVERIFY(dm()->students->remove());
        StudentsScreen screen(dm(), *dialogs);
        if (filtered)
            chooseFilter(screen, QStringLiteral("Fizik"));
        QCOMPARE(screen.table()->recordCount(), 0);
        click(screen, "changeStudentButton");
        QVERIFY(screen.detailPageShown());
        QCOMPARE(screen.table()->state(), Dataset::State::Insert);
        click(screen, "cancelButton");
    }

    void deleteOneAsksAndShowsTheListAgain()
    {
        StudentsScreen screen(dm(), *dialogs);
        // No answer is scripted for this click, since no question may come up.
        click(screen, "deleteStudentButton"); // an empty list: nothing is asked
        QVERIFY(!screen.detailPageShown());
        addStudent(1, QStringLiteral("Matematik"));
        addStudent(2, QStringLiteral("Matematik"));
        QVERIFY(screen.table()->refresh()); // written beside the screen: read anew
        QVERIFY(screen.table()->locate(QStringLiteral("OgrNo"), {2}));
        // The No comes first and must leave both rows, so that the Yes afterwards still has
        // student 2 to delete.
        dialogs->expect(StudentTexts::confirmDelete(), Button::No);
        click(screen, "deleteStudentButton");
        QCOMPARE(dialogs->shown().last().icon, Dialogs::Icon::Question);
        QCOMPARE(dialogs->shown().last().buttons, Button::Yes | Button::No);
        QVERIFY(!screen.detailPageShown());
        QCOMPARE(count(), 2);
        dialogs->expect(StudentTexts::confirmDelete(), Button::Yes);
        click(screen, "deleteStudentButton");
        QVERIFY(!screen.detailPageShown());
        QCOMPARE(TempDatabase::values(dm(), QStringLiteral("SELECT OgrNo FROM Ogrenci ORDER BY REF"))
                     .join(QLatin1Char(',')),
                 QStringLiteral("1"));
    }

    // The subject comes from the text in the box, whether or not the list is filtered by it. With
    // an empty box students 4 and 5 go, one without a subject and one with an empty one, which
    // leaves 1,2,3: empty does not mean every student.
    void deleteAllStudentsOfTheFilterBoxsSubject_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<bool>("filtered");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("left"); // numbers left, in order
        QTest::newRow("empty box: only students without a subject")
            << "" << false << int(Button::Yes) << "1,2,3";
        QTest::newRow("a subject, list filtered") << "Matematik" << true << int(Button::Yes) << "3,4,5";
        QTest::newRow("a subject, list not filtered") << "Matematik" << false << int(Button::Yes) << "3,4,5";
        QTest::newRow("answered No") << "Matematik" << true << int(Button::No) << "1,2,3,4,5";
    }
    void deleteAllStudentsOfTheFilterBoxsSubject()
    {
        QFETCH(QString, subject);
        QFETCH(bool, filtered);
        QFETCH(int, answer);
        QFETCH(QString, left);
        addStudent(1, QStringLiteral("Matematik"));
        addStudent(2, QStringLiteral("Matematik"));
        addStudent(3, QStringLiteral("Fizik"));
        addStudent(4, QVariant());         // never given a subject
        addStudent(5, QStringLiteral("")); // given an empty one
        // An exam result of student 1, who is among those deleted for "Matematik"; the count at
        // the end shows that deleting students leaves results alone.
        QVERIFY(dm()->results->append());
        dm()->results->setValue(u"Ders", QStringLiteral("Matematik"));
        dm()->results->setValue(u"OgrNo", 1);
        QVERIFY(dm()->results->post());
        StudentsScreen screen(dm(), *dialogs);
        auto* box = child<SubjectBox>(screen, "subjectFilterBox");
        if (filtered)
            chooseFilter(screen, subject);
        else
            box->setEditText(subject);
        dialogs->expect(StudentTexts::confirmDeleteAll(), Button(answer));
        // Delete all is reached by F12 in the grid.
        QTest::keyClick(child<DataGrid>(screen, "studentGrid"), Qt::Key_F12);
        QCOMPARE(dialogs->shown().last().icon, Dialogs::Icon::Question);
        QCOMPARE(TempDatabase::values(dm(), QStringLiteral("SELECT OgrNo FROM Ogrenci ORDER BY OgrNo"))
                     .join(QLatin1Char(',')),
                 left);
        // A filtered list shows only "Matematik": none after Yes, still students 1 and 2 after No.
        // An unfiltered list shows all that are left, one more than the commas: "3,4,5" has two,
        // so 3 rows.
        QCOMPARE(screen.table()->recordCount(),
                 filtered ? (answer == int(Button::Yes) ? 0 : 2) : int(left.count(',')) + 1);
        QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM SnvSonuc")).toInt(), 1);
    }

    void subjectFilterBelongsToTheScreen()
    {
        addStudent(1, QStringLiteral("Matematik"));
        addStudent(2, QStringLiteral("Fizik"));
        addStudent(3, QStringLiteral("Fizik"));
        {
            StudentsScreen screen(dm(), *dialogs);
            auto* grid = child<DataGrid>(screen, "studentGrid");
            QStringList titles;
            for (int c = 0; c < grid->model()->columnCount(); ++c)
                titles << grid->model()->headerData(c, Qt::Horizontal).toString();
            QCOMPARE(titles,
                     QStringList({"SINIF", "ŞUBE", "Numara", "AD", "SOYAD", "T.C Kimlik No", "Ders"}));
            // Column 3 is the first name and column 2 the number; the name must get more room.
            QVERIFY(grid->horizontalHeader()->sectionSize(3) > grid->horizontalHeader()->sectionSize(2));
            chooseFilter(screen, QStringLiteral("Fizik"));
            QCOMPARE(grid->model()->rowCount(), 2);
            // Record numbers start at 0, so a new filter puts the screen on its first row.
            QCOMPARE(screen.table()->recNo(), 0);
            chooseFilter(screen, QString());
            QCOMPARE(grid->model()->rowCount(), 3);
            // The filter tells capitals from small letters, whereas the duplicate check in
            // saveRules does not.
            chooseFilter(screen, QStringLiteral("FİZİK")); // exactly the text: no row
            QCOMPARE(grid->model()->rowCount(), 0);
            // The screen is destroyed with a filter still set, which gives the checks after the
            // block something to prove.
            chooseFilter(screen, QStringLiteral("Matematik"));
        }
        // The filter was the screen's own: the register and the next student screen show every
        // student, as the empty subject box says.
        QVERIFY(!dm()->students->isFiltered());
        StudentsScreen again(dm(), *dialogs);
        QVERIFY(child<SubjectBox>(again, "subjectFilterBox")->value().isEmpty());
        QCOMPARE(child<DataGrid>(again, "studentGrid")->model()->rowCount(), 3);
    }

    void storedAndDeletedStudentsReachTheRegister()
    {
        // The reading window still looks students up in the module's register.
        StudentsScreen screen(dm(), *dialogs);
        screen.show();
        click(screen, "newStudentButton");
        typeInto(child(screen, "numberEdit"), QStringLiteral("7"));
        click(screen, "saveButton");
        QVERIFY(!screen.detailPageShown());
        // The screen has rows of its own, and the register may catch up only after further events,
        // hence the waiting comparisons here and after the delete.
        QTRY_COMPARE(dm()->students->recordCount(), 1);
        QCOMPARE(dm()->students->integer(u"OgrNo"), 7);
        dialogs->expect(StudentTexts::confirmDelete(), Button::Yes);
        click(screen, "deleteStudentButton");
        QTRY_COMPARE(dm()->students->recordCount(), 0);
    }

    // showStudent() moves the screen's own row and leaves the register where it was. While a new
    // row is open the call must change nothing, or the typed student would be lost.
    void followsThePrintedStudentUnlessARowIsOpen()
    {
        addStudent(1, QStringLiteral("Matematik"));
        addStudent(2, QStringLiteral("Matematik"));
        QVERIFY(dm()->students->locate(QStringLiteral("OgrNo"), {1}));
        StudentsScreen screen(dm(), *dialogs);
        screen.showStudent(2);
        QCOMPARE(screen.table()->integer(u"OgrNo"), 2);
        QCOMPARE(dm()->students->integer(u"OgrNo"), 1); // the register is not the screen's
        click(screen, "newStudentButton");
        screen.showStudent(1);
        QCOMPARE(screen.table()->state(), Dataset::State::Insert);
        QVERIFY(screen.detailPageShown());
        click(screen, "cancelButton");
    }

    void typingRules()
    {
        StudentsScreen screen(dm(), *dialogs);
        screen.show();
        click(screen, "newStudentButton");
        QLineEdit* number = child(screen, "numberEdit");
        QTRY_COMPARE(QApplication::focusWidget(), number);
        // The letter is dropped as it is typed and the digits around it stay.
        typeInto(number, QStringLiteral("12a3"));
        QCOMPARE(number->text(), QStringLiteral("123"));
        // The largest 32-bit signed number. One more digit would make 21474836479, which does not
        // fit, so the key press must have no effect.
        number->setText(QStringLiteral("2147483647"));
        QTest::keyClick(number, Qt::Key_9); // beyond a whole number
        QCOMPARE(number->text(), QStringLiteral("2147483647"));
        QLineEdit* surname = child(screen, "surnameEdit");
        typeInto(surname, QStringLiteral("yilmaz"));
        // Capitals follow Turkish rules: i becomes İ, not I. The text reaches the open row while
        // typing, before anything is saved.
        QCOMPARE(surname->text(), QStringLiteral("YİLMAZ"));
        QCOMPARE(screen.table()->text(u"Soyad"), QStringLiteral("YİLMAZ"));
        typeInto(child(screen, "addressEdit1"), QStringLiteral("ataturk cad."));
        QCOMPARE(screen.table()->text(u"Adres1"), QStringLiteral("ATATURK CAD."));
        // Enter moves on in the order of the form: Soyadı → Sınıf, Cep Tel → Öğrenci No.
        surname->setFocus();
        QTest::keyClick(surname, Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), child(screen, "classEdit"));
        child(screen, "mobileEdit")->setFocus();
        QTest::keyClick(child(screen, "mobileEdit"), Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), number);
        click(screen, "cancelButton");
        QCOMPARE(count(), 0);
    }

    void photosOfAnyFormatAreStoredAsJpeg_data()
    {
        QTest::addColumn<QString>("format");
        for (const char* f : {"png", "bmp", "gif", "tiff", "webp", "jpeg"})
            QTest::newRow(f) << QString::fromLatin1(f);
    }
    void photosOfAnyFormatAreStoredAsJpeg()
    {
        QFETCH(QString, format);
        // Fails with a plain reason if the plugin is not installed, instead of looking like a
        // fault in the photo code.
        QVERIFY2(QImageReader::supportedImageFormats().contains(format.toLatin1()), "image plugin missing");
        addStudent(7, QStringLiteral("Matematik"));
        const QString name = QStringLiteral("photo.") + format;
        // Qt has no GIF writer, so this file is built by hand.
        const QString path = format == QLatin1String("gif")
                                 ? pictureFile(name, twoColourGif(portrait(300, 400)))
                                 : pictureFile(name, portrait(300, 400), format.toLatin1().constData());
        StudentsScreen screen(dm(), *dialogs);
        screen.show();
        click(screen, "changeStudentButton");
        dialogs->expectFile(path);
        click(screen, "loadPhotoButton");
        // 300 × 400 is within the limit for stored photos, so the size must not change in any
        // format.
        QCOMPARE(child<PhotoView>(screen, "detailPhotoView")->picture().size(), QSize(300, 400));
        click(screen, "saveButton");
        const QByteArray photo = storedPhoto(7);
        QVERIFY(photo.startsWith("\xFF\xD8"));
        const QImage image = QImage::fromData(photo, "jpeg");
        QCOMPARE(image.size(), QSize(300, 400));
        // The colours meet at row 200; rows 50 and 350 lie far from that edge, and the limit of
        // 200 leaves room for JPEG loss.
        QVERIFY(qRed(image.pixel(150, 50)) > 200 && qBlue(image.pixel(150, 350)) > 200);
        QCOMPARE(child<PhotoView>(screen, "listPhotoView")->picture().size(), QSize(300, 400));
    }

    void aLargeTurnedPhoneJpegIsStoredSmallAndUpright()
    {
        // 4000 × 3000 sensor pixels; the scene's top (red) lies along the left edge.
        // Fine grain all over, as a sensor's noise, so that the JPEG sizes are a real photo's.
        QImage sensor(4000, 3000, QImage::Format_RGB32);
        // A fixed seed gives the same grain, and so the same picture, on every run.
        QRandomGenerator grain(12);
        for (int y = 0; y < sensor.height(); ++y) {
            // An RGB32 row is an array of QRgb, so twelve million pixels can be written directly
            // instead of through a setPixel() call for each.
            auto* line = reinterpret_cast<QRgb*>(sensor.scanLine(y));
            for (int x = 0; x < sensor.width(); ++x) {
                const int n = int(grain.bounded(48));
                line[x] = x < 2000 ? qRgb(200 + n, n, n) : qRgb(n, n, 200 + n);
            }
        }
        const QByteArray file = jpegWithOrientation(sensor, 6);
        const QString path = pictureFile(QStringLiteral("IMG_1234.JPG"), file);
        QElapsedTimer clock;
        clock.start();
        const std::optional<QByteArray> jpeg = StudentPhoto::fromFile(path);
        const qint64 ms = clock.elapsed();
        QVERIFY(jpeg);
        const QImage image = QImage::fromData(*jpeg, "jpeg");
        // The quarter turn makes the picture 3000 × 4000; fitting the longer side into 640 scales
        // it by 0.16, which gives 480 × 640.
        QCOMPARE(image.size(), QSize(480, 640));
        // Row 40 of the stored picture comes from about column 250 of the sensor, in the red half,
        // and row 600 from about column 3750, in the blue. Without the turn, both points would lie
        // on one vertical line of the same colour.
        QVERIFY(qRed(image.pixel(240, 40)) > 200 && qBlue(image.pixel(240, 40)) < 60);
        QVERIFY(qBlue(image.pixel(240, 600)) > 200 && qRed(image.pixel(240, 600)) < 60);
        QVERIFY(jpeg->size() < 200 * 1024);
        // The time is only reported and never compared, so a slow machine cannot fail the test.
        qInfo("12-megapixel phone photo of %lld bytes stored as %lld bytes in %lld ms", qint64(file.size()),
              qint64(jpeg->size()), ms);
    }

    // A JPEG that is already upright and within the size limit is stored as it is, since encoding
    // it again would only lose quality.
    void aSmallUprightJpegIsKeptByteForByte()
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter(&buffer, "jpeg").write(portrait(240, 320));
        const std::optional<QByteArray> kept =
            StudentPhoto::fromFile(pictureFile(QStringLiteral("small.jpg"), bytes));
        QVERIFY(kept);
        QCOMPARE(*kept, bytes);
        // The longer side is brought down to 640 and the other follows: 1000 × 500 is scaled by
        // 0.64 to 640 × 320. A size that already fits is returned unchanged.
        QCOMPARE(StudentPhoto::storedSize(QSize(1000, 500)), QSize(640, 320));
        QCOMPARE(StudentPhoto::storedSize(QSize(480, 640)), QSize(480, 640));
    }

    void aPhotoThatCannotBeReadChangesNothing_data()
    {
        QTest::addColumn<QString>("file"); // empty: the dialog was cancelled
        QTest::newRow("dialog cancelled") << "";
        QTest::newRow("not a picture") << "notes.jpg";
        QTest::newRow("cut after the header") << "cut.jpg";
        QTest::newRow("missing file") << "gone.png";
    }
    // A good 30 × 40 photo is loaded first and then the failing one. The first must stay in view
    // and be what is saved, which shows that a failed load does not clear the photo either.
    void aPhotoThatCannotBeReadChangesNothing()
    {
        QFETCH(QString, file);
        pictureFile(QStringLiteral("notes.jpg"), QByteArray("Bu bir resim değil.\n"));
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter(&buffer, "jpeg").write(portrait(200, 300));
        // The first 300 bytes still look like a JPEG, so a check of the file's start alone would
        // accept it; the pixels are missing.
        pictureFile(QStringLiteral("cut.jpg"), jpeg.left(300));
        addStudent(7, QStringLiteral("Matematik"));
        StudentsScreen screen(dm(), *dialogs);
        click(screen, "changeStudentButton");
        dialogs->expectFile(pictureFile(QStringLiteral("first.png"), portrait(30, 40), "png"));
        click(screen, "loadPhotoButton");
        // An empty path plays the part of a cancelled file dialog.
        dialogs->expectFile(file.isEmpty() ? QString() : pictures.filePath(file));
        click(screen, "loadPhotoButton");
        QCOMPARE(child<PhotoView>(screen, "detailPhotoView")->picture().size(), QSize(30, 40));
        click(screen, "saveButton");
        QCOMPARE(QImage::fromData(storedPhoto(7)).size(), QSize(30, 40));
    }

    void aRemovedPhotoLeavesTheFieldEmpty()
    {
        addStudent(7, QStringLiteral("Matematik"));
        addStudent(8, QStringLiteral("Matematik"));
        StudentsScreen screen(dm(), *dialogs);
        dialogs->expectFile(pictureFile(QStringLiteral("p.png"), portrait(30, 40), "png"));
        QVERIFY(screen.table()->locate(QStringLiteral("OgrNo"), {7}));
        click(screen, "changeStudentButton");
        click(screen, "loadPhotoButton");
        click(screen, "saveButton");
        QVERIFY(!child<PhotoView>(screen, "listPhotoView")->picture().isNull());
        // Another student shows no photo; back on the first, remove it from the list page's row.
        QVERIFY(screen.table()->locate(QStringLiteral("OgrNo"), {8}));
        // The photo on the list page follows the current row, so the picture of student 7 must not
        // linger on student 8.
        QVERIFY(child<PhotoView>(screen, "listPhotoView")->picture().isNull());
        QVERIFY(screen.table()->locate(QStringLiteral("OgrNo"), {7}));
        click(screen, "changeStudentButton");
        click(screen, "removePhotoButton");
        QVERIFY(child<PhotoView>(screen, "detailPhotoView")->picture().isNull());
        click(screen, "saveButton");
        // The field must become NULL; storedPhoto() could not tell that from empty bytes.
        QVERIFY(stored(QStringLiteral("SELECT RESIMJPG FROM Ogrenci WHERE OgrNo = 7")).isNull());
        QVERIFY(child<PhotoView>(screen, "listPhotoView")->picture().isNull());
    }

    void importButtonOpensTheImportWindow()
    {
        StudentsScreen screen(dm(), *dialogs);
        screen.show();
        QString opened;
        // The import window is modal, so the click below does not return until it closes. The
        // timer is therefore set beforehand and fires inside the window's own event loop, notes
        // its name and closes it. If no window opens, the name stays empty and the comparison
        // fails.
        QTimer::singleShot(0, [&opened] {
            if (QWidget* window = QApplication::activeModalWidget()) {
                opened = window->objectName();
                window->close();
            }
        });
        click(screen, "importButton");
        QCOMPARE(opened, QStringLiteral("ExcelToOgr"));
    }

    void aChangedRowIsGuardedAgainstOtherMovesAndDroppedOnClosing()
    {
        addStudent(1, QStringLiteral("Matematik"));
        StudentsScreen screen(dm(), *dialogs);
        screen.show();
        click(screen, "newStudentButton");
        typeInto(child(screen, "firstNameEdit"), QStringLiteral("VELİ"));
        // Another window filters the register: the screen's rows are its own and stay as typed.
        QVERIFY(dm()->students->filterBy(QStringLiteral("Ders"), QStringLiteral("Fizik")));
        QCOMPARE(screen.table()->state(), Dataset::State::Insert);
        dm()->students->setFiltered(false);
        // A move of the screen's own rows meets the rules: they stop the row, which stays open.
        dialogs->expect(StudentTexts::enterNumber());
        // Filtering the screen's own table first tries to save the open row. The missing number
        // stops that, so filterBy() returns false and nothing moves.
        QVERIFY(!screen.table()->filterBy(QStringLiteral("Ders"), QStringLiteral("Fizik")));
        QCOMPARE(screen.table()->state(), Dataset::State::Insert);
        QCOMPARE(child(screen, "firstNameEdit")->text(), QStringLiteral("VELİ"));
        // With a number the move saves the student as "Kaydet" would.
        typeInto(child(screen, "numberEdit"), QStringLiteral("2"));
        // Now the row is saved and the filter set. The new student has no subject and so is not in
        // the filtered list; count() asks the database and finds both.
        QVERIFY(screen.table()->filterBy(QStringLiteral("Ders"), QStringLiteral("Fizik")));
        QCOMPARE(count(), 2);
        QVERIFY(!screen.detailPageShown());
        // Closing drops an open row, changed or not.
        screen.table()->setFiltered(false);
        click(screen, "newStudentButton");
        typeInto(child(screen, "firstNameEdit"), QStringLiteral("YARIM"));
        // The row has no number, so an attempt to save it would bring up the message; none is
        // scripted, and the count stays at 2.
        QVERIFY(screen.close());
        QCOMPARE(screen.table()->state(), Dataset::State::Browse);
        QCOMPARE(count(), 2);
    }
};

// The class with Q_OBJECT is defined in a source file, so its moc output has to be included here,
// after the class.
QTEST_MAIN(TestStudentScreen)
#include "tst_studentscreen.moc"
