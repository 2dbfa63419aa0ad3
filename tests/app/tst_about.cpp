// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The About window, opened from the main window's "Hakkında" button: the program's name, the
// build's version, the licence statement, and the licence and third-party notices read from the
// files shipped beside the program; a missing file is named in its pane, not shown empty.
#include "ScriptedDialogs.h"
#include "shell/AboutDialog.h"
#include "shell/AppTexts.h"
#include "shell/MainWindow.h"
#include "data/ProgramIdentity.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

const QString programDir = QStringLiteral(VELMORA_PROGRAM_DIR "/");

QString fileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class TestAbout : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ScriptedDialogs> m_dialogs;

    static AboutDialog* pressAbout(MainWindow& main)
    {
        auto* button = main.findChild<QToolButton*>(QStringLiteral("aboutButton"));
        if (!button)
            return nullptr;
        button->click();
        return main.findChild<AboutDialog*>(QStringLiteral("aboutDialog"));
    }

private slots:
    void init() { m_dialogs = std::make_unique<ScriptedDialogs>(); }
    void cleanup()
    {
        QVERIFY(m_dialogs->allConsumed()); // the About window shows no message of its own
        m_dialogs.reset();
    }

    void showsVersionStatementLicenceAndNotices()
    {
        MainWindow main(ProgramIdentity(programDir), *m_dialogs);
        main.setEntryRequired(false);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));

        AboutDialog* about = pressAbout(main);
        QVERIFY(about);
        QTRY_VERIFY(about->isVisible());
        QVERIFY(about->findChild<QLabel*>(QStringLiteral("programNameLabel"))->text().contains(u"Velmora"));
        QCOMPARE(about->versionText(), QStringLiteral("Sürüm " VELMORA_EXPECTED_VERSION));
        QCOMPARE(about->statementText(), AppTexts::licenceStatement());
        QVERIFY(about->statementText().contains(u"GNU Genel Kamu Lisansı'nın 3. sürümü"));
        QVERIFY(about->statementText().contains(u"HİÇBİR GARANTİSİ YOKTUR"));

        // The panes hold the files shipped beside the program, which are the source's own.
        QCOMPARE(about->licenceText(), fileText(QStringLiteral(VELMORA_SOURCE_DIR "/LICENSE")));
        QVERIFY(about->licenceText().contains(u"GNU GENERAL PUBLIC LICENSE"));
        QVERIFY(about->licenceText().contains(u"Version 3, 29 June 2007"));
        QCOMPARE(about->noticesText(), fileText(QStringLiteral(VELMORA_SOURCE_DIR "/data/lisans/UCUNCU-TARAF.txt")));
        for (const char* library : {"Qt 6", "Poppler", "OpenCV", "SQLite", "libsodium", "libxlsxwriter", "zlib"})
            QVERIFY2(about->noticesText().contains(QLatin1String(library)), library);
        QCOMPARE(about->tabs()->count(), 2);
        QCOMPARE(about->tabs()->tabText(1), AppTexts::noticesTab());

        // Pressed again, the button brings back the same window; "Kapat" closes and frees it.
        QCOMPARE(pressAbout(main), about);
        QPointer<AboutDialog> closed = about;
        about->findChild<QPushButton*>(QStringLiteral("closeButton"))->click();
        QTRY_VERIFY(!closed);
    }

    // An installed update's number follows the build's version.
    void versionNamesAnInstalledUpdate()
    {
        const AboutDialog about(programDir, 7);
        QCOMPARE(about.versionText(), QStringLiteral("Sürüm " VELMORA_EXPECTED_VERSION " (güncelleme 7)"));
    }

    void missingFilesAreNamedInTheirPanes()
    {
        QTemporaryDir empty;
        QVERIFY(empty.isValid());
        const QString folder = empty.path() + QLatin1Char('/');
        const AboutDialog about(folder, 0);
        QCOMPARE(about.licenceText(), AppTexts::aboutFileMissing(QDir::toNativeSeparators(folder + AboutDialog::licencePath())));
        QCOMPARE(about.noticesText(), AppTexts::aboutFileMissing(QDir::toNativeSeparators(folder + AboutDialog::noticesPath())));
        QCOMPARE(about.statementText(), AppTexts::licenceStatement()); // the statement stands without them
    }
};

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
