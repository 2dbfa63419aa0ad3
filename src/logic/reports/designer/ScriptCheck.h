// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "report_engine/ReportData.h"
#include "report_engine/ReportTemplate.h"

namespace report {

// A test run of a template over datasets: the errors the run met for one owner (an object's or a
// band's name), as "owner: message" lines. An empty owner returns every error.
QStringList testRunErrors(const ReportTemplate& t, const QVector<ReportDataset>& datasets,
                          const QString& owner);

} // namespace report
