#pragma once

#include <QDialog>

class DataGrid;
class DataNavigator;
class TDM;

// The subjects window: the names every subject box offers, added, changed and deleted in place.
class TDersTan : public QDialog {
    Q_OBJECT
public:
    explicit TDersTan(TDM* dm, QWidget* parent = nullptr);

    void done(int result) override; // a changed row is written on closing, an empty new one dropped

private:
    TDM* m_dm;
    DataNavigator* DBNavigator1;
    DataGrid* RxDBGrid1;
};
