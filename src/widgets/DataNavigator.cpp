// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DataNavigator.h"

#include "data/DataTable.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

DataNavigator::DataNavigator(DataTable* table, QWidget* parent)
    : QWidget(parent)
    , m_table(table)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    struct Item {
        const char* name;
        QStyle::StandardPixmap icon;
        const char* tip;
        std::function<void()> act;
    };
    const QList<Item> items{
        {"nbFirst", QStyle::SP_MediaSkipBackward, "İlk kayıt", [table] { table->first(); }},
        {"nbPrior", QStyle::SP_MediaSeekBackward, "Önceki kayıt", [table] { table->prior(); }},
        {"nbNext", QStyle::SP_MediaSeekForward, "Sonraki kayıt", [table] { table->next(); }},
        {"nbLast", QStyle::SP_MediaSkipForward, "Son kayıt", [table] { table->last(); }},
        {"nbInsert", QStyle::SP_FileDialogNewFolder, "Yeni kayıt", [table] { table->append(); }},
        {"nbDelete", QStyle::SP_TrashIcon, "Kaydı sil", [table] { table->remove(); }},
        {"nbEdit", QStyle::SP_FileDialogDetailedView, "Düzenle", [table] { table->edit(); }},
        {"nbPost", QStyle::SP_DialogApplyButton, "Kaydet", [table] { table->post(); }},
        {"nbCancel", QStyle::SP_DialogCancelButton, "Vazgeç", [table] { table->cancel(); }},
        {"nbRefresh", QStyle::SP_BrowserReload, "Yenile", [table] { table->refresh(); }},
    };
    for (const Item& item : items) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(item.name));
        b->setIcon(style()->standardIcon(item.icon));
        b->setToolTip(QString::fromUtf8(item.tip));
        b->setAutoRaise(true);
        b->setIconSize(QSize(20, 20));
        connect(b, &QToolButton::clicked, this, [this, act = item.act] {
            if (m_beforeAction)
                m_beforeAction();
            act();
        });
        row->addWidget(b);
    }
    row->addStretch(1);
    for (auto signal : {&Dataset::currentRowChanged, &Dataset::rowInserted, &Dataset::rowRemoved, &Dataset::rowChanged})
        connect(table, signal, this, &DataNavigator::updateButtons);
    connect(table, &Dataset::resetDone, this, &DataNavigator::updateButtons);
    connect(table, &Dataset::stateChanged, this, &DataNavigator::updateButtons);
    updateButtons();
}

QToolButton* DataNavigator::button(const QString& name) const
{
    return findChild<QToolButton*>(name);
}

void DataNavigator::updateButtons()
{
    const bool open = m_table->isOpen();
    const bool editing = m_table->isEditing();
    const int row = m_table->recNo();
    const int count = m_table->rowCount();
    button(QStringLiteral("nbFirst"))->setEnabled(open && row > 0);
    button(QStringLiteral("nbPrior"))->setEnabled(open && row > 0);
    button(QStringLiteral("nbNext"))->setEnabled(open && row >= 0 && row < count - 1);
    button(QStringLiteral("nbLast"))->setEnabled(open && row >= 0 && row < count - 1);
    button(QStringLiteral("nbInsert"))->setEnabled(open);
    button(QStringLiteral("nbDelete"))->setEnabled(open && count > 0);
    button(QStringLiteral("nbEdit"))->setEnabled(open && !editing && count > 0);
    button(QStringLiteral("nbPost"))->setEnabled(editing);
    button(QStringLiteral("nbCancel"))->setEnabled(editing);
    button(QStringLiteral("nbRefresh"))->setEnabled(open);
}
