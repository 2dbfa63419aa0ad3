// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SchoolFixture.h"

#include "data/DataModule.h"

#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSqlError>
#include <QSqlQuery>

namespace SchoolFixture {

namespace {

// Fills a school database with made-up but repeatable data: names, numbers, photos and scores are
// computed from a running student index, so two runs give the same values. fill() empties the
// tables, writes settings, subjects and exams, then the register rows of each student and, through
// addResult(), one scored result per exam. All of it goes over the data module's connection in one
// transaction, and the open tables are refreshed after the commit. keepForLooking() copies the
// finished database out on request, so it belongs after fill().
const char* const kNames[] = {"Ayşe",    "Mehmet", "Zeynep", "Çağlar", "Şule",  "Ömer",  "Gülşen", "İbrahim",
                              "Ümran",   "Ilgaz",  "Öykü",   "Doğan",  "Ece",   "Ağan",  "Işıl",   "Çiğdem",
                              "Şükrü",   "İpek",   "Gökhan", "Özge",   "Ulaş",  "Büşra", "Yiğit",  "Nilüfer",
                              "Emirhan", "Sıla",   "Tuğçe",  "Berk",   "Elif",  "Kağan", "Ebru",   "Oğuz",
                              "Ilayda",  "Çınar",  "Aslı",   "Mert",   "Derya", "Barış", "Şeyma",  "Can"};
const char* const kSurnames[] = {"Yılmaz", "Kaya",    "Demir",  "Şahin",  "Çelik", "Yıldız", "Öztürk",
                                 "Aydın",  "Özdemir", "Arslan", "Doğan",  "Kılıç", "Aslan",  "Çetin",
                                 "Koç",    "Kurt",    "Özkan",  "Şimşek", "Polat", "Güneş",  "Işık"};

QByteArray jpeg(const QImage& img)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "JPG", 85);
    return bytes;
}

// The seed picks the two hues, so that neighbouring students look different: seed 1 gives
// background hue 47, seed 8 gives 376 % 360 = 16.
QByteArray photo(int seed)
{
    QImage img(140, 150, QImage::Format_RGB32);
    img.fill(QColor::fromHsv((seed * 47) % 360, 40, 235));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xe8, 0xc0, 0xa0));
    p.drawEllipse(QRectF(42, 25, 56, 66));
    p.setBrush(QColor::fromHsv((seed * 91) % 360, 120, 120));
    // The body reaches down to 165 in an image 150 high, so its lower rounded corners are cut off
    // and it looks like shoulders.
    p.drawRoundedRect(QRectF(22, 95, 96, 70), 30, 30);
    // The painter has to be done with the image before the image is encoded.
    p.end();
    return jpeg(img);
}

QByteArray logo()
{
    QImage img(400, 110, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x1f, 0x4e, 0x8c));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(8, 8, 94, 94));
    p.setPen(QPen(Qt::white, 6));
    p.drawLine(QPointF(30, 75), QPointF(55, 30));
    p.drawLine(QPointF(55, 30), QPointF(80, 75));
    p.setPen(QColor(0x1f, 0x4e, 0x8c));
    QFont f(QStringLiteral("DejaVu Sans"), 22, QFont::Bold);
    p.setFont(f);
    p.drawText(QRectF(115, 10, 280, 50), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ATATÜRK"));
    f.setPointSize(14);
    f.setBold(false);
    p.setFont(f);
    p.drawText(QRectF(115, 55, 280, 45), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Ortaokulu"));
    p.end();
    return jpeg(img);
}

// Binds by position, so the values must stand in the order of the question marks. The query must
// be prepared already and can be run again with new values.
bool exec(QSqlQuery& q, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    if (!q.exec()) {
        qWarning("fixture: %s", qPrintable(q.lastError().text()));
        return false;
    }
    return true;
}

// The 25 answers shared by all exams here. fill() counts on this length when it limits the wrong
// answers.
const QString kKey = QStringLiteral("ABCDABCDDCBAADCBBCADACBDA");

} // namespace

// Builds the answers and their marking side by side: first the correct ones, then the wrong ones,
// then blanks up to the length of the key. With 6 correct and 4 wrong, 15 stay blank, the net is 5
// and the points are 20. An exam that SnvTanim does not have still gets its row, with name and
// date left empty.
bool addResult(DataModule* dm, const QString& subject, const QString& exam, int number, const QString& name,
               const QString& surname, const QString& cls, const QString& branch, int correct, int wrong,
               const QString& booklet)
{
    QSqlDatabase db = QSqlDatabase::database(dm->connectionName());
    QSqlQuery info(db);
    info.prepare(QStringLiteral("SELECT SinavAdi, SinavTar FROM SnvTanim WHERE Ders = ? AND SinavKd = ?"));
    info.addBindValue(subject);
    info.addBindValue(exam);
    QString examName;
    QVariant examDate;
    if (info.exec() && info.next())
        examName = info.value(0).toString(), examDate = info.value(1);
    const int count = int(kKey.size());
    QString answers, check;
    for (int i = 0; i < count; ++i) {
        const QChar right = kKey[i];
        if (i < correct) {
            answers += right, check += QLatin1Char('D');
        } else if (i < correct + wrong) {
            // The wrong letter is 'b' where the key says A and 'a' elsewhere, so it differs from
            // the key even when case is ignored.
            answers += QChar(right == QLatin1Char('A') ? 'b' : 'a'), check += QLatin1Char('Y');
        } else {
            answers += QLatin1Char(' '), check += QLatin1Char('B');
        }
    }
    // Dividing by 4.0 keeps the fraction: 3 wrong answers cost 0.75.
    const double net = correct - wrong / 4.0;
    // Points stop at zero while the net may be negative: 0 correct and 4 wrong give a net of -1
    // and 0 points.
    const double points = std::max(0.0, net * 100.0 / count);
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "INSERT INTO SnvSonuc (SinavKd, SinavAd, SinavTar, Ders, OgrNo, Ad, Soyad, Sinif, Sube, "
        "KT, Cevap, DCevap, Kontrol, SS, D, Y, N, Puan, Yuzde) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // The points are bound twice, for Puan and Yuzde: with a maximum of 100 both are the same
    // number.
    return exec(q, {exam, examName, examDate, subject, number, name, surname, cls, branch, booklet, answers,
                    kKey, check, count, correct, wrong, net, points, points});
}

// Once a statement fails, ok stays false and the statements after it are skipped. The result is
// true when every statement and the commit went through.
bool fill(DataModule* dm, const Options& options)
{
    QSqlDatabase db = QSqlDatabase::database(dm->connectionName());
    // addResult() looks up the same connection by name, so its rows belong to this transaction too
    // and it can read the exams inserted here.
    db.transaction();
    QSqlQuery q(db);
    // A school filled again replaces the one before: a student has one result row per exam.
    bool ok = true;
    for (const char* table : {"Ayar", "Dersler", "SnvTanim", "Ogrenci", "SnvSonuc"})
        ok = ok && q.exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
    q.prepare(QStringLiteral("INSERT INTO Ayar (OKUL, OGRETMEN, SINIF, SUBE, Sehir, ilce, logo) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?)"));
    ok = ok &&
         exec(q, {QStringLiteral("Atatürk Ortaokulu"), QStringLiteral("Gülay Öztürk"), QStringLiteral("8"),
                  QStringLiteral("A"), QStringLiteral("İzmir"), QStringLiteral("Çiğli"), logo()});
    q.prepare(QStringLiteral("INSERT INTO Dersler (DersAdi) VALUES (?)"));
    ok = ok && exec(q, {science}) && exec(q, {maths});
    struct Exam {
        QString subject, code, name;
        QDate date;
    };
    const QVector<Exam> exams{
        {science, QStringLiteral("FEN-01"), QStringLiteral("1. Ünite Konu Tarama Testi"), QDate(2026, 10, 6)},
        {science, QStringLiteral("FEN-02"), QStringLiteral("2. Ünite Konu Tarama Testi (Basınç ve Kuvvet)"),
         QDate(2026, 11, 3)},
        {science, QStringLiteral("FEN-03"), QStringLiteral("Dönem Sonu Deneme Sınavı"), QDate(2026, 12, 8)},
        {maths, QStringLiteral("MAT-01"), QStringLiteral("Üslü İfadeler Tarama Testi"), QDate(2026, 10, 20)},
    };
    // The maximum of 100 and the 4 in DY have to agree with the scoring in addResult(), which uses
    // the same two numbers.
    q.prepare(QStringLiteral("INSERT INTO SnvTanim (SinavKd, SinavAdi, SinavTar, Ders, CevapA, MaxPuan, DY, "
                             "OptikForm) VALUES (?, ?, ?, ?, ?, 100, 4, '25')"));
    for (const Exam& e : exams)
        ok = ok && exec(q, {e.code, e.name, QVariant(e.date), e.subject, kKey});
    // Runs on across the classes and is not reset, so that students of different branches get
    // different numbers.
    int n = 0;
    for (const QString& branch : options.classes) {
        for (int i = 0; i < options.studentsPerClass; ++i, ++n) {
            // Steps of 3 leave room for the 1 added in branch B, so numbers do not collide. With
            // 17 students per class, A starts at 100 and B at 100 + 51 + 1 = 152.
            const int number = 100 + n * 3 + (branch == QLatin1String("B") ? 1 : 0);
            const QString name = QString::fromUtf8(kNames[n % std::size(kNames)]);
            // The step of 5, shifted by one after every fourth student, pairs first names and
            // surnames differently as the lists wrap: n = 1 takes surname 5, n = 4 takes 21 % 21 =
            // 0.
            const QString surname = QString::fromUtf8(kSurnames[(n * 5 + n / 4) % std::size(kSurnames)]);
            for (const QString& subject : {science, maths}) {
                q.prepare(QStringLiteral("INSERT INTO Ogrenci (Sinif, Sube, OgrNo, Ad, Soyad, Ders, VeliAdi, "
                                         "RESIMJPG) VALUES ('8', ?, ?, ?, ?, ?, ?, ?)"));
                // Every fourth student (n = 3, 7, 11 and so on) has no photo even when photos are
                // on, so both cases occur.
                const QByteArray picture = options.photos && n % 4 != 3 ? photo(n) : QByteArray();
                ok = ok && exec(q, {branch, number, name, surname, subject,
                                    QString(QStringLiteral("Veli ") + surname), picture});
            }
            for (int e = 0; e < exams.size(); ++e) {
                // Gives 6 to 24 correct answers. For n = 1, e = 2 in branch A it is 6 + 30 % 19 =
                // 17.
                const int correct = 6 + (n * 13 + e * 7 + (branch == QLatin1String("A") ? 3 : 0)) % 19;
                // Capped so that correct and wrong together never exceed the 25 questions. For n =
                // 1, e = 2 it is min(8, 4) = 4, which leaves 4 blank.
                const int wrong = std::min(25 - correct, (n * 5 + e * 3) % 7);
                // Booklet B goes to every third student in the exams with an odd index, and A to
                // the rest.
                ok = ok && addResult(dm, exams[e].subject, exams[e].code, number, name, surname,
                                     QStringLiteral("8"), branch, correct, wrong,
                                     e % 2 == 0 || n % 3 ? QStringLiteral("A") : QStringLiteral("B"));
            }
        }
    }
    // The commit stands first so that it runs, and ends the transaction, even when an earlier step
    // failed.
    ok = db.commit() && ok;
    // The rows were written past these tables, so the open ones have to read them again.
    for (DataTable* t : dm->tablesInOrder())
        if (t->isOpen())
            t->refresh();
    return ok;
}

bool keepForLooking(DataModule* dm)
{
    const QString out = qEnvironmentVariable("VELMORA_REPORT_OUT");
    if (out.isEmpty())
        return true;
    QDir(out).mkpath(QStringLiteral("Data"));
    const QString kept = QDir(out).filePath(QStringLiteral("Data/") + DataModule::databaseFileName());
    // VACUUM INTO refuses a target file that already has content, so the copy of an earlier run
    // has to go first.
    QFile::remove(kept);
    QSqlQuery vacuum(QSqlDatabase::database(dm->connectionName()));
    vacuum.prepare(QStringLiteral("VACUUM INTO ?"));
    // Bound as a value, so a quote in the path needs no escaping.
    vacuum.addBindValue(kept);
    return vacuum.exec();
}

} // namespace SchoolFixture
