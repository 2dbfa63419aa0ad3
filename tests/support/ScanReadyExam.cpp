#include "ScanReadyExam.h"

#include "data/DataModule.h"

namespace ScanReadyExam {

void add(DataModule& dm, const QString& subject, const QString& examCode, const QString& keyA,
         const QString& keyB, const QString& examName)
{
    dm.TDers->append();
    dm.TDers->setValue(u"DersAdi", subject);
    dm.TDers->post();
    dm.TSnvTanim->append();
    dm.TSnvTanim->setValue(u"Ders", subject);
    dm.TSnvTanim->setValue(u"SinavKd", examCode);
    if (!examName.isEmpty())
        dm.TSnvTanim->setValue(u"SinavAdi", examName);
    dm.TSnvTanim->setValue(u"CevapA", keyA);
    if (!keyB.isEmpty())
        dm.TSnvTanim->setValue(u"CevapB", keyB);
    dm.TSnvTanim->setValue(u"DY", 4);
    dm.TSnvTanim->setValue(u"MaxPuan", 100);
    dm.TSnvTanim->post();
    dm.TAyar->append();
    dm.TAyar->setValue(u"MinOkuma", 10);
    dm.TAyar->setValue(u"Ciftark", 3);
    dm.TAyar->post();
}

} // namespace ScanReadyExam
