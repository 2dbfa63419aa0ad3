// The operations of the student records screen (its layout is built in StudentsScreen.cpp).
#include "StudentImportDialog.h"
#include "StudentPhoto.h"
#include "StudentTexts.h"
#include "StudentsScreen.h"
#include "common/Dialogs.h"
#include "common/SubjectBox.h"
#include "data/DataModule.h"

#include <QCloseEvent>
#include <QLineEdit>

void StudentsScreen::filterBySubject(const QString& subject)
{
    DataTable* students = m_dm->Togrenci;
    if (subject.isEmpty())
        students->setFiltered(false);
    else
        students->filterBy(QStringLiteral("Ders"), subject);
    students->first();
}

void StudentsScreen::newStudent()
{
    showPage(true);
    m_dm->Togrenci->append();
}

void StudentsScreen::changeStudent()
{
    showPage(true);
    m_dm->Togrenci->edit(); // on an empty list this starts a new row
}

void StudentsScreen::deleteStudent()
{
    DataTable* students = m_dm->Togrenci;
    if (students->recordCount() == 0)
        return;
    showPage(true);
    if (dialogs().confirmYesNo(StudentTexts::confirmDelete()))
        students->remove();
    showPage(false);
}

void StudentsScreen::deleteAllStudentsOfSubject()
{
    if (!dialogs().confirmYesNo(StudentTexts::confirmDeleteAll()))
        return;
    DataTable* students = m_dm->Togrenci;
    if (!students->settle())
        return;
    // With the box empty, the students stored without a subject go.
    Query* q = m_query;
    q->setSql(QStringLiteral("DELETE FROM Ogrenci WHERE COALESCE(Ders, '') = ?"));
    q->addParam(m_subjectFilterBox->value());
    if (q->execSql())
        students->refresh();
}

void StudentsScreen::loadPhoto()
{
    const QString path =
        dialogs().openFileName(StudentTexts::photoDialogCaption(), QString(), StudentTexts::allFilesFilter());
    if (path.isEmpty())
        return;
    // A file that is not a picture, or a damaged one, changes nothing.
    const std::optional<QByteArray> jpeg = StudentPhoto::fromFile(path);
    DataTable* students = m_dm->Togrenci;
    if (!jpeg || !students->edit())
        return;
    students->setBlob(u"RESIMJPG", *jpeg);
}

void StudentsScreen::removePhoto()
{
    DataTable* students = m_dm->Togrenci;
    if (students->edit())
        students->clear(u"RESIMJPG");
}

void StudentsScreen::importStudents()
{
    StudentImportDialog window(m_dm, this);
    window.exec();
    // The import lifts the subject filter: the box says so.
    if (!m_dm->Togrenci->isFiltered())
        m_subjectFilterBox->setValue(QString());
}

void StudentsScreen::closeScreen()
{
    close();
}

void StudentsScreen::closeEvent(QCloseEvent* event)
{
    // Closing the screen drops a row still open, as "Vazgeç" would: it never reaches the table
    // without the save rules.
    m_dm->Togrenci->cancel();
    QWidget::closeEvent(event);
}

bool StudentsScreen::studentExists(int number, const QString& subject)
{
    Query* q = m_query;
    q->setSql(QStringLiteral("SELECT REF FROM Ogrenci WHERE OgrNo = ? AND COALESCE(Ders, '') = ?"));
    q->addParam(number);
    q->addParam(subject);
    const bool found = q->open() && q->recordCount() > 0;
    q->close();
    return found;
}

bool StudentsScreen::saveStudent()
{
    DataTable* students = m_dm->Togrenci;
    if (!students->isEditing())
        return true;
    if (students->isNull(u"OgrNo")) {
        dialogs().message(StudentTexts::enterNumber());
        showPage(true);
        return false;
    }
    // A listed subject is stored in the list's own spelling.
    const QString listed = m_studentSubjectBox->listedName(m_studentSubjectBox->value());
    if (!listed.isEmpty() && listed != m_studentSubjectBox->value())
        m_studentSubjectBox->setValue(listed);
    if (students->state() == Dataset::State::Insert &&
        studentExists(students->integer(u"OgrNo"), m_studentSubjectBox->value())) {
        dialogs().message(StudentTexts::duplicateStudent(m_numberEdit->text()));
        showPage(true);
        return false;
    }
    if (!students->post())
        return false;
    showPage(false);
    return true;
}

void StudentsScreen::cancelEdit()
{
    m_dm->Togrenci->cancel();
    showPage(false);
}
