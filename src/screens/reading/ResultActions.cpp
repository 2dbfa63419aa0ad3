// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ResultActions.h"

#include "widgets/Dialogs.h"
#include "widgets/ExamBox.h"
#include "widgets/SubjectBox.h"
#include "data/DataModule.h"
#include "ControlColumn.h"
#include "reading/ReadingTexts.h"
#include "reading/ResultTextExport.h"
#include "reading/ScanningSession.h"

// Runs the operations on the chosen exam's results in one fixed order: the selection check,
// aboutToAct, a yes/no question, then the work itself in the session or the text export. A step
// that fails or is declined ends the action there. Both deletions finish with changed; the export
// finishes with a message instead.
ResultActions::ResultActions(DataModule& dm, ScanningSession& session, Dialogs& dialogs,
                             ControlColumn& controls, QWidget* window)
    : QObject(window)
    , m_dm(dm)
    , m_session(session)
    , m_dialogs(dialogs)
    , m_controls(controls)
    , m_window(window)
{
}

bool ResultActions::checkSelection()
{
    if (m_session.subject().isEmpty()) {
        m_dialogs.ask(Dialogs::Icon::Question, ReadingTexts::chooseSubject(), Dialogs::Button::Ok);
        // The list is opened only under a visible window; the question above is asked either way.
        if (m_window->isVisible())
            m_controls.subjectBox()->showPopup();
        return false;
    }
    if (!m_session.examChosen()) {
        m_dialogs.ask(Dialogs::Icon::Question, ReadingTexts::chooseExam(), Dialogs::Button::Ok);
        if (m_window->isVisible())
            m_controls.examBox()->showPopup();
        return false;
    }
    return true;
}

void ResultActions::deleteOne()
{
    if (!checkSelection())
        return;
    // Emitted before the table is looked at and before the question, so listeners are told even
    // when there is nothing to delete or the answer is No.
    emit aboutToAct();
    DataTable* results = m_session.results();
    // The question below names the current row's Ad and Soyad, so it needs a row.
    if (results->isEmpty())
        return;
    if (!m_dialogs.confirmYesNo(ReadingTexts::confirmDeleteOne(results->text(u"Ad"), results->text(u"Soyad"))))
        return;
    m_session.deleteCurrentResult();
    emit changed();
}

void ResultActions::deleteAll()
{
    if (!checkSelection())
        return;
    emit aboutToAct();
    if (!m_dialogs.confirmYesNo(ReadingTexts::confirmDeleteAll(m_session.examCode())))
        return;
    m_session.deleteAllResults();
    emit changed();
}

void ResultActions::exportResults()
{
    if (!checkSelection())
        return;
    emit aboutToAct();
    if (!m_dialogs.confirmYesNo(ReadingTexts::confirmExport(m_session.examCode())))
        return;
    const auto written = ResultTextExport::write(m_dm, m_session.subject(), m_session.examCode(),
                                                 ResultTextExport::exportFolder());
    // A failed write reports its error and skips the closing message, which shows the written
    // path.
    if (!written.ok) {
        m_dialogs.reportError(written.error);
        return;
    }
    m_dialogs.message(ReadingTexts::exported(written.path));
}
