#include "SubjectBox.h"

#include "data/DataTable.h"

#include <QCompleter>
#include <QLineEdit>
#include <QStringListModel>

SubjectBox::SubjectBox(DataTable* subjects, QWidget* parent)
    : QComboBox(parent)
    , m_subjects(subjects)
    , m_names(new QStringListModel(this))
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(15);
    setModel(m_names);
    auto* completer = new QCompleter(m_names, this);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    completer->setMaxVisibleItems(15);
    setCompleter(completer);
    reloadNames();
    setCurrentIndex(-1);
    lineEdit()->clear();

    for (auto signal : {&Dataset::rowInserted, &Dataset::rowRemoved, &Dataset::rowChanged})
        connect(subjects, signal, this, &SubjectBox::reloadNames);
    connect(subjects, &Dataset::resetDone, this, &SubjectBox::reloadNames);
    connect(this, &QComboBox::activated, this, [this] { emit committed(value()); });
    connect(completer, qOverload<const QString&>(&QCompleter::activated), this,
            [this](const QString& text) { emit committed(text); });
    connect(lineEdit(), &QLineEdit::editingFinished, this, [this] { emit committed(value()); });
    // Enter on a beginning that matches takes the first matching name, as a drop-down list would.
    connect(lineEdit(), &QLineEdit::returnPressed, this, [this, completer] {
        if (m_names->stringList().contains(value()) || value().isEmpty())
            return;
        completer->setCompletionPrefix(value());
        if (completer->completionCount() > 0)
            setEditText(completer->currentCompletion());
    });
}

void SubjectBox::setValue(const QString& subject)
{
    setEditText(subject);
}

void SubjectBox::reloadNames()
{
    QStringList names;
    const int column = m_subjects->fieldIndex(u"DersAdi");
    if (m_subjects->isOpen() && column >= 0) {
        for (int row = 0; row < m_subjects->recordCount(); ++row)
            names << m_subjects->textAt(row, column);
    }
    const QString text = currentText();
    const QSignalBlocker quiet(this); // a new list never changes what the user typed
    m_names->setStringList(names);
    setEditText(text);
}
