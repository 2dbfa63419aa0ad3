// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FieldCatalog.h"

namespace report {

// Builds the list of expressions that can be inserted into a text, in a fixed order: the fields of
// each dataset, then the system values, then the template's aggregates. fieldChoices() uses
// fieldExpression() for the dataset part, so the bracket and quote form of a field is defined in
// one place.
QString fieldExpression(const QString& dataset, const QString& field)
{
    return QStringLiteral("[%1.\"%2\"]").arg(dataset, field);
}

QVector<FieldChoice> fieldChoices(const ReportTemplate& t, const QVector<ReportDataset>& datasets)
{
    QVector<FieldChoice> out;
    for (const ReportDataset& d : datasets)
        for (const QString& f : d.fields())
            out << FieldChoice{d.name(), f, fieldExpression(d.name(), f)};
    const QString system = QStringLiteral("Sistem");
    out << FieldChoice{system, QStringLiteral("Sayfa numarası"), QStringLiteral("[Page]")}
        << FieldChoice{system, QStringLiteral("Toplam sayfa"), QStringLiteral("[TotalPages]")}
        << FieldChoice{system, QStringLiteral("Satır sayacı"), QStringLiteral("[Line]")}
        << FieldChoice{system, QStringLiteral("Tarih"),
                       QStringLiteral(
                           "[(d => ('0' + d.getDate()).slice(-2) + '.' + ('0' + (d.getMonth() + 1)).slice(-2)"
                           " + '.' + d.getFullYear())(new Date())]")};
    // Variables without an aggregate are left out; the others are inserted by bare name, so a
    // variable "Toplam" gives [Toplam].
    for (const Variable& v : t.variables)
        if (v.aggregate != AggregateKind::None)
            out << FieldChoice{QStringLiteral("Toplamlar"), v.name, QStringLiteral("[%1]").arg(v.name)};
    return out;
}

} // namespace report
