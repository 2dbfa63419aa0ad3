// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Every report kind printed with the widest values the database allows: 20-letter Turkish names,
// ten-digit student numbers, long subject, exam and school names, four booklets, at 25, 50 and
// 100 questions. On every page: no text is cut off in its object, no text lies within 3 mm of the
// paper's edge, no text is drawn over another, no figure has more than two decimals, and a report
// card prints the whole answer key. With VELMORA_REPORT_OUT set, the PDFs are kept there.
#include "TempDatabase.h"
#include "data/DataModule.h"
#include "logic/reports/FrequencyAnalysis.h"
#include "logic/reports/ReportKinds.h"
#include "logic/reports/ReportModule.h"
#include "logic/reports/ReportPreparation.h"
#include "logic/reports/StoredDesigns.h"
#include "report_engine/Exporters.h"

#include <QDate>
#include <QDir>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The subject and exam code go both into the stored rows and into the selection the test hands to
// the report, so the two sides must stay letter for letter the same or the reports find no exam.
const QString subject = QStringLiteral("DİN KÜLTÜRÜ VE AHLAK BİLGİSİ");
const QString examCode = QStringLiteral("2026-1.DÖNEM-ORTAK-YAZILI");
const QString examName = QStringLiteral("1. DÖNEM 2. ORTAK YAZILI SINAVI (TÜM ŞUBELER İÇİN)");
const QStringList firstNames{QStringLiteral("MUHAMMED ABDÜLKERİM"), QStringLiteral("GÜLŞEN İPEKÇİÇEK"),
                             QStringLiteral("ŞÜKRÜCAN ÖZGÜRHAN"), QStringLiteral("İLAYDANUR ÇİĞDEMGÜL")};
const QStringList surnames{QStringLiteral("ÖZDEMİRCİOĞULLARI"), QStringLiteral("KARAMUSTAFAPAŞAOĞLU"),
                           QStringLiteral("ÇAĞLAYANGÜLERYÜZ"), QStringLiteral("İŞGÜZARHACIOĞLU")};

// The answer key of one booklet, letters A to E. The step of 3 walks through all five letters and
// i / 7 shifts the walk after every seventh question, so the pattern does not simply repeat:
// booklet 0 starts ADBECAD and goes on with C, where the plain walk would give B. Booklets 0 to 3
// differ at every question, since each only shifts the letter by its own number.
QString keyOf(int questions, int booklet)
{
    QString key;
    for (int i = 0; i < questions; ++i)
        key += QLatin1Char(char('A' + (i * 3 + booklet + i / 7) % 5));
    return key;
}

// Binds the values by position to a query the caller has already prepared, so their order must
// follow the question marks. A failure is printed as a warning and returned as false, because the
// query is then not active.
bool exec(QSqlQuery& q, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    if (!q.exec())
        qWarning("%s", qPrintable(q.lastError().text()));
    return q.isActive();
}

// The widest school: one exam of `questions` questions, four booklets, 24 students in four
// branches of class 12, with scores whose nets need two decimals.
bool fillWidest(DataModule* dm, int questions)
{
    QSqlDatabase db = QSqlDatabase::database(dm->connectionName());
    QSqlQuery q(db);
    bool ok = true;
    // From here on each step runs only while ok still holds, so the first failure stops the later
    // writes and reaches the caller as false.
    for (const char* table : {"Ayar", "Dersler", "SnvTanim", "Ogrenci", "SnvSonuc"})
        ok = ok && q.exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
    q.prepare(QStringLiteral("INSERT INTO Ayar (OKUL, OGRETMEN, Sehir, ilce) VALUES (?, ?, ?, ?)"));
    ok = ok && exec(q, {QStringLiteral("ŞEHİT ÖĞRETMEN AYŞEGÜL İPEKÇİOĞLU ANADOLU İMAM HATİP LİSESİ"),
                        QStringLiteral("GÜLŞEN İPEKÇİÇEK ÖZDEMİRCİOĞULLARI"), QStringLiteral("KAHRAMANMARAŞ"),
                        QStringLiteral("AFŞİN")});
    q.prepare(QStringLiteral("INSERT INTO Dersler (DersAdi) VALUES (?)"));
    ok = ok && exec(q, {subject});
    q.prepare(
        QStringLiteral("INSERT INTO SnvTanim (SinavKd, SinavAdi, SinavTar, Ders, CevapA, CevapB, CevapC, "
                       "CevapD, MaxPuan, DY, OptikForm) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 100, 3, ?)"));
    ok = ok &&
         exec(q, {examCode, examName, QDate(2026, 12, 15), subject, keyOf(questions, 0), keyOf(questions, 1),
                  keyOf(questions, 2), keyOf(questions, 3), QString::number(questions)});
    // Branch, first name and booklet all follow n % 4, which gives each branch six students with
    // the same booklet. The surname moves on every fourth student, so there are 16 different full
    // names and students 16 to 23 repeat the first eight; only the student number tells those
    // apart.
    for (int n = 0; n < 24; ++n) {
        // Starts at the largest signed 32-bit value and counts down: the last student gets
        // 2147483647 - 23 * 317 = 2147476356. Every number keeps ten digits, and the int
        // arithmetic cannot overflow as it would counting up.
        const qint64 number = 2147483647 - n * 317;
        const QString name = firstNames[n % 4], surname = surnames[(n / 4) % 4];
        const QString branch = QStringLiteral("ŞUBE-") + QLatin1Char(char('A' + n % 4));
        const int booklet = n % 4;
        q.prepare(QStringLiteral("INSERT INTO Ogrenci (Sinif, Sube, OgrNo, Ad, Soyad, Ders, TcKimlik) "
                                 "VALUES ('HAZIRLIK-12', ?, ?, ?, ?, ?, '12345678901')"));
        ok = ok && exec(q, {branch, number, name, surname, subject});
        const QString key = keyOf(questions, booklet);
        QString answers, check;
        int right = 0, wrong = 0;
        for (int i = 0; i < questions; ++i) {
            // Since 7 and 10 share no factor, any ten questions in a row meet each value from 0 to
            // 9 once. A student with n % 4 == 0 thus has six right, three wrong and one blank in
            // ten; with n % 4 == 3 it is nine right, none wrong and one blank.
            const int pick = (i * 7 + n * 3) % 10;
            if (pick < 6 + n % 4) {
                answers += key[i], check += QLatin1Char('D'), ++right;
            } else if (pick < 9) {
                // A wrong answer is a lower-case letter that differs from the key even when case
                // is ignored: b where the key says A, otherwise a.
                answers += QChar(key[i] == QLatin1Char('A') ? 'b' : 'a'), check += QLatin1Char('Y'), ++wrong;
            } else {
                // A blank is stored as a space, not left out, so answers, key and check string
                // stay aligned question by question.
                answers += QLatin1Char(' '), check += QLatin1Char('B');
            }
        }
        // Dividing by three gives the long fractions the decimals check needs: student 0 with 25
        // questions has 15 right and 8 wrong, a net of 12.333... and 49.333... points.
        const double net = right - wrong / 3.0;
        const double points = std::max(0.0, net * 100.0 / questions);
        q.prepare(
            QStringLiteral("INSERT INTO SnvSonuc (SinavKd, SinavAd, SinavTar, Ders, OgrNo, Ad, Soyad, Sinif, "
                           "Sube, KT, Cevap, "
                           "DCevap, Kontrol, SS, D, Y, N, Puan, Yuzde) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, 'HAZIRLIK-12', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        // One question cancelled for some students: averages of the question count get decimals.
        const int counted = questions - (n % 7 == 0 ? 1 : 0);
        // The points are bound twice, for Puan and Yuzde, which agree because the maximum is 100.
        // Students 0, 7, 14 and 21 have one question less, so with 25 questions the average count
        // is 596 / 24 = 24.83...
        ok = ok && exec(q, {examCode, examName, QDate(2026, 12, 15), subject, number, name, surname, branch,
                            QString(QLatin1Char(char('A' + booklet))), answers, key, check, counted, right,
                            wrong, net, points, points});
    }
    // The rows went in through plain SQL, past the module's tables, so those already open are read
    // again.
    for (DataTable* t : dm->tablesInOrder())
        if (t->isOpen())
            t->refresh();
    return ok;
}

// Figures printed with more than two decimals (a date's parts are not figures).
const QRegularExpression longDecimals(QStringLiteral("(?<![\\d.,])\\d+[.,]\\d{3,}(?![\\d.,])"));

} // namespace

class TestReportLayouts : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TempDatabase> m_db;
    QTemporaryDir m_dir;

private slots:
    void everyKindFitsTheWidestData_data()
    {
        // Qt Test pairs this with the test of the same name without _data; the column names and
        // types must match the QFETCH lines there.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("questions");
        QTest::addColumn<QSize>("paper"); // held upright, tenths of a millimetre; empty: the design's
        for (const int questions : {25, 50, 100})
            for (const ReportKinds::Kind& k : ReportKinds::all())
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(k.code)).arg(questions)))
                    << QString::fromLatin1(k.code) << questions << QSize();
        // A paper narrower than the design, as the page setup may choose: the page prints smaller, whole.
        for (const ReportKinds::Kind& k : ReportKinds::all())
            QTest::newRow(qPrintable(QStringLiteral("%1 100 on A5").arg(QLatin1String(k.code))))
                << QString::fromLatin1(k.code) << 100 << QSize(1480, 2100);
    }
    void everyKindFitsTheWidestData()
    {
        QFETCH(QString, kind);
        QFETCH(int, questions);
        QFETCH(QSize, paper);
        // Each row gets its own database, so nothing prepared for one kind or question count leaks
        // into the next.
        TempDatabase db;
        QVERIFY(db.start());
        QVERIFY(fillWidest(db.dm(), questions));
        ReportModule rm(db.dm());
        ReportSelection selection;
        selection.subject = subject;
        selection.examCode = examCode;
        QString error, name, problem;
        // The question analysis has its own computation; the other kinds share one preparation.
        // Either must run before the report is filled, and both report failure through the same
        // error text.
        const bool prepared = kind == u"SoruAnaliz"
                                  ? FrequencyAnalysis(db.dm()).run(selection, &error)
                                  : ReportPreparation::prepare(db.dm(), kind, selection, &error);
        QVERIFY2(prepared, qPrintable(error));
        rm.chooseExam(subject, examCode);
        StoredDesigns::RunState state;
        QVERIFY2(StoredDesigns::prepareRun(rm, kind, &state, &name, &problem, &error), qPrintable(error));
        // The empty size of the ordinary rows skips this. For A5 the paper is changed through the
        // pointer after the run is prepared and before fill, and only the paper: bands and objects
        // keep the design's measures.
        if (!paper.isEmpty()) {
            report::ReportTemplate* design = rm.definition(kind);
            QVERIFY(design);
            design->page.paperWidth = paper.width();
            design->page.paperHeight = paper.height();
        }
        const report::ReportDocument doc = rm.fill(kind);
        QVERIFY(doc.errors.isEmpty());
        // Without this an empty report would pass, as the page loop below would have nothing to
        // look at.
        QVERIFY(doc.pageCount() > 0);
        // Kind, question count and paper make up the file name, such as Karne-100-A5.pdf, so no
        // row overwrites another's PDF. Without the variable the files vanish with the temporary
        // folder.
        QString folder = qEnvironmentVariable("VELMORA_REPORT_OUT");
        if (folder.isEmpty())
            folder = m_dir.path();
        QVERIFY(report::exportPdf(
            doc,
            QDir(folder).filePath(QStringLiteral("%1-%2%3.pdf")
                                      .arg(kind)
                                      .arg(questions)
                                      .arg(paper.isEmpty() ? QString() : QStringLiteral("-A5"))),
            &error));

        // Faults are gathered instead of failing at the first one, so a single run shows
        // everything wrong with a layout.
        QStringList faults;
        for (const report::TextOverflow& o : doc.overflowingTexts())
            faults << QStringLiteral("page %1: %2 does not fit").arg(o.page).arg(o.object);
        QString allText;
        for (int p = 0; p < doc.pageCount(); ++p) {
            const report::DocPage& page = doc.pages[p];
            // Coordinates are tenths of a millimetre, so 30 is the 3 mm margin: a page of 2100 by
            // 2970 leaves 30 to 2070 across and 30 to 2940 down. Text that just touches this
            // border still counts as inside.
            const QRectF printable = QRectF(QPointF(0, 0), page.size).adjusted(30, 30, -30, -30);
            QVector<const report::Primitive*> texts;
            for (const report::Primitive& item : page.items) {
                // Blank texts print nothing, so they may lie anywhere and over anything.
                if (item.kind != report::Primitive::Kind::Text || item.text().trimmed().isEmpty())
                    continue;
                texts << &item;
                // Lines are joined without a separator, so a key wrapped over several lines
                // becomes one run again for the check after the loop.
                allText += item.lines.join(QString());
                if (!printable.contains(item.rect))
                    faults << QStringLiteral("page %1: %2 lies outside the printable area")
                                  .arg(p + 1)
                                  .arg(item.object);
                // Three or more digits after the separator are a fault: 12.345 matches, 12.34 does
                // not. In 15.12.2026 nothing matches, because 12.2026 has a point before it.
                if (const auto m = longDecimals.match(item.text()); m.hasMatch())
                    faults
                        << QStringLiteral("page %1: %2 prints %3").arg(p + 1).arg(item.object, m.captured());
            }
            // Starting j after i compares each pair once and never a text with itself.
            for (int i = 0; i < texts.size(); ++i)
                for (int j = i + 1; j < texts.size(); ++j) {
                    const QRectF both = texts[i]->rect.intersected(texts[j]->rect);
                    // Both sides of the shared area must exceed 0.1 mm, so neighbours that share a
                    // border or differ by rounding are no fault.
                    if (both.width() > 1 && both.height() > 1)
                        faults << QStringLiteral("page %1: %2 and %3 overlap")
                                      .arg(p + 1)
                                      .arg(texts[i]->object, texts[j]->object);
                }
        }
        // The spaces go first because the key may be printed in groups. What remains must hold
        // booklet A's key as one unbroken run, across lines and objects in drawing order.
        if (kind == u"Karne") // the whole key, however the card breaks it
            if (!allText.remove(QLatin1Char(' ')).contains(keyOf(questions, 0)))
                faults << QStringLiteral("the answer key is not printed whole");
        // An object printed once per row can give the same message many times on a page. One of
        // each is kept, and the first twelve are shown.
        faults.removeDuplicates();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 12).join(QStringLiteral("\n"))));
    }
};

QTEST_MAIN(TestReportLayouts)
#include "tst_report_layouts.moc"
