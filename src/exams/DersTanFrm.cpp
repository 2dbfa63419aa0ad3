/*
 * Shows the subjects in a modal window, as an editable one-column grid below a navigator. Text
 * still in an open cell editor is not yet in the table, so it is committed before a navigator
 * action runs and before the window closes.
 */
#include "DersTanFrm.h"

#include "ExamTexts.h"
#include "common/DataGrid.h"
#include "common/DataNavigator.h"
#include "data/DmFrm.h"

#include <QHeaderView>
#include <QVBoxLayout>

TDersTan::TDersTan(TDM* dm, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("DersTan"));
    setWindowTitle(QString());
    setModal(true);
    resize(360, 420);
    auto* column = new QVBoxLayout(this);
    DBNavigator1 = new DataNavigator(dm->TDers, this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    RxDBGrid1 = new DataGrid(this);
    RxDBGrid1->setObjectName(QStringLiteral("RxDBGrid1"));
    RxDBGrid1->setDataSource(dm->DTDers, {{QStringLiteral("DersAdi"), ExamTexts::subjectColumn()}});
    RxDBGrid1->setEditable(true);
    RxDBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBNavigator1->setBeforeAction([this] { RxDBGrid1->commitOpenEditor(); });
    column->addWidget(DBNavigator1);
    column->addWidget(RxDBGrid1, 1);
}

// Accepting, rejecting and closing the window all end here. The editor is committed before
// settle(), which would otherwise miss the text just typed.
void TDersTan::done(int result)
{
    RxDBGrid1->commitOpenEditor();
    m_dm->TDers->settle();
    QDialog::done(result);
}
