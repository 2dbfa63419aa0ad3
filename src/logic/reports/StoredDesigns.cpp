// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StoredDesigns.h"

#include "data/DataModule.h"
#include "ReportKinds.h"
#include "ReportModule.h"
#include "ReportTexts.h"
#include "report_engine/ReportTemplate.h"

namespace StoredDesigns {

QString unreadableText(const QString& name, const QString& reason)
{
    return ReportTexts::designUnreadable().arg(name, reason);
}

bool load(DataTable* designs, report::ReportTemplate* definition, const QString& kind, QString* problem)
{
    if (!designs->isOpen() || designs->recNo() < 0)
        return true;
    report::ReportTemplate stored;
    QString reason;
    if (stored.load(designs->blob(u"DESIGN"), &reason)) {
        *definition = std::move(stored);
        return true;
    }
    report::ReportTemplate own;
    if (ReportModule::builtIn(kind, &own))
        *definition = std::move(own);
    *problem = unreadableText(designs->text(u"AD"), reason);
    return false;
}

bool save(DataTable* designs, const report::ReportTemplate& definition)
{
    if (!designs->isEditing())
        return false;
    return designs->setBlob(u"DESIGN", definition.save());
}

bool prepareRun(ReportModule& reports, const QString& kind, RunState* state, QString* designName,
                QString* problem, QString* error)
{
    DataTable* designs = reports.designs();
    report::ReportTemplate* definition = reports.definition(kind);
    const ReportKinds::Kind* k = ReportKinds::find(kind);
    if (!definition || !k) {
        *error = ReportTexts::unknownKind().arg(kind);
        return false;
    }
    if (kind != reports.currentKind())
        state->designReady = false;
    if (!state->designReady) {
        reports.setCurrentKind(kind);
        if (!designs->filterBy(QStringLiteral("FLAG"), kind)) {
            *error = designs->lastError();
            return false;
        }
        designs->first();
        if (designs->isEmpty() && reports.dataModule()->isReadOnly()) {
            // A database open for reading only stores nothing: the program's own layout, as it is.
            *designName = QString::fromUtf8(k->firstDesignName);
            state->designReady = true;
            return true;
        }
        if (designs->isEmpty()) {
            if (!designs->append() || !designs->setValue(u"AD", QString::fromUtf8(k->firstDesignName)) ||
                !save(designs, *definition) || !designs->setValue(u"FLAG", kind) || !designs->post()) {
                *error = designs->lastError();
                designs->cancel();
                return false;
            }
        }
        if (!load(designs, definition, kind, problem)) {
            // reported through *problem; the run goes on with the program's own layout
        }
        *designName = designs->text(u"AD");
        state->designReady = true;
    }
    if (designs->isEmpty())
        return true; // the program's own layout (read-only database)
    // Again on every run, so that a design chosen in the chooser in the meantime takes effect.
    QString again;
    load(designs, definition, kind, problem->isEmpty() ? problem : &again);
    return true;
}

} // namespace StoredDesigns
