/*
 * Builds the import window, with a panel of input boxes beside a preview grid, and hands the typed
 * values to StudentImport::run. Choosing a file loads the sheet into the grid. Entering or
 * changing a column box stores its number in a file-level variable, and markCells() combines that
 * with the two row boxes to mark cells. During a transfer the progress callback processes events
 * while the run is still on the stack, so m_busy blocks a second start and refuses closing.
 * Afterwards the outcome either closes the window or moves the focus to the box that stopped it.
 */
#include "StudentImportDialog.h"

#include "StudentImport.h"
#include "StudentImportTexts.h"
#include "common/Artwork.h"
#include "common/Dialogs.h"
#include "common/SheetPreviewGrid.h"
#include "common/SpreadsheetFileBox.h"
#include "common/SubjectBox.h"
#include "data/AutomaticBackups.h"
#include "data/DataModule.h"
#include "spreadsheet/SheetPreviewModel.h"
#include "spreadsheet/WholeNumber.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Kept outside the class because the dialog object is gone after each use. makeCurrentColumn()
// writes it and markCells() reads it.
int g_currentColumn = 0; // one value for the whole run; 0 marks nothing

} // namespace

int StudentImportDialog::currentColumn()
{
    return g_currentColumn;
}

StudentImportDialog::StudentImportDialog(DataModule* dm, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("ExcelToOgr"));
    setWindowTitle(StudentImportTexts::title());
    setModal(true);
    resize(1100, 680);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("splitter"));
    // The panel comes first because the tab order below needs its boxes, and the grid must exist
    // before anything calls markCells(). Building the panel does not call it: the boxes get their
    // starting text before their signals are connected.
    splitter->addWidget(buildPanel());
    m_grid = new SheetPreviewGrid(splitter);
    m_grid->setObjectName(QStringLiteral("previewGrid"));
    splitter->addWidget(m_grid);
    splitter->setStretchFactor(1, 1);
    splitter->setChildrenCollapsible(false);
    row->addWidget(splitter);

    QWidget* order[] = {m_sheetEdit,          m_firstRowEdit,    m_lastRowEdit,      m_firstNameColumnEdit,
                        m_surnameColumnEdit,  m_classColumnEdit, m_branchColumnEdit, m_numberColumnEdit,
                        m_identityColumnEdit, m_transferButton,  m_exitButton,       m_fileBox->edit(),
                        m_subjectBox};
    // Each call links one neighbouring pair, so 13 widgets need 12 calls; the i + 1 test keeps
    // order[i + 1] inside the array.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
    // Gives the new grid the column remembered from an earlier window, although the column boxes
    // themselves start again at 0.
    markCells();
}

// Makes a short right-aligned box without a validator, so it accepts any text. markCells() and
// makeCurrentColumn() turn what wholeNumber() rejects into 0, while the transfer receives the text
// as typed. The edit has no parent here; the form layout it is added to puts it under the panel or
// group box.
QLineEdit* StudentImportDialog::numberEdit(const char* name, const QString& text)
{
    auto* edit = new QLineEdit(text);
    edit->setObjectName(QLatin1String(name));
    edit->setAlignment(Qt::AlignRight);
    edit->setMaximumWidth(90);
    return edit;
}

// Creates every input widget and stores it in its member, so it must run once, before the tab
// order is set or a box is read. The object names set here are also what style rules such as
// #ImportPanel select by.
QWidget* StudentImportDialog::buildPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("ImportPanel"));
    panel->setStyleSheet(QStringLiteral("#ImportPanel { background: #f3f6fb; }"
                                        " QGroupBox { font-weight: bold; color: #1d3b6e; }"));
    panel->setMinimumWidth(300);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(12, 12, 12, 12);

    auto* source = new QFormLayout;
    source->setLabelAlignment(Qt::AlignRight);
    m_fileBox = new SpreadsheetFileBox(StudentImportTexts::fileFilter(), panel);
    m_fileBox->setObjectName(QStringLiteral("fileBox"));
    m_fileBox->browseButton()->setToolTip(StudentImportTexts::browseHint());
    m_subjectBox = new SubjectBox(m_dm->subjects, panel);
    m_subjectBox->setObjectName(QStringLiteral("subjectBox"));
    m_sheetEdit = numberEdit("sheetEdit", QStringLiteral("1"));
    auto* fileLabel = new QLabel(StudentImportTexts::fileLabel(), panel);
    fileLabel->setStyleSheet(QStringLiteral("font-weight: bold; color: #1d3b6e;"));
    column->addWidget(fileLabel);
    column->addWidget(m_fileBox);
    source->addRow(StudentImportTexts::subjectLabel(), m_subjectBox);
    source->addRow(StudentImportTexts::sheetLabel(), m_sheetEdit);
    column->addLayout(source);

    auto* rows = new QGroupBox(StudentImportTexts::rowsHeading(), panel);
    auto* rowForm = new QFormLayout(rows);
    rowForm->setLabelAlignment(Qt::AlignRight);
    m_firstRowEdit = numberEdit("firstRowEdit", QStringLiteral("0"));
    m_lastRowEdit = numberEdit("lastRowEdit", QStringLiteral("0"));
    rowForm->addRow(StudentImportTexts::firstRowLabel(), m_firstRowEdit);
    rowForm->addRow(StudentImportTexts::lastRowLabel(), m_lastRowEdit);
    column->addWidget(rows);

    auto* columns = new QGroupBox(StudentImportTexts::columnsHeading(), panel);
    auto* columnForm = new QFormLayout(columns);
    columnForm->setLabelAlignment(Qt::AlignRight);
    m_firstNameColumnEdit = numberEdit("firstNameColumnEdit", QStringLiteral("0"));
    m_surnameColumnEdit = numberEdit("surnameColumnEdit", QStringLiteral("0"));
    m_classColumnEdit = numberEdit("classColumnEdit", QStringLiteral("0"));
    m_branchColumnEdit = numberEdit("branchColumnEdit", QStringLiteral("0"));
    m_numberColumnEdit = numberEdit("numberColumnEdit", QStringLiteral("0"));
    m_identityColumnEdit = numberEdit("identityColumnEdit", QStringLiteral("0"));
    const QList<QPair<QString, QLineEdit*>> fields{
        {StudentImportTexts::firstNameLabel(), m_firstNameColumnEdit},
        {StudentImportTexts::surnameLabel(), m_surnameColumnEdit},
        {StudentImportTexts::classLabel(), m_classColumnEdit},
        {StudentImportTexts::branchLabel(), m_branchColumnEdit},
        {StudentImportTexts::numberLabel(), m_numberColumnEdit},
        {StudentImportTexts::identityLabel(), m_identityColumnEdit},
    };
    for (const auto& [label, edit] : fields) {
        columnForm->addRow(label, edit);
        // The filter catches focus entering a box, and textChanged catches typing in it; either
        // one makes that box's column the current one. The row boxes below only refresh the marks
        // and leave the current column alone.
        edit->installEventFilter(this);
        // The init-capture copies the pointer, since C++17 does not let a lambda capture a
        // structured binding directly.
        connect(edit, &QLineEdit::textChanged, this, [this, edit = edit] { makeCurrentColumn(edit); });
    }
    column->addWidget(columns);
    connect(m_firstRowEdit, &QLineEdit::textChanged, this, &StudentImportDialog::markCells);
    connect(m_lastRowEdit, &QLineEdit::textChanged, this, &StudentImportDialog::markCells);
    column->addStretch(1);

    m_progressBar = new QProgressBar(panel);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setVisible(false);
    column->addWidget(m_progressBar);
    auto* buttons = new QHBoxLayout;
    m_transferButton = new QPushButton(StudentImportTexts::transferButton(), panel);
    m_transferButton->setObjectName(QStringLiteral("transferButton"));
    m_transferButton->setIcon(Artwork::icon(Artwork::Glyph::Save));
    m_exitButton = new QPushButton(StudentImportTexts::exitButton(), panel);
    m_exitButton->setObjectName(QStringLiteral("exitButton"));
    m_exitButton->setIcon(Artwork::icon(Artwork::Glyph::Exit));
    for (QPushButton* b : {m_transferButton, m_exitButton}) {
        b->setIconSize(QSize(22, 22));
        b->setMinimumHeight(40);
        // Push buttons in a QDialog are auto-default, so without this Enter in a number box could
        // start the transfer or close the window.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    column->addLayout(buttons);

    connect(m_fileBox, &SpreadsheetFileBox::fileChosen, this, &StudentImportDialog::showPreview);
    connect(m_transferButton, &QPushButton::clicked, this, &StudentImportDialog::startTransfer);
    connect(m_exitButton, &QPushButton::clicked, this, &StudentImportDialog::reject);
    return panel;
}

// Installed on the six column boxes only. The event is passed on, not consumed, so the box still
// gets its normal focus handling.
bool StudentImportDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn)
        makeCurrentColumn(qobject_cast<QLineEdit*>(watched));
    return QDialog::eventFilter(watched, event);
}

void StudentImportDialog::makeCurrentColumn(const QLineEdit* columnEdit)
{
    // The cast in eventFilter() gives null for an object that is not a QLineEdit.
    if (!columnEdit)
        return;
    g_currentColumn = wholeNumber(columnEdit->text()).value_or(0);
    markCells();
}

// The cells of the current column between the first and last row: what the transfer will read.
void StudentImportDialog::markCells()
{
    m_grid->previewModel()->setMarked(g_currentColumn, wholeNumber(m_firstRowEdit->text()).value_or(0),
                                      wholeNumber(m_lastRowEdit->text()).value_or(0));
}

void StudentImportDialog::chooseFile()
{
    m_fileBox->browse();
}

// The sheet whose number stands in the sheet box when the file is chosen.
void StudentImportDialog::showPreview()
{
    // An empty string means the sheet was shown; otherwise the string is the message for the user.
    const QString error = m_grid->showSheet(m_fileBox->fileName(), m_sheetEdit->text());
    if (!error.isEmpty())
        dialogs().error(error);
}

void StudentImportDialog::showProgress(int done, int total)
{
    // With a total of 0 the range would be 0 to 0, which QProgressBar draws as an endless busy
    // indicator; a maximum of at least 1 keeps it an ordinary bar.
    m_progressBar->setRange(0, std::max(total, 1));
    m_progressBar->setValue(done);
    // Paint the bar and keep the window alive; clicks and keys wait until the transfer ends.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Copies the boxes into a request as text, locks the window, runs the import synchronously and
// then acts on the outcome. A finished run shows its message and closes the window. A stopped one
// leaves the window open with everything typed still in place, so the user can correct the box
// that gets the focus and start again.
void StudentImportDialog::startTransfer()
{
    if (m_busy)
        return;
    StudentImport::Request request;
    request.fileName = m_fileBox->fileName();
    // The box offers the subject list; a name typed in it counts only when it is a listed one.
    request.subject = m_subjectBox->listedName(m_subjectBox->value());
    // Set only for an open table without rows; a subject table that is not open does not count as
    // an empty list.
    request.subjectListEmpty = m_dm->subjects->isOpen() && m_dm->subjects->isEmpty();
    request.sheet = m_sheetEdit->text();
    request.firstRow = m_firstRowEdit->text();
    request.lastRow = m_lastRowEdit->text();
    request.firstNameColumn = m_firstNameColumnEdit->text();
    request.surnameColumn = m_surnameColumnEdit->text();
    request.classColumn = m_classColumnEdit->text();
    request.branchColumn = m_branchColumnEdit->text();
    request.numberColumn = m_numberColumnEdit->text();
    request.identityColumn = m_identityColumnEdit->text();
    // Shows the list's own spelling in the box when it differs from what was typed. An unlisted
    // name leaves request.subject empty, and the typed text then stays for correction.
    if (!request.subject.isEmpty() && request.subject != m_subjectBox->value())
        m_subjectBox->setValue(request.subject);

    // Must be set before run(), because showProgress() processes events from inside it and
    // startTransfer() or reject() could be reached again.
    m_busy = true;
    m_transferButton->setEnabled(false);
    m_exitButton->setEnabled(false);
    m_progressBar->setValue(0);
    m_progressBar->setVisible(true);
    const StudentImport::Outcome outcome = StudentImport::run(
        m_dm->students, request, [this](int done, int total) { showProgress(done, total); });
    m_busy = false;
    // Looks at the rows written, not at finished(), so a run that stopped after changing some rows
    // also counts as a change.
    if (outcome.added + outcome.updated > 0)
        AutomaticBackups::afterChanges();
    m_transferButton->setEnabled(true);
    m_exitButton->setEnabled(true);
    m_progressBar->setVisible(false);

    using Stop = StudentImport::Stop;
    if (outcome.finished()) {
        dialogs().message(outcome.message);
        accept();
        return;
    }
    // A stopped run reports in one of three ways: a plain message, an error, or nothing at all
    // when the text is empty and the outcome is not plain.
    if (outcome.plain)
        dialogs().message(outcome.message);
    else if (!outcome.message.isEmpty())
        dialogs().error(outcome.message);
    // Pairs each stop reason with the box that caused it. A reason that is not listed, other than
    // NoSubject below, leaves the focus where it is.
    const QList<QPair<Stop, QWidget*>> boxes{
        {Stop::NoFile, m_fileBox},
        {Stop::Sheet, m_sheetEdit},
        {Stop::FirstRow, m_firstRowEdit},
        {Stop::LastRow, m_lastRowEdit},
        {Stop::FirstNameColumn, m_firstNameColumnEdit},
        {Stop::SurnameColumn, m_surnameColumnEdit},
        {Stop::ClassColumn, m_classColumnEdit},
        {Stop::BranchColumn, m_branchColumnEdit},
        {Stop::NumberColumn, m_numberColumnEdit},
        {Stop::IdentityColumn, m_identityColumnEdit},
    };
    for (const auto& [stop, box] : boxes) {
        if (stop == outcome.stop)
            box->setFocus();
    }
    // Handled apart from the table because the list is also opened, so a subject can be picked at
    // once.
    if (outcome.stop == Stop::NoSubject) {
        m_subjectBox->setFocus();
        m_subjectBox->showPopup();
    }
}

// QDialog sends Escape and the window's close box through reject() too, so this one test covers
// them along with the exit button. While m_busy is set the dialog stays visible, and run() can
// return into a live object.
void StudentImportDialog::reject()
{
    if (!m_busy)
        QDialog::reject();
}
