// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The general settings screen on a real database, through the scripted dialogs: the record made
// on first opening, letter cases, the province and district lists, the branch, the logo's JPEG
// rule, the entry password as the entry dialog checks it, and writing on close.
#include "ScriptedDialogs.h"
#include "TempDatabase.h"
#include "shell/AppTexts.h"
#include "shell/EntryPasswordDialog.h"
#include "widgets/LookupBox.h"
#include "widgets/PhotoView.h"
#include "data/BackupFolder.h"
#include "data/IntegrityCheck.h"
#include "logic/settings/GradePictures.h"
#include "screens/settings/SettingsScreen.h"
#include "screens/settings/SettingsTexts.h"

#include <QAbstractItemView>
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QImageWriter>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>

using Button = Dialogs::Button;

// Each test works on a fresh database and a fresh dialog script: init() makes them and cleanup()
// checks and drops them. The helpers find widgets by object name and type into them. Most tests
// then close the screen and read the Ayar record back with plain SQL, so they check what reached
// the database and not just what the screen holds in memory.
class TestSettingsScreen : public QObject {
    Q_OBJECT

private:
    // Screens keep using this object for as long as they are open, so it has to outlive each
    // screen a test makes.
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<TempDatabase> db;
    // One folder for the whole run, not one per test: what one test writes here is still there for
    // the next, so tests need names of their own.
    QTemporaryDir files;

    DataModule* dm() const { return db->dm(); }
    // The search goes through all levels of children and needs both the name and the type to
    // match. A miss ends the whole run with qFatal, so callers use the result without a null
    // check.
    template <typename T = QLineEdit> static T* child(QWidget& w, const char* name)
    {
        T* found = w.findChild<T*>(QLatin1String(name));
        if (!found)
            qFatal("no widget %s", name);
        return found;
    }
    // QToolButton::click() does nothing on a disabled button. A dialog queued for it then stays
    // unused, and cleanup() fails the test.
    static void click(QWidget& w, const char* name) { child<QToolButton>(w, name)->click(); }
    // The screen's own table object of a table.
    static DataTable* rowsOf(QWidget& screen, const char* table)
    {
        // A screen can own several tables, so they are told apart by the name in their definition.
        // qstrcmp compares the characters, since two equal literals need not share an address.
        for (DataTable* t : screen.findChildren<DataTable*>())
            if (qstrcmp(t->definition().name, table) == 0)
                return t;
        qFatal("no table %s", table);
    }
    // Sends the key presses straight to the widget, so neither focus nor a shown window is needed.
    // The text goes in at the cursor and existing text stays; clear the box first to replace it.
    static void typeInto(QWidget* edit, const QString& text)
    {
        for (const QChar c : text) { // QTest types Latin-1 only
            // The character travels as the event's text, which is what a line edit inserts; the
            // key code plays no part.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &press);
        }
    }
    // A failed query or an empty table gives an invalid QVariant, which counts as null and turns
    // into an empty string.
    QVariant stored(const QString& field)
    {
        // Uses the data module's own connection, so the query sees the same database, file or
        // server, that the screen writes to.
        QSqlQuery q(QSqlDatabase::database(dm()->connectionName()));
        return q.exec(QStringLiteral("SELECT %1 FROM Ayar").arg(field)) && q.next() ? q.value(0) : QVariant();
    }
    // Gives -1 when the query fails, so that an error is not taken for an empty table.
    int count(const QString& table)
    {
        QSqlQuery q(QSqlDatabase::database(dm()->connectionName()));
        return q.exec(QStringLiteral("SELECT count(*) FROM %1").arg(table)) && q.next() ? q.value(0).toInt()
                                                                                        : -1;
    }
    void run(const QStringList& statements)
    {
        QSqlQuery q(QSqlDatabase::database(dm()->connectionName()));
        // A failing QVERIFY2 leaves only this helper. The test is marked as failed with the
        // statement as its message, but the caller goes on with its next line.
        for (const QString& s : statements)
            QVERIFY2(q.exec(s), qPrintable(s));
    }
    // Only OgrNo differs between the rows. They are inserted behind the back of the open table
    // objects, so a test calls refresh() before it looks for them there.
    void addResult(int number)
    {
        run({QStringLiteral("INSERT INTO SnvSonuc (SinavKd, Ders, OgrNo, Ad, Puan) "
                            "VALUES ('S1', 'MATEMATİK', %1, 'Ayşe', 70)")
                 .arg(number)});
    }
    int records()
    {
        QSqlQuery q(QSqlDatabase::database(dm()->connectionName()));
        return q.exec(QStringLiteral("SELECT count(*) FROM Ayar")) && q.next() ? q.value(0).toInt() : -1;
    }
    // The entry dialog's own answer to a typed password; a refusal shows its message.
    bool entryGranted(const QString& typed, bool expected)
    {
        // A new dialog for each try, so no earlier answer can carry over. The expected value only
        // decides whether a message is queued; the caller still has to check the returned answer.
        EntryPasswordDialog dialog(dm(), *dialogs);
        dialog.show();
        auto* edit = child(dialog, "passwordEdit");
        edit->setText(typed);
        if (!expected)
            dialogs->expect(AppTexts::wrongPassword());
        // The key press is handled before this call returns. The refusal message must therefore be
        // queued by now, and granted() can be read at once.
        QTest::keyClick(edit, Qt::Key_Return);
        return dialog.granted();
    }
    // An existing file of the same name is overwritten. The QFile closes when the function
    // returns, so the bytes are on disk before anyone uses the path.
    QString file(const QString& name, const QByteArray& bytes)
    {
        const QString path = files.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    // The format name picks the encoder, so the same picture can be had as JPEG or as BMP.
    static QByteArray encoded(const QImage& image, const char* format)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter(&buffer, format).write(image);
        return bytes;
    }
    static QImage logoPicture()
    {
        // The unequal sides make a scaled or turned picture show up in the size checks.
        QImage image(200, 60, QImage::Format_RGB32);
        image.fill(QColor(0x1d, 0x3b, 0x6e));
        return image;
    }

private slots:
    // Runs before each test function and also before each row of a data-driven one, so no row sees
    // what another has stored.
    void init()
    {
        dialogs = std::make_unique<ScriptedDialogs>();
        db = std::make_unique<TempDatabase>();
        QVERIFY(db->start());
    }
    void cleanup()
    {
        // A dialog that was expected but never came up fails the test here, even if the test
        // itself checked nothing about it.
        QVERIFY(dialogs->allConsumed());
        db.reset();
        dialogs.reset();
    }

    void firstOpeningCreatesTheRecordWithItsDefaults()
    {
        QCOMPARE(records(), 0);
        {
            // The inner block destroys the screen before the database is read, so the checks after
            // it see only what closing has written.
            SettingsScreen screen(dm(), *dialogs);
            screen.show();
            // The new record exists only in the table object at this point; it reaches the
            // database when the screen closes.
            QCOMPARE(rowsOf(screen, "Ayar")->state(), Dataset::State::Insert);
            typeInto(child(screen, "nameEdit"), QStringLiteral("ayşe yılmaz"));
            // close() returns false when the screen refuses to close, so this also checks that the
            // record could be written.
            QVERIFY(screen.close());
        }
        QCOMPARE(records(), 1);
        QCOMPARE(stored("MinOkuma").toInt(), 10);
        QCOMPARE(stored("Ciftark").toInt(), 3);
        // Yes/no fields hold the words True and False as text, not numbers.
        QCOMPARE(stored("Sesuyari").toString(), QStringLiteral("False"));
        QCOMPARE(stored("OgrKayit").toString(), QStringLiteral("False"));
        QCOMPARE(stored("OGRETMEN").toString(), QStringLiteral("AYŞE YILMAZ"));
        // ACK3 holds the verifier of the entry password; empty means that no password is set.
        QVERIFY(stored("ACK3").toString().isEmpty());
        QVERIFY(stored("logo").isNull());
        for (const char* field : {"kotu", "orta", "iyi", "pekiyi"}) {
            // Bytes that do not decode as JPEG give a null image of size 0 x 0, so the size check
            // also proves that a real picture was stored.
            const QImage picture = QImage::fromData(stored(QLatin1String(field)).toByteArray(), "jpeg");
            QCOMPARE(picture.size(), QSize(GradePictures::side, GradePictures::side));
        }
        // The bands look different from one another.
        QVERIFY(GradePictures::draw(0) != GradePictures::draw(3));
        // A second opening edits the same record.
        SettingsScreen again(dm(), *dialogs);
        // Insert here would mean that a second record was about to be made.
        QCOMPARE(rowsOf(again, "Ayar")->state(), Dataset::State::Edit);
        QCOMPARE(child(again, "nameEdit")->text(), QStringLiteral("AYŞE YILMAZ"));
        QVERIFY(again.close());
        QCOMPARE(records(), 1);
    }

    void lettersAreTurnedAsTheyAreTyped_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // Turkish keeps two letters apart: i becomes İ and ı becomes I. Capitals made without the
        // Turkish rule would give ALI for ali.
        QTest::newRow("name: Turkish capitals") << "nameEdit"
                                                << "ali ışık"
                                                << "ALİ IŞIK";
        QTest::newRow("school") << "schoolEdit"
                                << "fen lisesi"
                                << "FEN LİSESİ";
        QTest::newRow("e-mail: ordinary small letters") << "emailEdit"
                                                        << "Ali.ISIK@Okul.K12.TR"
                                                        << "ali.isik@okul.k12.tr";
        // The general Unicode rule lowers İ to an i followed by a combining dot, two characters
        // that look like one. The box must give the single letter i.
        QTest::newRow("e-mail: dotted capital") << "emailEdit"
                                                << "İNCİ@X.COM"
                                                << "inci@x.com";
        QTest::newRow("free text as typed") << "ktt1Edit"
                                            << "Deneme i"
                                            << "Deneme i";
        // The password box capitalises by the Turkish rule too, so gizli is kept as GİZLİ with
        // dotted capitals.
        QTest::newRow("password: capitals") << "passwordEdit"
                                            << "gizli"
                                            << "GİZLİ";
    }
    void lettersAreTurnedAsTheyAreTyped()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        SettingsScreen screen(dm(), *dialogs);
        // The temporary byte array lives until the end of this statement, long enough for child()
        // to use the pointer into it.
        QLineEdit* edit = child(screen, box.toLatin1().constData());
        typeInto(edit, typed);
        QCOMPARE(edit->text(), shown);
        QVERIFY(screen.close());
    }

    void provinceNarrowsTheDistricts()
    {
        SettingsScreen screen(dm(), *dialogs);
        screen.show();
        auto* province = child<LookupBox>(screen, "provinceBox");
        auto* district = child<LookupBox>(screen, "districtBox");
        // isHidden() tells whether the widget itself was hidden. The isVisible() checks further
        // down also need the screen to be shown, hence show() above.
        QVERIFY(district->isHidden());
        QVERIFY(child<QWidget>(screen, "districtLabel")->isHidden());
        QVERIFY(province->names().size() == 81);
        QCOMPARE(province->names().first(), QStringLiteral("Adana"));
        // The list follows the Turkish alphabet, where Ç comes between C and D. By plain character
        // codes Çanakkale would come after Denizli.
        QVERIFY(province->names().indexOf(QStringLiteral("Çanakkale")) >
                province->names().indexOf(QStringLiteral("Bursa")));
        QVERIFY(province->names().indexOf(QStringLiteral("Çanakkale")) <
                province->names().indexOf(QStringLiteral("Denizli")));

        // A list that never opened does not close up (hiding the box hides its list).
        province->hidePopup();
        // Lets work left over from hiding the list run now, before the message is queued, so that
        // it cannot use up the expectation meant for the next closing.
        QCoreApplication::processEvents();
        // Closed with nothing chosen: the message and nothing else.
        dialogs->expect(SettingsTexts::chooseProvince());
        province->showPopup();
        province->hidePopup();
        // The message may come only once the event loop runs again after the list has closed, so
        // the check is repeated until it holds or times out.
        QTRY_VERIFY(dialogs->allConsumed());
        QVERIFY(district->isHidden());

        // The screen reacts to the list closing, so after setting the value the test opens and
        // closes the list as a user would.
        province->setValue(QStringLiteral("Ankara"));
        province->showPopup();
        province->hidePopup();
        QTRY_VERIFY(district->isVisible());
        // The province is in the table object as soon as the list closes; the database gets it
        // when the screen closes.
        QCOMPARE(rowsOf(screen, "Ayar")->text(u"Sehir"), QStringLiteral("Ankara"));
        QVERIFY(rowsOf(screen, "ilkod")->isFiltered());
        // Çankaya is a district of Ankara and Aladağ one of Adana, so one must be in the narrowed
        // list and the other must not.
        QVERIFY(district->names().contains(QStringLiteral("Çankaya")));
        QVERIFY(!district->names().contains(QStringLiteral("Aladağ")));
        QVERIFY(district->view()->isVisible()); // opened at once
        district->hidePopup();
        // Typed in small letters, the name is matched without regard to case and replaced by the
        // list's own spelling.
        district->setValue(QStringLiteral("çankaya"));
        // setValue() does not stand for finished input here, so the test emits the signal itself;
        // the connected code runs before the next line.
        emit district->committed(district->value());
        QCOMPARE(district->value(), QStringLiteral("Çankaya"));
        // A name that is not in the list is not kept.
        district->setValue(QStringLiteral("Atlantis"));
        // The box goes back to the last accepted district and does not become empty.
        emit district->committed(district->value());
        QCOMPARE(district->value(), QStringLiteral("Çankaya"));
        QVERIFY(screen.close());
        QCOMPARE(stored("Sehir").toString(), QStringLiteral("Ankara"));
        QCOMPARE(stored("ilce").toString(), QStringLiteral("Çankaya"));

        // Opened with a stored province the districts are shown, not narrowed again.
        dm()->table(u"ilkod")->setFiltered(false);
        SettingsScreen again(dm(), *dialogs);
        again.show();
        QVERIFY(child<LookupBox>(again, "districtBox")->isVisible());
        QCOMPARE(child<LookupBox>(again, "districtBox")->value(), QStringLiteral("Çankaya"));
        QVERIFY(!rowsOf(again, "ilkod")->isFiltered());
        QVERIFY(again.close());
    }

    void branchIsCutToItsFieldAndTheCheckBoxStoresTrueOrFalse()
    {
        const QString longBranch =
            QStringLiteral("Bilişim Teknolojileri ve Yazılım Alanı Uzman Öğretmenliği (Ortaöğretim)");
        // Guards the test itself: with a name of 50 characters or fewer, nothing would be cut and
        // the check below would prove nothing.
        QVERIFY(longBranch.size() > 50);
        // The branch must be in the list before the screen opens. append() starts the new row,
        // setValue() fills it and post() writes it, so the order matters.
        QVERIFY(dm()->branches->append());
        dm()->branches->setValue(u"ACK", longBranch);
        QVERIFY(dm()->branches->post());
        SettingsScreen screen(dm(), *dialogs);
        auto* branch = child<LookupBox>(screen, "branchBox");
        branch->setValue(longBranch);
        // The list holds the full name, but the record's field takes 50 characters. The screen has
        // to cut the name, or the stored value would not equal left(50).
        emit branch->committed(branch->value());
        auto* check = child<QCheckBox>(screen, "groupHeadCheck");
        check->click();
        QVERIFY(screen.close());
        QCOMPARE(stored("Brans").toString(), longBranch.left(50));
        QCOMPARE(stored("ZumreB").toString(), QStringLiteral("True"));
        SettingsScreen again(dm(), *dialogs);
        QVERIFY(child<QCheckBox>(again, "groupHeadCheck")->isChecked());
        // The second click clears the box again. The field must then hold the word False and not
        // become empty.
        child<QCheckBox>(again, "groupHeadCheck")->click();
        QVERIFY(again.close());
        QCOMPARE(stored("ZumreB").toString(), QStringLiteral("False"));
    }

    void f8ShowsAndHidesTheFreeTexts()
    {
        SettingsScreen screen(dm(), *dialogs);
        screen.show();
        auto* panel = child<QWidget>(screen, "hiddenPanel");
        QVERIFY(panel->isHidden());
        QTest::keyClick(child(screen, "nameEdit"), Qt::Key_F8);
        QVERIFY(panel->isVisible());
        // The second F8 comes from another box and hides the panel again, so the two boxes switch
        // the same state.
        QTest::keyClick(child(screen, "passwordEdit"), Qt::Key_F8);
        QVERIFY(panel->isHidden());
        // F8 has no effect in the address box. The panel is hidden at this point, so a press that
        // counted would show it.
        QTest::keyClick(child(screen, "addressEdit"), Qt::Key_F8);
        QVERIFY(panel->isHidden());
        QVERIFY(screen.close());
    }

    void logoKeepsJpegBytesAndConvertsOthers()
    {
        const QByteArray jpeg = encoded(logoPicture(), "jpeg");
        SettingsScreen screen(dm(), *dialogs);
        dialogs->expectFile(file(QStringLiteral("logo.jpg"), jpeg));
        click(screen, "loadLogoButton");
        QCOMPARE(child<PhotoView>(screen, "logoView")->picture().size(), QSize(200, 60));
        QVERIFY(screen.close());
        // Compares all the bytes. A picture that was decoded and encoded again could have the same
        // size and still differ here.
        QCOMPARE(stored("logo").toByteArray(), jpeg);

        SettingsScreen again(dm(), *dialogs);
        // Not a picture, or a cancelled dialog: nothing changes.
        dialogs->expectFile(file(QStringLiteral("logo.bmp"), "BM not really"));
        click(again, "loadLogoButton");
        dialogs->expectFile(QString());
        click(again, "loadLogoButton");
        // Read from the table object before closing, since a wrong change would show here first.
        QCOMPARE(rowsOf(again, "Ayar")->blob(u"logo"), jpeg);
        dialogs->expectFile(file(QStringLiteral("real.bmp"), encoded(logoPicture(), "bmp")));
        click(again, "loadLogoButton");
        QVERIFY(again.close());
        const QByteArray converted = stored("logo").toByteArray();
        // FF D8 are the two bytes each JPEG file starts with, so the bitmap was converted before
        // it was stored.
        QVERIFY(converted.startsWith("\xFF\xD8"));
        QCOMPARE(QImage::fromData(converted, "jpeg").size(), QSize(200, 60));

        SettingsScreen third(dm(), *dialogs);
        click(third, "removeLogoButton");
        QVERIFY(child<PhotoView>(third, "logoView")->picture().isNull());
        QVERIFY(third.close());
        // Removing the logo leaves the field NULL, as on first opening.
        QVERIFY(stored("logo").isNull());
    }

    void passwordIsSetKeptChangedAndRemoved()
    {
        // The database has no settings record yet, and entry is granted without a password.
        QVERIFY(entryGranted(QString(), true));
        {
            SettingsScreen screen(dm(), *dialogs);
            QVERIFY(child(screen, "passwordEdit")->text().isEmpty());
            // With no password set there is nothing to remove, so the button is off.
            QVERIFY(!child<QToolButton>(screen, "removePasswordButton")->isEnabled());
            typeInto(child(screen, "passwordEdit"), QStringLiteral("gizli"));
            QVERIFY(screen.close());
        }
        const QString verifier = stored("ACK3").toString();
        // The field must not hold the password in readable form.
        QVERIFY(!verifier.contains(QStringLiteral("GİZLİ")));
        QVERIFY(entryGranted(QStringLiteral("GİZLİ"), true));
        QVERIFY(entryGranted(QStringLiteral("gizli"), true)); // as typed in the box, in any case
        QVERIFY(!entryGranted(QStringLiteral("gizle"), false));
        // Once a password is set, an empty entry is refused like a wrong one.
        QVERIFY(!entryGranted(QString(), false));
        {
            SettingsScreen screen(dm(),
                                  *dialogs); // the box shows nothing and an empty box keeps the password
            QVERIFY(child(screen, "passwordEdit")->text().isEmpty());
            // Changing another field makes closing write the record, so the test shows that a
            // write with an empty password box leaves ACK3 alone.
            typeInto(child(screen, "nameEdit"), QStringLiteral("X"));
            QVERIFY(screen.close());
        }
        // The whole verifier must be the same, not just still accept the password.
        QCOMPARE(stored("ACK3").toString(), verifier);
        {
            SettingsScreen screen(dm(), *dialogs);
            typeInto(child(screen, "passwordEdit"), QStringLiteral("yeni"));
            QVERIFY(screen.close());
        }
        QVERIFY(entryGranted(QStringLiteral("YENİ"), true));
        // The new password replaces the old one; they do not both work.
        QVERIFY(!entryGranted(QStringLiteral("GİZLİ"), false));
        {
            SettingsScreen screen(dm(), *dialogs);
            auto* remove = child<QToolButton>(screen, "removePasswordButton");
            QVERIFY(remove->isEnabled());
            dialogs->expect(SettingsTexts::confirmRemovePassword(), Button::No);
            remove->click();
            QCOMPARE(dialogs->shown().last().icon, Dialogs::Icon::Question);
            // After No, the verifier is still in the record being edited.
            QVERIFY(!rowsOf(screen, "Ayar")->text(u"ACK3").isEmpty());
            dialogs->expect(SettingsTexts::confirmRemovePassword(), Button::Yes);
            remove->click();
            // The button goes off as soon as the removal is confirmed; the database follows when
            // the screen closes.
            QVERIFY(!remove->isEnabled());
            QVERIFY(screen.close());
        }
        QVERIFY(stored("ACK3").toString().isEmpty());
        QVERIFY(entryGranted(QString(), true));
    }

    void aRecordThatCannotBeWrittenKeepsTheScreenOpen()
    {
        {
            // The first screen makes the record, so the next one writes with UPDATE, the statement
            // the trigger refuses. On an empty table it would be an INSERT, which the trigger does
            // not cover.
            SettingsScreen screen(dm(), *dialogs);
            QVERIFY(screen.close());
        }
        QSqlQuery q(QSqlDatabase::database(dm()->connectionName()));
        for (const QString& statement : TempDatabase::refusingTrigger(
                 dm(), QStringLiteral("Ayar"), QStringLiteral("UPDATE"), QStringLiteral("TRUE"),
                 QStringLiteral("the record is locked"), QStringLiteral("locked")))
            QVERIFY(q.exec(statement));
        SettingsScreen screen(dm(), *dialogs);
        screen.show();
        typeInto(child(screen, "schoolEdit"), QStringLiteral("okul"));
        // A refused write must stop the closing, or the typed text would be lost with the screen.
        QVERIFY(!screen.close());
        QVERIFY(screen.isVisible());
        QVERIFY(db->errors().join(QLatin1Char(' ')).contains(QStringLiteral("locked")));
        // With the trigger gone, the same screen can be closed again, and the text typed before
        // the failure is written without being typed anew.
        QVERIFY(q.exec(TempDatabase::dropTrigger(dm(), QStringLiteral("Ayar"), QStringLiteral("locked"))));
        QVERIFY(screen.close());
        QCOMPARE(stored("OKUL").toString(), QStringLiteral("OKUL"));
    }

    void theScreenSaysWhereTheDataIs()
    {
        SettingsScreen screen(dm(), *dialogs);
        const auto* where = screen.findChild<QLabel*>(QStringLiteral("dataFolderLabel"));
        QVERIFY(where);
        if (dm()->isServer()) {
            QCOMPARE(where->text(), SettingsTexts::dataOnServer(dm()->server()->description()));
            QVERIFY(!child<QToolButton>(screen, "openDataFolderButton")->isEnabled());
        } else {
            // The expected path is cleaned and given the platform's separators, because the label
            // is compared as text and the screen shows it in that form.
            QCOMPARE(where->text(), SettingsTexts::dataFolder(QDir::toNativeSeparators(
                                        QDir::cleanPath(db->programFolder() + QStringLiteral("Data")))));
            QVERIFY(child<QToolButton>(screen, "openDataFolderButton")->isEnabled());
        }
        QVERIFY(screen.close());
    }

    void backupIsSavedInTheChosenFolder()
    {
        if (dm()->isServer()) { // the server is backed up where it runs: the station says so
            SettingsScreen screen(dm(), *dialogs);
            dialogs->expect(SettingsTexts::backupOnServer());
            click(screen, "backupButton");
            dialogs->expect(SettingsTexts::backupOnServer());
            click(screen, "restoreButton");
            QVERIFY(screen.close());
            return;
        }
        SettingsScreen screen(dm(), *dialogs);
        // The school name is only on the screen when the backup starts. It can be in the copy only
        // if the backup writes the open record first.
        typeInto(child(screen, "schoolEdit"), QStringLiteral("okul"));
        const QString stick = files.filePath(QStringLiteral("stick"));
        QVERIFY(QDir().mkpath(stick));
        dialogs->expectFile(stick);
        // The message names the copy, and that name is known only after the click, so its text is
        // checked further down.
        dialogs->expect(QString());
        click(screen, "backupButton");
        const QStringList copies = QDir(stick).entryList(QDir::Files);
        QCOMPARE(copies.size(), 1);
        const QString copy = QDir(stick).filePath(copies.first());
        QCOMPARE(dialogs->texts().last(), SettingsTexts::backedUp(copy));
        QCOMPARE(IntegrityCheck::quickCheck(copy).status, IntegrityCheck::Status::Sound);
        // What was typed on the screen is in the copy.
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("copy"));
        raw.setDatabaseName(copy);
        QVERIFY(raw.open());
        {
            // The query must be gone before the connection is closed and removed, hence the inner
            // block.
            QSqlQuery q(raw);
            QVERIFY(q.exec(QStringLiteral("SELECT OKUL FROM Ayar")) && q.next());
            QCOMPARE(q.value(0).toString(), QStringLiteral("OKUL"));
        }
        raw.close();
        // removeDatabase() needs the last handle to the connection released; otherwise Qt warns
        // that the connection is still in use.
        raw = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("copy"));

        // A folder that cannot take the copy: an error, and the database goes on as it was.
        dialogs->expectFile(files.filePath(QStringLiteral("no/such/folder")));
        dialogs->expect(QString());
        click(screen, "backupButton");
        // Only the start of the message is compared, as the rest may depend on the reason for the
        // failure.
        QVERIFY(dialogs->texts().last().startsWith(QStringLiteral("Yedek alınamadı")));
        QVERIFY(screen.close());
        QCOMPARE(stored("OKUL").toString(), QStringLiteral("OKUL"));
    }

    void restoreBringsTheBackupBackWhileTheProgramRuns()
    {
        if (dm()->isServer())
            QSKIP("backups are copies of the station's own database file");
        // Two exams, three students and four results: with different counts, numbers swapped in
        // the question would be noticed.
        run({QStringLiteral("INSERT INTO SnvTanim (SinavKd, SinavAdi) VALUES ('S1', 'DENEME 1')"),
             QStringLiteral("INSERT INTO SnvTanim (SinavKd, SinavAdi) VALUES ('S2', 'DENEME 2')"),
             QStringLiteral("INSERT INTO Ogrenci (OgrNo, Ad) VALUES (1, 'ALİ')"),
             QStringLiteral("INSERT INTO Ogrenci (OgrNo, Ad) VALUES (2, 'AYŞE')"),
             QStringLiteral("INSERT INTO Ogrenci (OgrNo, Ad) VALUES (3, 'CAN')")});
        for (int n = 1; n <= 4; ++n)
            addResult(n);
        DataTable* results = dm()->results;
        QVERIFY(results->refresh());
        SettingsScreen screen(dm(), *dialogs);
        screen.show();
        typeInto(child(screen, "nameEdit"), QStringLiteral("eski ad"));
        // A folder of its own: the backup test's copy would be taken for this one.
        const QString stick = files.filePath(QStringLiteral("restore-stick"));
        // The folder starts out empty, so the first file found in it after the click is the
        // backup.
        QVERIFY(QDir().mkpath(stick));
        dialogs->expectFile(stick);
        dialogs->expect(QString());
        click(screen, "backupButton");
        const QString backup = QDir(stick).filePath(QDir(stick).entryList(QDir::Files).first());

        // Work done after the backup.
        addResult(5);
        // One row is added and another deleted after the backup, so the restore has to take a row
        // away and also bring one back.
        run({QStringLiteral("DELETE FROM Ogrenci WHERE OgrNo = 1")});
        QVERIFY(results->refresh());
        QCOMPARE(results->recordCount(), 5);
        // typeInto() adds to what is in the box, so the earlier name must be cleared first.
        child(screen, "nameEdit")->clear();
        typeInto(child(screen, "nameEdit"), QStringLiteral("yeni ad"));

        // The teacher sees what the backup holds; No leaves everything as it is.
        const QString question = SettingsTexts::confirmRestore(
            backup, BackupFolder::takenFromName(QFileInfo(backup).fileName()), 2, 3, 4);
        dialogs->expectFile(backup);
        dialogs->expect(question, Button::No);
        click(screen, "restoreButton");
        QCOMPARE(count(QStringLiteral("SnvSonuc")), 5);

        const QString yedek = db->programFolder() + QStringLiteral("Data/Yedek");
        // The folder may already hold copies, so the number is noted first and one more is
        // expected after the restore.
        const int before = QDir(yedek).entryList(QDir::Files).size();
        dialogs->expectFile(backup);
        dialogs->expect(question, Button::Yes);
        dialogs->expect(QString());
        click(screen, "restoreButton");
        QVERIFY2(
            dialogs->texts().last().startsWith(QStringLiteral("Veritabanı seçilen yedekten geri yüklendi")),
            qPrintable(dialogs->texts().last()));

        // The same table objects now show the backup's rows.
        QCOMPARE(results, dm()->results);
        // The test does not call refresh() here; the restore itself has to reload the open tables.
        QCOMPARE(results->recordCount(), 4);
        QVERIFY(!results->locate(QStringLiteral("OgrNo"), {5}));
        QCOMPARE(dm()->students->recordCount(), 3);
        QCOMPARE(count(QStringLiteral("Ogrenci")), 3);
        QCOMPARE(rowsOf(screen, "Ayar")->state(), Dataset::State::Edit);
        // The name from before the backup is back in the box, so the open screen was reloaded too.
        QCOMPARE(child(screen, "nameEdit")->text(), QStringLiteral("ESKİ AD"));

        // The file as it was before the restore is in the backup folder, with the later work.
        const QStringList copies = QDir(yedek).entryList(QDir::Files);
        QCOMPARE(copies.size(), before + 1);
        QString preRestore;
        for (const QString& name : copies) {
            // The closing message names the copy made before the restore, which picks it out from
            // the others in the folder.
            if (dialogs->texts().last().contains(name))
                preRestore = QDir(yedek).filePath(name);
        }
        QVERIFY(!preRestore.isEmpty());
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("pre"));
        raw.setDatabaseName(preRestore);
        QVERIFY(raw.open());
        {
            QSqlQuery q(raw);
            QVERIFY(q.exec(QStringLiteral("SELECT count(*), max(OgrNo) FROM SnvSonuc")) && q.next());
            QCOMPARE(q.value(0).toInt(), 5);
            QVERIFY(q.exec(QStringLiteral("SELECT OGRETMEN FROM Ayar")) && q.next());
            // The test never saved this name itself; it was only typed. The restore therefore
            // wrote the open record before it copied the file.
            QCOMPARE(q.value(0).toString(), QStringLiteral("YENİ AD"));
        }
        raw.close();
        raw = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("pre"));
        // Nothing else is left beside the database.
        QCOMPARE(QDir(db->programFolder() + QStringLiteral("Data"))
                     .entryList({QStringLiteral("*.db")}, QDir::Files),
                 QStringList{QStringLiteral("velmora.db")});

        // The restored file is written to as before.
        addResult(6);
        QVERIFY(screen.close());
        // The four restored results and the one just added make five, so writes go to the restored
        // file.
        QCOMPARE(count(QStringLiteral("SnvSonuc")), 5);
    }

    void aFileThatIsNotABackupIsRefused()
    {
        if (dm()->isServer())
            QSKIP("backups are copies of the station's own database file");
        SettingsScreen screen(dm(), *dialogs);
        // The name ends like a database, but the content is not one, so the choice must be judged
        // by what is in the file.
        dialogs->expectFile(file(QStringLiteral("notes.db"), QByteArray(8192, 'x')));
        dialogs->expect(QString());
        click(screen, "restoreButton");
        QVERIFY(dialogs->texts().last().startsWith(QStringLiteral("Seçilen dosya geri yüklenebilecek")));
        // A refused file must leave the running database as it was, with its tables still open.
        QVERIFY(dm()->results->isOpen());
        QVERIFY(screen.close());
    }
};

// The tests build real widgets, so this main function has to create a full QApplication.
QTEST_MAIN(TestSettingsScreen)
#include "tst_settingsscreen.moc"
