#pragma once

#include <QMainWindow>

#include <QMap>

#include <functional>

class DataModule;
class QMdiArea;
class QToolButton;

// The main window: the frame of the child screens, with the toolbar that opens every screen and
// the answer-sheet forms. Creating it sets the process-wide values; its first showing asks for the
// entry password.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    using ScreenFactory = std::function<QWidget*()>;

    explicit MainWindow(QWidget* parent = nullptr);

    // Screens are created through factories registered by their object names (registerScreens()
    // registers the program's own); a name without one opens nothing.
    void registerScreen(const QString& formName, ScreenFactory factory);
    // The database whose settings row holds the entry password (none: the entry asks nothing).
    void setDataModule(DataModule* dm) { m_dm = dm; }
    // The update check run at creation with the local version (a no-op until it is installed).
    static void setUpdateCheck(std::function<void(int)> check);

    void setEntryRequired(bool required) { m_entryRequired = required; }
    bool entryGranted() const { return m_entryGranted; }

    QMdiArea* mdiArea() const { return m_mdi; }
    QWidget* findScreen(const QString& formName) const;
    // Shows the existing instance or creates it; child screens open maximised inside the frame.
    QWidget* openScreen(const QString& formName, bool child);
    // Opens an answer sheet (<shared folder>/<relative>) with the user's PDF viewer; without one,
    // offers to save it where the user chooses. True when it was opened or saved.
    bool openForm(const QString& relativePath);
    // How a PDF reaches the user's viewer; false when no viewer takes it. Tests replace it.
    static void setPdfOpener(std::function<bool(const QString&)> opener);

    void openExamDefinitions() { openScreen(QStringLiteral("KTTSNVFRM"), true); }
    void openReading() { openScreen(QStringLiteral("KTTOkuFrm"), false); }
    void openStudents() { openScreen(QStringLiteral("OgrFrm"), true); }
    void openReports() { openScreen(QStringLiteral("KTTRAPFrm"), true); }
    void openSettings() { openScreen(QStringLiteral("Ayar"), true); }
    void exitProgram();

signals:
    void entryFinished(bool granted);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void runEntryDialog();
    void buildTopBar();
    void buildLeftBar();

    QMdiArea* m_mdi = nullptr;
    DataModule* m_dm = nullptr;
    QMap<QString, ScreenFactory> m_factories;
    bool m_entryRequired = true;
    bool m_entryAsked = false;
    bool m_entryGranted = false;
    bool m_exiting = false;
};
