// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ReportPreparation.h"

#include "data/DataModule.h"
#include "data/TurkishCollation.h"
#include "ReportTexts.h"

namespace ReportPreparation {

namespace {

// One entry of the sort list: item is the label the user picks, field is the column of SnvSonuc to
// sort on, text asks for Turkish collation instead of the plain column, and descending puts the
// highest value first.
struct Order {
    const char* item;
    const char* field;
    bool text;
    bool descending;
};

// ReportSelection::order is an index into this array, so moving or inserting an entry changes what
// a given number means. Its default of 4 is the points order, Puan from high to low.
const Order kOrders[] = {
    {"Öğrenci Numara Sıralı Liste", "OgrNo", false, false},
    {"Öğrenci Ad Sıralı Liste", "Ad", true, false},
    {"Öğrenci Soyad Sıralı Liste", "Soyad", true, false},
    {"Öğrenci Net Sıralı Liste", "N", false, true},
    {"Öğrenci Puan Sıralı Liste", "Puan", false, true},
    {"Öğrenci Yüzde Sıralı Liste", "Yuzde", false, true},
};

// The optional and required filters of a statement, as "field = ?" terms with their values.
class Filters {
public:
    // The field name becomes part of the SQL text, so it must be a fixed column name; the value
    // goes only into the list. Both are appended together, which keeps the nth question mark
    // paired with the nth value.
    void add(const char* field, const QVariant& value)
    {
        m_terms << QStringLiteral("%1 = ?").arg(QLatin1String(field));
        m_values << value;
    }
    void addIfSet(const char* field, const QString& value)
    {
        // A blank choice means no restriction, so no term is added at all. Otherwise the trimmed
        // text is bound.
        if (!value.trimmed().isEmpty())
            add(field, value.trimmed());
    }
    // The term must not contain a question mark, because no value is stored with it and the later
    // values would shift by one place.
    void addRaw(const QString& term) { m_terms << term; }
    QString where() const
    {
        // The leading space lets the clause follow the SELECT text directly. With a raw "OgrNo >
        // 0" and a class it reads " WHERE OgrNo > 0 AND Sinif = ?".
        return m_terms.isEmpty() ? QString()
                                 : QStringLiteral(" WHERE ") + m_terms.join(QLatin1String(" AND "));
    }
    const QVariantList& values() const { return m_values; }

private:
    QStringList m_terms;
    QVariantList m_values;
};

// Builds the clause for an index into kOrders: 4 gives " ORDER BY Puan DESC, REF" and 0 gives "
// ORDER BY OgrNo, REF".
QString orderBy(int order)
{
    // Without an order the rows come in the order of the results' index (REF, the order they were
    // stored in); an engine left to itself may return them in the order of any index it uses.
    if (order < 0 || order >= int(std::size(kOrders)))
        return QStringLiteral(" ORDER BY REF");
    const Order& o = kOrders[order];
    const QString field = QLatin1String(o.field);
    // Equal values keep the database's order of the rows (the order they were stored in).
    return QStringLiteral(" ORDER BY %1%2, REF")
        .arg(o.text ? TurkishCollation::textOrder(field) : field,
             o.descending ? QStringLiteral(" DESC") : QString());
}

} // namespace

QStringList orders()
{
    // The labels keep the positions of kOrders, so the row picked in a list filled from here can
    // be used as ReportSelection::order.
    QStringList out;
    for (const Order& o : kOrders)
        out << QString::fromUtf8(o.item);
    return out;
}

// Looks only at the subject and the exam; the student number is checked later in prepare(). An
// unknown kind falls through to the last rule here and is refused by name only in prepare().
QString guardMessage(const QString& kind, const ReportSelection& s)
{
    const bool subject = !s.subject.trimmed().isEmpty();
    const bool exam = !s.examCode.trimmed().isEmpty();
    if (kind == QLatin1String("OGRTS"))
        return {};
    // This kind averages every exam of a subject side by side, so no exam code is asked for.
    if (kind == QLatin1String("SnvCompare"))
        return subject ? QString() : ReportTexts::chooseSubject();
    if (kind == QLatin1String("SnvSnfKar"))
        return subject && exam ? QString() : ReportTexts::chooseSubjectAndYourExam();
    return subject && exam ? QString() : ReportTexts::chooseSubjectAndExam();
}

// Does not repeat the checks of guardMessage(): a missing subject or exam is still bound as a
// filter value, so callers ask guardMessage() first. *error is written only on the paths that
// return false.
bool prepare(DataModule* dm, const QString& kind, const ReportSelection& s, QString* error)
{
    // Query1 is closed before anything is checked, so a refused number or kind does not leave the
    // previous report's rows open.
    Query* q = dm->resultQuery;
    q->close();
    q->clearSql();
    // Stays invalid when no number was typed, which keeps "every student" apart from a typed 0.
    QVariant student;
    if (!s.studentNumber.trimmed().isEmpty()) {
        bool ok = false;
        // "007" becomes 7, while "12a", "3.5" or a number beyond the range of int is refused. This
        // happens for every kind, even those that ignore the student number below.
        const int number = s.studentNumber.trimmed().toInt(&ok);
        if (!ok) {
            *error = ReportTexts::notAWholeNumber().arg(s.studentNumber);
            return false;
        }
        student = number;
    }
    Filters f;
    // The kinds that print single results use this as it is; the two averaging kinds replace it.
    QString select = QStringLiteral("SELECT * FROM SnvSonuc");
    QString tail;
    if (kind == QLatin1String("GNLListe") || kind == QLatin1String("Karne") ||
        kind.startsWith(QLatin1String("DETAY"))) {
        f.add("SinavKd", s.examCode);
        f.add("Ders", s.subject);
        f.addIfSet("Sinif", s.className);
        f.addIfSet("Sube", s.branch);
        // The general list covers the whole selection, so a typed student number does not narrow
        // it.
        if (kind != QLatin1String("GNLListe") && student.isValid())
            f.add("OgrNo", student);
        if (kind.startsWith(QLatin1String("DETAY")))
            f.add("KT", s.booklet);
        tail = orderBy(s.order);
    } else if (kind == QLatin1String("SoruAnaliz") || kind == QLatin1String("Madde")) {
        // The student number and the chosen order have no effect here; the rows of one booklet
        // come in REF order.
        f.add("Ders", s.subject);
        f.add("SinavKd", s.examCode);
        f.addIfSet("Sinif", s.className);
        f.addIfSet("Sube", s.branch);
        f.add("KT", s.booklet);
        tail = orderBy(-1);
    } else if (kind == QLatin1String("OGRTS")) {
        // Leaves out results whose number is zero, negative or NULL. A typed number is added with
        // AND, so typing 0 finds nothing.
        f.addRaw(QStringLiteral("OgrNo > 0"));
        if (student.isValid())
            f.add("OgrNo", student);
        f.addIfSet("Sinif", s.className);
        f.addIfSet("Sube", s.branch);
        // Rows of one student, and within them of one subject, must stand together for a layout
        // that groups on these fields, as studentExams() does.
        tail = QStringLiteral(" ORDER BY OgrNo, %1, %2")
                   .arg(TurkishCollation::textOrder(QStringLiteral("Ders")),
                        TurkishCollation::textOrder(QStringLiteral("SinavKd")));
    } else if (kind == QLatin1String("SnvCompare")) {
        // One row per exam. Only SinavKd is grouped, so the other columns need an aggregate: MIN
        // picks one date and name per exam, and the averages run over its results. Nets of 10 and
        // 20 give a Net of 15.
        select = QStringLiteral(
            "SELECT SinavKd, MIN(SinavTar) AS SinavTar, MIN(SinavAd) AS SinavAd, MIN(Ders) AS Ders, "
            "AVG(SS) AS SoruSay, AVG(D) AS Dogru, AVG(Y) AS Yanlis, AVG(N) AS Net, "
            "AVG(Puan) AS Puan FROM SnvSonuc");
        f.add("Ders", s.subject);
        f.addIfSet("Sinif", s.className);
        f.addIfSet("Sube", s.branch);
        tail = QStringLiteral(" GROUP BY SinavKd ORDER BY MIN(SinavTar), %1")
                   .arg(TurkishCollation::textOrder(QStringLiteral("SinavKd")));
    } else if (kind == QLatin1String("SnvSnfKar")) {
        // One row per class and branch of the chosen exam. OgrSay counts the result rows behind
        // the averages, so 20 results for a branch give 20.
        select = QStringLiteral(
            "SELECT Sinif, Sube, SinavKd, MIN(SinavTar) AS SinavTar, MIN(SinavAd) AS SinavAd, Ders, "
            "AVG(SS) AS SoruSay, AVG(D) AS Dogru, AVG(Y) AS Yanlis, AVG(N) AS Net, "
            "AVG(Puan) AS Puan, COUNT(*) AS OgrSay, AVG(Yuzde) AS Yuzde FROM SnvSonuc");
        f.add("Ders", s.subject);
        f.add("SinavKd", s.examCode);
        f.addIfSet("Sinif", s.className);
        f.addIfSet("Sube", s.branch);
        // Subject and exam are already fixed by the filters, so class and then branch decide the
        // order in practice.
        tail = QStringLiteral(" GROUP BY Ders, SinavKd, Sinif, Sube ORDER BY %1, %2, %3, %4")
                   .arg(TurkishCollation::textOrder(QStringLiteral("Ders")),
                        TurkishCollation::textOrder(QStringLiteral("SinavKd")),
                        TurkishCollation::textOrder(QStringLiteral("Sinif")),
                        TurkishCollation::textOrder(QStringLiteral("Sube")));
    } else {
        *error = ReportTexts::unknownKind().arg(kind);
        return false;
    }
    q->setSql(select + f.where() + tail);
    // Values are bound in the order their terms were added, which is the order of the question
    // marks in the WHERE clause. The SELECT texts above must therefore hold no placeholder of
    // their own.
    for (const QVariant& v : f.values())
        q->addParam(v);
    if (!q->open()) {
        *error = q->lastError();
        return false;
    }
    return true;
}

} // namespace ReportPreparation
