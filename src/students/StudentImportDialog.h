#pragma once

#include <QDialog>

class DataModule;
class QLineEdit;
class QProgressBar;
class QPushButton;
class SheetPreviewGrid;
class SpreadsheetFileBox;
class SubjectBox;

// The student import window: the user picks a spreadsheet, sees the chosen sheet in a numbered
// preview grid, types the column of each student field and the first and last row, and starts the
// transfer into the shared students table (rules in StudentImport). The cells the number boxes
// point at are marked in the grid. Modal, made for each use: StudentImportDialog(dm, this).exec().
class StudentImportDialog : public QDialog {
    Q_OBJECT
public:
    explicit StudentImportDialog(DataModule* dm, QWidget* parent = nullptr);

    void chooseFile(); // the browse button
    void showPreview();
    void startTransfer();

    // The column marked in the grid: the one whose box was last changed or entered. It is kept for
    // the whole program run, so the window opens again with the column it had.
    static int currentColumn();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override; // Çıkış and the close box; refused while a transfer runs

private:
    QWidget* buildPanel();
    QLineEdit* numberEdit(const char* name, const QString& text);
    void makeCurrentColumn(const QLineEdit* columnEdit);
    void markCells();
    void showProgress(int done, int total);

    DataModule* m_dm;
    SpreadsheetFileBox* m_fileBox = nullptr;
    SubjectBox* m_subjectBox = nullptr;
    QLineEdit* m_sheetEdit = nullptr;
    QLineEdit* m_firstRowEdit = nullptr;
    QLineEdit* m_lastRowEdit = nullptr;
    QLineEdit* m_firstNameColumnEdit = nullptr;
    QLineEdit* m_surnameColumnEdit = nullptr;
    QLineEdit* m_classColumnEdit = nullptr;
    QLineEdit* m_branchColumnEdit = nullptr;
    QLineEdit* m_numberColumnEdit = nullptr;
    QLineEdit* m_identityColumnEdit = nullptr;
    QPushButton* m_transferButton = nullptr;
    QPushButton* m_exitButton = nullptr;
    QProgressBar* m_progressBar = nullptr;
    SheetPreviewGrid* m_grid = nullptr;
    bool m_busy = false;
};
