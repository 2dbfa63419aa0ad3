// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "data/ProgramIdentity.h"

#include <QMainWindow>

#include <QMap>
#include <QPointer>

#include <functional>
#include <optional>

class AboutDialog;
class DataModule;
class Dialogs;
class HelpGuide;
class QMdiArea;
class QToolButton;

// The program's screens. Each keeps the object name that the guide's sections and the tests know
// it by ("KTTSNVFRM", "KTTOkuFrm", "OgrFrm", "KTTRAPFrm", "Ayar").
enum class Screen { ExamDefinitions, Reading, Students, Reports, Settings };
QString screenName(Screen screen);
std::optional<Screen> screenNamed(const QString& objectName);

// The main window: the frame of the child screens, with the toolbar that opens every screen and
// the answer-sheet forms. It is made with the program's place and its dialogs, which it hands to the
// screens it opens; its first showing asks for the entry password.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    using ScreenFactory = std::function<QWidget*()>;

    MainWindow(const ProgramIdentity& program, Dialogs& dialogs, QWidget* parent = nullptr);

    const ProgramIdentity& program() const { return m_program; }
    Dialogs& dialogs() const { return m_dialogs; }
    HelpGuide* help() const { return m_help; }

    // Screens are created through factories (registerScreens() registers the program's own); a
    // screen without one opens nothing.
    void registerScreen(Screen screen, ScreenFactory factory);
    // The database whose settings row holds the entry password (none: the entry asks nothing).
    void setDataModule(DataModule* dm) { m_dm = dm; }

    void setEntryRequired(bool required) { m_entryRequired = required; }
    bool entryGranted() const { return m_entryGranted; }

    QMdiArea* mdiArea() const { return m_mdi; }
    QWidget* findScreen(const QString& formName) const;
    // Shows the existing instance or creates it; child screens open maximised inside the frame.
    // The reading window opens as a window of its own, the others inside the frame.
    QWidget* openScreen(Screen screen);
    // Opens an answer sheet (<shared folder>/<relative>) with the user's PDF viewer; without one,
    // offers to save it where the user chooses. True when it was opened or saved.
    bool openForm(const QString& relativePath);
    // How a PDF reaches the user's viewer; false when no viewer takes it. Tests replace it.
    void setPdfOpener(std::function<bool(const QString&)> opener);

    void openExamDefinitions() { openScreen(Screen::ExamDefinitions); }
    void openReading() { openScreen(Screen::Reading); }
    void openStudents() { openScreen(Screen::Students); }
    void openReports() { openScreen(Screen::Reports); }
    void openSettings() { openScreen(Screen::Settings); }
    void exitProgram();
    // Shows the About window (the name, version, licence and third-party notices), one at a time.
    AboutDialog* openAbout();

signals:
    void entryFinished(bool granted);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void runEntryDialog();
    void buildTopBar();
    void buildLeftBar();

    ProgramIdentity m_program;
    Dialogs& m_dialogs;
    HelpGuide* m_help = nullptr;
    std::function<bool(const QString&)> m_pdfOpener;
    QMdiArea* m_mdi = nullptr;
    DataModule* m_dm = nullptr;
    QMap<Screen, ScreenFactory> m_factories;
    bool m_entryRequired = true;
    bool m_entryAsked = false;
    bool m_entryGranted = false;
    bool m_exiting = false;
    QPointer<AboutDialog> m_about;
};
