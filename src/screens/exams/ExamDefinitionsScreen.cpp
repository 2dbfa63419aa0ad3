// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ExamDefinitionsScreen.h"

#include "ExamImportDialog.h"
#include "logic/exams/ExamRecords.h"
#include "ExamTexts.h"
#include "SubjectsDialog.h"
#include "widgets/Artwork.h"
#include "widgets/DataGrid.h"
#include "widgets/Dialogs.h"
#include "widgets/FieldBinding.h"
#include "widgets/PaintedBackground.h"
#include "widgets/ScreenButton.h"
#include "widgets/SubjectBox.h"
#include "widgets/UiFonts.h"
#include "data/DataModule.h"
#include "data/Fields.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

// Runs a two-page record screen over one table: a list of exams and a form for a single exam. The
// constructor creates the table and hands it to the base class. The grid, the ExamRecords rules
// and saveExam reach the same row through table(). newExam and viewOrChangeExam switch to the form
// and have ExamRecords open the row, while saveExam checks the form, posts the row and returns to
// the list. Closing goes through saveExam too, so a changed row meets the same rules there. The
// import window writes through a table of its own, so this one has to be refreshed afterwards.
ExamDefinitionsScreen::ExamDefinitionsScreen(DataModule* dm, Dialogs& dialogs, QWidget* parent)
    : RecordScreen(dm->newTable(u"SnvTanim", nullptr), QStringLiteral("KTTSNVFRM"), ExamTexts::headline(),
                   ExamTexts::headline(), ExamTexts::exitButton(), parent)
    , m_dialogs(dialogs)
    , m_dm(dm)
    , m_records(new ExamRecords(dm, table(), this))
{
    // Both builders run before setPages, because m_examSubjectBox is null until buildEditPage has
    // created it.
    QWidget* list = buildListPage();
    QWidget* edit = buildEditPage();
    setPages(nullptr, list, edit, m_examSubjectBox);
}

QWidget* ExamDefinitionsScreen::buildListPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("ListPage"));
    auto* column = new QVBoxLayout(page);
    auto* buttons = new QHBoxLayout;
    using Artwork::Glyph;
    auto* newButton = screenButton(page, "newExamButton", ExamTexts::newExamButton(), Glyph::Exams);
    auto* viewButton = screenButton(page, "viewExamButton", ExamTexts::viewButton(), Glyph::Edit);
    auto* deleteButton = screenButton(page, "deleteExamButton", ExamTexts::deleteButton(), Glyph::Delete);
    auto* subjectsButton = screenButton(page, "subjectsButton", ExamTexts::subjectsButton(), Glyph::Students);
    auto* importButton = screenButton(page, "importButton", ExamTexts::importButton(), Glyph::Reports);
    for (QWidget* w : {static_cast<QWidget*>(newButton), static_cast<QWidget*>(viewButton),
                       static_cast<QWidget*>(deleteButton)})
        buttons->addWidget(w);
    buttons->addSpacing(24);
    // The filter gets a SubjectBox of its own over the same subjects table. It is not the box on
    // the form, which is kept in m_examSubjectBox and sets the subject of the exam.
    addSubjectFilter(buttons, page, ExamTexts::subjectHint(), new SubjectBox(m_dm->subjects, page));
    buttons->addWidget(subjectsButton);
    buttons->addWidget(importButton);
    buttons->addStretch(1);
    column->addLayout(buttons);

    auto* grid = new DataGrid(page);
    grid->setObjectName(QStringLiteral("examGrid"));
    // The data source is built on table(), the same rows that ExamRecords works on, and is owned
    // by the screen rather than by the page.
    grid->setDataSource(new DataSource(QStringLiteral("DTSnvTanim"), table(), this),
                        {{Fields::Exams::subject, ExamTexts::subjectColumn()},
                         {Fields::Exams::code, QString()},
                         {Fields::Exams::name, QString()},
                         {Fields::Exams::date, QString()}});
    column->addWidget(grid, 1);

    connect(newButton, &QToolButton::clicked, this, &ExamDefinitionsScreen::newExam);
    connect(viewButton, &QToolButton::clicked, this, &ExamDefinitionsScreen::viewOrChangeExam);
    connect(deleteButton, &QToolButton::clicked, this, &ExamDefinitionsScreen::deleteExam);
    connect(subjectsButton, &QToolButton::clicked, this, &ExamDefinitionsScreen::openSubjects);
    connect(importButton, &QToolButton::clicked, this, &ExamDefinitionsScreen::importExams);
    return page;
}

// Besides building the form, this fills the members that saveExam depends on: the subject box, the
// code, date, score and first key edits, and the date binding. The description, the wrong-answer
// rule and keys B to D are kept in local variables only, since no other method here reads them.
QWidget* ExamDefinitionsScreen::buildEditPage()
{
    auto* page = new PaintedBackground(&Artwork::background, this); // the decorative picture
    page->setObjectName(QStringLiteral("EditPage"));
    auto* outer = new QVBoxLayout(page);
    auto* buttons = new QHBoxLayout;
    auto* save = screenButton(page, "saveButton", ExamTexts::saveButton(), Artwork::Glyph::Save);
    auto* cancel = screenButton(page, "cancelButton", ExamTexts::cancelButton(), Artwork::Glyph::Cancel);
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    outer->addLayout(buttons);

    QWidget* panel = formPanel(page);
    auto* form = new QGridLayout(panel);
    form->setContentsMargins(16, 14, 16, 14);
    form->setHorizontalSpacing(10);

    m_examSubjectBox = new SubjectBox(m_dm->subjects, panel);
    m_examSubjectBox->setObjectName(QStringLiteral("examSubjectBox"));
    m_codeEdit = boundEdit("codeEdit", Fields::Exams::code, true);
    QLineEdit* description = boundEdit("descriptionEdit", Fields::Exams::name, true);
    // The binding is kept as well as the edit, because saveExam asks it whether a date was only
    // partly typed, which the posted field value could not tell it.
    m_dateEdit = boundEdit("dateEdit", Fields::Exams::date, false, &m_dateBinding);
    m_maxScoreEdit = boundEdit("maxScoreEdit", Fields::Exams::maxScore, false);
    QLineEdit* wrongRule = boundEdit("wrongRuleEdit", Fields::Exams::wrongRule, false);
    const QList<QPair<QString, QWidget*>> rows{
        {ExamTexts::subjectLabel(), m_examSubjectBox}, {ExamTexts::codeLabel(), m_codeEdit},
        {ExamTexts::descriptionLabel(), description},  {ExamTexts::dateLabel(), m_dateEdit},
        {ExamTexts::maxScoreLabel(), m_maxScoreEdit},  {ExamTexts::wrongRuleLabel(), wrongRule},
    };
    // Labels go to column 0 and boxes to column 1. The six pairs fill grid rows 0 to 5, so a pair
    // added to the list moves the key group down by itself.
    for (int r = 0; r < rows.size(); ++r) {
        auto* label = new QLabel(rows[r].first, panel);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        form->addWidget(label, r, 0);
        form->addWidget(rows[r].second, r, 1);
    }
    m_examSubjectBox->setMinimumWidth(260);
    m_codeEdit->setMaximumWidth(260);
    description->setMinimumWidth(420);
    for (QLineEdit* e : {m_dateEdit, m_maxScoreEdit, wrongRule})
        e->setMaximumWidth(120);

    // The keys: a fixed-width font, each box under a ruler of question numbers.
    // Each booklet's name stands left of its ruler and key, not above them: four keys of 100
    // answers fit a screen of 720 lines.
    auto* keys = new QGroupBox(ExamTexts::keysHeading(), panel);
    auto* keyRows = new QGridLayout(keys);
    keyRows->setVerticalSpacing(6);
    const QString boxStyle =
        QStringLiteral("QLineEdit { border: 1px solid %1; padding: 1px 2px; background: %2; }");
    // Index i ties three things together: the field bound here, the booklet letter and the grid
    // row. With i = 2 that is keyC, letter C and row 2, so the entries must stay in letter order.
    const QList<QPair<const char*, QString>> keyFields{{"keyEditA", Fields::Exams::keyA},
                                                       {"keyEditB", Fields::Exams::keyB},
                                                       {"keyEditC", Fields::Exams::keyC},
                                                       {"keyEditD", Fields::Exams::keyD}};
    QList<QLineEdit*> keyEdits;
    for (int i = 0; i < keyFields.size(); ++i) {
        auto* name = new QLabel(ExamTexts::keyLabel(QChar(u'A' + i)), keys);
        name->setAlignment(Qt::AlignRight | Qt::AlignBottom);
        auto* frame = new QWidget(keys);
        auto* lines = new QVBoxLayout(frame);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(0);
        // The ruler is a line edit like the key, not a label, so that both draw their text with
        // the same inset and the digits line up with the answers.
        auto* ruler = new QLineEdit(ExamTexts::ruler(), frame);
        ruler->setObjectName(QStringLiteral("keyRuler") + QChar(u'A' + i));
        // Read-only and without focus, the ruler can neither be changed nor take a click or Tab
        // meant for the key below it.
        ruler->setReadOnly(true);
        ruler->setFocusPolicy(Qt::NoFocus);
        // The ruler's border is transparent instead of absent: it still takes one pixel on each
        // side, as the key's visible border does. Dropping it would shift the digits against the
        // answers.
        ruler->setStyleSheet(boxStyle.arg(QStringLiteral("transparent"), QStringLiteral("transparent")) +
                             QStringLiteral("QLineEdit { color: #5a6f8f; }"));
        QLineEdit* key = boundEdit(keyFields[i].first, keyFields[i].second, true);
        key->setStyleSheet(boxStyle.arg(QStringLiteral("#8fa9cf"), QStringLiteral("white")));
        lines->addWidget(ruler);
        lines->addWidget(key);
        keyRows->addWidget(name, i, 0);
        // Left alignment keeps the frame at its own width, so spare room in the cell is not shared
        // out around the fixed-width boxes.
        keyRows->addWidget(frame, i, 1, Qt::AlignLeft);
        keyEdits << key;
        m_keyRulers << qMakePair(ruler, key);
    }
    // Has to come after the loop: setKeyFont walks m_keyRulers, and with an empty list it would
    // size nothing.
    setKeyFont(UiFonts::fixedPitch(10));
    m_keyEditA = keyEdits[0];
    // rows.size() is 6, so the group lands in row 6, just below the last pair, and spans the label
    // and box columns. Column 2 is empty and takes the stretch.
    form->addWidget(keys, int(rows.size()), 0, 1, 2);
    form->setColumnStretch(2, 1);

    outer->addWidget(panel, 0, Qt::AlignLeft);
    outer->addStretch(1);

    // Tab follows this array, not the order in which the widgets were made. Ten widgets give nine
    // links, hence the i + 1 bound; a new input has to be added here to get its place in the
    // chain.
    QWidget* order[] = {m_examSubjectBox, m_codeEdit,  description, m_dateEdit,  m_maxScoreEdit,
                        wrongRule,        keyEdits[0], keyEdits[1], keyEdits[2], keyEdits[3]};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    followSubject(m_examSubjectBox);
    connect(save, &QToolButton::clicked, this, &ExamDefinitionsScreen::saveExam);
    connect(cancel, &QToolButton::clicked, this, &RecordScreen::cancelEdit);
    return page;
}

// Can be called again with another font at any time after the form is built, since the widths are
// worked out anew for each pair.
void ExamDefinitionsScreen::setKeyFont(const QFont& font)
{
    // Ruler and key share the font, the frame and the padding, so digit n of the ruler stands over
    // answer n as long as the font has a fixed pitch. Both are as wide as the hundred digits in the
    // font they actually draw with, plus what the box itself takes around its text (measured from
    // the box: its size hint is 17 average characters wide besides that).
    for (const auto& [ruler, key] : std::as_const(m_keyRulers)) {
        // The style sheets of these boxes set no font. One that did would win over setFont, and
        // the widths below would follow the wrong font.
        ruler->setFont(font);
        key->setFont(font);
        const QFontMetrics metrics(key->font());
        // Example: with every character 8 pixels wide and a size hint of 142, the box takes 142 -
        // 17 * 8 = 6 pixels for itself. The width is then 100 * 8 + 6 + 1 = 807.
        const int around = key->sizeHint().width() - 17 * metrics.horizontalAdvance(QLatin1Char('x'));
        const int width = metrics.horizontalAdvance(ExamTexts::ruler()) + around + 1; // the cursor
        ruler->setFixedWidth(width);
        key->setFixedWidth(width);
    }
}

void ExamDefinitionsScreen::newExam()
{
    showPage(true);
    m_records->startNew();
}

void ExamDefinitionsScreen::viewOrChangeExam()
{
    showPage(true);
    m_records->startChange();
}

void ExamDefinitionsScreen::deleteExam()
{
    // The count is tested first, so an empty list returns without asking to delete a row that is
    // not there.
    if (table()->recordCount() == 0 || !m_dialogs.confirmYesNo(ExamTexts::confirmDelete()))
        return;
    m_records->deleteCurrent();
}

void ExamDefinitionsScreen::openSubjects()
{
    SubjectsDialog window(m_dm, this);
    window.exec();
}

// The refresh follows however the window was closed, because a transfer that stopped halfway may
// already have written some exams.
void ExamDefinitionsScreen::importExams()
{
    ExamImportDialog window(m_dm, m_dialogs, this);
    window.exec();
    table()->refresh(); // the import wrote through rows of its own
}

void ExamDefinitionsScreen::closeEvent(QCloseEvent* event)
{
    DataTable* exams = table();
    // An unmodified row skips the rules, so closing an untouched form brings up no message about a
    // missing code or key. When saveExam refuses, it has already dealt with the form, and ignoring
    // the event keeps the window open for correction.
    if (exams->isModified() && !saveExam()) {
        event->ignore();
        return;
    }
    exams->cancel(); // an open row nobody changed
    QWidget::closeEvent(event);
}

// Checks first and posts last: each broken rule shows its message, puts the focus on the box to
// correct and returns false with the row still open. Only a successful save leads back to the
// list. closeEvent and saveRecord rely on the returned value.
bool ExamDefinitionsScreen::saveExam()
{
    const QString subject = m_examSubjectBox->listedName(m_examSubjectBox->value());
    // Runs before the check, so the row and the duplicate message carry the listed spelling. The
    // box is left alone when there is no listed name or the row already holds it.
    if (!subject.isEmpty() && subject != table()->text(Fields::Exams::subject))
        m_examSubjectBox->setValue(subject); // the list's own spelling
    switch (
        m_records->check({subject, m_codeEdit->text(), m_keyEditA->text(), m_dateBinding->isIncomplete()})) {
    case ExamRecords::Problem::NoSubject:
        m_dialogs.message(ExamTexts::chooseSubject());
        // The form has to be on screen before the next two calls, as a hidden box can neither take
        // the focus nor open its list.
        showPage(true);
        m_examSubjectBox->setFocus();
        m_examSubjectBox->showPopup();
        return false;
    case ExamRecords::Problem::NoCode:
        m_dialogs.ask(Dialogs::Icon::Question, ExamTexts::enterCode(), Dialogs::Button::Ok);
        m_codeEdit->setFocus();
        return false;
    case ExamRecords::Problem::NoKey:
        m_dialogs.message(ExamTexts::enterKey());
        m_keyEditA->setFocus();
        return false;
    case ExamRecords::Problem::Duplicate:
        m_dialogs.message(ExamTexts::duplicateExam(m_examSubjectBox->value(), m_codeEdit->text()));
        m_codeEdit->setFocus();
        return false;
    case ExamRecords::Problem::BadDate:
        m_dialogs.message(ExamTexts::badDate());
        m_dateEdit->setFocus();
        return false;
    case ExamRecords::Problem::None:
        break;
    }
    // The maximum score is passed as typed text, so its handling lies with ExamRecords. On failure
    // the form stays open with its contents.
    if (!m_records->save(m_maxScoreEdit->text()))
        return false;
    showPage(false);
    return true;
}
