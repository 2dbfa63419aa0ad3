// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>
#include <QList>

#include <functional>

class Dialogs;
class DataTable;
class QLayout;
class QLineEdit;
class QProgressBar;
class QPushButton;
class SheetPreviewGrid;
class SpreadsheetFileBox;
class SubjectBox;

// The window that copies a block of rows of a spreadsheet into a table: the user picks a file, sees
// the chosen sheet in a numbered preview grid, picks the subject, gives the columns of the fields
// and the first and last row, and starts the transfer. The import windows differ in their texts,
// their boxes and how they are laid out, and the rules they call; a Setup carries all of that, and
// this class holds what they share: the boxes, the preview, the progress bar, the busy window that
// refuses to close, and reporting a stop or the end of a transfer. Modal, made for each use.
class SpreadsheetImportDialog : public QDialog {
    Q_OBJECT
public:
    // How the panel beside the grid is laid out.
    enum class Look {
        Steps,  // numbered steps one under the other, each a caption over its box, under a coloured bar
        Groups, // the file on top, then forms: subject and sheet, the rows in a group, the columns in another
    };
    // What the number boxes are: spin boxes hand the rules whole numbers, text boxes hand over what
    // was typed, for the rules to convert and to name in their messages.
    enum class Boxes { Spin, Text };

    struct Field {
        enum class Role { Column, FirstRow, LastRow };
        const char* name; // the box's object name
        QString label;
        int value = 0;   // what the box starts with
        int maximum = 0; // the largest number a spin box takes
        Role role = Role::Column;
    };

    // What a check or a transfer came to.
    struct Result {
        bool finished = false; // the window closes (accepted), after the message if there is one
        bool changed = false;  // rows were written: the automatic backup is due
        QString message;       // shown when not empty
        bool plain = false;    // a plain message (a check the user did not meet), not an error
        QString focus;         // the object name of the box the fault lies in, if any
    };
    using Progress = std::function<void(int done, int total)>;

    struct Setup {
        const char* name = ""; // the window's object name
        QString title{};
        Look look = Look::Steps;
        Boxes boxes = Boxes::Spin;
        int boxWidth = 96;    // the sheet box's largest width; a spin box's least, a text box's largest
        int panelWidth = 360; // the least width of the panel beside the grid
        DataTable* subjects = nullptr;
        QString fileLabel{};
        QString subjectLabel{};
        QString subjectHint{};    // Steps: the label beside the subject box
        QString rowsHeading{};    // Groups: the group of the row boxes
        QString columnsHeading{}; // Groups: the group of the column boxes
        QList<Field> fields{};    // in the order they are shown
        const char* transferName = "";
        QString transferText{};
        QString exitText{}; // empty: no exit button, the close box only
        // Where the column whose box was last changed or entered is kept, so that it outlives the
        // window; its cells between the first and the last row are marked in the grid. Null: no marks.
        int* markedColumn = nullptr;
        // Tests what can be told before anything is read; a result that is not finished stops there.
        std::function<Result(const SpreadsheetImportDialog&)> check{};
        // Reads the boxes, runs the rules and says how it went.
        std::function<Result(const SpreadsheetImportDialog&, const Progress&)> transfer{};
        // Run after a transfer that changed rows (the automatic backup).
        std::function<void()> afterChanges{};
    };

    explicit SpreadsheetImportDialog(Setup setup, Dialogs& dialogs, QWidget* parent = nullptr);

    // The messages and file choosers of this window, for the checks and transfers it runs.
    Dialogs& dialogs() const { return m_dialogs; }

    void chooseFile(); // the browse button
    void showPreview();
    void startTransfer();

    // What the boxes hold, for the check and the transfer.
    QString fileName() const;
    QString sheetText() const;
    // The box offers the subject list; a name typed in it counts only when it is a listed one.
    QString subject() const;
    QString fieldText(const char* name) const;
    int fieldValue(const char* name) const;

    // A request of the import rules with the file, the sheet and the subject filled in from the
    // boxes; the fields are the caller's to fill in, as its rules want them.
    template <typename Request> Request request() const
    {
        Request request;
        request.fileName = fileName();
        request.sheet = sheetText();
        request.subject = subject();
        return request;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override; // the exit button and the close box; refused while a transfer runs

private:
    Dialogs& m_dialogs;

    QWidget* buildPanel();
    void buildSteps(QWidget* panel);
    void buildGroups(QWidget* panel);
    void setUpSourceBoxes();
    QWidget* makeFieldBox(qsizetype index);
    QProgressBar* makeProgressBar(QWidget* panel);
    QWidget* fieldBox(const char* name) const;
    QWidget* fieldBox(Field::Role role) const;
    QLayout* buttonRow(QWidget* panel);
    QList<QWidget*> tabOrder() const;
    void makeCurrentColumn(const QWidget* columnBox);
    void markCells();
    void showProgress(int done, int total);
    void report(const Result& result);

    Setup m_setup;
    SpreadsheetFileBox* m_fileBox = nullptr;
    QLineEdit* m_sheetEdit = nullptr;
    SubjectBox* m_subjectBox = nullptr;
    QList<QWidget*> m_fieldBoxes; // in the order of the setup's fields
    QList<QPushButton*> m_buttons;
    QProgressBar* m_progressBar = nullptr;
    SheetPreviewGrid* m_grid = nullptr;
    bool m_busy = false;
};
