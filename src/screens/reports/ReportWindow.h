// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class Dialogs;
class QWidget;
class DataModule;
class ReportModule;

namespace report {
class ReportDocument;
}

// Shows a report kind over the data as it stands, in the modal preview: prepared anew each time.
// The preview's edit button opens the designer on the kind's definition.
namespace ReportWindow {
void show(ReportModule& reports, const QString& kind, Dialogs& dialogs, QWidget* parent);
// The file name exports of the kind propose: its caption and the chosen exam's code.
QString exportName(const DataModule& dm, const QString& kind);
// Opens the designer on the kind's definition; when the design changed, keeps it in the definition
// and prepares the report again into *doc.
bool editDesign(ReportModule& reports, const QString& kind, Dialogs& dialogs, QWidget* parent,
                report::ReportDocument* doc);
} // namespace ReportWindow
