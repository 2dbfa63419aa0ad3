// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ExamBox.h"

#include "data/DataTable.h"
#include "data/DatasetModel.h"

#include <QHeaderView>
#include <QTableView>

ExamBox::ExamBox(DataTable* exams, const QString& codeTitle, const QString& nameTitle, QWidget* parent)
    : QComboBox(parent)
    , m_model(new DatasetModel(exams, this))
{
    m_model->setColumns({{QStringLiteral("SinavKd"), codeTitle}, {QStringLiteral("SinavAdi"), nameTitle}});
    setModel(m_model);
    setModelColumn(0);
    auto* view = new QTableView(this);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    view->setShowGrid(false);
    setView(view);
    setMaxVisibleItems(15);
    setCurrentIndex(-1);
    connect(this, &QComboBox::activated, this, [this] { emit chosen(examCode()); });
}

void ExamBox::showPopup()
{
    // Wide enough for the names beside the codes.
    view()->setMinimumWidth(qMax(width(), 420));
    auto* table = static_cast<QTableView*>(view());
    table->setColumnWidth(0, 140);
    QComboBox::showPopup();
}
