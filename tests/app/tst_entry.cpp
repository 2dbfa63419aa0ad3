// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The entry password: the verifier, the entry dialog on a real database, and the local version file.
#include "ScriptedDialogs.h"
#include "TempDatabase.h"
#include "shell/AppTexts.h"
#include "shell/DatabaseStartup.h"
#include "shell/EntryPasswordDialog.h"
#include "shell/MainWindow.h"
#include "shell/ProgramStart.h"
#include "data/AutomaticBackups.h"
#include "data/ProgramIdentity.h"
#include "logic/settings/PasswordVerifier.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using PasswordVerifier::Match;

class TestEntry : public QObject {
    Q_OBJECT

private:
    // Puts a text into ACK3 whether or not a settings record exists: a fresh database has none, so
    // one is appended, otherwise the present one is edited. The text is stored as given, which
    // lets a test plant a verifier or clear text.
    static void setStored(DataModule* dm, const QString& ack3)
    {
        DataTable* t = dm->settings;
        if (t->isEmpty())
            QVERIFY(t->append());
        else
            QVERIFY(t->edit());
        QVERIFY(t->setValue(u"ACK3", ack3));
        QVERIFY(t->post());
    }
    // Submits a text through the dialog's own handling: setText() replaces what an earlier attempt
    // left in the box, and the Return key then sets off the check.
    static void type(EntryPasswordDialog& dialog, const QString& text)
    {
        auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("passwordEdit"));
        edit->setText(text); // typed keys cannot carry Turkish letters in QTest

        QTest::keyClick(edit, Qt::Key_Return);
    }

private slots:
    // The verifier compares exactly, so "gizli" and "GIZLI" are both refused against "GİZLİ".
    // Tolerance of letter case belongs to the dialog and has its own rows in
    // passwordInAnyLetterCase_data(). The expected Match travels as an int, and the test casts the
    // result of check() likewise.
    void verifier_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("expected");
        const QString v = PasswordVerifier::make(QStringLiteral("GİZLİ"));
        QTest::newRow("no password, empty box") << ""
                                                << "" << int(Match::Yes);
        QTest::newRow("no password, any text") << ""
                                               << "x" << int(Match::No);
        QTest::newRow("right password") << v << "GİZLİ" << int(Match::Yes);
        QTest::newRow("case matters") << v << "gizli" << int(Match::No);
        QTest::newRow("dotless I differs") << v << "GIZLI" << int(Match::No);
        QTest::newRow("empty box against a password") << v << "" << int(Match::No);
        // A stored text that is no verifier is compared as it stands and gives a result of its
        // own, which tells the caller that clear text is still stored.
        QTest::newRow("clear text carried over") << "ESKİ"
                                                 << "ESKİ" << int(Match::YesClearText);
        QTest::newRow("clear text, wrong") << "ESKİ"
                                           << "eski" << int(Match::No);
    }
    void verifier()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(int, expected);
        QCOMPARE(int(PasswordVerifier::check(stored, typed)), expected);
    }

    // Two verifiers of one password differ, so comparing them as text proves nothing; a match has
    // to go through check().
    void verifierIsSaltedAndFitsItsField()
    {
        const QString password = QStringLiteral("GİZLİ-ŞİFRE");
        const QString a = PasswordVerifier::make(password);
        const QString b = PasswordVerifier::make(password);
        QVERIFY(PasswordVerifier::isVerifier(a));
        QVERIFY(a != b); // a new salt each time
        QVERIFY(!a.contains(QStringLiteral("ŞİFRE")));
        // The limit is taken from the schema, so shortening ACK3 below the length of this verifier
        // fails here.
        QVERIFY(a.size() <= Schema::table(u"Ayar")->field(u"ACK3")->size);
    }

    void dialogGrantsOnlyTheRightPassword()
    {
        ScriptedDialogs dialogs;
        TempDatabase db;
        QVERIFY(db.start());
        setStored(db.dm(), PasswordVerifier::make(QStringLiteral("PAROLA")));

        EntryPasswordDialog dialog(db.dm(), dialogs);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        dialogs.expect(AppTexts::wrongPassword());
        type(dialog, QStringLiteral("parol"));
        QVERIFY(dialog.isVisible());
        QVERIFY(!dialog.granted());

        // Neither the close box nor Escape ends it before entry.
        QVERIFY(!dialog.close());
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(dialog.isVisible());

        type(dialog, QStringLiteral("PAROLA"));
        QVERIFY(dialog.granted());
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(dialogs.allConsumed());
    }

    // The settings box stores the password upper-cased by Turkish rules; the entry finds it however
    // its letters are typed, a keyboard without Turkish letters included.
    void passwordInAnyLetterCase_data()
    {
        QTest::addColumn<QString>("stored"); // as the settings box keeps it
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("granted");
        QTest::newRow("lower case") << "FİZİK9" << "fizik9" << true;
        QTest::newRow("as stored") << "FİZİK9" << "FİZİK9" << true;
        QTest::newRow("dotless capitals of a foreign keyboard") << "FİZİK9" << "FIZIK9" << true;
        QTest::newRow("mixed") << "FİZİK9" << "Fizik9" << true;
        QTest::newRow("dotless small letters") << "FİZİK9" << "fızık9" << true;
        QTest::newRow("another password") << "FİZİK9" << "fizik8" << false;
        QTest::newRow("empty box") << "FİZİK9" << "" << false;
        QTest::newRow("a real dotless I") << "IŞIK" << "ışık" << true;
        QTest::newRow("a real dotless I, typed dotted") << "IŞIK" << "işik" << true;
        QTest::newRow("a different letter") << "IŞIK" << "isik" << false;
        QTest::newRow("an older installation's clear text") << "clear:ESKİ" << "eski" << true;
    }
    void passwordInAnyLetterCase()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, granted);
        ScriptedDialogs dialogs;
        TempDatabase db;
        QVERIFY(db.start());
        const bool clearText = stored.startsWith(QStringLiteral("clear:"));
        setStored(db.dm(), clearText ? stored.mid(6) : PasswordVerifier::make(stored));
        EntryPasswordDialog dialog(db.dm(), dialogs);
        dialog.show();
        if (!granted)
            dialogs.expect(AppTexts::wrongPassword());
        type(dialog, typed);
        QCOMPARE(dialog.granted(), granted);
        QVERIFY(dialogs.allConsumed());
        if (clearText) { // replaced by the verifier of the stored form, not of what was typed
            QSqlQuery q(QSqlDatabase::database(db.dm()->connectionName()));
            QVERIFY(q.exec(QStringLiteral("SELECT ACK3 FROM Ayar")) && q.next());
            QCOMPARE(PasswordVerifier::check(q.value(0).toString(), stored.mid(6)), Match::Yes);
        }
    }

    void emptyVerifierGrantsOnlyAnEmptyBox()
    {
        ScriptedDialogs dialogs;
        TempDatabase db;
        QVERIFY(db.start()); // a fresh installation: no settings record at all
        EntryPasswordDialog dialog(db.dm(), dialogs);
        dialog.show();
        dialogs.expect(AppTexts::wrongPassword());
        type(dialog, QStringLiteral("X"));
        QVERIFY(!dialog.granted());
        type(dialog, QString());
        QVERIFY(dialog.granted());
    }

    void clearTextIsReplacedByItsVerifier()
    {
        ScriptedDialogs dialogs;
        TempDatabase db;
        QVERIFY(db.start());
        setStored(db.dm(), QStringLiteral("ESKİ"));
        EntryPasswordDialog dialog(db.dm(), dialogs);
        dialog.show();
        type(dialog, QStringLiteral("ESKİ"));
        QVERIFY(dialog.granted());

        QSqlQuery q(QSqlDatabase::database(db.dm()->connectionName()));
        QVERIFY(q.exec(QStringLiteral("SELECT ACK3 FROM Ayar")) && q.next());
        const QString stored = q.value(0).toString();
        QVERIFY(PasswordVerifier::isVerifier(stored));
        QCOMPARE(PasswordVerifier::check(stored, QStringLiteral("ESKİ")), Match::Yes);
    }

    // A damaged settings page, no backup: the data opens read-only, the password does not read, and
    // no text lets the user in (an empty box least of all).
    void unreadableSettingsKeepTheProgramClosed()
    {
        if (TempDatabase::onServer())
            QSKIP("a damaged database file is the embedded database's case; a server checks its own");
        ScriptedDialogs dialogs;
        TempDatabase db;
        QVERIFY(db.start());
        setStored(db.dm(), PasswordVerifier::make(QStringLiteral("PAROLA")));
        QVERIFY(db.dm()->students->append());
        QVERIFY(db.dm()->students->setValue(u"OgrNo", 7));
        QVERIFY(db.dm()->students->setValue(u"Ad", QStringLiteral("AYŞE")));
        QVERIFY(db.dm()->students->post());
        db.stop();
        QVERIFY(TempDatabase::damageTable(db.databasePath(), QStringLiteral("Ayar")));

        dialogs.expect(QString()); // damaged, and no backup: read-only
        DataModule dm;
        AutomaticBackups backups(db.databasePath());
        QVERIFY(DatabaseStartup::start(dm, db.programFolder(), backups, dialogs).readOnly);
        QVERIFY(dm.students->isOpen() && dm.students->recordCount() == 1); // the data is there to read

        EntryPasswordDialog dialog(&dm, dialogs);
        dialog.show();
        for (const QString& typed : {QString(), QStringLiteral("PAROLA"), QStringLiteral("x")}) {
            dialogs.expect(AppTexts::passwordUnreadable());
            type(dialog, typed);
            QVERIFY(!dialog.granted());
            QVERIFY(dialog.isVisible());
        }
        QVERIFY(dialogs.allConsumed());
        QVERIFY(AppTexts::passwordUnreadable().contains(QStringLiteral("Yedek")));
    }

    // A torn write of the settings page can leave it claiming no rows: the settings then read
    // without an error, exactly like a new installation's. Whatever the answer to the restore
    // offered at start, no password is believed missing: neither an empty box nor the password
    // the school set lets anyone in, as the verifier that would tell them apart cannot be read.
    // The same holds where the start ran no check (a Data folder that takes no writes is opened
    // read-only as it stands), and for a file that failed its check elsewhere. A sound new
    // installation still enters with an empty box.
    void emptiedSettingsPage_data()
    {
        QTest::addColumn<QString>("damaged"); // the table whose page is damaged, none when empty
        QTest::addColumn<QString>("start");   // "declined": the restore offered, "Hayır" answered;
                                              // "no backup": none to offer; "unchecked": read-only
        QTest::addColumn<bool>("password");   // set before the damage
        QTest::addColumn<bool>("granted");
        QTest::newRow("restore declined") << "Ayar" << "declined" << true << false;
        QTest::newRow("no backup to restore") << "Ayar" << "no backup" << true << false;
        QTest::newRow("opened read-only unchecked") << "Ayar" << "unchecked" << true << false;
        QTest::newRow("another table damaged, no settings saved")
            << "Ogrenci" << "declined" << false << false;
        QTest::newRow("sound new installation") << "" << "declined" << false << true;
    }
    void emptiedSettingsPage()
    {
        if (TempDatabase::onServer())
            QSKIP("a damaged database file is the embedded database's case; a server checks its own");
        QFETCH(QString, damaged);
        QFETCH(QString, start);
        QFETCH(bool, password);
        QFETCH(bool, granted);
        ScriptedDialogs dialogs;
        TempDatabase db;
        QVERIFY(db.start());
        if (password)
            setStored(db.dm(), PasswordVerifier::make(QStringLiteral("PAROLA")));
        QVERIFY(db.dm()->students->append());
        QVERIFY(db.dm()->students->setValue(u"OgrNo", 7));
        QVERIFY(db.dm()->students->setValue(u"Ad", QStringLiteral("AYŞE")));
        QVERIFY(db.dm()->students->post());
        db.stop();
        if (start == QLatin1String("declined")) { // a start on the sound file backs it up
            DataModule dm;
            AutomaticBackups backups(db.databasePath());
            QVERIFY(DatabaseStartup::start(dm, db.programFolder(), backups, dialogs).started);
        }
        if (damaged == QLatin1String("Ayar"))
            QVERIFY(TempDatabase::emptyTablePage(db.databasePath(), damaged));
        else if (!damaged.isEmpty())
            QVERIFY(TempDatabase::damageTable(db.databasePath(), damaged));

        DataModule dm;
        AutomaticBackups backups(db.databasePath());
        if (start == QLatin1String("unchecked")) {
            dm.startReadOnly(db.programFolder());
        } else {
            if (!damaged.isEmpty())
                dialogs.expect(QString(), start == QLatin1String("declined") ? Dialogs::Button::No
                                                                             : Dialogs::Button::Ok);
            const DatabaseStartup::Outcome outcome =
                DatabaseStartup::start(dm, db.programFolder(), backups, dialogs);
            QCOMPARE(outcome.readOnly, !damaged.isEmpty());
            QVERIFY(!outcome.restored);
        }
        if (!damaged.isEmpty() && start != QLatin1String("unchecked")) { // the restore was offered or
            QCOMPARE(dialogs.shown().size(), 1);                          // its absence told
            QVERIFY(dialogs.shown().first().text.startsWith(QStringLiteral("Veritabanı dosyası bozuk")));
            QCOMPARE(dialogs.shown().first().buttons.testFlag(Dialogs::Button::No),
                     start == QLatin1String("declined"));
        }
        // The settings read as a new installation's, without an error.
        QVERIFY(dm.settings->isOpen() && dm.settings->isEmpty() && !dm.settings->readIncomplete());

        EntryPasswordDialog dialog(&dm, dialogs);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        if (granted) {
            type(dialog, QString());
            QVERIFY(dialog.granted());
            QVERIFY(dialogs.allConsumed());
            return;
        }
        for (const QString& typed : {QString(), QStringLiteral("PAROLA")}) {
            dialogs.clear();
            dialogs.expect(AppTexts::passwordUnreadable());
            type(dialog, typed);
            QVERIFY2(!dialog.granted(), qPrintable(typed));
            QVERIFY(dialog.isVisible());
            QVERIFY(dialogs.allConsumed());
        }
    }

    // On the school's server no file is damaged, but the settings can still fail to read: then no
    // text lets anyone in either, and the message sends the user to the server.
    void unreadableSettingsOnTheServer()
    {
        if (!TempDatabase::onServer())
            QSKIP("the server's case; a damaged file is tested above");
        ScriptedDialogs dialogs;
        TempDatabase db;
        QVERIFY(db.start());
        setStored(db.dm(), PasswordVerifier::make(QStringLiteral("PAROLA")));
        db.stop();
        QVERIFY(TempDatabase::onTestServer(db.serverDatabase(),
                                           {QStringLiteral("ALTER TABLE Ayar RENAME TO AyarOkunmaz")}));
        QVERIFY(!db.start()); // the settings table's error is reported at start
        QVERIFY(db.dm()->settings->databaseOpen() && !db.dm()->settings->isOpen());

        EntryPasswordDialog dialog(db.dm(), dialogs);
        dialog.show();
        for (const QString& typed : {QString(), QStringLiteral("PAROLA")}) {
            dialogs.expect(AppTexts::passwordUnreadableOnServer());
            type(dialog, typed);
            QVERIFY(!dialog.granted());
            QVERIFY(dialog.isVisible());
        }
        QVERIFY(dialogs.allConsumed());
    }

    void closeProgramEndsTheDialog()
    {
        ConsoleDialogs dialogs;
        TempDatabase db;
        QVERIFY(db.start());
        EntryPasswordDialog dialog(db.dm(), dialogs);
        dialog.show();
        dialog.findChild<QPushButton*>(QStringLiteral("closeProgramButton"))->click();
        QVERIFY(!dialog.isVisible());
        QVERIFY(dialog.closeProgramRequested());
        QVERIFY(!dialog.granted());
    }

    void localVersion_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("error");
        QTest::newRow("three digits") << QByteArray("[Velmora]\nVersiyon=123\nDosya1=x\n") << 123 << false;
        QTest::newRow("eleven digits")
            << QByteArray("[Velmora]\nVersiyon=12345678901\n") << 123456789 << false;
        QTest::newRow("windows line ends") << QByteArray("[Velmora]\r\nVersiyon=42\r\n") << 42 << false;
        QTest::newRow("not a number") << QByteArray("[Velmora]\nVersiyon=1.2.3\n") << 0 << true;
        QTest::newRow("empty value") << QByteArray("[Velmora]\nVersiyon=\n") << 0 << true;
        QTest::newRow("one line") << QByteArray("Versiyon=5\n") << 0 << true;
    }
    void localVersion()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, version);
        QFETCH(bool, error);
        QTemporaryDir dir;
        QFile file(dir.filePath(ProgramIdentity::localVersionFileName()));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        const auto result = ProgramIdentity::readLocalVersion(file.fileName());
        QCOMPARE(result.version, version);
        QCOMPARE(!result.error.isEmpty(), error);
    }

    // The start in order: the version file of the working folder (a bad one is reported and skips
    // the update check), then the main window with the program's place, version and dialogs, the
    // data module on the program folder and the screens.
    void startMakesTheProgramInOrder_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("error");
        QTest::newRow("version file") << QByteArray("[Velmora]\nVersiyon=77\n") << 77 << false;
        QTest::newRow("bad version file") << QByteArray("[Velmora]\nVersiyon=7x\n") << 0 << true;
    }
    void startMakesTheProgramInOrder()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, version);
        QFETCH(bool, error);
        TempDatabase db;
        QTemporaryDir work;
        QFile file(QDir(work.path()).filePath(ProgramIdentity::localVersionFileName()));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        ScriptedDialogs dialogs;
        if (error)
            dialogs.expect(QString()); // the conversion error, before the main window
        const QString before = QDir::currentPath();
        QDir::setCurrent(work.path());
        ProgramStart start(dialogs, {.programFolder = db.programFolder(), .updateCheck = true});
        const bool ran = start.run();
        QDir::setCurrent(before);
        QVERIFY(ran);
        QVERIFY(dialogs.allConsumed());
        QCOMPARE(start.program().programFolder(), db.programFolder());
        QCOMPARE(start.program().localVersion(), version);
        MainWindow* window = start.mainWindow();
        QVERIFY(window);
        QCOMPARE(&window->dialogs(), static_cast<Dialogs*>(&dialogs));
        QCOMPARE(window->program().localVersion(), version);
        QCOMPARE(window->windowTitle(), AppTexts::mainCaption()); // a sound database, not read-only
        window->setEntryRequired(false);
        QPointer<QWidget> students = window->openScreen(Screen::Students);
        QVERIFY(students);
        students->close();
        QTRY_VERIFY(!students);
    }

    void localVersionIsReadFromTheWorkingDirectory()
    {
        QTemporaryDir programFolder, elsewhere;
        QFile file(programFolder.filePath(ProgramIdentity::localVersionFileName()));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Velmora]\nVersiyon=77\n");
        file.close();
        const QString before = QDir::currentPath();
        QDir::setCurrent(elsewhere.path());
        const auto ignored = ProgramIdentity::readLocalVersion(ProgramIdentity::localVersionFileName());
        QDir::setCurrent(programFolder.path());
        const auto found = ProgramIdentity::readLocalVersion(ProgramIdentity::localVersionFileName());
        QDir::setCurrent(before);
        QCOMPARE(ignored.version, 0);
        QVERIFY(ignored.error.isEmpty());
        QCOMPARE(found.version, 77);
    }
};

// Supplies main() and the application object that the dialogs need. The .moc file is included
// after it because a Q_OBJECT class defined in a .cpp file needs its meta-object code there.
QTEST_MAIN(TestEntry)
#include "tst_entry.moc"
