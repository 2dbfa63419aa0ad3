// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

#include <functional>

class DataTable;
class QToolButton;

// A record navigator over one table: first, previous, next, last, insert, delete, edit, save,
// cancel and refresh, each enabled only where it can act. Delete asks nothing.
class DataNavigator : public QWidget {
    Q_OBJECT
public:
    explicit DataNavigator(DataTable* table, QWidget* parent = nullptr);

    QToolButton* button(const QString& name) const; // nbFirst, nbPrior, ... nbRefresh
    // Run before every button's action, e.g. to write back an open grid editor first.
    void setBeforeAction(std::function<void()> hook) { m_beforeAction = std::move(hook); }

private:
    void updateButtons();

    DataTable* m_table;
    std::function<void()> m_beforeAction;
};
