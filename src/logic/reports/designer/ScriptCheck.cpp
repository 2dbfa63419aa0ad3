// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ScriptCheck.h"

#include "report_engine/ReportFiller.h"

namespace report {

// Fills the template once over the datasets and keeps only the errors of that run; the filled
// document is dropped, and an error met again with the same owner and text is listed once.
QStringList testRunErrors(const ReportTemplate& t, const QVector<ReportDataset>& datasets,
                          const QString& owner)
{
    const ReportDocument doc = ReportFiller(t, datasets).fill();
    QStringList out;
    for (const ReportError& e : doc.errors)
        if (owner.isEmpty() || e.object == owner)
            out << QStringLiteral("%1: %2").arg(e.object, e.message);
    out.removeDuplicates();
    return out;
}

} // namespace report
