// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FrequencyAnalysis.h"

#include "data/DataModule.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Turns prepared result rows into counts per question in three stages: countPrepared copies the
// needed columns out of resultQuery, count tallies them in memory, and write replaces the contents
// of Frekans. run puts the preparation in front of these. A failing stage ends the run with its
// message in *error, so error must not be null. Rows are stored in the order they were first
// reached, which is why the statement here sorts them by booklet and question.
const QString frequencyStatement = QStringLiteral("Select * From Frekans Order By KT,SoruNo");

// The character at a 1-based position, empty past the end of the text.
QString charAt(const QString& text, int position)
{
    // Position 2 of "ABC" is "B", position 4 is empty. Positions start at 1; 0 is not a valid one.
    return position <= text.size() ? text.mid(position - 1, 1) : QString();
}

} // namespace

FrequencyAnalysis::FrequencyAnalysis(DataModule* dm)
    : m_dm(dm)
{
}

QVector<FrequencyAnalysis::Row> FrequencyAnalysis::count(const QVector<Result>& results,
                                                         const Progress& progress)
{
    QVector<Row> rows;
    // Rows of one booklet by question, so that a look-up is an index and not a search.
    QHash<QString, QVector<int>> byBooklet;
    const int total = int(results.size());
    if (progress)
        progress(0, total);
    for (int r = 0; r < total; ++r) {
        const Result& result = results[r];
        QVector<int>& index = byBooklet[result.booklet];
        const QString answers = result.answers.toUpper();
        const QString key = result.key.toUpper();
        for (int i = 1; i <= result.questions; ++i) {
            // Each slot holds the number of the question's row in rows, or -1 while the question
            // has not been seen. The reference into it is taken after the resize, which may move
            // the storage.
            if (index.size() < i)
                index.resize(i, -1);
            int& at = index[i - 1];
            if (at < 0) {
                Row row;
                row.booklet = result.booklet;
                row.question = i;
                // Printed as the first result stored it. The comparison below uses each result's
                // own key in upper case, so "a" and "A" match.
                row.key = charAt(result.key, i);
                row.total = total;
                at = int(rows.size());
                rows.append(row);
            }
            Row& row = rows[at];
            const QString a = charAt(answers, i);
            // A blank or missing answer beside a key letter counts as wrong; there is no separate
            // count for blanks.
            if (a != charAt(key, i))
                ++row.wrong;
            else
                ++row.right;
            // Only A to E are tallied, "C" in choices[2]. Blanks and other marks are left out, so
            // the five choices can add up to less than right plus wrong.
            if (a.size() == 1 && a[0] >= QLatin1Char('A') && a[0] <= QLatin1Char('E'))
                ++row.choices[a[0].unicode() - 'A'];
        }
        if (progress)
            progress(r + 1, total);
    }
    return rows;
}

bool FrequencyAnalysis::run(const ReportSelection& selection, QString* error)
{
    if (!ReportPreparation::prepare(m_dm, QStringLiteral("SoruAnaliz"), selection, error))
        return false;
    return countPrepared(error);
}

bool FrequencyAnalysis::countPrepared(QString* error)
{
    const Dataset* query = m_dm->resultQuery;
    QVector<Result> results;
    results.reserve(query->rowCount());
    // The columns are looked up by name once, ahead of the loop, and read by index for each row.
    const int kt = query->fieldIndex(u"KT"), ss = query->fieldIndex(u"SS"),
              cevap = query->fieldIndex(u"Cevap"), dcevap = query->fieldIndex(u"DCevap");
    for (int r = 0; r < query->rowCount(); ++r)
        results.append({query->textAt(r, kt), query->valueAt(r, ss).toInt(), query->textAt(r, cevap),
                        query->textAt(r, dcevap)});
    return write(count(results, m_progress), error);
}

bool FrequencyAnalysis::write(const QVector<Row>& rows, QString* error)
{
    DataTable* table = m_dm->frequencies;
    if (table->isOpen())
        table->cancel(); // a row left open on the scratch table has no meaning after a rebuild
    QSqlDatabase db = QSqlDatabase::database(m_dm->connectionName());
    // The error text is taken before the call, so the rollback cannot overwrite it.
    auto fail = [&](const QString& text) {
        db.rollback();
        *error = text;
        return false;
    };
    // Nothing has begun yet, so this failure returns without a rollback.
    if (!db.transaction()) {
        *error = db.lastError().text();
        return false;
    }
    QSqlQuery q(db);
    // Emptying the table belongs to the same transaction as the inserts, so a failed insert brings
    // the old rows back.
    if (!q.exec(QStringLiteral("DELETE FROM Frekans")))
        return fail(q.lastError().text());
    if (!q.prepare(QStringLiteral(
            "INSERT INTO Frekans (KT, SoruNo, DogruCevap, DogruToplam, YanlisToplam, AToplam, BToplam, "
            "Ctoplam, DToplam, EToplam, Toplam) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")))
        return fail(q.lastError().text());
    for (const Row& row : rows) {
        // The order must follow the column list of the INSERT, as the values are bound by
        // position.
        const QVariantList values{row.booklet,    row.question,   row.key,        row.right,
                                  row.wrong,      row.choices[0], row.choices[1], row.choices[2],
                                  row.choices[3], row.choices[4], row.total};
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values[i]);
        if (!q.exec())
            return fail(q.lastError().text());
    }
    if (!db.commit())
        return fail(db.lastError().text());
    if (table->isOpen())
        table->refresh();
    // Reopened only after the commit, so the report reads the new rows. A failure from here on is
    // reported, but Frekans already holds the new counts.
    Query* frequencies = m_dm->frequencyQuery;
    frequencies->close();
    frequencies->setSql(frequencyStatement);
    if (!frequencies->open()) {
        *error = frequencies->lastError();
        return false;
    }
    return true;
}
