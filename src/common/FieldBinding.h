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
};

// Turns letters to upper case while typing, the Turkish way.
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};
