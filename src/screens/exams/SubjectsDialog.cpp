// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SubjectsDialog.h"

#include "ExamTexts.h"
#include "widgets/DataGrid.h"
#include "widgets/DataNavigator.h"
#include "data/DataModule.h"
#include "data/DataTable.h"

#include <QHeaderView>
#include <QTimer>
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
    m_navigator = new DataNavigator(dm->subjects, this);
    m_navigator->setObjectName(QStringLiteral("subjectsNavigator"));
    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("subjectsGrid"));
    m_grid->setDataSource(dm->subjectsSource, {{QStringLiteral("DersAdi"), ExamTexts::subjectColumn()}});
    m_grid->setEditable(true);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_navigator->setBeforeAction([this] { m_grid->commitOpenEditor(); });
    column->addWidget(m_navigator);
    column->addWidget(m_grid, 1);

    // A subject has a name: a blank one is never stored, however the row is saved.
    DataTable* subjects = dm->subjects;
    subjects->setPostCheck(this, [subjects] {
        return subjects->text(u"DersAdi").trimmed().isEmpty() ? ExamTexts::subjectNameMissing() : QString();
    });
    // A new row takes the typing at once: its name cell opens for editing.
    connect(subjects, &Dataset::stateChanged, this, [this](Dataset::State state) {
        if (state != Dataset::State::Insert)
            return;
        QTimer::singleShot(0, this, [this] {
            if (m_dm->subjects->state() != Dataset::State::Insert)
                return;
            m_grid->setFocus();
            m_grid->edit(m_grid->currentIndex());
        });
    });
}

void SubjectsDialog::done(int result)
{
    m_grid->commitOpenEditor();
    DataTable* subjects = m_dm->subjects;
    // A new row left without a name is dropped; a named one (or a changed one) is written, and a
    // row that cannot be written keeps the window open with the reason shown.
    if (subjects->state() == Dataset::State::Insert && subjects->text(u"DersAdi").trimmed().isEmpty())
        subjects->cancel();
    if (!subjects->settle())
        return;
    QDialog::done(result);
}
