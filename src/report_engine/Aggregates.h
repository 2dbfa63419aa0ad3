// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ReportTemplate.h"

#include <QVector>

namespace report {

// The aggregate variables of a run: sum, average, count, minimum and maximum, kept in C++ and
// reset by scope. Over no rows every aggregate is 0.
class Aggregates {
public:
    // `groupLevel` maps a Group-scoped variable to its group (innermost group when unnamed).
    void setup(const ReportTemplate& t);
    int size() const { return int(m_defs.size()); }
    QStringList names() const;
    const QVector<double>& values() const { return m_values; }
    ResetScope scope(int i) const { return m_defs[i].reset; }
    int groupLevel(int i) const { return m_groupLevel[i]; }
    const Variable& definition(int i) const { return m_defs[i]; }

    void add(int i, double value);
    void resetReport();
    void resetPage();
    void resetGroup(int level);

private:
    struct Acc {
        double sum = 0, min = 0, max = 0;
        qint64 count = 0;
    };
    void reset(int i);
    void update(int i);

    QVector<Variable> m_defs;
    QVector<int> m_groupLevel;
    QVector<Acc> m_acc;
    QVector<double> m_values;
};

} // namespace report
