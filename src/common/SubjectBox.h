#pragma once

#include <QComboBox>

class DataTable;
class QCompleter;
class QStringListModel;

// The subject box every screen uses to pick a subject: a drop-down list of the subject names of
// table Dersler in stored order, 15 rows at a time, that drops down as soon as the user types and
// can be emptied from the keyboard. Its value is the text in the box. Typed beginnings match names
// by Turkish case rules.
class SubjectBox : public QComboBox {
    Q_OBJECT
public:
    explicit SubjectBox(DataTable* subjects, QWidget* parent = nullptr);

    QString value() const { return currentText(); }
    void setValue(const QString& subject);

    // The listed subject whose name is the text, in the list's own spelling (Turkish case rules);
    // empty when no listed subject has that name.
    QString listedName(const QString& text) const;
    // Listed names that begin with the text, in list order.
    QStringList namesBeginningWith(const QString& text) const;

signals:
    // The user closed the drop-down on a choice or left the box.
    void committed(const QString& subject);

private:
    void reloadNames();
    void offerCompletions(const QString& typed);

    DataTable* m_subjects;
    QStringListModel* m_names;
    QStringListModel* m_matches;
    QCompleter* m_completer;
};
