// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "DesignEditor.h"

namespace report {

// Object names double as names in scripts, so they must be valid identifiers, unique in the
// template, and must not hide a global a script relies on (datasets, variables, Line, Page...).
// Returns why `name` cannot be used by the object `self` ("" when it can).
QString nameProblem(const ReportTemplate& t, const QString& name, ObjectRef self);
// A free name of the form prefix + number for a new object of `kind`.
QString freshName(const ReportTemplate& t, ObjectKind kind);
// The name a teacher knows a band kind by ("Sayfa Başlığı", "Veri", "Rapor Özeti"...).
QString bandKindTitle(BandKind kind);

} // namespace report
