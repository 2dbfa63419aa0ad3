// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FieldBinding.h"

#include "data/DataTable.h"
#include "data/DisplayFormats.h"
#include "data/TurkishText.h"

#include <QIntValidator>
#include <QLineEdit>
#include <QRegularExpressionValidator>

using Schema::FieldType;

namespace {

// A date in the program's format, accepted while it is being typed.
class DateValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        if (input.isEmpty())
            return Acceptable;
        static const QRegularExpression partial(QStringLiteral("^\\d{0,2}(\\.\\d{0,2}(\\.\\d{0,4})?)?$"));
        if (!partial.match(input).hasMatch())
            return Invalid;
        return QDate::fromString(input, DisplayFormats::dateFormat()).isValid() ? Acceptable : Intermediate;
    }
};

} // namespace

QValidator::State UpperCaseValidator::validate(QString& input, int&) const
{
    input = TurkishText::upper(input);
    return Acceptable;
}

QValidator::State LowerCaseValidator::validate(QString& input, int&) const
{
    input.replace(QChar(0x0130), QLatin1Char('i')); // İ, which would otherwise gain a combining dot
    input = input.toLower();
    return Acceptable;
}

FieldBinding::FieldBinding(QLineEdit* edit, DataTable* table, const QString& field)
    : QObject(edit)
    , m_edit(edit)
    , m_table(table)
    , m_field(field)
{
    const Schema::Field* def = table->definition().field(field);
    m_type = def ? int(def->type) : int(FieldType::String);
    switch (FieldType(m_type)) {
    case FieldType::String:
        edit->setMaxLength(def ? def->size : 32767);
        break;
    case FieldType::SmallInt:
        edit->setValidator(new QIntValidator(-32768, 32767, edit));
        break;
    case FieldType::Integer:
        edit->setValidator(new QIntValidator(edit));
        break;
    case FieldType::Float:
        edit->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("^-?\\d{0,12}([.,]\\d{0,6})?$")), edit));
        break;
    case FieldType::Date:
        edit->setValidator(new DateValidator(edit));
        edit->setPlaceholderText(QStringLiteral("gg.aa.yyyy"));
        break;
    default:
        break;
    }
    connect(table, &Dataset::currentRowChanged, this, &FieldBinding::load);
    connect(table, &Dataset::stateChanged, this, &FieldBinding::load);
    connect(table, &Dataset::resetDone, this, &FieldBinding::load);
    connect(table, &Dataset::rowChanged, this, [this](int row) {
        if (row == m_table->recNo())
            load();
    });
    connect(edit, &QLineEdit::textEdited, this, &FieldBinding::write);
    load();
}

void FieldBinding::setUpperCase(bool on)
{
    if (on)
        m_edit->setValidator(new UpperCaseValidator(m_edit));
    else
        m_edit->setValidator(nullptr);
}

void FieldBinding::setLowerCase(bool on)
{
    if (on)
        m_edit->setValidator(new LowerCaseValidator(m_edit));
    else
        m_edit->setValidator(nullptr);
}

bool FieldBinding::isIncomplete() const
{
    return !m_edit->text().isEmpty() && !m_edit->hasAcceptableInput();
}

void FieldBinding::load()
{
    if (m_loading)
        return;
    const QString text = m_table->isOpen() && m_table->recNo() >= 0 ? m_table->text(m_field) : QString();
    if (text != m_edit->text()) {
        const int pos = m_edit->cursorPosition();
        m_edit->setText(text);
        m_edit->setCursorPosition(qMin(pos, int(text.size())));
    }
}

void FieldBinding::write(const QString& text)
{
    if (!m_table->isEditing()) {
        if (!m_editOnType)
            return;
        m_loading = true; // entering the edit state must not put the old value back in the box
        const bool editing = m_table->edit();
        m_loading = false;
        if (!editing)
            return;
    }
    if (!text.isEmpty() && !m_edit->hasAcceptableInput())
        return; // a date still being typed
    QVariant value = text;
    bool ok = true;
    if (!text.isEmpty() && FieldType(m_type) == FieldType::Float)
        value = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    else if (!text.isEmpty() &&
             (FieldType(m_type) == FieldType::Integer || FieldType(m_type) == FieldType::SmallInt))
        value = text.toInt(&ok);
    if (!ok)
        return; // a lone sign or separator: nothing to store yet
    m_loading = true;
    m_table->setValue(m_field, value);
    m_loading = false;
}
