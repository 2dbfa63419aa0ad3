// The operations of the exam definitions screen (its layout is built in KTTSNVunt.cpp).
#include "DersTanFrm.h"
#include "ExamTexts.h"
#include "KTTSNVunt.h"
#include "app/Dialogs.h"
#include "common/FieldBinding.h"
#include "common/SubjectBox.h"
#include "data/DmFrm.h"

#include <QLineEdit>

void TKTTSNVFRM::DersCommitted(const QString& subject)
{
    DataTable* exams = m_dm->TSnvTanim;
    // An empty subject lifts the filter and shows every exam. The table is shared, so the filter
    // chosen here also holds for its other users.
    if (subject.isEmpty())
        exams->setFiltered(false);
    else
        exams->filterBy(QStringLiteral("Ders"), subject);
    exams->first();
}

void TKTTSNVFRM::RzToolButton1Click()
{
    showPage(true);
    DataTable* exams = m_dm->TSnvTanim;
    if (!exams->append())
        return;
    exams->setValue(u"DY", 4);
    exams->setValue(u"MaxPuan", 100);
}

void TKTTSNVFRM::RzToolButton2Click()
{
    showPage(true);
    m_dm->TSnvTanim->edit(); // on an empty list this starts a new row, without the defaults
}

void TKTTSNVFRM::RzToolButton3Click()
{
    DataTable* exams = m_dm->TSnvTanim;
    // The count is tested first, so an empty list never raises the question.
    if (exams->recordCount() == 0 || !dialogs().confirmYesNo(ExamTexts::confirmDelete()))
        return;
    // The exam's results first: same code, same subject. The results keep the subject cut to
    // their own field's size, so the subject is compared the way it was stored there.
    const Schema::Field* resultSubject = Schema::table(u"SnvSonuc")->field(u"Ders");
    Query* q = m_dm->Query1;
    q->setSql(QStringLiteral("DELETE FROM SnvSonuc WHERE SinavKd = ? AND Ders = ?"));
    q->addParam(exams->text(u"SinavKd"));
    q->addParam(Schema::cutToSize(*resultSubject, exams->text(u"Ders")));
    // A refused delete of the results ends here and keeps the exam, so no results are left whose
    // exam is gone.
    if (!q->execSql())
        return;
    // Read again so that an open results table no longer holds the rows just deleted by SQL.
    if (m_dm->TSnvSonuc->isOpen())
        m_dm->TSnvSonuc->refresh();
    exams->remove();
}

void TKTTSNVFRM::RzToolButton4Click()
{
    TDersTan window(m_dm, this);
    window.exec();
}

void TKTTSNVFRM::RzToolButton5Click()
{
    close();
}

bool TKTTSNVFRM::examExists(const QString& subject, const QString& code)
{
    Query* q = m_dm->Query1;
    q->setSql(QStringLiteral("SELECT REF FROM SnvTanim WHERE Ders = ? AND SinavKd = ?"));
    q->addParam(subject);
    q->addParam(code);
    const bool found = q->open() && q->recordCount() > 0;
    q->close();
    return found;
}

// Walks the tests in order and stops at the first that fails, with a message and the focus on the
// box concerned; the row stays open for correcting. Only when all pass is it posted.
void TKTTSNVFRM::RzToolButton7Click()
{
    DataTable* exams = m_dm->TSnvTanim;
    if (snvtur->value().trimmed().isEmpty()) {
        dialogs().message(ExamTexts::chooseSubject());
        snvtur->setFocus();
        snvtur->showPopup();
        return;
    }
    if (SinavKd->text().trimmed().isEmpty()) {
        dialogs().ask(Dialogs::Icon::Question, ExamTexts::enterCode(), Dialogs::Button::Ok);
        SinavKd->setFocus();
        return;
    }
    if (RzDBEdit3->text().trimmed().isEmpty()) {
        dialogs().message(ExamTexts::enterKey());
        RzDBEdit3->setFocus();
        return;
    }
    if (exams->state() == Dataset::State::Insert && examExists(snvtur->value(), SinavKd->text())) {
        dialogs().message(ExamTexts::duplicateExam(snvtur->value(), SinavKd->text()));
        SinavKd->setFocus();
        return;
    }
    if (m_dateBinding->isIncomplete()) {
        dialogs().message(ExamTexts::badDate());
        RzDBDateTimeEdit1->setFocus();
        return;
    }
    bool isNumber = false;
    // text() returns a copy, so the box keeps its comma. "87,5" gives 87.5 and leaves the row's
    // value alone; "abc", an empty box or "0" sets 100.
    const double maxScore = RzDBEdit7->text().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&isNumber);
    if (!isNumber || maxScore == 0)
        exams->setValue(u"MaxPuan", 100);
    // The list page returns only after a successful post; otherwise the edit page stays up with
    // the row still to be stored.
    if (exams->post())
        showPage(false);
}

void TKTTSNVFRM::RzToolButton8Click()
{
    // The open row is given up before the page changes, so the list does not come back with a
    // half-entered exam.
    m_dm->TSnvTanim->cancel();
    showPage(false);
}
