// The operations of the exam definitions screen (its layout is built in ExamDefinitionsScreen.cpp).
#include "ExamDefinitionsScreen.h"
#include "ExamImportDialog.h"
#include "ExamTexts.h"
#include "SubjectsDialog.h"
#include "common/Dialogs.h"
#include "common/FieldBinding.h"
#include "common/SubjectBox.h"
#include "data/DataModule.h"

#include <QCloseEvent>
#include <QLineEdit>

void ExamDefinitionsScreen::filterBySubject(const QString& subject)
{
    DataTable* exams = m_dm->TSnvTanim;
    if (subject.isEmpty())
        exams->setFiltered(false);
    else
        exams->filterBy(QStringLiteral("Ders"), subject);
    exams->first();
}

void ExamDefinitionsScreen::newExam()
{
    showPage(true);
    DataTable* exams = m_dm->TSnvTanim;
    if (!exams->append())
        return;
    exams->setValue(u"DY", 4);
    exams->setValue(u"MaxPuan", 100);
}

void ExamDefinitionsScreen::viewOrChangeExam()
{
    showPage(true);
    m_dm->TSnvTanim->edit(); // on an empty list this starts a new row, without the defaults
}

void ExamDefinitionsScreen::deleteExam()
{
    DataTable* exams = m_dm->TSnvTanim;
    if (exams->recordCount() == 0 || !dialogs().confirmYesNo(ExamTexts::confirmDelete()))
        return;
    // The exam's results first: same code, same subject. The results keep the subject cut to
    // their own field's size, so the subject is compared the way it was stored there.
    const Schema::Field* resultSubject = Schema::table(u"SnvSonuc")->field(u"Ders");
    Query* q = m_query;
    q->setSql(QStringLiteral("DELETE FROM SnvSonuc WHERE SinavKd = ? AND Ders = ?"));
    q->addParam(exams->text(u"SinavKd"));
    q->addParam(Schema::cutToSize(*resultSubject, exams->text(u"Ders")));
    if (!q->execSql())
        return;
    if (m_dm->TSnvSonuc->isOpen())
        m_dm->TSnvSonuc->refresh();
    exams->remove();
}

void ExamDefinitionsScreen::openSubjects()
{
    SubjectsDialog window(m_dm, this);
    window.exec();
}

void ExamDefinitionsScreen::importExams()
{
    ExamImportDialog window(m_dm, this);
    window.exec();
}

void ExamDefinitionsScreen::closeScreen()
{
    close();
}

void ExamDefinitionsScreen::closeEvent(QCloseEvent* event)
{
    DataTable* exams = m_dm->TSnvTanim;
    if (exams->isModified() && !saveExam()) {
        event->ignore();
        return;
    }
    exams->cancel(); // an open row nobody changed
    QWidget::closeEvent(event);
}

bool ExamDefinitionsScreen::examExists(const QString& subject, const QString& code)
{
    Query* q = m_query;
    q->setSql(QStringLiteral("SELECT REF FROM SnvTanim WHERE Ders = ? AND SinavKd = ?"));
    q->addParam(subject);
    q->addParam(code);
    const bool found = q->open() && q->recordCount() > 0;
    q->close();
    return found;
}

bool ExamDefinitionsScreen::saveExam()
{
    DataTable* exams = m_dm->TSnvTanim;
    // Only a listed subject: the reading screen and the reports offer exams by the subject list.
    const QString subject = m_examSubjectBox->listedName(m_examSubjectBox->value());
    if (subject.isEmpty()) {
        dialogs().message(ExamTexts::chooseSubject());
        showPage(true);
        m_examSubjectBox->setFocus();
        m_examSubjectBox->showPopup();
        return false;
    }
    if (subject != exams->text(u"Ders"))
        m_examSubjectBox->setValue(subject); // the list's own spelling
    if (m_codeEdit->text().trimmed().isEmpty()) {
        dialogs().ask(Dialogs::Icon::Question, ExamTexts::enterCode(), Dialogs::Button::Ok);
        m_codeEdit->setFocus();
        return false;
    }
    if (m_keyEditA->text().trimmed().isEmpty()) {
        dialogs().message(ExamTexts::enterKey());
        m_keyEditA->setFocus();
        return false;
    }
    if (exams->state() == Dataset::State::Insert &&
        examExists(m_examSubjectBox->value(), m_codeEdit->text())) {
        dialogs().message(ExamTexts::duplicateExam(m_examSubjectBox->value(), m_codeEdit->text()));
        m_codeEdit->setFocus();
        return false;
    }
    if (m_dateBinding->isIncomplete()) {
        dialogs().message(ExamTexts::badDate());
        m_dateEdit->setFocus();
        return false;
    }
    bool isNumber = false;
    const double maxScore =
        m_maxScoreEdit->text().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&isNumber);
    if (!isNumber || maxScore == 0)
        exams->setValue(u"MaxPuan", 100);
    if (!exams->post())
        return false;
    showPage(false);
    return true;
}

void ExamDefinitionsScreen::cancelEdit()
{
    m_dm->TSnvTanim->cancel();
    showPage(false);
}
