// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class DataTable;
class ReportModule;
namespace report {
class ReportTemplate;
}

// Report definitions in and out of the stored designs of table RAPOR (AD, DESIGN, FLAG), and the
// choice of the design a run uses. The table object is the data module's design table, narrowed
// to one kind while the reports screen and the chooser work on it.
namespace StoredDesigns {

// Replaces the whole definition by the DESIGN of the table's current row. A design that cannot
// be read leaves the program's own layout of the kind in the definition, returns false and
// says why in *problem. Without a current row (every design of the kind deleted) the definition
// stays as it is.
bool load(DataTable* designs, report::ReportTemplate* definition, const QString& kind, QString* problem);

// Writes the definition into DESIGN of the row being inserted or edited; false (and nothing
// written) when the table is in neither state.
bool save(DataTable* designs, const report::ReportTemplate& definition);

// What a run of a kind does before showing its report, on the report module's current kind and
// the screen's design-ready flag: narrow the table to the kind, create its first design row from the
// in-memory definition when there is none, load the current row's design. *designName gets the
// name of the design in use when the flag was (re)set. False on a database error (*error).
// A design that could not be read is reported in *problem; the run goes on with the program's own
// layout.
struct RunState {
    bool designReady = false;
};
bool prepareRun(ReportModule& reports, const QString& kind, RunState* state, QString* designName,
                QString* problem, QString* error);

// Text of a stored design that cannot be read, for the user.
QString unreadableText(const QString& name, const QString& reason);

} // namespace StoredDesigns
