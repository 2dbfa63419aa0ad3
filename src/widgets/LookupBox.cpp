// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LookupBox.h"

#include "data/Dataset.h"
#include "data/TurkishText.h"

#include <QAbstractItemView>
#include <QCollator>
#include <QCompleter>
#include <QLineEdit>
#include <QStringListModel>
#include <QTimer>

#include <utility>

LookupBox::LookupBox(Dataset* list, const QString& field, QWidget* parent)
    : QComboBox(parent)
    , m_list(list)
    , m_field(field)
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
        connect(list, signal, this, &LookupBox::reloadNames);
    connect(list, &Dataset::resetDone, this, &LookupBox::reloadNames);
    connect(lineEdit(), &QLineEdit::textEdited, this, &LookupBox::offerCompletions);
    connect(this, &QComboBox::activated, this, [this] { emit committed(value()); });
    connect(m_completer, qOverload<const QString&>(&QCompleter::activated), this,
            [this](const QString& text) {
                emit committed(text);
                emit closedUp(text);
            });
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

void LookupBox::setValue(const QString& text)
{
    setEditText(text);
}

void LookupBox::setSortedDistinct(bool on)
{
    m_sortedDistinct = on;
    reloadNames();
}

void LookupBox::showPopup()
{
    QComboBox::showPopup();
    m_popupShown = true;
}

void LookupBox::hidePopup()
{
    QComboBox::hidePopup();
    // Hiding the box hides a list that was never open: only a list the user saw closes up.
    if (!std::exchange(m_popupShown, false))
        return;
    // A click in the list closes it before the chosen row reaches the box.
    QTimer::singleShot(0, this, [this] { emit closedUp(value()); });
}

QString LookupBox::listedName(const QString& text) const
{
    const QString wanted = TurkishText::lower(text.trimmed());
    for (const QString& name : m_names->stringList()) {
        if (TurkishText::lower(name.trimmed()) == wanted)
            return name;
    }
    return {};
}

QStringList LookupBox::namesBeginningWith(const QString& text) const
{
    QStringList matches;
    for (const QString& name : m_names->stringList()) {
        if (TurkishText::startsWithIgnoringCase(name, text))
            matches << name;
    }
    return matches;
}

QStringList LookupBox::names() const
{
    return m_names->stringList();
}

void LookupBox::offerCompletions(const QString& typed)
{
    m_matches->setStringList(typed.isEmpty() ? QStringList() : namesBeginningWith(typed));
    if (m_matches->rowCount() > 0)
        m_completer->complete();
    else if (m_completer->popup())
        m_completer->popup()->hide();
}

void LookupBox::reloadNames()
{
    QStringList names;
    const int column = m_list->fieldIndex(m_field);
    if (m_list->isOpen() && column >= 0) {
        for (int row = 0; row < m_list->recordCount(); ++row)
            names << m_list->textAt(row, column);
    }
    if (m_sortedDistinct) {
        names.removeDuplicates();
        QCollator order(TurkishText::locale());
        std::sort(names.begin(), names.end(), order);
    }
    const QString text = currentText();
    const QSignalBlocker quiet(this); // a new list never changes what the user typed
    m_names->setStringList(names);
    setEditText(text);
}
