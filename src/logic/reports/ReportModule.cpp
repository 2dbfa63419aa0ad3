// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ReportModule.h"

#include "data/DataModule.h"
#include "data/Fields.h"
#include "BuiltInReports.h"
#include "ItemStatistics.h"
#include "ReportKinds.h"
#include "report_engine/ReportData.h"
#include "report_engine/ReportFiller.h"

namespace {

using report::ReportDataset;

// The rows of a table or query under a report's name, with the exposed fields (renamed where the
// report knows them by another name). Blobs are read for the current row only: a settings row's
// pictures, the chosen exam, the register's current student.
ReportDataset expose(const QString& name, const Dataset* source,
                     const QVector<QPair<QString, QString>>& fields)
{
    QStringList names;
    for (const auto& f : fields)
        names << f.second;
    // The dataset takes the report's names (the second of each pair), while the source is searched
    // by its own (the first). Both lists keep the order of `fields`, so one index `c` serves both.
    ReportDataset out(name, names);
    // A missing or closed source still gives a dataset with the requested fields, only without
    // rows.
    if (!source || !source->isOpen())
        return out;
    QVector<int> columns;
    for (const auto& f : fields)
        columns << source->fieldIndex(f.first);
    for (int r = 0; r < source->rowCount(); ++r) {
        // A new row holds invalid values, and a column the source lacks or a blob column keeps
        // them. followStudent() relies on this: an invalid photo means it has not been read yet.
        QVector<QVariant> row(columns.size());
        for (int c = 0; c < columns.size(); ++c)
            if (columns[c] >= 0 && source->field(columns[c]).type != Schema::FieldType::Blob)
                row[c] = source->valueAt(r, columns[c]);
        out.appendRow(std::move(row));
    }
    // A negative record number counts as row 0. blob() reads the source's current record, so its
    // value must go into the same row: with the register on row 7, only row 7 gets a photo here.
    const int current = std::max(0, source->recNo());
    for (int c = 0; c < columns.size(); ++c)
        if (columns[c] >= 0 && source->field(columns[c]).type == Schema::FieldType::Blob)
            out.setValueAt(current, c, source->blob(source->fieldName(columns[c])));
    out.setCurrent(current);
    return out;
}

// Pairs each name with itself, for tables whose fields the report knows under their own names.
QVector<QPair<QString, QString>> same(const QStringList& names)
{
    QVector<QPair<QString, QString>> out;
    for (const QString& n : names)
        out.append({n, n});
    return out;
}

// For queries whose columns are taken as they come; a null source gives no fields.
QVector<QPair<QString, QString>> allFields(const Dataset* source)
{
    QStringList names;
    if (source)
        for (int c = 0; c < source->fieldCount(); ++c)
            names << source->fieldName(c);
    return same(names);
}

// The item statistics of the result rows in a query (one exam and booklet where the item analysis
// prepared them), with the classes and branches they come from.
QVector<ReportDataset> itemStatistics(const Dataset* rows)
{
    QVector<ItemStatistics::Sheet> sheets;
    QStringList classes;
    if (rows && rows->isOpen()) {
        const int answers = rows->fieldIndex(u"Cevap"), marks = rows->fieldIndex(u"Kontrol"),
                  key = rows->fieldIndex(u"DCevap"), cls = rows->fieldIndex(u"Sinif"),
                  branch = rows->fieldIndex(u"Sube");
        // Answers, marks and key are all required: if one column is absent, no sheet and no class
        // is collected. Class and branch are optional and only feed the summary.
        if (answers >= 0 && marks >= 0 && key >= 0)
            for (int r = 0; r < rows->rowCount(); ++r) {
                sheets.append({rows->valueAt(r, answers).toString(), rows->valueAt(r, marks).toString(),
                               rows->valueAt(r, key).toString()});
                if (cls >= 0 && branch >= 0) {
                    // Trimming lets padded values fall together: " 9" and "A " give "9/A", the
                    // same entry as "9" and "A".
                    const QString group = rows->valueAt(r, cls).toString().trimmed() + QLatin1Char('/') +
                                          rows->valueAt(r, branch).toString().trimmed();
                    if (!classes.contains(group))
                        classes << group;
                }
            }
    }
    // The order is that of text, not of numbers: "10/A" comes before "9/A".
    classes.sort();
    // Runs even without sheets, so the caller gets both datasets in every case.
    const ItemStatistics::Analysis a = ItemStatistics::analyse(sheets);
    return {ItemStatistics::itemDataset(a),
            ItemStatistics::summaryDataset(a, classes.join(QStringLiteral(", ")))};
}

// Position of the first dataset with this name, -1 when there is none; callers thus do not depend
// on the order in which datasets() lists them.
int datasetIndex(const QVector<ReportDataset>& datasets, const QString& name)
{
    for (int i = 0; i < datasets.size(); ++i)
        if (datasets[i].name() == name)
            return i;
    return -1;
}

} // namespace

ReportModule::ReportModule(DataModule* dm, QObject* parent)
    : QObject(parent)
    , m_dm(dm)
    , m_exams(dm->newTable(u"SnvTanim", this))
    , m_designs(dm->newTable(u"RAPOR", this))
{
    setObjectName(QStringLiteral("RM"));
    // Each definition is built once and kept under its code; a kind that builtIn() does not know
    // is left out, and definition() then returns nullptr for it.
    for (const ReportKinds::Kind& k : ReportKinds::all()) {
        report::ReportTemplate t;
        if (builtIn(QLatin1String(k.code), &t))
            m_definitions.insert(QLatin1String(k.code), t);
    }
}

// Writes `*out` only when the code is known, and compares case-sensitively. A new kind needs a
// branch here as well as its row in ReportKinds::all(). The three detail kinds share one layout,
// given the first question and the number of questions: (41, 40) covers 41 to 80, (81, 20) covers
// 81 to 100.
bool ReportModule::builtIn(const QString& kind, report::ReportTemplate* out)
{
    if (kind == QLatin1String("GNLListe"))
        *out = BuiltInReports::rankingList();
    else if (kind == QLatin1String("Karne"))
        *out = BuiltInReports::resultCards();
    else if (kind == QLatin1String("OGRTS"))
        *out = BuiltInReports::studentExams();
    else if (kind == QLatin1String("SnvCompare"))
        *out = BuiltInReports::examComparison();
    else if (kind == QLatin1String("SnvSnfKar"))
        *out = BuiltInReports::classComparison();
    else if (kind == QLatin1String("DETAY"))
        *out = BuiltInReports::questionDetails(1, 40);
    else if (kind == QLatin1String("DETAY1"))
        *out = BuiltInReports::questionDetails(41, 40);
    else if (kind == QLatin1String("DETAY2"))
        *out = BuiltInReports::questionDetails(81, 20);
    else if (kind == QLatin1String("SoruAnaliz"))
        *out = BuiltInReports::frequencyReport();
    else if (kind == QLatin1String("Madde"))
        *out = BuiltInReports::itemAnalysis();
    else
        return false;
    return true;
}

// Points at the stored template, not a copy: a change made through it shows in the next fill() of
// that kind.
report::ReportTemplate* ReportModule::definition(const QString& kind)
{
    const auto it = m_definitions.find(kind);
    return it == m_definitions.end() ? nullptr : &*it;
}

// Only remembers the choice; the table moves when datasets() calls positionExams(). An empty
// subject means no filter by subject, an empty code means no search for an exam.
void ReportModule::chooseExam(const QString& subject, const QString& code)
{
    m_examSubject = subject;
    m_examCode = code;
}

void ReportModule::positionExams() const
{
    if (!m_exams->isOpen() && !m_exams->open())
        return;
    // Read anew: the exam screen and the imports write the table through objects of their own.
    const bool read = m_examSubject.isEmpty()
                          ? (m_exams->isFiltered() ? m_exams->setFiltered(false) : m_exams->refresh())
                          : m_exams->filterBy(Fields::Exams::subject, m_examSubject);
    if (!read || m_examCode.isEmpty())
        return;
    // For the search by two fields, the names are joined with ';' and the values follow in the
    // same order, subject first.
    if (m_examSubject.isEmpty())
        m_exams->locate(Fields::Exams::code, {m_examCode});
    else
        m_exams->locate(Fields::Exams::subject + QLatin1Char(';') + Fields::Exams::code,
                        {m_examSubject, m_examCode});
}

QVector<ReportDataset> ReportModule::datasets() const
{
    // Must come before expose(), which copies the rows and takes over the current one: moving the
    // table later would not reach the copy.
    positionExams();
    QVector<ReportDataset> out;
    DataModule* const dm = m_dm;
    // These names are the ones layouts and followStudent() look up, so renaming one here breaks
    // them: data bands read "Sorgu", and the logo comes from "Logo" of "ayar", which the table
    // calls "logo".
    out << expose(QStringLiteral("Sorgu"), dm->resultQuery, allFields(dm->resultQuery))
        << expose(QStringLiteral("Ogrenci Bilgileri"), dm->students,
                  same({"OgrNo", "Ad", "Soyad", "REF", "Sinif", "Sube", "Tel1", "CepTel", "VeliAdi",
                        "VeliTel", "Adres1", "Adres2", "Adres3", "RESIMJPG", "TCkimlik"}))
        << expose(QStringLiteral("Sınav Tanımları"), m_exams,
                  same({"SinavKd", "SinavAdi", "REF", "SinavTar", "Ders", "CevapA", "CevapB", "CevapC",
                        "CevapD", "MaxPuan", "DY", "OptikForm", "OptikFormS"}))
        << expose(QStringLiteral("Frekans"), dm->frequencyQuery,
                  same({"Ref", "KT", "SoruNo", "DogruCevap", "DogruToplam", "YanlisToplam", "AToplam",
                        "BToplam", "Ctoplam", "DToplam", "EToplam", "Toplam", "BosToplam"}))
        << expose(QStringLiteral("ayar"), dm->settings,
                  {{"OKUL", "OKUL"},         {"OGRETMEN", "OGRETMEN"}, {"SINIF", "Sinif"},
                   {"SUBE", "Sube"},         {"MinOkuma", "MinOkuma"}, {"Ciftark", "Ciftark"},
                   {"OgrKayit", "OgrKayit"}, {"Sesuyari", "Sesuyari"}, {"kotu", "kotu"},
                   {"orta", "orta"},         {"iyi", "iyi"},           {"pekiyi", "pekiyi"},
                   {"Sehir", "Sehir"},       {"ilce", "ilce"},         {"CepTel", "CepTel"},
                   {"GSMTel", "GSMTel"},     {"EPosta1", "EPosta1"},   {"Eposta2", "Eposta2"},
                   {"Adres1", "Adres1"},     {"logo", "Logo"}})
        << expose(QStringLiteral("SinavKarsilartir"), dm->comparisonQuery, allFields(dm->comparisonQuery))
        << expose(QStringLiteral("YGS SNV TAN"), dm->ygsExams, allFields(dm->ygsExams));
    // Worked out for the item analysis only; the other kinds see the fields without rows.
    if (m_currentKind == QLatin1String("Madde"))
        out << itemStatistics(dm->resultQuery);
    else
        out << ReportDataset(QStringLiteral("Madde"), ItemStatistics::itemFields())
            << ReportDataset(QStringLiteral("MaddeOzet"), ItemStatistics::summaryFields());
    return out;
}

// Brings the register and its copy to the student of the current result row, so that the objects
// filled next show that student's data.
void ReportModule::followStudent(const QString& object, QVector<ReportDataset>& datasets) const
{
    DataTable* const register_ = m_dm->students;
    // Reacts to this one object name only, so the register is not searched again for every object.
    if (object != QLatin1String("Picture1") || !register_->isOpen())
        return;
    const int result = datasetIndex(datasets, QStringLiteral("Sorgu"));
    const int studentsIndex = datasetIndex(datasets, QStringLiteral("Ogrenci Bilgileri"));
    if (result < 0 || studentsIndex < 0)
        return;
    ReportDataset& rows = datasets[result];
    const QVariant number = rows.value(rows.fieldIndex(QStringLiteral("OgrNo")));
    if (number.isNull() || !register_->locate(QStringLiteral("OgrNo"), {number.toString()}))
        return; // a number not in the register leaves it where it was
    emit studentFollowed(number.toLongLong());
    ReportDataset& students = datasets[studentsIndex];
    // expose() copied the register row by row, so its record number is also the row in the copy.
    // This holds only while the register is not filtered or sorted anew during a fill.
    const int row = register_->recNo();
    students.setCurrent(row);
    // Photos are read on first need and kept in the copy, so a student met again, as with several
    // exams, costs no second read.
    const int photo = students.fieldIndex(QStringLiteral("RESIMJPG"));
    if (photo >= 0 && !students.valueAt(row, photo).isValid())
        students.setValueAt(row, photo, register_->blob(u"RESIMJPG"));
}

report::ReportDocument ReportModule::fill(const QString& kind)
{
    // An unknown kind returns an empty document before any table is read.
    const report::ReportTemplate* t = definition(kind);
    if (!t)
        return {};
    return report::ReportFiller(*t, datasets(), fillOptions(kind)).fill();
}

report::FillOptions ReportModule::fillOptions(const QString& kind) const
{
    report::FillOptions options;
    // Only these two kinds follow the student; for the others no callback is set. The lambda holds
    // `this`, so the module must outlive any filler using these options.
    if (kind == QLatin1String("Karne") || kind == QLatin1String("OGRTS"))
        options.beforeObject = [this](const QString& object, QVector<ReportDataset>& datasets) {
            followStudent(object, datasets);
        };
    return options;
}
