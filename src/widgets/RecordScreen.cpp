// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RecordScreen.h"

#include "FieldBinding.h"
#include "ScreenHeadline.h"
#include "SubjectBox.h"
#include "data/DataTable.h"
#include "data/DisplayFormats.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QToolButton>

// Gives record-entry screens their common frame: a headline, a list page and a record page over
// one table. A derived screen builds its pages with the helpers here and then calls setPages,
// which must come before anything that shows or asks for a page. From then on the table's leave
// guard calls saveRecord, so the derived class decides whether an open row may be left. Edits
// reach the row through field bindings and followSubject, while the subject filter acts on the
// table itself.
RecordScreen::RecordScreen(DataTable* table, const QString& objectName, const QString& title,
                           const QString& headline, const QString& exitCaption, QWidget* parent)
    : QWidget(parent)
    , m_table(table)
{
    if (!m_table->parent())
        m_table->setParent(this); // rows of the screen's own
    setObjectName(objectName);
    setWindowTitle(title);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new ScreenHeadline(headline, exitCaption, this);
    connect(bar->exitButton(), &QToolButton::clicked, this, &RecordScreen::closeScreen);
    column->addWidget(bar);
}

RecordScreen::~RecordScreen()
{
    // The guard calls saveRecord, whose derived implementation is already gone when this
    // destructor runs, so it is taken off before the table is touched. A table owned by the screen
    // is still alive here, because QObject deletes its children later.
    m_table->setLeaveGuard(nullptr, {});
    // Closing went through the save rules; a row still open here is one the program is ending with.
    if (m_table->isEditing())
        m_table->cancel();
}

void RecordScreen::setPages(QWidget* bar, QWidget* listPage, QWidget* recordPage, QWidget* firstField)
{
    // The cast relies on the constructor having installed a QVBoxLayout.
    auto* column = static_cast<QVBoxLayout*>(layout());
    if (bar)
        column->addWidget(bar);
    m_pages = new QStackedWidget(this);
    // The order fixes the page numbers that showPage and recordPageShown use: 0 is the list, 1 the
    // record.
    m_pages->addWidget(listPage);
    m_pages->addWidget(recordPage);
    column->addWidget(m_pages, 1);
    m_firstField = firstField;
    showPage(false);
    // Whatever moves the rows while one is open (the grid, the navigator, a filter, another
    // window where the table is shared) goes through the screen's save rules.
    m_table->setLeaveGuard(this, [this] { return saveRecord(); });
}

bool RecordScreen::recordPageShown() const
{
    return m_pages->currentIndex() == 1;
}

void RecordScreen::showPage(bool record)
{
    // The page is switched before the focus is set, so the field is on the page shown when it
    // receives it.
    m_pages->setCurrentIndex(record ? 1 : 0);
    if (record && m_firstField)
        m_firstField->setFocus();
}

void RecordScreen::filterBySubject(const QString& subject)
{
    if (subject.isEmpty())
        m_table->setFiltered(false);
    else
        m_table->filterBy(QStringLiteral("Ders"), subject);
    // Starts at the top of the narrowed or restored list.
    m_table->first();
}

void RecordScreen::cancelEdit()
{
    m_table->cancel();
    showPage(false);
}

SubjectBox* RecordScreen::addSubjectFilter(QBoxLayout* row, QWidget* parent, const QString& hint,
                                           SubjectBox* subjects)
{
    auto* label = new QLabel(DisplayFormats::captionText(hint), parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    subjects->setObjectName(QStringLiteral("subjectFilterBox"));
    subjects->setMinimumWidth(220);
    row->addWidget(label);
    row->addWidget(subjects);
    connect(subjects, &SubjectBox::committed, this, &RecordScreen::filterBySubject);
    return subjects;
}

QLineEdit* RecordScreen::boundEdit(const char* name, const QString& field, bool upperCase,
                                   FieldBinding** binding)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(QLatin1String(name));
    auto* bound = new FieldBinding(edit, m_table, field);
    if (upperCase)
        bound->setUpperCase(true);
    // Lets eventFilter of this screen see the keys pressed in the box.
    edit->installEventFilter(this);
    if (binding)
        *binding = bound;
    return edit;
}

// Joins box and row in both directions. The comparison on each side ends the circle: when a row
// with another subject is shown, loadSubject sets the box, editTextChanged fires, and the text
// already equals the stored one, so nothing is written back.
void RecordScreen::followSubject(SubjectBox* box)
{
    connect(box, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (m_table->isEditing() && text != m_table->text(u"Ders"))
            m_table->setValue(u"Ders", text);
    });
    const auto loadSubject = [this, box] {
        // Without an open table or a current row the box is emptied.
        const QString stored =
            m_table->isOpen() && m_table->recNo() >= 0 ? m_table->text(u"Ders") : QString();
        if (box->value() != stored)
            box->setValue(stored);
    };
    connect(m_table, &Dataset::stateChanged, this, loadSubject);
    connect(m_table, &Dataset::currentRowChanged, this, loadSubject);
}

QWidget* RecordScreen::formPanel(QWidget* page)
{
    auto* panel = new QWidget(page);
    // The style sheet selects by this name, so the frame and background do not spread to the boxes
    // inside the panel.
    panel->setObjectName(QStringLiteral("FormPanel"));
    panel->setStyleSheet(
        QStringLiteral("#FormPanel { background: rgba(255,255,255,215); border: 1px solid #b9cdea;"
                       " border-radius: 8px; }"));
    return panel;
}

bool RecordScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(watched)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            // The key press is consumed here, so the line edit does not see it and emits no
            // returnPressed.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
