// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QValidator>

class DataTable;
class QLineEdit;

// Keeps a line edit and one field of a table's current row together: the edit shows the field,
// and what the user types is written into the row while it is being edited. Number and date
// fields take only what they can hold.
class FieldBinding : public QObject {
    Q_OBJECT
public:
    FieldBinding(QLineEdit* edit, DataTable* table, const QString& field);

    // Upper-cases letters as they are typed, with Turkish rules (i → İ, ı → I).
    void setUpperCase(bool on);
    // Lower-cases letters as they are typed by the ordinary rules (I → i, İ → i), for addresses.
    void setLowerCase(bool on);
    // Typing puts a row that is not being edited into editing, for a record that stays open.
    void setEditOnType(bool on) { m_editOnType = on; }
    // Text that is neither empty nor complete (a date being typed); save checks it.
    bool isIncomplete() const;

private:
    void load();
    void write(const QString& text);

    QLineEdit* m_edit;
    DataTable* m_table;
    QString m_field;
    int m_type;
    bool m_loading = false;
    bool m_editOnType = false;
};

// Turns letters to upper case while typing, the Turkish way.
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

// Turns letters to lower case while typing, the ordinary way: an e-mail address keeps its "i".
class LowerCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};
