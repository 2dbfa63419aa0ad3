#include "SubjectBox.h"

#include "data/DataTable.h"
#include "data/TurkishText.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QStringListModel>

SubjectBox::SubjectBox(DataTable* subjects, QWidget* parent)
    : QComboBox(parent)
    , m_subjects(subjects)
    , m_names(new QStringListModel(this))
    , m_matches(new QStringListModel(this))
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(15);
    setModel(m_names);
    // The completer shows the names we matched ourselves: Qt's own case-insensitive matching does
    // not know the Turkish dotted and dotless i.
    m_completer = new QCompleter(m_matches, this);
    m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_completer->setMaxVisibleItems(15);
    setCompleter(m_completer);
    reloadNames();
    setCurrentIndex(-1);
    lineEdit()->clear();

    for (auto signal : {&Dataset::rowInserted, &Dataset::rowRemoved, &Dataset::rowChanged})
        connect(subjects, signal, this, &SubjectBox::reloadNames);
    connect(subjects, &Dataset::resetDone, this, &SubjectBox::reloadNames);
    connect(lineEdit(), &QLineEdit::textEdited, this, &SubjectBox::offerCompletions);
    connect(this, &QComboBox::activated, this, [this] { emit committed(value()); });
    connect(m_completer, qOverload<const QString&>(&QCompleter::activated), this,
            [this](const QString& text) { emit committed(text); });
    connect(lineEdit(), &QLineEdit::editingFinished, this, [this] { emit committed(value()); });
    // Enter on a beginning that matches takes the first matching name, as a drop-down list would.
    connect(lineEdit(), &QLineEdit::returnPressed, this, [this] {
        if (value().isEmpty() || m_names->stringList().contains(value()))
            return;
        const QStringList matches = namesBeginningWith(value());
        if (!matches.isEmpty())
            setEditText(matches.first());
    });
}

void SubjectBox::setValue(const QString& subject)
{
    setEditText(subject);
}

QString SubjectBox::listedName(const QString& text) const
{
    const QString wanted = TurkishText::lower(text.trimmed());
    for (const QString& name : m_names->stringList()) {
        if (TurkishText::lower(name.trimmed()) == wanted)
            return name;
    }
    return {};
}

QStringList SubjectBox::namesBeginningWith(const QString& text) const
{
    QStringList matches;
    for (const QString& name : m_names->stringList()) {
        if (TurkishText::startsWithIgnoringCase(name, text))
            matches << name;
    }
    return matches;
}

void SubjectBox::offerCompletions(const QString& typed)
{
    m_matches->setStringList(typed.isEmpty() ? QStringList() : namesBeginningWith(typed));
    if (m_matches->rowCount() > 0)
        m_completer->complete();
    else if (m_completer->popup())
        m_completer->popup()->hide();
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
