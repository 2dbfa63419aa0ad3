#pragma once

#include "reports/engine/ReportData.h"

#include <QObject>
#include <QVariant>

namespace report {

// What scripts see of the datasets: `Sorgu."Puan"` in a script reads the current row through
// this object, so field values never become program text.
class ScriptData : public QObject {
    Q_OBJECT
public:
    ScriptData(QVector<ReportDataset>* datasets, QObject* parent = nullptr)
        : QObject(parent)
        , m_datasets(datasets)
    {
    }
    Q_INVOKABLE QVariant value(int dataset, int field) const
    {
        return (*m_datasets)[dataset].value(field);
    }
    Q_INVOKABLE int recNo(int dataset) const { return (*m_datasets)[dataset].current(); }

private:
    QVector<ReportDataset>* m_datasets;
};

} // namespace report
