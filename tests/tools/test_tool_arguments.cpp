// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The command-line tools' answers to --help and to wrong arguments, as scripts and the manual
// pages know them: the usage text word for word, --help on the standard output with status 0, a
// wrong or missing argument on the standard error with status 2, and nothing done.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Starts a command-line tool as a child process for each row of a table and compares its exit
// status, standard output and standard error with the row. The data method fills five columns and
// the test method fetches them by the same names, so a renamed column has to change in both. The
// usage strings serve twice: as the expected output of the help rows and as the expected error of
// the wrong-argument rows. The paths of the tools come in as VELMORA_ macros, which the build must
// define as string literals.
class TestToolArguments : public QObject {
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
};

namespace {

// Adjacent literals join, so this usage is a single line with its only line break at the end. As
// an expected error it is compared whole, that last break included.
const QString readUsage = QStringLiteral(
    "usage: velmora-read [--mode standard|robust] [--min N] [--diff N] [--key KEY --dy N --max P] "
    "[--json] FRAME...\n");
const QString sheetUsage = QStringLiteral("usage: velmora-sheet FILE [--sheet N]\n");
const QString makedbUsage = QStringLiteral("usage: velmora-makedb <database file> <seed folder>\n"
                                           "       velmora-makedb --sunucu <sunucu.ini> <seed folder>\n");
const QString scanUsage = QStringLiteral(
    "usage: velmora-scan [--data DIR] --ders SUBJECT --sinav CODE FOLDER_OR_FILES...\n"
    "       velmora-scan [--data DIR] --ders SUBJECT --sinav CODE --source sane:DEVICE [--dpi N] [--mode M]\n"
    "       velmora-scan [--data DIR] --ders SUBJECT --sinav CODE --source URL [--seconds N]\n");
const QString formsUsage = QStringLiteral("usage: velmora-forms FOLDER\n");
const QString soundsUsage = QStringLiteral("usage: velmora-sounds FOLDER\n");
const QString signUsage =
    QStringLiteral("usage: velmora-sign keygen SECRET_KEY_FILE PUBLIC_KEY_FILE\n"
                   "       velmora-sign sign SECRET_KEY_FILE DESCRIPTION PUBLISHED_FOLDER\n"
                   "       velmora-sign verify PUBLIC_KEY_FILE DESCRIPTION\n");

} // namespace

void TestToolArguments::answers_data()
{
    // Rows must stream their values in this column order. Qt Test checks the types as they come
    // in, but out and err are both QString, so swapping them shows only when the outputs are
    // compared.
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out"); // what the standard output begins with
    QTest::addColumn<QString>("err"); // the whole standard error

    const QString read = QStringLiteral(VELMORA_READ);
    QTest::newRow("read --help") << read << QStringList{"--help"} << 0 << readUsage << QString();
    QTest::newRow("read -h") << read << QStringList{"-h"} << 0 << readUsage << QString();
    QTest::newRow("read nothing") << read << QStringList{} << 2 << QString() << readUsage;
    QTest::newRow("read unknown option")
        << read << QStringList{"--fast", "a.jpg"} << 2 << QString() << readUsage;
    QTest::newRow("read value missing")
        << read << QStringList{"a.jpg", "--min"} << 2 << QString() << readUsage;
    QTest::newRow("read no number") << read << QStringList{"--dy", "x", "a.jpg"} << 2 << QString()
                                    << readUsage;
    // ABC belongs to --key as its value, so no picture is left to read although three arguments
    // are given.
    QTest::newRow("read options only")
        << read << QStringList{"--json", "--key", "ABC"} << 2 << QString() << readUsage;

    const QString sheet = QStringLiteral(VELMORA_SHEET);
    QTest::newRow("sheet --help") << sheet << QStringList{"--help"} << 0 << sheetUsage << QString();
    QTest::newRow("sheet nothing") << sheet << QStringList{} << 2 << QString() << sheetUsage;
    QTest::newRow("sheet two files") << sheet << QStringList{"a.xlsx", "b.xlsx"} << 2 << QString()
                                     << sheetUsage;
    // The file name is in order here, so only the x after --sheet can be refused.
    QTest::newRow("sheet no number") << sheet << QStringList{"a.xlsx", "--sheet", "x"} << 2 << QString()
                                     << sheetUsage;
    QTest::newRow("sheet unknown option")
        << sheet << QStringList{"--all", "a.xlsx"} << 2 << QString() << sheetUsage;

    const QString makedb = QStringLiteral(VELMORA_MAKEDB);
    QTest::newRow("makedb --help") << makedb << QStringList{"--help"} << 0 << makedbUsage << QString();
    QTest::newRow("makedb -h") << makedb << QStringList{"-h"} << 0 << makedbUsage << QString();
    QTest::newRow("makedb nothing") << makedb << QStringList{} << 2 << QString() << makedbUsage;
    QTest::newRow("makedb one file") << makedb << QStringList{"a.db"} << 2 << QString() << makedbUsage;
    QTest::newRow("makedb three files")
        << makedb << QStringList{"a.db", "seed", "x"} << 2 << QString() << makedbUsage;
    // Two arguments are as many as the form without --sunucu takes. A tool that merely counted
    // them would take --sunucu for the database file.
    QTest::newRow("makedb server, no seeds")
        << makedb << QStringList{"--sunucu", "s.ini"} << 2 << QString() << makedbUsage;

    const QString scan = QStringLiteral(VELMORA_SCAN);
    // The added line break asks for an empty line after the usage. As only the beginning of the
    // output is compared, the help may go on from there with any text.
    QTest::newRow("scan --help") << scan << QStringList{"--help"} << 0 << scanUsage + QLatin1Char('\n')
                                 << QString();
    QTest::newRow("scan nothing") << scan << QStringList{} << 2 << QString() << scanUsage;
    QTest::newRow("scan unknown option")
        << scan << QStringList{"--ders", "FİZİK", "--fast", "a.jpg"} << 2 << QString() << scanUsage;
    // --sinav stands last so that nothing follows that could be its value.
    QTest::newRow("scan value missing")
        << scan << QStringList{"a.jpg", "--sinav"} << 2 << QString() << scanUsage;
    // Subject, code, source and file are each well formed; it is the source and the file together
    // that must be refused.
    QTest::newRow("scan files and a source")
        << scan << QStringList{"--ders", "FİZİK", "--sinav", "1", "--source", "sane:x", "a.jpg"} << 2
        << QString() << scanUsage;
    QTest::newRow("scan dpi too low")
        << scan << QStringList{"--ders", "FİZİK", "--sinav", "1", "--dpi", "20", "a.jpg"} << 2 << QString()
        << scanUsage;
    QTest::newRow("scan seconds below 0")
        << scan << QStringList{"--ders", "FİZİK", "--sinav", "1", "--seconds", "-1", "a.jpg"} << 2
        << QString() << scanUsage;
    // The address has a scheme that would pass for a URL, but nothing after it to connect to.
    QTest::newRow("scan url without host")
        << scan << QStringList{"--ders", "FİZİK", "--sinav", "1", "--source", "http://"} << 2 << QString()
        << scanUsage;

    const QString forms = QStringLiteral(VELMORA_FORMS);
    QTest::newRow("forms --help") << forms << QStringList{"--help"} << 0 << formsUsage << QString();
    QTest::newRow("forms nothing") << forms << QStringList{} << 2 << QString() << formsUsage;
    QTest::newRow("forms two folders") << forms << QStringList{"a", "b"} << 2 << QString() << formsUsage;

    const QString sounds = QStringLiteral(VELMORA_SOUNDS);
    QTest::newRow("sounds --help") << sounds << QStringList{"--help"} << 0 << soundsUsage << QString();
    QTest::newRow("sounds nothing") << sounds << QStringList{} << 2 << QString() << soundsUsage;
    QTest::newRow("sounds two folders") << sounds << QStringList{"a", "b"} << 2 << QString() << soundsUsage;
#ifdef Q_OS_LINUX
    // A folder it cannot make is named, not left to the exit status alone.
    QTest::newRow("sounds folder not made") << sounds << QStringList{"/proc/velmora"} << 1 << QString()
                                            << QStringLiteral("velmora-sounds: cannot create /proc/velmora\n");
#endif

    const QString sign = QStringLiteral(VELMORA_SIGN);
    QTest::newRow("sign --help") << sign << QStringList{"--help"} << 0 << signUsage << QString();
    QTest::newRow("sign nothing") << sign << QStringList{} << 2 << QString() << signUsage;
    // Two files follow the command, as many as verify takes, so only the word check is wrong.
    QTest::newRow("sign unknown command")
        << sign << QStringList{"check", "a", "b"} << 2 << QString() << signUsage;
    QTest::newRow("sign keygen, one file")
        << sign << QStringList{"keygen", "a"} << 2 << QString() << signUsage;
    // Three files would be right for sign, so the count has to be judged by the command.
    QTest::newRow("sign verify, three files")
        << sign << QStringList{"verify", "a", "b", "c"} << 2 << QString() << signUsage;
}

// Runs one row of the table. The checks go from the process to its text: that it ended, that it
// did not crash, its status, the error text, the output, and last the folder it ran in.
void TestToolArguments::answers()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    // Run in an empty folder: a tool that took an argument for a file or a folder to write would
    // leave it there.
    QTemporaryDir dir;
    QTemporaryDir runtime; // Qt's run-time folder, so that no warning about it mixes in
    QVERIFY(dir.isValid() && runtime.isValid());
    QProcess tool;
    // setProcessEnvironment() replaces the whole environment, so the copy of the system's own
    // keeps what the tool needs to start, and only the one variable is changed.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    tool.setProcessEnvironment(environment);
    tool.setWorkingDirectory(dir.path());
    // The arguments go to the program as a list, without a shell, so FİZİK or an address arrives
    // as it is written in the row.
    tool.start(program, arguments);
    // This is also false when the program could not be started, for example because its path is
    // wrong; errorString() then tells which it was.
    QVERIFY2(tool.waitForFinished(60000), qPrintable(tool.errorString()));
    // An exit code means something only after a normal exit, so a crash has to be ruled out before
    // the status is compared.
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    const QString gotOut = QString::fromUtf8(tool.readAllStandardOutput());
    const QString gotErr = QString::fromUtf8(tool.readAllStandardError());
    QCOMPARE(tool.exitCode(), status);
    // The whole text must match, so even one extra warning line from a library fails the row.
    QCOMPARE(gotErr, err);
    // Every text starts with an empty string, so startsWith() would accept any output here. Rows
    // that expect silence need the exact comparison.
    if (out.isEmpty())
        QCOMPARE(gotOut, QString());
    else
        QVERIFY2(gotOut.startsWith(out), qPrintable(gotOut));
    // Without NoDotAndDotDot the entries "." and ".." would be listed and the folder would not
    // count as empty.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// The guiless main makes only a core application, so the test runs without a display.
QTEST_GUILESS_MAIN(TestToolArguments)
#include "test_tool_arguments.moc"
