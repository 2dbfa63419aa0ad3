// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ScanReadyExam.h"

#include "data/DataModule.h"

namespace ScanReadyExam {

// Stores three rows through the data module's own tables, each as append, setValue and post: the
// subject, then the exam that refers to it in Ders, then the settings. An empty keyB or examName
// leaves its field unset instead of storing an empty string.
void add(DataModule& dm, const QString& subject, const QString& examCode, const QString& keyA,
         const QString& keyB, const QString& examName)
{
    dm.subjects->append();
    dm.subjects->setValue(u"DersAdi", subject);
    dm.subjects->post();
    dm.exams->append();
    dm.exams->setValue(u"Ders", subject);
    dm.exams->setValue(u"SinavKd", examCode);
    if (!examName.isEmpty())
        dm.exams->setValue(u"SinavAdi", examName);
    dm.exams->setValue(u"CevapA", keyA);
    if (!keyB.isEmpty())
        dm.exams->setValue(u"CevapB", keyB);
    dm.exams->setValue(u"DY", 4);
    dm.exams->setValue(u"MaxPuan", 100);
    dm.exams->post();
    dm.settings->append();
    dm.settings->setValue(u"MinOkuma", 10);
    dm.settings->setValue(u"Ciftark", 3);
    dm.settings->post();
}

} // namespace ScanReadyExam
