#pragma once

#include <QDialog>

class DataModule;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class SheetPreviewGrid;
class SpreadsheetFileBox;
class SubjectBox;

// The exam import window: the user picks a spreadsheet, sees the chosen sheet in a numbered
// preview grid, says in which columns the code, the description and the first answer stand and
// which rows to take, and starts the transfer into the shared exams table (rules in ExamImport).
// Modal, made for each use; it closes when the transfer has run to its end.
class ExamImportDialog : public QDialog {
    Q_OBJECT
public:
    explicit ExamImportDialog(DataModule* dm, QWidget* parent = nullptr);

    void chooseFile(); // the browse button
    void showPreview();
    void startTransfer();

protected:
    void reject() override; // the close box; refused while a transfer runs

private:
    QWidget* buildPanel();
    QSpinBox* numberBox(const char* name, int value, int maximum);
    void showProgress(int done, int total);

    DataModule* m_dm;
    SpreadsheetFileBox* m_fileBox = nullptr;
    QLineEdit* m_sheetEdit = nullptr;
    SubjectBox* m_subjectBox = nullptr;
    QSpinBox* m_codeColumnBox = nullptr;
    QSpinBox* m_descriptionColumnBox = nullptr;
    QSpinBox* m_firstAnswerColumnBox = nullptr;
    QSpinBox* m_firstRowBox = nullptr;
    QSpinBox* m_lastRowBox = nullptr;
    QPushButton* m_startButton = nullptr;
    QProgressBar* m_progressBar = nullptr;
    SheetPreviewGrid* m_grid = nullptr;
    bool m_busy = false;
};
