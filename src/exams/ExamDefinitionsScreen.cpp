/*
 * Builds the exam definitions screen: a stack of a list page and a form page, both working on the
 * shared table TSnvTanim, which holds the state of the edit. The form's line edits reach the
 * current row through FieldBinding objects, the subject box through signal handlers of its own.
 * The buttons call the operations in ExamDefinitionsScreenActions.cpp, which start, post or cancel
 * a row and then choose the page with showPage. The same saveExam serves the save button, the
 * closing of the screen and the table's leave guard.
 */
#include "ExamDefinitionsScreen.h"

#include "ExamTexts.h"
#include "SubjectsDialog.h"
#include "common/Artwork.h"
#include "common/DataGrid.h"
#include "common/Dialogs.h"
#include "common/FieldBinding.h"
#include "common/PaintedBackground.h"
#include "common/ScreenButton.h"
#include "common/ScreenHeadline.h"
#include "common/SubjectBox.h"
#include "data/DataModule.h"
#include "data/DisplayFormats.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

// The pages are built before showPage, which needs the stack, and before the leave guard is set,
// because saveExam reads the subject box, the line edits and the date binding that buildEditPage
// creates.
ExamDefinitionsScreen::ExamDefinitionsScreen(DataModule* dm, QWidget* parent)
    : QWidget(parent)
    , m_dm(dm)
    , m_query(dm->newQuery(this))
{
    setObjectName(QStringLiteral("KTTSNVFRM"));
    setWindowTitle(ExamTexts::headline());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeadline());
    // The order of adding fixes the indices that showPage and editPageShown count on: the list is
    // 0, the form is 1.
    m_pages = new QStackedWidget(this);
    m_pages->addWidget(buildListPage());
    m_pages->addWidget(buildEditPage());
    column->addWidget(m_pages, 1);
    showPage(false);
    // A changed exam left open here reaches the table only through the save rules, whoever moves
    // the shared table's cursor (the reading screen filters it too).
    m_dm->TSnvTanim->setLeaveGuard(this, [this] { return saveExam(); });
}

ExamDefinitionsScreen::~ExamDefinitionsScreen()
{
    // The guard's lambda holds this screen's pointer, so it is taken off the longer-lived table
    // first. Otherwise a later cursor move could call saveExam on a destroyed screen, and the
    // cancel below is meant to drop the row, not to save it.
    m_dm->TSnvTanim->setLeaveGuard(nullptr, {});
    // Closing went through the save rules; a row still open here is one the program is ending with.
    if (m_dm->TSnvTanim->isEditing())
        m_dm->TSnvTanim->cancel();
}

QWidget* ExamDefinitionsScreen::buildHeadline()
{
    auto* bar = new ScreenHeadline(ExamTexts::headline(), ExamTexts::exitButton(), this);
    // The button ends in close() and so in closeEvent, which saves a changed exam first and keeps
    // the screen open when a save rule stops it.
    connect(bar->exitButton(), &QToolButton::clicked, this, &ExamDefinitionsScreen::closeScreen);
    return bar;
}

QWidget* ExamDefinitionsScreen::buildListPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("ListPage"));
    auto* column = new QVBoxLayout(page);
    auto* buttons = new QHBoxLayout;
    using Artwork::Glyph;
    auto* b1 = screenButton(page, "newExamButton", ExamTexts::newExamButton(), Glyph::Exams);
    auto* b2 = screenButton(page, "viewExamButton", ExamTexts::viewButton(), Glyph::Edit);
    auto* b3 = screenButton(page, "deleteExamButton", ExamTexts::deleteButton(), Glyph::Delete);
    auto* hint = new QLabel(DisplayFormats::captionText(ExamTexts::subjectHint()), page);
    hint->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_subjectFilterBox = new SubjectBox(m_dm->TDers, page);
    m_subjectFilterBox->setObjectName(QStringLiteral("subjectFilterBox"));
    m_subjectFilterBox->setMinimumWidth(220);
    auto* b4 = screenButton(page, "subjectsButton", ExamTexts::subjectsButton(), Glyph::Students);
    auto* b6 = screenButton(page, "importButton", ExamTexts::importButton(), Glyph::Reports);
    for (QWidget* w : {static_cast<QWidget*>(b1), static_cast<QWidget*>(b2), static_cast<QWidget*>(b3)})
        buttons->addWidget(w);
    buttons->addSpacing(24);
    buttons->addWidget(hint);
    buttons->addWidget(m_subjectFilterBox);
    buttons->addWidget(b4);
    buttons->addWidget(b6);
    buttons->addStretch(1);
    column->addLayout(buttons);

    m_examGrid = new DataGrid(page);
    m_examGrid->setObjectName(QStringLiteral("examGrid"));
    m_examGrid->setDataSource(m_dm->DTSnvTanim, {{QStringLiteral("Ders"), ExamTexts::subjectColumn()},
                                                 {QStringLiteral("SinavKd"), QString()},
                                                 {QStringLiteral("SinavAdi"), QString()},
                                                 {QStringLiteral("SinavTar"), QString()}});
    column->addWidget(m_examGrid, 1);

    connect(b1, &QToolButton::clicked, this, &ExamDefinitionsScreen::newExam);
    connect(b2, &QToolButton::clicked, this, &ExamDefinitionsScreen::viewOrChangeExam);
    connect(b3, &QToolButton::clicked, this, &ExamDefinitionsScreen::deleteExam);
    connect(b4, &QToolButton::clicked, this, &ExamDefinitionsScreen::openSubjects);
    connect(b6, &QToolButton::clicked, this, &ExamDefinitionsScreen::importExams);
    // An empty subject takes the filter off and any other one narrows the list. In both cases
    // filterBySubject goes to the first row, so the current exam changes with the filter.
    connect(m_subjectFilterBox, &SubjectBox::committed, this, &ExamDefinitionsScreen::filterBySubject);
    return page;
}

// Makes a line edit tied to one field of the current exam. It is created without a parent; the
// layout the caller puts it in gives it one, so each edit made here must be placed.
QLineEdit* ExamDefinitionsScreen::boundEdit(const char* name, const char* field, bool upperCase)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(QLatin1String(name));
    auto* binding = new FieldBinding(edit, m_dm->TSnvTanim, QLatin1String(field));
    if (upperCase)
        binding->setUpperCase(true);
    edit->installEventFilter(this);
    // Only the date's binding is kept, since saveExam asks it whether the typed date is
    // incomplete. qstrcmp compares the characters; comparing the two pointers would not be
    // reliable.
    if (qstrcmp(field, "SinavTar") == 0)
        m_dateBinding = binding;
    return edit;
}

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

    auto* panel = new QWidget(page);
    panel->setObjectName(QStringLiteral("FormPanel"));
    // The #FormPanel selector limits the border and background to the panel itself; without it the
    // child widgets would take them over too.
    panel->setStyleSheet(
        QStringLiteral("#FormPanel { background: rgba(255,255,255,215); border: 1px solid #b9cdea;"
                       " border-radius: 8px; }"));
    auto* form = new QGridLayout(panel);
    form->setContentsMargins(16, 14, 16, 14);
    form->setHorizontalSpacing(10);

    // This box has no FieldBinding: the connections at the end of this method carry its value to
    // and from the field Ders.
    m_examSubjectBox = new SubjectBox(m_dm->TDers, panel);
    m_examSubjectBox->setObjectName(QStringLiteral("examSubjectBox"));
    m_codeEdit = boundEdit("codeEdit", "SinavKd", true);
    m_descriptionEdit = boundEdit("descriptionEdit", "SinavAdi", true);
    m_dateEdit = boundEdit("dateEdit", "SinavTar", false);
    m_maxScoreEdit = boundEdit("maxScoreEdit", "MaxPuan", false);
    m_wrongRuleEdit = boundEdit("wrongRuleEdit", "DY", false);
    const QList<QPair<QString, QWidget*>> rows{
        {ExamTexts::subjectLabel(), m_examSubjectBox},      {ExamTexts::codeLabel(), m_codeEdit},
        {ExamTexts::descriptionLabel(), m_descriptionEdit}, {ExamTexts::dateLabel(), m_dateEdit},
        {ExamTexts::maxScoreLabel(), m_maxScoreEdit},       {ExamTexts::wrongRuleLabel(), m_wrongRuleEdit},
    };
    for (int r = 0; r < rows.size(); ++r) {
        auto* label = new QLabel(rows[r].first, panel);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        form->addWidget(label, r, 0);
        form->addWidget(rows[r].second, r, 1);
    }
    m_examSubjectBox->setMinimumWidth(260);
    m_codeEdit->setMaximumWidth(260);
    m_descriptionEdit->setMinimumWidth(420);
    for (QLineEdit* e : {m_dateEdit, m_maxScoreEdit, m_wrongRuleEdit})
        e->setMaximumWidth(120);

    // The keys: a fixed-width font, each box under a ruler of question numbers.
    // Each booklet's name stands left of its ruler and key, not above them: four keys of 100
    // answers fit a screen of 720 lines.
    auto* keys = new QGroupBox(ExamTexts::keysHeading(), panel);
    auto* keyRows = new QGridLayout(keys);
    keyRows->setVerticalSpacing(6);
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSize(10);
    const QString boxStyle =
        QStringLiteral("QLineEdit { border: 1px solid %1; padding: 1px 2px; background: %2; }");
    const QList<QPair<const char*, const char*>> keyFields{
        {"keyEditA", "CevapA"}, {"keyEditB", "CevapB"}, {"keyEditC", "CevapC"}, {"keyEditD", "CevapD"}};
    QList<QLineEdit*> keyEdits;
    for (int i = 0; i < keyFields.size(); ++i) {
        // The letter follows the index, so keyFields must stay in the order A to D: i = 2 gives
        // the label for C beside the box for CevapC.
        auto* name = new QLabel(ExamTexts::keyLabel(QChar(u'A' + i)), keys);
        name->setAlignment(Qt::AlignRight | Qt::AlignBottom);
        auto* frame = new QWidget(keys);
        auto* lines = new QVBoxLayout(frame);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(0);
        auto* ruler = new QLineEdit(ExamTexts::ruler(), frame);
        ruler->setReadOnly(true);
        // Without focus the ruler stays out of the Tab chain, so Enter in key A leads to key B and
        // not to the ruler above it.
        ruler->setFocusPolicy(Qt::NoFocus);
        ruler->setFont(fixed);
        // The ruler keeps the key's border and padding, only transparent, so that its text starts
        // at the same offset and each number stands over its answer.
        ruler->setStyleSheet(boxStyle.arg(QStringLiteral("transparent"), QStringLiteral("transparent")) +
                             QStringLiteral("QLineEdit { color: #5a6f8f; }"));
        QLineEdit* key = boundEdit(keyFields[i].first, keyFields[i].second, true);
        key->setFont(fixed);
        key->setStyleSheet(boxStyle.arg(QStringLiteral("#8fa9cf"), QStringLiteral("white")));
        // Measured on the ruler's text in the font both boxes use, with 12 pixels more for border
        // and padding. Ruler and key get the same width and so stay aligned.
        const int width = QFontMetrics(fixed).horizontalAdvance(ExamTexts::ruler()) + 12;
        ruler->setFixedWidth(width);
        key->setFixedWidth(width);
        lines->addWidget(ruler);
        lines->addWidget(key);
        keyRows->addWidget(name, i, 0);
        keyRows->addWidget(frame, i, 1, Qt::AlignLeft);
        keyEdits << key;
    }
    m_keyEditA = keyEdits[0];
    m_keyEditB = keyEdits[1];
    m_keyEditC = keyEdits[2];
    m_keyEditD = keyEdits[3];
    // The six labelled rows take grid rows 0 to 5, so the keys land in row 6, across both columns.
    // A field added to the rows list moves them down by itself.
    form->addWidget(keys, int(rows.size()), 0, 1, 2);
    form->setColumnStretch(2, 1);

    outer->addWidget(panel, 0, Qt::AlignLeft);
    outer->addStretch(1);

    // Qt links the tab order only between widgets of one window, so this waits until the
    // parentless edits have been placed. Enter follows the same chain through eventFilter.
    QWidget* order[] = {m_examSubjectBox, m_codeEdit, m_descriptionEdit, m_dateEdit, m_maxScoreEdit,
                        m_wrongRuleEdit,  m_keyEditA, m_keyEditB,        m_keyEditC, m_keyEditD};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    // The subject box writes its value into the row being edited and follows the row it shows.
    connect(m_examSubjectBox, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (m_dm->TSnvTanim->isEditing() && text != m_dm->TSnvTanim->text(u"Ders"))
            m_dm->TSnvTanim->setValue(u"Ders", text);
    });
    // The opposite direction, from row to box. It listens to stateChanged as well as
    // currentRowChanged, because an edit can begin or end while the cursor stays on its row. Equal
    // values are skipped, which leaves the box undisturbed while the user types in it.
    const auto loadSubject = [this] {
        if (m_dm->TSnvTanim->isOpen() && m_examSubjectBox->value() != m_dm->TSnvTanim->text(u"Ders"))
            m_examSubjectBox->setValue(m_dm->TSnvTanim->text(u"Ders"));
    };
    connect(m_dm->TSnvTanim, &Dataset::stateChanged, this, loadSubject);
    connect(m_dm->TSnvTanim, &Dataset::currentRowChanged, this, loadSubject);
    connect(save, &QToolButton::clicked, this, &ExamDefinitionsScreen::saveExam);
    connect(cancel, &QToolButton::clicked, this, &ExamDefinitionsScreen::cancelEdit);
    return page;
}

// Return and the keypad's Enter move on to the next box, as Tab does. Returning true consumes the
// key, so the line edit does not handle it as well; other events go on as usual.
bool ExamDefinitionsScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(watched)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool ExamDefinitionsScreen::editPageShown() const
{
    return m_pages->currentIndex() == 1;
}

// Switches the view only and leaves the table's row as it is: callers append, edit, post or cancel
// themselves. The form opens with the focus on the subject, the first box of the tab order.
void ExamDefinitionsScreen::showPage(bool edit)
{
    m_pages->setCurrentIndex(edit ? 1 : 0);
    if (edit)
        m_examSubjectBox->setFocus();
}
