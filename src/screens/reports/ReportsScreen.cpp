// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ReportsScreen.h"

#include "widgets/Dialogs.h"
#include "widgets/SubjectBox.h"
#include "data/DataModule.h"
#include "data/Fields.h"
#include "DesignChooserDialog.h"
#include "logic/reports/FrequencyAnalysis.h"
#include "logic/reports/ReportKinds.h"
#include "logic/reports/ReportModule.h"
#include "logic/reports/ReportTexts.h"
#include "ReportWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QStandardItemModel>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <set>

namespace {

// A drop-down whose list shows several columns of a row and whose value is the first.
QComboBox* lookupBox(const char* name, const QList<int>& widths, bool editable, QWidget* parent)
{
    // The list has several columns, but a combo box takes its own text from column 0 of its model,
    // so currentText() and itemText() give the exam code or the student number.
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditable(editable);
    auto* model = new QStandardItemModel(0, int(widths.size()), box);
    auto* view = new QTreeView(box);
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setAllColumnsShowFocus(true);
    view->header()->hide();
    // The model goes in first, with its columns already made: the view has no columns to size
    // until it has a model, so setColumnWidth() below would have no effect before this.
    box->setModel(model);
    box->setView(view);
    for (int c = 0; c < widths.size(); ++c)
        view->setColumnWidth(c, widths[c] * box->fontMetrics().averageCharWidth());
    // The widths are counted in average characters. The exam box's {30, 50} makes a list at least
    // 84 characters wide, 4 of them to spare, even when the box itself is narrower.
    int total = 0;
    for (int w : widths)
        total += w;
    view->setMinimumWidth((total + 4) * box->fontMetrics().averageCharWidth());
    box->setMaxVisibleItems(15);
    return box;
}

// A long button caption broken at the space nearest its middle.
QString twoLines(const QString& text)
{
    if (text.size() <= 22)
        return text;
    // Picks the space with the smallest distance to the middle; of two equally near, the earlier
    // one stays. "GENEL DERECE LİSTESİ FEN-01" has 27 characters, so its middle is 13; of the
    // spaces at 5, 12 and 20 the one at 12 wins, and "LİSTESİ FEN-01" becomes the second line.
    qsizetype best = -1;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == QLatin1Char(' ') &&
            (best < 0 || qAbs(i - text.size() / 2) < qAbs(best - text.size() / 2)))
            best = i;
    // The line break takes the place of the space. A caption without a space stays on one line,
    // however long.
    return best < 0 ? text : text.left(best) + QLatin1Char('\n') + text.mid(best + 1);
}

QLabel* caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    label->setStyleSheet(QStringLiteral("color: #800000;"));
    return label;
}

} // namespace

// m_exams and m_students are made through m_dm, and members are initialised in the order the class
// declares them, so m_dm has to be declared before both. `reports` is used at once and must not be
// null.
ReportsScreen::ReportsScreen(ReportModule* reports, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent)
    , m_dialogs(dialogs)
    , m_reports(reports)
    , m_dm(reports->dataModule())
    , m_exams(m_dm->newTable(u"SnvTanim", this))
    , m_students(m_dm->newTable(u"Ogrenci", this))
{
    setObjectName(QStringLiteral("KTTRAPFrm"));
    setWindowTitle(ReportTexts::screenTitle());
    // Closing the screen, by the exit button too, deletes it, so it has to be created with new and
    // not touched after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* headline = new QLabel(ReportTexts::screenTitle(), this);
    headline->setObjectName(QStringLiteral("headline"));
    headline->setAlignment(Qt::AlignCenter);
    headline->setMinimumHeight(44);
    headline->setStyleSheet(
        QStringLiteral("QLabel { color: white; font-size: 16pt; font-weight: bold; "
                       "background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #7a0d0d, "
                       "stop:1 #c24a2a); border-radius: 4px; }"));
    layout->addWidget(headline);
    auto* body = new QHBoxLayout;
    body->addWidget(buildSelection(), 2);
    body->addWidget(buildButtons(), 3);
    layout->addLayout(body, 1);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("progressBar"));
    m_progress->setValue(0);
    m_progress->hide(); // shown only while the frequency analysis runs
    layout->addWidget(m_progress);
    // The lists are filled last because both functions write into boxes that buildSelection()
    // creates.
    reloadExams();
    reloadStudents();
}

QWidget* ReportsScreen::buildSelection()
{
    auto* panel = new QWidget(this);
    auto* grid = new QGridLayout(panel);
    m_subjectBox = new SubjectBox(m_dm->subjects, panel);
    m_subjectBox->setObjectName(QStringLiteral("subjectBox"));
    connect(m_subjectBox, &SubjectBox::committed, this, &ReportsScreen::subjectChosen);
    // Not editable, so its text is either a listed exam code or empty when no row is chosen.
    m_examBox = lookupBox("examBox", {30, 50}, false, panel);
    m_examBox->setCurrentIndex(-1);
    connect(m_examBox, &QComboBox::currentIndexChanged, this, &ReportsScreen::examChosen);
    m_classEdit = new QLineEdit(panel);
    m_classEdit->setObjectName(QStringLiteral("classEdit"));
    m_branchEdit = new QLineEdit(panel);
    m_branchEdit->setObjectName(QStringLiteral("branchEdit"));
    // Editable: a number can be typed as well as picked, and selection() reads the text rather
    // than the row.
    m_studentBox = lookupBox("studentBox", {10, 20, 20}, true, panel);
    m_studentBox->setCurrentIndex(-1);
    m_studentBox->setEditText(QString());
    m_bookletBox = new QComboBox(panel);
    m_bookletBox->setObjectName(QStringLiteral("bookletBox"));
    m_bookletBox->setEditable(true);
    m_bookletBox->addItems(
        {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")});
    m_orderBox = new QComboBox(panel);
    m_orderBox->setObjectName(QStringLiteral("orderBox"));
    m_orderBox->addItems(ReportPreparation::orders());
    // Starts on the fifth entry of orders(). selection() hands on the index and not the text, so
    // the position in that list is what the reports receive.
    m_orderBox->setCurrentIndex(4);
    m_designNameEdit = new QLineEdit(panel);
    m_designNameEdit->setObjectName(QStringLiteral("designNameEdit"));
    m_designNameEdit->setReadOnly(true);
    auto* chooser = new QToolButton(panel);
    chooser->setObjectName(QStringLiteral("designChooserButton"));
    chooser->setText(QStringLiteral("..."));
    connect(chooser, &QToolButton::clicked, this, &ReportsScreen::openDesignChooser);

    int row = 0;
    grid->addWidget(caption(ReportTexts::subjectLabel(), panel), row++, 0, 1, 2);
    grid->addWidget(m_subjectBox, row++, 0, 1, 2);
    grid->addWidget(caption(ReportTexts::examLabel(), panel), row++, 0, 1, 2);
    grid->addWidget(m_examBox, row++, 0, 1, 2);
    grid->addWidget(caption(ReportTexts::classLabel(), panel), row++, 0, 1, 2);
    // The class and branch fields share one grid row, so the row number moves on only after the
    // second.
    grid->addWidget(m_classEdit, row, 0);
    grid->addWidget(m_branchEdit, row++, 1);
    grid->addWidget(caption(ReportTexts::studentLabel(), panel), row++, 0, 1, 2);
    grid->addWidget(m_studentBox, row++, 0, 1, 2);
    grid->addWidget(caption(ReportTexts::bookletLabel(), panel), row++, 0, 1, 2);
    grid->addWidget(m_bookletBox, row++, 0, 1, 2);
    grid->addWidget(caption(ReportTexts::orderLabel(), panel), row++, 0, 1, 2);
    grid->addWidget(m_orderBox, row++, 0, 1, 2);
    auto* designCaption = new QLabel(ReportTexts::designLabel(), panel);
    grid->addWidget(designCaption, row++, 0, 1, 2);
    auto* designRow = new QHBoxLayout;
    designRow->addWidget(m_designNameEdit, 1);
    designRow->addWidget(chooser);
    grid->addLayout(designRow, row++, 0, 1, 2);
    // The empty row below the last field takes the spare height, which keeps the fields together
    // at the top.
    grid->setRowStretch(row, 1);
    return panel;
}

QWidget* ReportsScreen::buildButtons()
{
    auto* panel = new QWidget(this);
    // The whole panel is kept so that runFrequencyAnalysis() can switch off the report buttons and
    // the exit button in one call.
    m_reportButtons = panel;
    auto* grid = new QGridLayout(panel);
    int i = 0;
    for (const ReportKinds::Kind& kind : ReportKinds::all()) {
        auto* button = new QToolButton(panel);
        button->setObjectName(QLatin1String(kind.button));
        button->setText(twoLines(QString::fromUtf8(kind.caption)));
        button->setMinimumSize(210, 70);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        button->setStyleSheet(QStringLiteral("QToolButton { font-weight: bold; color: #1f3f6e; } "
                                             "QToolButton:disabled { color: #a0a0a0; }"));
        // The click handler runs long after this loop, so it captures its own copy of the code
        // instead of the loop's reference.
        const QString code = QLatin1String(kind.code);
        connect(button, &QToolButton::clicked, this, [this, code] { runReport(code); });
        // Three buttons to a row: the fifth kind, i = 4, goes to row 1, column 1.
        grid->addWidget(button, i / 3, i % 3);
        ++i;
    }
    auto* exit = new QToolButton(panel);
    exit->setObjectName(QStringLiteral("exitButton"));
    exit->setText(ReportTexts::exit());
    exit->setMinimumSize(120, 40);
    connect(exit, &QToolButton::clicked, this, &QWidget::close);
    // This is the cell that i = 11 would get above, so the grid has room for eleven kinds before a
    // button lands on the exit button.
    grid->addWidget(exit, 3, 2, Qt::AlignRight);
    return panel;
}

void ReportsScreen::reloadExams()
{
    auto* model = static_cast<QStandardItemModel*>(m_examBox->model());
    // Removes the rows only. Clearing the whole model would drop its columns too, and with them
    // the widths set in lookupBox().
    model->removeRows(0, model->rowCount());
    DataTable* exams = m_exams;
    const int code = exams->fieldIndex(Fields::Exams::code), name = exams->fieldIndex(Fields::Exams::name);
    // One list row for each table row, in the same order: examChosen() uses the list index as the
    // table's row, so nothing may be skipped or sorted here.
    for (int r = 0; r < exams->rowCount(); ++r)
        model->appendRow(
            {new QStandardItem(exams->textAt(r, code)), new QStandardItem(exams->textAt(r, name))});
    // A combo box makes the first row added to an empty list current by itself, so the choice is
    // taken back here. examChosen() runs for both changes and ends with an empty exam code.
    m_examBox->setCurrentIndex(-1);
}

void ReportsScreen::reloadStudents()
{
    auto* model = static_cast<QStandardItemModel*>(m_studentBox->model());
    model->removeRows(0, model->rowCount());
    DataTable* students = m_students;
    const int number = students->fieldIndex(Fields::Students::number),
              name = students->fieldIndex(Fields::Students::name),
              surname = students->fieldIndex(Fields::Students::surname);
    std::set<QString> seen; // a student is in the register once per subject; listed once
    // The first row of a number supplies the name and surname: rows numbered 12, 12, 15 give two
    // entries. List positions therefore don't match table rows here, unlike in the exam box.
    for (int r = 0; r < students->rowCount(); ++r) {
        const QString n = students->textAt(r, number);
        if (!seen.insert(n).second)
            continue;
        model->appendRow({new QStandardItem(n), new QStandardItem(students->textAt(r, name)),
                          new QStandardItem(students->textAt(r, surname))});
    }
    m_studentBox->setCurrentIndex(-1);
    m_studentBox->setEditText(QString());
}

ReportSelection ReportsScreen::selection() const
{
    ReportSelection s;
    s.subject = m_subjectBox->value();
    s.examCode = m_examBox->currentText();
    s.className = m_classEdit->text();
    s.branch = m_branchEdit->text();
    s.studentNumber = m_studentBox->currentText();
    s.booklet = m_bookletBox->currentText();
    s.order = m_orderBox->currentIndex();
    return s;
}

void ReportsScreen::subjectChosen()
{
    DataTable* exams = m_exams;
    const QString subject = m_subjectBox->value();
    // The box also reports leaving it (a report's preview taking the focus): nothing changed then.
    if (subject == m_filteredSubject)
        return;
    // Set before reloadExams(), because the index changes made there call examChosen(), which
    // passes this subject on.
    m_filteredSubject = subject;
    if (exams->isFiltered())
        exams->setFiltered(false);
    else
        exams->refresh(); // the exam screen and the imports add exams through rows of their own
    // An empty subject sets no filter, so the list then holds the exams of all subjects and does
    // not open by itself.
    if (!subject.isEmpty()) {
        exams->setFilter({{Fields::Exams::subject, subject}});
        exams->setFiltered(true);
    }
    // Copies the table's rows as they are now, so it has to come after the filter is set.
    reloadExams();
    if (!subject.isEmpty())
        m_examBox->showPopup();
}

void ReportsScreen::examChosen(int index)
{
    // Moves the table to the chosen exam's row; -1 means no choice and leaves the table where it
    // is.
    if (index >= 0)
        m_exams->moveTo(index);
    m_reports->chooseExam(m_filteredSubject, index >= 0 ? m_examBox->itemText(index) : QString());
}

void ReportsScreen::runReport(const QString& kind)
{
    if (m_analysisRunning)
        return; // the analysis reads Query1, which every report refills
    // Read once, so that the check and the preparation work on the same values even though the
    // analysis handles events while it runs.
    const ReportSelection s = selection();
    // The reports and the design windows show the exam chosen here.
    m_reports->chooseExam(m_filteredSubject, s.examCode);
    // An empty text means the run may go on. Otherwise the message is shown, the subject list
    // opens for a new choice, and no data has been prepared yet.
    const QString guard = ReportPreparation::guardMessage(kind, s);
    if (!guard.isEmpty()) {
        m_dialogs.ask(Dialogs::Icon::Question, guard, Dialogs::Button::Ok);
        m_subjectBox->showPopup();
        return;
    }
    QString error;
    // Only this kind goes through the analysis with its progress bar; either way a false result
    // ends the run with the error shown.
    const bool prepared = kind == QLatin1String("SoruAnaliz")
                              ? runFrequencyAnalysis(s, &error)
                              : ReportPreparation::prepare(m_dm, kind, s, &error);
    if (!prepared) {
        m_dialogs.reportError(error);
        return;
    }
    QString name, problem;
    // Comes after the data is prepared and before the preview, which fills the kind's definition.
    // A false result stops the run, while a `problem` is only reported and the preview still
    // opens.
    if (!StoredDesigns::prepareRun(*m_reports, kind, &m_runState, &name, &problem, &error)) {
        m_dialogs.reportError(error);
        return;
    }
    if (!name.isEmpty())
        m_designNameEdit->setText(name);
    if (!problem.isEmpty())
        m_dialogs.message(problem);
    // Returns only when the modal preview is closed.
    ReportWindow::show(*m_reports, kind, m_dialogs, this);
}

bool ReportsScreen::runFrequencyAnalysis(const ReportSelection& s, QString* error)
{
    // processEvents() below can deliver clicks in the middle of the run, so the flag and the
    // disabled panel are set before it starts. There is no early return before both are put back,
    // and one added later would leave the screen locked.
    m_analysisRunning = true;
    m_reportButtons->setEnabled(false);
    m_progress->setValue(0);
    m_progress->show();
    FrequencyAnalysis analysis(m_dm);
    analysis.setProgress([this](int done, int total) {
        // A progress bar whose minimum and maximum are both 0 shows a busy animation, so a total
        // of 0 is raised to 1.
        m_progress->setMaximum(std::max(total, 1));
        m_progress->setValue(done);
        QApplication::processEvents(); // repaint; the buttons stay off meanwhile
    });
    const bool ok = analysis.run(s, error);
    m_progress->setValue(0);
    m_progress->hide();
    m_reportButtons->setEnabled(true);
    m_analysisRunning = false;
    return ok;
}

void ReportsScreen::openDesignChooser()
{
    if (m_reports->currentKind().isEmpty())
        return;
    // Narrowed already (a run of this kind did it): keep the row in use current.
    DataTable* designs = m_reports->designs();
    const QList<DataTable::Condition> wanted{{Fields::Designs::kind, m_reports->currentKind()}};
    const QList<DataTable::Condition> now = designs->filter();
    // True only when the table is filtered by exactly one condition with this field and this kind;
    // any other filter is replaced below.
    const bool same = designs->isFiltered() && now.size() == 1 && now[0].field == wanted[0].field &&
                      now[0].value == wanted[0].value;
    if (!same)
        designs->filterBy(Fields::Designs::kind, m_reports->currentKind());
    DesignChooserDialog chooser(m_reports, m_dialogs, this);
    chooser.exec();
    // Without a chosen design the name field keeps what it showed before.
    if (m_reports->designChosen())
        m_designNameEdit->setText(m_reports->designs()->text(Fields::Designs::name));
}
