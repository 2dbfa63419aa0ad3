#pragma once

#include "reports/engine/ReportDocument.h"
#include "reports/engine/ReportFiller.h"
#include "reports/engine/ReportTemplate.h"

#include <QHash>
#include <QObject>

namespace report {
class ReportDataset;
}
class Dataset;

// The report module: the report definitions of every kind (seeded from the built-in layouts, then
// replaced by stored designs before each use), the datasets that show the data module's tables to
// them, and the hook that keeps the student register on the student of the printed row. It also
// holds the process-wide report state shared by the reports screen and the design windows.
class ReportModule : public QObject {
    Q_OBJECT
public:
    explicit ReportModule(QObject* parent = nullptr);

    // The in-memory definition of a kind (a kind code such as "GNLListe"); nullptr when the kind
    // has no layout in this program.
    report::ReportTemplate* definition(const QString& kind);
    // The built-in layout of a kind, as the program ships it.
    static bool builtIn(const QString& kind, report::ReportTemplate* out);

    // The datasets over the data module as they stand now: "Sorgu" (Query1), "Ogrenci Bilgileri",
    // "Sınav Tanımları", "Frekans", "ayar", "SinavKarsilartir", "YGS SNV TAN", and the item
    // statistics of Query1 as "Madde" and "MaddeOzet" while the current kind is the item analysis.
    QVector<report::ReportDataset> datasets() const;
    // Prepares the kind's report anew from the datasets.
    report::ReportDocument fill(const QString& kind);
    // The options a kind's run fills with (the student register's hook where the kind needs it).
    static report::FillOptions fillOptions(const QString& kind);

    // The report kind the process is working on ("" before the first run), and whether a design
    // was ever picked in the design chooser.
    QString currentKind;
    bool designChosen = false;

    // The student register's hook, open for tests: before the object "Picture1" prints, the
    // register moves to the student of the current result row.
    static void followStudent(const QString& object, QVector<report::ReportDataset>& datasets);

private:
    QHash<QString, report::ReportTemplate> m_definitions;
};

// The global report module, created by the entry after the data module.
extern ReportModule* RM;
