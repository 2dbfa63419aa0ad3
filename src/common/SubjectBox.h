#pragma once

#include <QComboBox>

class DataTable;
class QStringListModel;

// The subject box every screen uses to pick a subject: a drop-down list of the subject names of
// table Dersler in stored order, 15 rows at a time, that drops down as soon as the user types and
// can be emptied from the keyboard. Its value is the text in the box.
class SubjectBox : public QComboBox {
    Q_OBJECT
public:
    explicit SubjectBox(DataTable* subjects, QWidget* parent = nullptr);

    QString value() const { return currentText(); }
    void setValue(const QString& subject);

signals:
    // The user closed the drop-down on a choice or left the box.
    void committed(const QString& subject);

private:
    void reloadNames();

    DataTable* m_subjects;
    QStringListModel* m_names;
};
