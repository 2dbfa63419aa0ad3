// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "report_engine/ReportData.h"
#include "report_engine/ReportTemplate.h"

namespace report {

// What the text editor's picker offers, grouped by heading: each dataset's fields, the system
// values and the template's aggregates, each with the bracketed expression it inserts.
struct FieldChoice {
    QString group;      // "Sorgu", "Sistem", "Toplamlar"...
    QString label;      // what the list shows
    QString expression; // what is inserted, brackets included
};

QVector<FieldChoice> fieldChoices(const ReportTemplate& t, const QVector<ReportDataset>& datasets);
// The bracketed expression of one field: [Sorgu."Ad"].
QString fieldExpression(const QString& dataset, const QString& field);

} // namespace report
