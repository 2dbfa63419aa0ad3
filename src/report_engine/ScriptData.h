// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "data/TurkishText.h"
#include "ReportData.h"

#include <QJSEngine>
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
    // A missing value is null in scripts, as it is in expressions.
    Q_INVOKABLE QJSValue value(int dataset, int field) const
    {
        if (dataset < 0 || dataset >= m_datasets->size())
            return QJSValue(QJSValue::NullValue);
        const QVariant v = (*m_datasets)[dataset].value(field);
        if (!v.isValid() || v.isNull())
            return QJSValue(QJSValue::NullValue);
        return qjsEngine(this)->toScriptValue(v);
    }
    Q_INVOKABLE int recNo(int dataset) const
    {
        return dataset >= 0 && dataset < m_datasets->size() ? (*m_datasets)[dataset].current() : -1;
    }
    // Turkish case rules: "i" becomes "İ", "ı" becomes "I".
    Q_INVOKABLE QString upper(const QString& text) const { return TurkishText::upper(text); }
    Q_INVOKABLE QString lower(const QString& text) const { return TurkishText::lower(text); }

private:
    QVector<ReportDataset>* m_datasets;
};

} // namespace report
