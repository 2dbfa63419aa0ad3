/*
 * Collects the settings of a spreadsheet import and runs it into the exams table. Choosing a file
 * fills the preview grid; the start button copies the boxes into an ExamImport::Request, has it
 * checked and then run. The run works in the window's own thread and calls back for overwrite
 * questions and for progress. Because progress lets events through, m_busy guards against a second
 * start and against closing until the run returns.
 */
#include "ExamImportDialog.h"

#include "ExamImport.h"
#include "ExamImportTexts.h"
#include "common/Artwork.h"
#include "common/Dialogs.h"
#include "common/SheetPreviewGrid.h"
#include "common/SpreadsheetFileBox.h"
#include "common/SubjectBox.h"
#include "data/AutomaticBackups.h"
#include "data/DataModule.h"
#include "data/DisplayFormats.h"
#include "spreadsheet/SheetCells.h"
#include "spreadsheet/WholeNumber.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QLabel* stepLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(DisplayFormats::captionText(text), parent);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    label->setStyleSheet(QStringLiteral("color: #1d3b6e;"));
    return label;
}

} // namespace

// buildPanel creates the boxes that the tab order and the first focus use, so it must come before
// both.
ExamImportDialog::ExamImportDialog(DataModule* dm, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("ExcelToSnv"));
    setWindowTitle(ExamImportTexts::title());
    setModal(true);
    resize(1100, 680);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new QWidget(this); // the bar across the top
    bar->setObjectName(QStringLiteral("TopBar"));
    bar->setFixedHeight(10);
    bar->setStyleSheet(QStringLiteral("#TopBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                                      " stop:0 %1, stop:1 %2); }")
                           .arg(Artwork::brandLight().name(), Artwork::brandDark().name()));
    column->addWidget(bar);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("splitter"));
    splitter->addWidget(buildPanel());
    m_grid = new SheetPreviewGrid(splitter);
    m_grid->setObjectName(QStringLiteral("previewGrid"));
    splitter->addWidget(m_grid);
    // Index 1 is the preview grid: it takes the extra width when the window grows, while the panel
    // keeps its own.
    splitter->setStretchFactor(1, 1);
    splitter->setChildrenCollapsible(false);
    column->addWidget(splitter, 1);

    // The sheet number comes last, after the start button, although it stands near the top.
    // Tabbing from the file therefore leads straight to the subject and the columns.
    QWidget* order[] = {m_fileBox->edit(),      m_subjectBox,           m_codeColumnBox,
                        m_descriptionColumnBox, m_firstAnswerColumnBox, m_firstRowBox,
                        m_lastRowBox,           m_startButton,          m_sheetEdit};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
    m_fileBox->setFocus();
}

// The range is set before the value, since a new QSpinBox ends at 99 and would cut a larger start
// value. The box has no parent until the caller's layout takes it in.
QSpinBox* ExamImportDialog::numberBox(const char* name, int value, int maximum)
{
    auto* box = new QSpinBox;
    box->setObjectName(QLatin1String(name));
    box->setRange(0, maximum);
    box->setGroupSeparatorShown(true);
    box->setValue(value);
    box->setAlignment(Qt::AlignRight);
    box->setMinimumWidth(96);
    return box;
}

QWidget* ExamImportDialog::buildPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("ImportPanel"));
    panel->setStyleSheet(QStringLiteral("#ImportPanel { background: #f3f6fb; }"));
    panel->setMinimumWidth(360);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setVerticalSpacing(6);
    // The next free grid row. A label and box side by side share a row, so only the second of them
    // advances it: the sheet label and its edit both use row 2, and row 3 is the 8 pixel gap.
    int row = 0;

    grid->addWidget(stepLabel(ExamImportTexts::fileLabel(), panel), row++, 0, 1, 2);
    m_fileBox = new SpreadsheetFileBox(ExamImportTexts::fileFilter(), panel);
    m_fileBox->setObjectName(QStringLiteral("fileBox"));
    m_fileBox->browseButton()->setToolTip(ExamImportTexts::browseHint());
    grid->addWidget(m_fileBox, row++, 0, 1, 2);
    grid->addWidget(new QLabel(ExamImportTexts::sheetLabel(), panel), row, 0, Qt::AlignRight);
    m_sheetEdit = new QLineEdit(QStringLiteral("1"), panel);
    m_sheetEdit->setObjectName(QStringLiteral("sheetEdit"));
    m_sheetEdit->setMaximumWidth(96);
    m_sheetEdit->setAlignment(Qt::AlignRight);
    grid->addWidget(m_sheetEdit, row++, 1);
    grid->setRowMinimumHeight(row++, 8);

    grid->addWidget(stepLabel(ExamImportTexts::subjectLabel(), panel), row++, 0, 1, 2);
    grid->addWidget(new QLabel(ExamImportTexts::subjectHint(), panel), row, 0, Qt::AlignRight);
    m_subjectBox = new SubjectBox(m_dm->subjects, panel);
    m_subjectBox->setObjectName(QStringLiteral("subjectBox"));
    m_subjectBox->setMinimumWidth(200);
    grid->addWidget(m_subjectBox, row++, 1);
    grid->setRowMinimumHeight(row++, 8);

    // The columns start at 1, 2 and 3, for a sheet with code, description and answers side by
    // side. The rows start at 0, and whatever stands in the boxes goes into the request unchanged.
    m_codeColumnBox = numberBox("codeColumnBox", 1, SheetCells::maxColumns);
    m_descriptionColumnBox = numberBox("descriptionColumnBox", 2, SheetCells::maxColumns);
    m_firstAnswerColumnBox = numberBox("firstAnswerColumnBox", 3, SheetCells::maxColumns);
    m_firstRowBox = numberBox("firstRowBox", 0, SheetCells::maxRows);
    m_lastRowBox = numberBox("lastRowBox", 0, SheetCells::maxRows);
    const QList<QPair<QString, QSpinBox*>> steps{
        {ExamImportTexts::codeColumnLabel(), m_codeColumnBox},
        {ExamImportTexts::descriptionColumnLabel(), m_descriptionColumnBox},
        {ExamImportTexts::firstAnswerColumnLabel(), m_firstAnswerColumnBox},
        {ExamImportTexts::firstRowLabel(), m_firstRowBox},
        {ExamImportTexts::lastRowLabel(), m_lastRowBox},
    };
    // Two grid rows for each step, heading above box: the five steps fill rows 7 to 16.
    for (const auto& [text, box] : steps) {
        grid->addWidget(stepLabel(text, panel), row++, 0, 1, 2);
        grid->addWidget(box, row++, 1);
    }
    // The stretching empty row pushes the progress bar and the start button to the bottom of the
    // panel.
    grid->setRowStretch(row++, 1);

    m_progressBar = new QProgressBar(panel);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setVisible(false);
    grid->addWidget(m_progressBar, row++, 0, 1, 2);
    m_startButton = new QPushButton(ExamImportTexts::startButton(), panel);
    m_startButton->setObjectName(QStringLiteral("startButton"));
    m_startButton->setIcon(Artwork::icon(Artwork::Glyph::Save));
    m_startButton->setIconSize(QSize(22, 22));
    m_startButton->setMinimumHeight(40);
    // Push buttons in a QDialog are autoDefault unless told otherwise, so Enter in one of the
    // boxes could start the transfer.
    m_startButton->setAutoDefault(false);
    grid->addWidget(m_startButton, row++, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    connect(m_fileBox, &SpreadsheetFileBox::fileChosen, this, &ExamImportDialog::showPreview);
    connect(m_startButton, &QPushButton::clicked, this, &ExamImportDialog::startTransfer);
    return panel;
}

// The preview is not requested here; it hangs on the file box's fileChosen signal.
void ExamImportDialog::chooseFile()
{
    m_fileBox->browse();
}

// The sheet whose number stands in the sheet box when the file is chosen.
void ExamImportDialog::showPreview()
{
    // showSheet reports failure by its text; an empty one means there is nothing to tell the user.
    const QString error = m_grid->showSheet(m_fileBox->fileName(), m_sheetEdit->text());
    if (!error.isEmpty())
        dialogs().error(error);
}

void ExamImportDialog::showProgress(int done, int total)
{
    // With a range of 0 to 0 QProgressBar shows an endless busy animation, so a total of 0 is
    // raised to 1.
    m_progressBar->setRange(0, std::max(total, 1));
    m_progressBar->setValue(done);
    // Paint the bar and keep the window alive; clicks and keys wait until the transfer ends.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Checks the request before anything is written, then runs it. A failed check or an early stop
// leaves the window open with its settings, so the user can correct them and start again.
void ExamImportDialog::startTransfer()
{
    if (m_busy)
        return;
    ExamImport::Request request;
    request.fileName = m_fileBox->fileName();
    request.sheet = m_sheetEdit->text();
    // The box offers the subject list; a name typed in it counts only when it is a listed one.
    request.subject = m_subjectBox->listedName(m_subjectBox->value());
    request.codeColumn = m_codeColumnBox->value();
    request.descriptionColumn = m_descriptionColumnBox->value();
    request.firstAnswerColumn = m_firstAnswerColumnBox->value();
    request.firstRow = m_firstRowBox->value();
    request.lastRow = m_lastRowBox->value();

    using Stop = ExamImport::Stop;
    const ExamImport::Outcome check = ExamImport::check(request);
    if (!check.finished()) {
        dialogs().message(check.message);
        // The focus goes to the box the check complained about; any stop not named here leads to
        // the file box.
        if (check.stop == Stop::NoSubject) {
            m_subjectBox->setFocus();
            m_subjectBox->showPopup();
        } else if (check.stop == Stop::FirstRow) {
            m_firstRowBox->setFocus();
        } else if (check.stop == Stop::LastRow) {
            m_lastRowBox->setFocus();
        } else {
            m_fileBox->setFocus();
        }
        return;
    }
    // Shows the name as listed, the one that goes into the request, when the typed text differs
    // from it.
    if (request.subject != m_subjectBox->value())
        m_subjectBox->setValue(request.subject);

    // Set before the run, because showProgress handles events in the middle of it and reject looks
    // at this flag.
    m_busy = true;
    m_startButton->setEnabled(false);
    m_progressBar->setValue(0);
    m_progressBar->setVisible(true);
    const ExamImport::Outcome outcome = ExamImport::run(
        m_dm->exams, request,
        [](const QString& code) { return dialogs().confirmYesNo(ExamImportTexts::confirmOverwrite(code)); },
        [this](int done, int total) { showProgress(done, total); });
    // Cleared before the result is shown, so the window can be closed again if it stays open.
    m_busy = false;
    // Counts also when the run stopped early: 3 exams created before an error still make 3 > 0,
    // and the backups are told of the change.
    if (outcome.created + outcome.overwritten > 0)
        AutomaticBackups::afterChanges();
    m_startButton->setEnabled(true);
    m_progressBar->setVisible(false);
    if (outcome.finished()) {
        accept();
        return;
    }
    // A stop may come without a message; then the window just stays open.
    if (!outcome.message.isEmpty())
        dialogs().error(outcome.message);
    if (outcome.stop == Stop::SheetNumber)
        m_sheetEdit->setFocus();
}

// Escape and the close box both arrive here in a QDialog. Ignoring the call leaves the window
// visible, and it must outlive the run, which still calls back into it. A finished transfer closes
// through accept instead.
void ExamImportDialog::reject()
{
    if (!m_busy)
        QDialog::reject();
}
