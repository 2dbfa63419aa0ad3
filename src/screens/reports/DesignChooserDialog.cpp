// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DesignChooserDialog.h"

#include "widgets/DataGrid.h"
#include "widgets/Dialogs.h"
#include "data/DataModule.h"
#include "data/Fields.h"
#include "DesignDialog.h"
#include "logic/reports/ReportModule.h"
#include "logic/reports/ReportTexts.h"
#include "ReportWindow.h"
#include "logic/reports/StoredDesigns.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QToolBar>
#include <QVBoxLayout>

// Runs the modal window over the designs table that ReportModule owns. The grid displays that
// table and the toolbar actions work on its current row, so the two share one cursor and no
// selection is passed between them. Adding and changing go through DesignDialog, which writes the
// row itself; copying and deleting act on the table here. Running loads the row into the in-memory
// definition of the current report kind and opens ReportWindow on it. Choosing sets a mark on the
// module before the dialog accepts, while closing leaves without setting it.
DesignChooserDialog::DesignChooserDialog(ReportModule* reports, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent)
    , m_dialogs(dialogs)
    , m_reports(reports)
{
    setObjectName(QStringLiteral("Rapor"));
    setWindowTitle(ReportTexts::chooserTitle());
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto add = [&](const QString& text, const char* name, void (DesignChooserDialog::*slot)()) {
        QAction* a = bar->addAction(text, this, slot);
        a->setObjectName(QLatin1String(name));
    };
    add(ReportTexts::newDesign(), "newAction", &DesignChooserDialog::newDesign);
    add(ReportTexts::changeDesign(), "changeAction", &DesignChooserDialog::changeDesign);
    add(ReportTexts::copyDesign(), "copyAction", &DesignChooserDialog::copyDesign);
    add(ReportTexts::deleteDesign(), "deleteAction", &DesignChooserDialog::deleteDesign);
    add(ReportTexts::runDesign(), "runAction", &DesignChooserDialog::runDesign);
    // reject is inherited from QDialog; a pointer to a base class member converts to the derived
    // type the helper takes.
    add(ReportTexts::closeChooser(), "closeAction", &DesignChooserDialog::reject);
    layout->addWidget(bar);
    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("designGrid"));
    m_grid->setDataSource(
        new DataSource(QStringLiteral("DTRapor"), m_reports->designs(), this),
        {{Fields::Designs::kind, Fields::Designs::kind}, {Fields::Designs::name, Fields::Designs::name}});
    // Column 1 is the name, the second pair in the list above.
    m_grid->setColumnWidth(1, 350);
    m_grid->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: #c00000; color: white; font-weight: bold; }"));
    // Key presses go to the focused grid first, so the dialog has to filter them to act on Enter
    // and Escape itself.
    m_grid->installEventFilter(this);
    connect(m_grid, &DataGrid::doubleClicked, this, &DesignChooserDialog::chooseDesign);
    layout->addWidget(m_grid);
    resize(520, 360);
}

void DesignChooserDialog::newDesign()
{
    DesignDialog dialog(m_reports, DesignDialog::Mode::Add, ReportTexts::newDesignName(), m_dialogs, this);
    dialog.exec();
}

void DesignChooserDialog::changeDesign()
{
    // The name offered is that of the current row, the same row the dialog edits when it saves.
    DesignDialog dialog(m_reports, DesignDialog::Mode::Change,
                        m_reports->designs()->text(Fields::Designs::name), m_dialogs, this);
    dialog.exec();
}

void DesignChooserDialog::copyDesign()
{
    DataTable* designs = m_reports->designs();
    if (designs->recNo() < 0)
        return;
    // The three values are read before append, while the source row is still the current one.
    const QString name = ReportTexts::copyPrefix() + designs->text(u"AD");
    const QByteArray design = designs->blob(u"DESIGN");
    const QString kind = designs->text(u"FLAG");
    // The chain stops at the first step that fails, so post runs only when the earlier steps
    // succeeded.
    if (!designs->append() || !designs->setValue(u"AD", name) || !designs->setBlob(u"DESIGN", design) ||
        !designs->setValue(u"FLAG", kind) || !designs->post()) {
        // The error is fetched before cancel, so the message belongs to the step that failed.
        m_dialogs.reportError(designs->lastError());
        designs->cancel();
    }
}

void DesignChooserDialog::deleteDesign()
{
    DataTable* designs = m_reports->designs();
    // With no current row the question is not even asked.
    if (designs->recNo() < 0 || !m_dialogs.confirmYesNo(ReportTexts::confirmDelete()))
        return;
    if (!designs->remove())
        m_dialogs.reportError(designs->lastError());
}

void DesignChooserDialog::runDesign()
{
    const QString kind = m_reports->currentKind();
    report::ReportTemplate* definition = m_reports->definition(kind);
    if (!definition)
        return;
    QString problem;
    // Loading fills the shared definition in place. A failure is told, and the window below still
    // opens with the definition as it then stands.
    if (!StoredDesigns::load(m_reports->designs(), definition, kind, &problem))
        m_dialogs.message(problem);
    ReportWindow::show(*m_reports, kind, m_dialogs, this);
}

void DesignChooserDialog::chooseDesign()
{
    m_reports->setDesignChosen();
    accept();
}

void DesignChooserDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        chooseDesign();
        return;
    }
    QDialog::keyPressEvent(event); // Escape closes
}

bool DesignChooserDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The window takes keys before its grid.
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape) {
            // Returning true afterwards keeps the grid from handling the same key a second time.
            keyPressEvent(key);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
