// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SpreadsheetImportDialog.h"

#include "Artwork.h"
#include "Dialogs.h"
#include "SheetPreviewGrid.h"
#include "SpreadsheetFileBox.h"
#include "SpreadsheetImportTexts.h"
#include "SubjectBox.h"
#include "data/AutomaticBackups.h"
#include "data/DisplayFormats.h"
#include "formats/SheetPreviewModel.h"
#include "formats/WholeNumber.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// Builds the import window from a Setup and drives it from the choice of a file to the end of the
// transfer. The constructor lays out the panel in one of two ways, puts the preview grid beside it
// and links the boxes. A chosen file is read into the grid, and the number boxes move the marks
// there when the setup keeps a marked column. startTransfer() runs the setup's check, then its
// transfer, both reading the boxes through this object. A busy flag meanwhile refuses a second
// start and closing, and the Result decides whether the window is accepted or stays open.
QLabel* stepLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(DisplayFormats::captionText(text), parent);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    label->setStyleSheet(QStringLiteral("color: #1d3b6e;"));
    return label;
}

// A text box counts as 0 while what it holds is not a whole number, as an empty one does.
int numberIn(const QWidget* box)
{
    if (const auto* spin = qobject_cast<const QSpinBox*>(box))
        return spin->value();
    if (const auto* edit = qobject_cast<const QLineEdit*>(box))
        return wholeNumber(edit->text()).value_or(0);
    return 0;
}

// The connection ends with the context object, so an action that captures the window is not called
// after the window is gone. A box of another kind is left unconnected, as numberIn() gives 0 for
// it.
void whenChanged(QWidget* box, QObject* context, const std::function<void()>& action)
{
    if (auto* spin = qobject_cast<QSpinBox*>(box))
        QObject::connect(spin, &QSpinBox::valueChanged, context, action);
    else if (auto* edit = qobject_cast<QLineEdit*>(box))
        QObject::connect(edit, &QLineEdit::textChanged, context, action);
}

} // namespace

SpreadsheetImportDialog::SpreadsheetImportDialog(Setup setup, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent)
    , m_dialogs(dialogs)
    , m_setup(std::move(setup))
{
    // The setup is kept for the life of the window, but its names, its subject table and its
    // marked column are plain pointers. What they point to must outlive the window, since
    // fieldBox() compares the field names again at each lookup.
    setObjectName(QLatin1String(m_setup.name));
    setWindowTitle(m_setup.title);
    setModal(true);
    resize(1100, 680);

    QBoxLayout* outer = nullptr;
    if (m_setup.look == Look::Steps) {
        outer = new QVBoxLayout(this);
        outer->setSpacing(0);
        auto* bar = new QWidget(this); // the bar across the top
        bar->setObjectName(QStringLiteral("TopBar"));
        bar->setFixedHeight(10);
        bar->setStyleSheet(QStringLiteral("#TopBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                                          " stop:0 %1, stop:1 %2); }")
                               .arg(Artwork::brandLight().name(), Artwork::brandDark().name()));
        outer->addWidget(bar);
    } else {
        outer = new QHBoxLayout(this);
    }
    outer->setContentsMargins(0, 0, 0, 0);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("splitter"));
    splitter->addWidget(buildPanel());
    m_grid = new SheetPreviewGrid(splitter);
    m_grid->setObjectName(QStringLiteral("previewGrid"));
    splitter->addWidget(m_grid);
    // Index 1 is the grid: it takes the extra width when the window grows, and the panel keeps its
    // own. As neither side can be collapsed, dragging the handle cannot hide the boxes.
    splitter->setStretchFactor(1, 1);
    splitter->setChildrenCollapsible(false);
    outer->addWidget(splitter, 1);

    // Done once the boxes and buttons exist, pair by pair: three widgets a, b, c give the calls
    // (a, b) and (b, c). The condition i + 1 < size also covers a list of one, which gives no
    // call.
    const QList<QWidget*> order = tabOrder();
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);

    // Linked after the grid is made, because markCells() writes to the grid's model. A column box
    // becomes the current column when it is changed or entered; a row box just moves the ends of
    // the marks. The call at the end shows the column kept from before this window was opened.
    if (m_setup.markedColumn) {
        for (qsizetype i = 0; i < m_setup.fields.size(); ++i) {
            QWidget* box = m_fieldBoxes[i];
            if (m_setup.fields[i].role == Field::Role::Column) {
                box->installEventFilter(this);
                whenChanged(box, this, [this, box] { makeCurrentColumn(box); });
            } else {
                whenChanged(box, this, [this] { markCells(); });
            }
        }
        markCells();
    }
    if (m_setup.look == Look::Steps) // the steps start with the file
        m_fileBox->setFocus();
}

QWidget* SpreadsheetImportDialog::buildPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("ImportPanel"));
    panel->setMinimumWidth(m_setup.panelWidth);
    // Sized before the boxes are made, because makeFieldBox() stores each box at the index of its
    // field, and the groups layout does not make them in that order.
    m_fieldBoxes.resize(m_setup.fields.size());
    if (m_setup.look == Look::Steps)
        buildSteps(panel);
    else
        buildGroups(panel);

    // These links come after the layout step, which creates the file box and fills m_buttons. The
    // transfer button is first in that list; last() is the exit button when there are two, and
    // with one it would be the transfer button again, hence the size test.
    connect(m_fileBox, &SpreadsheetFileBox::fileChosen, this, &SpreadsheetImportDialog::showPreview);
    connect(m_buttons.first(), &QPushButton::clicked, this, &SpreadsheetImportDialog::startTransfer);
    if (m_buttons.size() > 1)
        connect(m_buttons.last(), &QPushButton::clicked, this, &SpreadsheetImportDialog::reject);
    return panel;
}

void SpreadsheetImportDialog::buildSteps(QWidget* panel)
{
    panel->setStyleSheet(QStringLiteral("#ImportPanel { background: #f3f6fb; }"));
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setVerticalSpacing(6);
    int row = 0;

    grid->addWidget(stepLabel(m_setup.fileLabel, panel), row++, 0, 1, 2);
    m_fileBox = new SpreadsheetFileBox(SpreadsheetImportTexts::fileFilter(), m_dialogs, panel);
    grid->addWidget(m_fileBox, row++, 0, 1, 2);
    // The row counter stays put here, so that the label in column 0 and the box in column 1 share
    // a row; the box moves it on. Captions span both columns.
    grid->addWidget(new QLabel(SpreadsheetImportTexts::sheetLabel(), panel), row, 0, Qt::AlignRight);
    m_sheetEdit = new QLineEdit(panel);
    grid->addWidget(m_sheetEdit, row++, 1);
    grid->setRowMinimumHeight(row++, 8);

    grid->addWidget(stepLabel(m_setup.subjectLabel, panel), row++, 0, 1, 2);
    grid->addWidget(new QLabel(m_setup.subjectHint, panel), row, 0, Qt::AlignRight);
    m_subjectBox = new SubjectBox(m_setup.subjects, panel);
    m_subjectBox->setMinimumWidth(200);
    grid->addWidget(m_subjectBox, row++, 1);
    grid->setRowMinimumHeight(row++, 8);
    // Needs all three source boxes, so it comes after the subject box is made.
    setUpSourceBoxes();

    for (qsizetype i = 0; i < m_setup.fields.size(); ++i) {
        grid->addWidget(stepLabel(m_setup.fields[i].label, panel), row++, 0, 1, 2);
        grid->addWidget(makeFieldBox(i), row++, 1);
    }
    // An empty row that takes the spare height, which keeps the steps together at the top and the
    // progress bar and buttons at the bottom.
    grid->setRowStretch(row++, 1);

    grid->addWidget(makeProgressBar(panel), row++, 0, 1, 2);
    grid->addLayout(buttonRow(panel), row++, 0, 1, 2);
    grid->setColumnStretch(1, 1);
}

void SpreadsheetImportDialog::buildGroups(QWidget* panel)
{
    panel->setStyleSheet(QStringLiteral("#ImportPanel { background: #f3f6fb; }"
                                        " QGroupBox { font-weight: bold; color: #1d3b6e; }"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(12, 12, 12, 12);

    m_fileBox = new SpreadsheetFileBox(SpreadsheetImportTexts::fileFilter(), m_dialogs, panel);
    m_subjectBox = new SubjectBox(m_setup.subjects, panel);
    m_sheetEdit = new QLineEdit; // the form gives it its parent, after the labels above it
    setUpSourceBoxes();
    auto* fileLabel = new QLabel(m_setup.fileLabel, panel);
    fileLabel->setStyleSheet(QStringLiteral("font-weight: bold; color: #1d3b6e;"));
    column->addWidget(fileLabel);
    column->addWidget(m_fileBox);
    auto* source = new QFormLayout;
    source->setLabelAlignment(Qt::AlignRight);
    source->addRow(m_setup.subjectLabel, m_subjectBox);
    source->addRow(SpreadsheetImportTexts::sheetLabel(), m_sheetEdit);
    column->addLayout(source);

    // The row boxes in one group, the column boxes in the other, each in the order of the fields.
    for (const bool columns : {false, true}) {
        auto* group = new QGroupBox(columns ? m_setup.columnsHeading : m_setup.rowsHeading, panel);
        auto* form = new QFormLayout(group);
        form->setLabelAlignment(Qt::AlignRight);
        for (qsizetype i = 0; i < m_setup.fields.size(); ++i) {
            // With fields in the order column, first row, last row, the first pass takes indexes 1
            // and 2 and the second takes 0. Each box still lands at its own index in m_fieldBoxes,
            // so lookups do not depend on the layout.
            if ((m_setup.fields[i].role == Field::Role::Column) == columns)
                form->addRow(m_setup.fields[i].label, makeFieldBox(i));
        }
        column->addWidget(group);
    }
    column->addStretch(1);

    column->addWidget(makeProgressBar(panel));
    column->addLayout(buttonRow(panel));
}

// What the file, sheet and subject boxes are alike in, whichever way they are laid out.
void SpreadsheetImportDialog::setUpSourceBoxes()
{
    m_fileBox->setObjectName(QStringLiteral("fileBox"));
    m_fileBox->browseButton()->setToolTip(SpreadsheetImportTexts::browseHint());
    m_sheetEdit->setText(QStringLiteral("1"));
    m_sheetEdit->setObjectName(QStringLiteral("sheetEdit"));
    m_sheetEdit->setMaximumWidth(m_setup.boxWidth);
    m_sheetEdit->setAlignment(Qt::AlignRight);
    m_subjectBox->setObjectName(QStringLiteral("subjectBox"));
}

// Made without a parent: the layout that takes it gives it one.
QWidget* SpreadsheetImportDialog::makeFieldBox(qsizetype index)
{
    const Field& field = m_setup.fields[index];
    QWidget* box = nullptr;
    if (m_setup.boxes == Boxes::Spin) {
        auto* spin = new QSpinBox;
        // The range is set before the value, since a spin box cuts a value to its present range: a
        // start value of 500 would become 99 under the default range of 0 to 99. A field for a
        // spin box must give its maximum, as the default of 0 holds the box at 0.
        spin->setRange(0, field.maximum);
        spin->setGroupSeparatorShown(true);
        spin->setValue(field.value);
        spin->setAlignment(Qt::AlignRight);
        spin->setMinimumWidth(m_setup.boxWidth);
        box = spin;
    } else {
        auto* edit = new QLineEdit(QString::number(field.value));
        edit->setAlignment(Qt::AlignRight);
        edit->setMaximumWidth(m_setup.boxWidth);
        box = edit;
    }
    // The object name is also the handle by which report() finds the box to focus, so it must
    // match the name a Result gives.
    box->setObjectName(QLatin1String(field.name));
    m_fieldBoxes[index] = box;
    return box;
}

// Shown while a transfer runs.
QProgressBar* SpreadsheetImportDialog::makeProgressBar(QWidget* panel)
{
    m_progressBar = new QProgressBar(panel);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setVisible(false);
    return m_progressBar;
}

// The transfer button, and the exit button after it when there is one.
QLayout* SpreadsheetImportDialog::buttonRow(QWidget* panel)
{
    auto* buttons = new QHBoxLayout;
    auto* transfer = new QPushButton(m_setup.transferText, panel);
    transfer->setObjectName(QLatin1String(m_setup.transferName));
    transfer->setIcon(Artwork::icon(Artwork::Glyph::Save));
    m_buttons << transfer;
    if (!m_setup.exitText.isEmpty()) {
        auto* exit = new QPushButton(m_setup.exitText, panel);
        exit->setObjectName(QStringLiteral("exitButton"));
        exit->setIcon(Artwork::icon(Artwork::Glyph::Exit));
        m_buttons << exit;
    }
    for (QPushButton* b : std::as_const(m_buttons)) {
        b->setIconSize(QSize(22, 22));
        b->setMinimumHeight(40);
        // In a dialog, Enter in a text box presses an auto-default button. With that off, Enter to
        // confirm a typed file name does not start the transfer or leave the window.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    return buttons;
}

// The steps go from the file down to the button, then to the sheet box; the groups from the sheet
// box down to the buttons, then to the file and the subject above them.
QList<QWidget*> SpreadsheetImportDialog::tabOrder() const
{
    QList<QWidget*> order;
    if (m_setup.look == Look::Steps)
        order << m_fileBox->edit() << m_subjectBox;
    else
        order << m_sheetEdit;
    order << m_fieldBoxes;
    for (QPushButton* b : m_buttons)
        order << b;
    if (m_setup.look == Look::Steps)
        order << m_sheetEdit;
    else
        order << m_fileBox->edit() << m_subjectBox;
    return order;
}

// Compares the characters of the names, not their addresses, so a caller may pass its own literal.
// An unknown name gives null, which fieldValue() turns into 0 and fieldText() into "0".
QWidget* SpreadsheetImportDialog::fieldBox(const char* name) const
{
    for (qsizetype i = 0; i < m_setup.fields.size(); ++i) {
        if (qstrcmp(m_setup.fields[i].name, name) == 0)
            return m_fieldBoxes[i];
    }
    return nullptr;
}

// Returns the first field with the role. When a setup has no such field the result is null, and
// markCells() passes 0 for that row.
QWidget* SpreadsheetImportDialog::fieldBox(Field::Role role) const
{
    for (qsizetype i = 0; i < m_setup.fields.size(); ++i) {
        if (m_setup.fields[i].role == role)
            return m_fieldBoxes[i];
    }
    return nullptr;
}

QString SpreadsheetImportDialog::fileName() const
{
    return m_fileBox->fileName();
}

QString SpreadsheetImportDialog::sheetText() const
{
    return m_sheetEdit->text();
}

QString SpreadsheetImportDialog::subject() const
{
    return m_subjectBox->listedName(m_subjectBox->value());
}

QString SpreadsheetImportDialog::fieldText(const char* name) const
{
    const QWidget* box = fieldBox(name);
    // A text box hands over exactly what was typed, so "12a" reaches the rules as it stands while
    // fieldValue() gives 0 for it. A spin box gives plain digits, "1500", without the group
    // separator it displays.
    if (const auto* edit = qobject_cast<const QLineEdit*>(box))
        return edit->text();
    return QString::number(numberIn(box));
}

int SpreadsheetImportDialog::fieldValue(const char* name) const
{
    return numberIn(fieldBox(name));
}

bool SpreadsheetImportDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Entering a column box is enough to move the marks, without changing its number. The event is
    // observed and then passed on, so the box still gets its focus.
    if (event->type() == QEvent::FocusIn)
        makeCurrentColumn(qobject_cast<QWidget*>(watched));
    return QDialog::eventFilter(watched, event);
}

void SpreadsheetImportDialog::makeCurrentColumn(const QWidget* columnBox)
{
    if (!columnBox)
        return;
    *m_setup.markedColumn = numberIn(columnBox);
    markCells();
}

// The cells of the current column between the first and last row: what the transfer will read.
void SpreadsheetImportDialog::markCells()
{
    m_grid->previewModel()->setMarked(*m_setup.markedColumn, numberIn(fieldBox(Field::Role::FirstRow)),
                                      numberIn(fieldBox(Field::Role::LastRow)));
}

void SpreadsheetImportDialog::chooseFile()
{
    m_fileBox->browse();
}

// The sheet whose number stands in the sheet box when the file is chosen.
void SpreadsheetImportDialog::showPreview()
{
    const QString error = m_grid->showSheet(m_fileBox->fileName(), m_sheetEdit->text());
    if (!error.isEmpty())
        m_dialogs.error(error);
}

void SpreadsheetImportDialog::showProgress(int done, int total)
{
    // A range of 0 to 0 would turn the bar into a moving busy indicator, so a total of 0 is shown
    // as 0 of 1.
    m_progressBar->setRange(0, std::max(total, 1));
    m_progressBar->setValue(done);
    // Paint the bar and keep the window alive; clicks and keys wait until the transfer ends.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void SpreadsheetImportDialog::startTransfer()
{
    // showProgress() lets events run in the middle of a transfer, so a call can arrive here while
    // one is under way; it is dropped.
    if (m_busy)
        return;
    // Runs before the window is made busy, so a stop here has no buttons or progress bar to
    // restore.
    if (m_setup.check) {
        const Result check = m_setup.check(*this);
        if (!check.finished) {
            report(check);
            return;
        }
    }
    // The box shows the subject as the list spells it, as the transfer writes it.
    const QString listed = subject();
    // A name that is not in the list gives an empty text and leaves the box as typed.
    if (!listed.isEmpty() && listed != m_subjectBox->value())
        m_subjectBox->setValue(listed);

    m_busy = true;
    for (QPushButton* b : std::as_const(m_buttons))
        b->setEnabled(false);
    m_progressBar->setValue(0);
    m_progressBar->setVisible(true);
    const Result outcome =
        m_setup.transfer(*this, [this](int done, int total) { showProgress(done, total); });
    m_busy = false;
    // Tested apart from finished: a transfer that stopped after writing some rows still gets its
    // follow-up. The buttons are enabled again after that, so they cannot be pressed while it
    // runs.
    if (outcome.changed)
        if (m_setup.afterChanges)
            m_setup.afterChanges();
    for (QPushButton* b : std::as_const(m_buttons))
        b->setEnabled(true);
    m_progressBar->setVisible(false);
    // The message is shown while the window is still open, and accepting follows once it is
    // dismissed. An unfinished outcome goes to report() and leaves the window open with its boxes
    // as they are.
    if (outcome.finished) {
        if (!outcome.message.isEmpty())
            m_dialogs.message(outcome.message);
        accept();
        return;
    }
    report(outcome);
}

// A stop: its message, then the focus on the box to put right.
void SpreadsheetImportDialog::report(const Result& result)
{
    if (result.plain)
        m_dialogs.message(result.message);
    else if (!result.message.isEmpty())
        m_dialogs.error(result.message);
    // Looks the box up among all the children by object name; an empty or unknown name leaves the
    // focus where it is. Focus on the file box passes to its text box, and focus reaching a column
    // box also makes it the current column when marks are kept.
    QWidget* box = result.focus.isEmpty() ? nullptr : findChild<QWidget*>(result.focus);
    if (!box)
        return;
    box->setFocus();
    if (box == m_subjectBox)
        m_subjectBox->showPopup();
}

void SpreadsheetImportDialog::reject()
{
    // Closing a visible dialog goes through reject() as well, and the dialog ignores the close
    // when it is still visible afterwards. Doing nothing here therefore keeps the window open
    // under a running transfer.
    if (!m_busy)
        QDialog::reject();
}
