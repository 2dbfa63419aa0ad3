#pragma once

#include <QWidget>

class DataTable;
class QToolButton;

// A record navigator over one table: first, previous, next, last, insert, delete, edit, save,
// cancel and refresh, each enabled only where it can act. Delete asks nothing.
class DataNavigator : public QWidget {
    Q_OBJECT
public:
    explicit DataNavigator(DataTable* table, QWidget* parent = nullptr);

    QToolButton* button(const QString& name) const; // nbFirst, nbPrior, ... nbRefresh

private:
    void updateButtons();

    DataTable* m_table;
};
