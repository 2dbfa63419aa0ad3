#pragma once

#include <QObject>

// The report module: holds the report definitions and their datasets over the data module.
class ReportModule : public QObject {
    Q_OBJECT
public:
    explicit ReportModule(QObject* parent = nullptr)
        : QObject(parent)
    {
        setObjectName(QStringLiteral("RM"));
    }
};

// The global report module, created by the entry after the data module.
extern ReportModule* RM;
