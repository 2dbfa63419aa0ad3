// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

class DataTable;
class FieldBinding;
class QBoxLayout;
class QLineEdit;
class QStackedWidget;
class SubjectBox;

// A screen over one shared table with two pages: the list of its rows, narrowed by subject, and
// the page where one row is entered. The screen works directly on the table, so its subject filter
// stays after the screen closes; a row changed here and left open reaches the table only through
// the screen's save rules, whoever moves the table's cursor. The exam and the student screens are
// its two uses: each builds its pages and gives its rules.
class RecordScreen : public QWidget {
    Q_OBJECT
public:
    ~RecordScreen() override;

    bool recordPageShown() const;
    void filterBySubject(const QString& subject);
    void cancelEdit(); // drops the open row, back to the list
    void closeScreen() { close(); }
    // The screen's save rules: shows the first one broken; true when the row was posted.
    virtual bool saveRecord() = 0;
    // The rows the screen shows and edits.
    DataTable* table() const { return m_table; }

protected:
    // A table without a parent becomes the screen's own.
    RecordScreen(DataTable* table, const QString& objectName, const QString& title, const QString& headline,
                 const QString& exitCaption, QWidget* parent);

    // Puts the pages under the headline (`bar`, when given, stays above both) and guards the table.
    // `firstField` takes the focus when the record page shows.
    void setPages(QWidget* bar, QWidget* listPage, QWidget* recordPage, QWidget* firstField);
    void showPage(bool record);

    // The hint and the subject box that narrows the list, added to `row`.
    SubjectBox* addSubjectFilter(QBoxLayout* row, QWidget* parent, const QString& hint, SubjectBox* subjects);
    // A box bound to a field of the table; Enter in it moves on to the next box.
    QLineEdit* boundEdit(const char* name, const QString& field, bool upperCase,
                         FieldBinding** binding = nullptr);
    // The subject box of the record page writes its value into the row being edited and follows
    // the row shown.
    void followSubject(SubjectBox* box);
    // The framed panel of the record page's boxes.
    static QWidget* formPanel(QWidget* page);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DataTable* m_table;
    QStackedWidget* m_pages = nullptr;
    QWidget* m_firstField = nullptr;
};
