// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ScanningFixture.h"

#include "CopierScan.h"
#include "SyntheticSheet.h"

#include <QTransform>

// Fills a test database with an exam and its students, and draws sheets those students could have
// handed in. addExam() and addStudents() write the same subject name by default, which is what
// ties the records together; passing another subject gives students outside the exam. Each record
// is built as append, setValue, post. The two drawing methods touch no database and take the
// student's number as an integer, matching the OgrNo that addStudents() stores.
void ScanningFixture::addExam(DataModule& dm, bool withKey)
{
    dm.subjects->append();
    dm.subjects->setValue(u"DersAdi", subject());
    dm.subjects->post();
    DataTable* exams = dm.exams;
    exams->append();
    exams->setValue(u"Ders", subject());
    exams->setValue(u"SinavKd", examCode());
    exams->setValue(u"SinavAdi", QStringLiteral("1. DÖNEM 1. YAZILI"));
    exams->setValue(u"SinavTar", QDate(2026, 11, 20));
    // Without the key both CevapA and CevapB are left unset, not just the first.
    if (withKey) {
        exams->setValue(u"CevapA", keyA());
        exams->setValue(u"CevapB", keyB());
    }
    exams->setValue(u"DY", 4);
    exams->setValue(u"MaxPuan", 100);
    exams->post();
    DataTable* settings = dm.settings;
    settings->append();
    settings->setValue(u"MinOkuma", 10);
    settings->setValue(u"Ciftark", 3);
    settings->setValue(u"OkumaOnayi", 1); // every read stored; the agreement has tests of its own
    settings->post();
}

void ScanningFixture::addStudents(DataModule& dm, int count, const QString& ofSubject)
{
    static const char* const names[] = {"ALİ", "AYŞE", "ÇAĞRI", "İPEK", "ŞULE", "ÖMER", "GÜL", "IŞIL"};
    DataTable* students = dm.students;
    for (int i = 1; i <= count; ++i) {
        students->append();
        students->setValue(u"OgrNo", i);
        // First names repeat from the ninth student on, (9 - 1) % 8 = 0, while the number in the
        // surname keeps full names apart.
        students->setValue(u"Ad", QString::fromUtf8(names[(i - 1) % 8]));
        students->setValue(u"Soyad", QStringLiteral("YILMAZ %1").arg(i));
        students->setValue(u"Sinif", QStringLiteral("9"));
        students->setValue(u"Sube", QStringLiteral("B"));
        students->setValue(u"Ders", ofSubject);
        students->setValue(u"TCkimlik", QStringLiteral("1234567890%1").arg(i % 10));
        students->post();
    }
}

QImage ScanningFixture::sheet(int number, QChar booklet, const QString& answers)
{
    SyntheticSheet s;
    s.formType = FormType::Form25;
    // Padded with zeros to the ten number columns of the form: 42 becomes "0000000042", so no
    // column is blank.
    s.number = QStringLiteral("%1").arg(number, 10, 10, QLatin1Char('0'));
    s.booklet = booklet;
    s.answers = answers;
    return drawSyntheticSheet(s);
}

QImage ScanningFixture::scannedPage(int number, QChar booklet, const QString& answers, int dpi, bool blackAndWhite,
                                    int turn)
{
    SheetContent content;
    content.formType = FormType::Form25;
    content.number = QStringLiteral("%1").arg(number, 10, 10, QLatin1Char('0'));
    content.booklet = booklet;
    content.answers = answers;
    // The seed depends on number and resolution alone, so a page comes out the same on every run:
    // number 7 at 150 dpi gives 7 * 7 + 150 = 199.
    const auto seed = std::uint32_t(number * 7 + dpi);
    const QImage page = CopierScan::scanSheet(content, CopierScan::drawScanSettings(dpi, blackAndWhite, seed), seed);
    return turn == 0 ? page : page.transformed(QTransform().rotate(turn));
}
