// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Aggregates.h"

namespace report {

// Keeps running totals for the template variables that have an aggregate kind, in parallel vectors
// that share one index. setup() must run first, since it sizes them all. After that, add() folds a
// value into an accumulator and refreshes the published value at once, and the scope resets put
// both back to zero.
void Aggregates::setup(const ReportTemplate& t)
{
    m_defs.clear();
    m_groupLevel.clear();
    for (const Variable& v : t.variables) {
        if (v.aggregate == AggregateKind::None)
            continue;
        m_defs << v;
        // A variable without a group gets the innermost level: 2 when the template has 3 groups,
        // -1 when it has none.
        m_groupLevel << (v.group.isEmpty() ? int(t.groups.size()) - 1 : t.groupIndex(v.group));
    }
    m_acc = QVector<Acc>(m_defs.size());
    m_values = QVector<double>(m_defs.size(), 0.0);
}

QStringList Aggregates::names() const
{
    QStringList list;
    for (const Variable& v : m_defs)
        list << v.name;
    return list;
}

void Aggregates::add(int i, double value)
{
    Acc& a = m_acc[i];
    // The first value seeds min and max, because the zeros of a fresh accumulator could win
    // otherwise: over 5 and 8 the minimum is 5, not 0.
    a.min = a.count == 0 ? value : std::min(a.min, value);
    a.max = a.count == 0 ? value : std::max(a.max, value);
    a.sum += value;
    ++a.count;
    update(i);
}

void Aggregates::update(int i)
{
    const Acc& a = m_acc[i];
    switch (m_defs[i].aggregate) {
    case AggregateKind::Sum:
        m_values[i] = a.sum;
        break;
    case AggregateKind::Avg:
        m_values[i] = a.count ? a.sum / double(a.count) : 0.0;
        break;
    case AggregateKind::Count:
        m_values[i] = double(a.count);
        break;
    case AggregateKind::Min:
        m_values[i] = a.min;
        break;
    case AggregateKind::Max:
        m_values[i] = a.max;
        break;
    case AggregateKind::None:
        break;
    }
}

void Aggregates::reset(int i)
{
    m_acc[i] = Acc();
    m_values[i] = 0;
}

void Aggregates::resetReport()
{
    for (int i = 0; i < size(); ++i)
        reset(i);
}

void Aggregates::resetPage()
{
    for (int i = 0; i < size(); ++i)
        if (m_defs[i].reset == ResetScope::Page)
            reset(i);
}

void Aggregates::resetGroup(int level)
{
    for (int i = 0; i < size(); ++i)
        if (m_defs[i].reset == ResetScope::Group && m_groupLevel[i] == level)
            reset(i);
}

} // namespace report
