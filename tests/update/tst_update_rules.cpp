// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The update's rules without a network: reading the description, which local paths are allowed,
// signatures and digests, the program replacement's attempt rule, and the server setting.
#include "logic/update/ProgramReplacement.h"
#include "logic/update/UpdateCrypto.h"
#include "logic/update/UpdateDescription.h"
#include "logic/update/UpdateOptions.h"
#include "logic/update/UpdatePaths.h"
#include "logic/update/UpdateTexts.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The slots are independent and need no order among themselves. A slot with a _data partner runs
// once for each of its rows, and the values streamed into a row must follow the order of the
// addColumn() calls.
class TestUpdateRules : public QObject {
    Q_OBJECT

private slots:
    void description_data();
    void description();
    void entryFields();
    void localPaths_data();
    void localPaths();
    void dataFolder_data();
    void dataFolder();
    void signatures();
    void digests();
    void replacementAttempts();
    void replacementOnDisk();
    void serverSetting();
    void statusLine();
};

void TestUpdateRules::description_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("siteRoot");
    QTest::addColumn<QStringList>("locals");
    QTest::addColumn<QString>("mainProgram");

    // The second local path keeps its backslash: parsing hands paths on as written and leaves the
    // separators to UpdatePaths.
    QTest::newRow("full") << QByteArray(
                                 "[Update]\r\nVersiyon=7\r\nSiteRoot=http://h/v/\r\n[APP]\r\n"
                                 "AnaProgram=velmora.exe;velmora.new\r\n[Files]\r\nDosya1=a.txt;a.txt\r\n"
                                 "Dosya2=b/c.txt;sub\\c.txt\r\n")
                          << 7 << "http://h/v/" << QStringList{"a.txt", "sub\\c.txt"} << "velmora.new";
    // The result follows the numbers, not the lines: Dosya1, Dosya5, Dosya400. The blank Dosya2 is
    // skipped, Dosya07 is not taken for Dosya7, and Dosya401 lies past the last accepted number,
    // 400.
    QTest::newRow("gaps, blanks, zero-padded and out-of-range numbers")
        << QByteArray("[Update]\nVersiyon=3\n[Files]\nDosya5=e;e.txt\nDosya2=   \nDosya07=z;z.txt\n"
                      "Dosya401=y;y.txt\nDosya400=last;last.txt\nDosya1=f;f.txt\n")
        << 3 << "" << QStringList{"f.txt", "e.txt", "last.txt"} << "";
    // VERSIYON=4 comes first and wins over the later versiyon=9.
    QTest::newRow("names without regard to case, first of repeated keys")
        << QByteArray("[update]\nVERSIYON=4\nversiyon=9\n[files]\ndosya1=a;a.txt\n") << 4 << ""
        << QStringList{"a.txt"} << "";
    // A written 0 is kept as 0, while a missing or unreadable number becomes 1 in the next two
    // rows. The session treats these cases differently.
    QTest::newRow("version 0") << QByteArray("[Update]\nVersiyon=0\n") << 0 << "" << QStringList{} << "";
    QTest::newRow("not a number") << QByteArray("[Update]\nVersiyon=iki\n") << 1 << "" << QStringList{} << "";
    // Any text can be parsed without an error. A page with no sections gives version 1 and no
    // entries, so it is not newer than an installed version 1.
    QTest::newRow("error page") << QByteArray("<html><body>Not here</body></html>") << 1 << ""
                                << QStringList{} << "";
    // Dosya1 has no semicolon and Dosya2 nothing after it, so neither has a local path. Dosya3 is
    // absolute, and the main program climbs to the parent folder. One bad entry does not discard
    // the others.
    QTest::newRow("entries left out: no local path, outside the folder")
        << QByteArray("[Update]\nVersiyon=2\n[APP]\nAnaProgram=p.exe;..\\p.exe\n[Files]\nDosya1=nosemicolon\n"
                      "Dosya2=x;\nDosya3=x;/etc/x\nDosya4=ok;ok.txt\n")
        << 2 << "" << QStringList{"ok.txt"} << "";
}

void TestUpdateRules::description()
{
    QFETCH(QByteArray, text);
    const UpdateDescription d = UpdateDescription::parse(text);
    QFETCH(int, version);
    QCOMPARE(d.version, version);
    QFETCH(QString, siteRoot);
    QFETCH(QStringList, locals);
    QFETCH(QString, mainProgram);
    QCOMPARE(d.siteRoot, siteRoot);
    // Gathered in the parser's order, and the list comparison is sensitive to order, so the rows
    // check the sequence as well as the names.
    QStringList got;
    for (const UpdateEntry& e : d.files)
        got << e.local;
    QCOMPARE(got, locals);
    QCOMPARE(d.mainProgram.local, mainProgram);
    QCOMPARE(d.hasMainProgram(), !mainProgram.isEmpty());
}

// Fields are split at semicolons: remote, local, hash. Anything from the fourth field on is
// ignored.
void TestUpdateRules::entryFields()
{
    UpdateEntry e = UpdateEntry::parse(QStringLiteral("r/a.bin;a.bin;sha256:ab;extra;more"));
    QCOMPARE(e.remote, QStringLiteral("r/a.bin"));
    QCOMPARE(e.local, QStringLiteral("a.bin"));
    QCOMPARE(e.hash, QStringLiteral("sha256:ab"));
    // The local path ends at a carriage return, so the remains of a badly split line cannot become
    // part of a file name.
    e = UpdateEntry::parse(QStringLiteral("r;local\rrest"));
    QCOMPARE(e.local, QStringLiteral("local"));
    // Without a semicolon the whole text is the remote part and local stays empty, which is how
    // description parsing knows to leave the entry out.
    e = UpdateEntry::parse(QStringLiteral("only-remote"));
    QCOMPARE(e.remote, QStringLiteral("only-remote"));
    QVERIFY(e.local.isEmpty());
}

// Both separators and the Windows drive forms are judged alike on every platform, so a description
// is accepted or refused the same way wherever the test runs.
void TestUpdateRules::localPaths_data()
{
    QTest::addColumn<QString>("local");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("plain") << "velmora.exe" << true;
    QTest::newRow("one folder, POSIX") << "form/unv25.pdf" << true;
    QTest::newRow("one folder, Windows") << "form\\unv25.pdf" << true;
    QTest::newRow("dot step") << "./ses/iyi.wav" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blank") << "  " << false;
    QTest::newRow("parent, POSIX") << "../x.exe" << false;
    QTest::newRow("parent, Windows") << "..\\x.exe" << false;
    QTest::newRow("parent inside") << "a/../../x" << false;
    // This path would end up inside the folder again, yet it is refused: a parent step is not
    // allowed anywhere, whatever the path resolves to.
    QTest::newRow("parent that comes back") << "a/../b" << false;
    // Windows drops blanks and dots at the end of a name, so ".. " could turn into ".." when the
    // file is opened.
    QTest::newRow("Windows trims to a parent") << ".. \\x" << false;
    QTest::newRow("three dots") << ".../x" << false;
    QTest::newRow("absolute POSIX") << "/etc/passwd" << false;
    QTest::newRow("rooted Windows") << "\\Windows\\x.dll" << false;
    QTest::newRow("UNC") << "\\\\server\\share\\x" << false;
    QTest::newRow("drive") << "C:\\x.exe" << false;
    QTest::newRow("drive, forward slash") << "c:/x.exe" << false;
    QTest::newRow("drive-relative") << "D:x.exe" << false;
    // On NTFS a colon after the file name addresses an alternate stream of that file, not a file
    // of its own.
    QTest::newRow("stream") << "a.txt:evil" << false;
    QTest::newRow("a folder, not a file") << "sub/" << false;
}

// isSafeLocalPath() and target() must agree. target() reports a refusal as an empty string, so its
// callers have to test for that before using the path.
void TestUpdateRules::localPaths()
{
    QFETCH(QString, local);
    QFETCH(bool, allowed);
    QCOMPARE(UpdatePaths::isSafeLocalPath(local), allowed);
    const QString target = UpdatePaths::target(QStringLiteral("/opt/velmora/"), local);
    QCOMPARE(!target.isEmpty(), allowed);
    if (allowed)
        QVERIFY(target.startsWith(QLatin1String("/opt/velmora/")));
}

// These rows are about recognising the Data folder under its different spellings, not about
// whether a path leaves the program folder.
void TestUpdateRules::dataFolder_data()
{
    QTest::addColumn<QString>("local");
    QTest::addColumn<bool>("inData");
    QTest::newRow("the database") << "Data/velmora.db" << true;
    QTest::newRow("the backups, Windows") << "Data\\Yedek\\velmora-20250101-000000.db" << true;
    QTest::newRow("lower case") << "data/sunucu.ini" << true;
    // The dot step is skipped, "DATA. " loses its trailing dot and blank, and case is ignored,
    // which leaves Data as the first folder.
    QTest::newRow("dot step, trailing dot and blank") << "./DATA. /velmora.lock" << true;
    QTest::newRow("doubled separators") << "//Data//velmora.db" << true;
    QTest::newRow("the folder's name itself") << "Data" << true;
    // The whole first step is compared, not its beginning, so Database is another folder. In the
    // next row Data is only the second step and does not count either.
    QTest::newRow("a longer name") << "Database/x" << false;
    QTest::newRow("deeper down") << "form/Data/x" << false;
    QTest::newRow("beside it") << "velmora.db" << false;
}

void TestUpdateRules::dataFolder()
{
    QFETCH(QString, local);
    QFETCH(bool, inData);
    QCOMPARE(UpdatePaths::isInDataFolder(local), inData);
    // target() applies the same rule, so code that asks only for a target cannot be handed a path
    // into the Data folder.
    if (inData)
        QVERIFY(UpdatePaths::target(QStringLiteral("/opt/velmora/"), local).isEmpty());
}

// Two key pairs are needed to tell a damaged signature from a sound one made by somebody else.
void TestUpdateRules::signatures()
{
    const auto pair = UpdateCrypto::makeKeyPair();
    const auto other = UpdateCrypto::makeKeyPair();
    QVERIFY(!pair.publicKey.isEmpty());
    const QByteArray text = "[Update]\r\nVersiyon=2\r\n";
    const QByteArray sig = UpdateCrypto::sign(text, pair.secretKey);
    QVERIFY(UpdateCrypto::verify(text, sig, pair.publicKey));
    // The signature covers the exact bytes; a single blank added at the end is enough to make it
    // fail.
    QVERIFY(!UpdateCrypto::verify(text + " ", sig, pair.publicKey));
    QVERIFY(!UpdateCrypto::verify(text, sig, other.publicKey));
    // This signature is correct for the text, but only under the other key, so it must not pass
    // with this one.
    QVERIFY(!UpdateCrypto::verify(text, UpdateCrypto::sign(text, other.secretKey), pair.publicKey));
    QVERIFY(!UpdateCrypto::verify(text, QByteArray(), pair.publicKey));
    // Input that is no signature at all gives a plain false, just like a wrong one, so callers
    // have one failure to handle.
    QVERIFY(!UpdateCrypto::verify(text, "not base64 !", pair.publicKey));
    // A secret key of the wrong length yields an empty signature, which verify() refuses as shown
    // above.
    QVERIFY(UpdateCrypto::sign(text, "short").isEmpty());
}

void TestUpdateRules::digests()
{
    // SHA-256 of "abc" (FIPS 180-2 example).
    const QString abc =
        QStringLiteral("sha256:ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    QVERIFY(UpdateCrypto::digestMatches("abc", abc));
    // toUpper() also changes the prefix, so the prefix is put back to lower case. What remains
    // different are the hex digits, whose case must not matter.
    QVERIFY(UpdateCrypto::digestMatches(
        "abc", abc.toUpper().replace(QStringLiteral("SHA256"), QStringLiteral("sha256"))));
    QVERIFY(!UpdateCrypto::digestMatches("abd", abc));
    QVERIFY(UpdateCrypto::digestMatches("abc", UpdateCrypto::digest("abc")));
    QVERIFY(!UpdateCrypto::digestMatches("abc ", UpdateCrypto::digest("abc")));
    // A missing digest counts as a mismatch. An entry without one can therefore not pass the
    // comparison by default.
    QVERIFY(!UpdateCrypto::digestMatches("abc", QString()));
    // This is the correct MD5 of "abc" and is still refused, because the scheme named in the
    // prefix has to be an accepted one.
    QVERIFY(!UpdateCrypto::digestMatches("abc", QStringLiteral("md5:900150983cd24fb0d6963f7d28e17f72")));
    // Two hex digits less is one byte less: a shortened digest must not match on the part that is
    // left.
    QVERIFY(!UpdateCrypto::digestMatches("abc", abc.left(abc.size() - 2)));
}

void TestUpdateRules::replacementAttempts()
{
    // Each step: how many times it succeeds before it fails.
    auto run = [](QList<int> successes, QList<int>& calls, int& pauses) {
        // One counter per step, reset for each run, so calls shows how often each step was tried.
        calls = QList<int>(successes.size(), 0);
        QList<ProgramReplacement::Operation> steps;
        // i is captured by value since each step needs its own index. The references stay valid
        // because runSteps() finishes before this lambda returns.
        for (int i = 0; i < successes.size(); ++i)
            steps << [i, &successes, &calls] { return calls[i]++ < successes[i]; };
        pauses = 0;
        return ProgramReplacement::runSteps(steps, [&pauses] { ++pauses; });
    };
    QList<int> calls;
    int pauses = 0;
    // A step is repeated until it fails, and then the next one starts. A step that succeeds once
    // is called twice, giving 2 + 2 + 2 + 1 = 7 calls, with one pause for each call.
    QVERIFY(run({1, 1, 1, 0}, calls, pauses));
    QCOMPARE(calls, (QList<int>{2, 2, 2, 1}));
    QCOMPARE(pauses, 7);
    // A step that fails at once does not stop the sequence.
    QVERIFY(run({0, 0, 3, 0}, calls, pauses));
    // The third step succeeds three times and fails on its fourth call; the failed first and
    // second steps only cost one call each.
    QCOMPARE(calls, (QList<int>{1, 1, 4, 1}));
    // Twenty-one successes stop the whole replacement there.
    QVERIFY(!run({0, 100, 1, 1}, calls, pauses));
    // The second step is given up after its 21st success, and the zeros show that the steps behind
    // it were not tried at all.
    QCOMPARE(calls, (QList<int>{1, 21, 0, 0}));
    // Twenty successes followed by a failure also make 21 calls, but this run goes on. The limit
    // counts successes, not calls.
    QVERIFY(run({0, 20, 0, 0}, calls, pauses));
}

// Runs the real file operations, with an empty pause so that the test does not wait between
// attempts.
void TestUpdateRules::replacementOnDisk()
{
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("velmora.exe"));
    const QString fresh = dir.filePath(QStringLiteral("velmora.new"));
    auto write = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
    QVERIFY(write(program, "old"));
    QVERIFY(write(fresh, "new"));
    // A backup left by an earlier update is already in the way. The replacement has to remove it
    // before the old program can take that name.
    QVERIFY(write(dir.filePath(QStringLiteral("velmora.BAK")), "older backup"));
    QCOMPARE(ProgramReplacement::backupPath(program), dir.filePath(QStringLiteral("velmora.BAK")));
    QVERIFY(ProgramReplacement::replace(fresh, program, [] {}));
    QFile f(program);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("new"));
    // The new program was moved, not copied, so its temporary name is free again.
    QVERIFY(!QFile::exists(fresh));
    // Nothing holds the old program open here, so its backup goes too.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("velmora.BAK"))));
    // Without a new program nothing is touched.
    QVERIFY(!ProgramReplacement::replace(fresh, program, [] {}));
    // With velmora.new used up, the second call returns false and must not have moved the
    // installed program aside.
    QVERIFY(QFile::exists(program));
}

void TestUpdateRules::serverSetting()
{
    // A bare host name gets https. An address that names its scheme keeps it, and its closing
    // slash is not doubled, as the next comparison shows.
    QCOMPARE(UpdateOptions::descriptionUrlFor(QStringLiteral("guncelle.example.com")).toString(),
             QStringLiteral("https://guncelle.example.com/velmora/velmoraunv.xml"));
    QCOMPARE(UpdateOptions::descriptionUrlFor(QStringLiteral("http://127.0.0.1:8080/")).toString(),
             QStringLiteral("http://127.0.0.1:8080/velmora/velmoraunv.xml"));
    // A blank setting gives an invalid URL, the sign that no server is configured.
    QVERIFY(!UpdateOptions::descriptionUrlFor(QStringLiteral("  ")).isValid());
    QCOMPARE(
        UpdateOptions::signatureUrlFor(QUrl(QStringLiteral("http://h/velmora/velmoraunv.xml"))).toString(),
        QStringLiteral("http://h/velmora/velmoraunv.xml.sig"));

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("velmoraunv.xml"));
    // The file does not exist yet, and that reads as an empty setting, not as an error.
    QCOMPARE(UpdateOptions::serverSetting(file), QString());
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[Update]\r\nVersiyon=5\r\nSunucu= http://127.0.0.1:9 \r\n");
    // Closing writes out the buffered bytes; without it serverSetting() could still find an empty
    // file.
    f.close();
    // The value was written with a blank on either side, which must not end up in the URL.
    QCOMPARE(UpdateOptions::serverSetting(file), QStringLiteral("http://127.0.0.1:9"));
}

void TestUpdateRules::statusLine()
{
    // The total comes first, then what has arrived: 1536000 / 1024 = 1500 and 1024 / 1024 = 1,
    // with a dot for thousands and a comma for decimals.
    QCOMPARE(UpdateTexts::loading(1536000, 1024), QStringLiteral("Yükleniyor: 1.500,00 >> 1,00 Kb"));
    // A total of -1 stands for an unknown size and is shown as 0,00 instead of a negative number;
    // 512 / 1024 gives 0,50.
    QCOMPARE(UpdateTexts::loading(-1, 512), QStringLiteral("Yükleniyor: 0,00 >> 0,50 Kb"));
    QCOMPARE(UpdateTexts::percent(0), QStringLiteral("00 %"));
}

// Nothing here needs a window, so the test runs on a QCoreApplication and without a display.
QTEST_GUILESS_MAIN(TestUpdateRules)
#include "tst_update_rules.moc"
