// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DesignDialog.h"

#include "widgets/Dialogs.h"
#include "data/DataModule.h"
#include "logic/reports/ReportModule.h"
#include "logic/reports/ReportTexts.h"
#include "logic/reports/StoredDesigns.h"
#include "screens/reports/designer/ReportDesigner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Edits the name of a stored design and writes the row when the user saves. The design itself is
// not held here: both slots fetch the in-memory definition of the current report kind from
// ReportModule. The designer button loads the current row into that definition and puts an
// accepted result back, without writing to the table. Saving then stores the name, the definition
// and the kind as one row, so designer changes reach the table only through it.
DesignDialog::DesignDialog(ReportModule* reports, Mode mode, const QString& name, Dialogs& dialogs,
                           QWidget* parent)
    : QDialog(parent)
    , m_dialogs(dialogs)
    , m_reports(reports)
    , m_mode(mode)
{
    setObjectName(QStringLiteral("RaporAlt"));
    setWindowTitle(mode == Mode::Add ? ReportTexts::addMode() : ReportTexts::changeMode());
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(ReportTexts::designNameLabel(), this));
    m_nameEdit = new QLineEdit(name, this);
    m_nameEdit->setObjectName(QStringLiteral("nameEdit"));
    // The limit also cuts a longer name that was handed in.
    m_nameEdit->setMaxLength(45);
    layout->addWidget(m_nameEdit);
    auto* buttons = new QHBoxLayout;
    auto* design = new QPushButton(ReportTexts::designButton(), this);
    design->setObjectName(QStringLiteral("designButton"));
    connect(design, &QPushButton::clicked, this, &DesignDialog::openDesigner);
    auto* save = new QPushButton(ReportTexts::saveButton(), this);
    save->setObjectName(QStringLiteral("saveButton"));
    connect(save, &QPushButton::clicked, this, &DesignDialog::saveDesign);
    auto* cancel = new QPushButton(ReportTexts::cancelButton(), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(design);
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
}

void DesignDialog::openDesigner()
{
    const QString kind = m_reports->currentKind();
    report::ReportTemplate* definition = m_reports->definition(kind);
    if (!definition)
        return;
    QString problem;
    if (!StoredDesigns::load(m_reports->designs(), definition, kind, &problem))
        m_dialogs.message(problem);
    // The datasets are passed as a function, so the designer can ask for them when it needs them;
    // the lambda holds the module pointer, not this dialog.
    ReportDesigner designer(
        *definition, [reports = m_reports] { return reports->datasets(); }, m_dialogs,
        m_reports->fillOptions(kind), this);
    // A cancelled designer leaves the definition as it was loaded.
    if (designer.exec() == QDialog::Accepted)
        *definition = designer.result();
}

void DesignDialog::saveDesign()
{
    const QString kind = m_reports->currentKind();
    const report::ReportTemplate* definition = m_reports->definition(kind);
    if (!definition)
        return;
    DataTable* designs = m_reports->designs();
    // Add opens a new row, Change opens the current one; the steps after that are the same.
    const bool started = m_mode == Mode::Add ? designs->append() : designs->edit();
    if (!started || !designs->setValue(u"AD", m_nameEdit->text()) ||
        !StoredDesigns::save(designs, *definition) || !designs->setValue(u"FLAG", kind) || !designs->post()) {
        m_dialogs.reportError(designs->lastError());
        designs->cancel();
        // The dialog stays open with the typed name, so the user can try again.
        return;
    }
    accept();
}
