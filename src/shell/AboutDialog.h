// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QTabWidget;

// The About window: the program's name and version, its licence statement, and the full licence
// text and the third-party notices as shipped beside the program (lisans/ in the shared folder).
// A file that is missing is named in its pane.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    // Reads the texts from `sharedFolder` (with a trailing separator); `localVersion` is the one the
    // version file gave at start.
    AboutDialog(const QString& sharedFolder, int localVersion, QWidget* parent = nullptr);

    // The shipped files, relative to the shared folder.
    static QString licencePath() { return QStringLiteral("lisans/LISANS.txt"); }
    static QString noticesPath() { return QStringLiteral("lisans/UCUNCU-TARAF.txt"); }
    // The build's version (the project version of CMakeLists.txt).
    static QString programVersion();

    QString versionText() const;
    QString statementText() const;
    QString licenceText() const;
    QString noticesText() const;
    QTabWidget* tabs() const { return m_tabs; }

private:
    QPlainTextEdit* textPane(const char* name, const QString& path);

    QLabel* m_version = nullptr;
    QLabel* m_statement = nullptr;
    QTabWidget* m_tabs = nullptr;
    QPlainTextEdit* m_licence = nullptr;
    QPlainTextEdit* m_notices = nullptr;
};
