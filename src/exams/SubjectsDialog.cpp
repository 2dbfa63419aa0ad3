/*
 * Lets the subject list be edited in a grid with a navigator, both on the shared table TDers, and
 * commits a cell still being typed in before a navigator action or closing.
 */
#include "SubjectsDialog.h"

#include "ExamTexts.h"
#include "common/DataGrid.h"
#include "common/DataNavigator.h"
#include "data/DataModule.h"

#include <QHeaderView>
#include <QVBoxLayout>

SubjectsDialog::SubjectsDialog(DataModule* dm, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("DersTan"));
    setWindowTitle(QString());
    setModal(true);
    resize(360, 420);
    auto* column = new QVBoxLayout(this);
    m_navigator = new DataNavigator(dm->TDers, this);
    m_navigator->setObjectName(QStringLiteral("subjectsNavigator"));
    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("subjectsGrid"));
    m_grid->setDataSource(dm->DTDers, {{QStringLiteral("DersAdi"), ExamTexts::subjectColumn()}});
    m_grid->setEditable(true);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_navigator->setBeforeAction([this] { m_grid->commitOpenEditor(); });
    column->addWidget(m_navigator);
    column->addWidget(m_grid, 1);
}

void SubjectsDialog::done(int result)
{
    // Accepting and rejecting both end here. The open cell is committed first, so that settle sees
    // its text too.
    m_grid->commitOpenEditor();
    m_dm->TDers->settle();
    QDialog::done(result);
}
