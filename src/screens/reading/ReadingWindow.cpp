// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The reading window: its layout, then its operations; the parts it binds are in ControlColumn,
// SourceController, ReadingSettingsPanel, ResultPanel, ResultActions and (widget-free) RunCounts,
// StepDisplay and ScanningSession.
#include "ReadingWindow.h"

#include "widgets/Dialogs.h"
#include "widgets/ExamBox.h"
#include "widgets/ScreenHeadline.h"
#include "widgets/SubjectBox.h"
#include "widgets/WindowFit.h"
#include "data/DataModule.h"
#include "data/ProgramIdentity.h"
#include "CameraSettingsDialog.h"
#include "ControlColumn.h"
#include "PicturesPanel.h"
#include "ResultActions.h"
#include "ResultPanel.h"
#include "ReadingSettingsPanel.h"
#include "reading/ReadingTexts.h"
#include "reading/StepDisplay.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QSoundEffect>
#include <QUrl>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// Binds the controls, the picture source and the scanning session, and drives them with two
// timers. The preview timer only shows the live picture; the sheet timer belongs to a run and
// calls readSheet, which grabs a frame, has the session process it and passes the step to
// showStep. Starting a run switches the source on if needed, and switching the source off ends the
// run. While the settings panel is open, m_settingsOpen makes each step use the panel's values
// instead of the stored ones.
ReadingWindow::ReadingWindow(DataModule* dm, Dialogs& dialogs, const ProgramIdentity& program,
                             QWidget* parent)
    : QWidget(parent)
    , m_dialogs(dialogs)
    , m_sharedFolder(program.sharedFolder())
    , m_dm(dm)
    , m_session(dm)
    , m_sources(new SourceController(dialogs, this))
{
    setObjectName(ReadingTexts::formName());
    setWindowTitle(ReadingTexts::headline());
    resize(1280, 800);
    m_sheetTimer = new QTimer(this);
    m_sheetTimer->setObjectName(QStringLiteral("sheetTimer"));
    // Only a first value: startScanning sets the interval anew before it starts the timer.
    m_sheetTimer->setInterval(1000);
    m_previewTimer = new QTimer(this);
    m_previewTimer->setObjectName(QStringLiteral("previewTimer"));
    m_previewTimer->setInterval(100);
    connect(m_sheetTimer, &QTimer::timeout, this, &ReadingWindow::readSheet);
    // Rows another station wrote into the results show in the grid (the table object has read them
    // again) and in the counter.
    connect(m_dm, &DataModule::changedElsewhere, this, [this](DataTable* table) {
        // The signal names the table that changed, and only the results table bears on the
        // counter.
        if (table == m_session.results())
            updateCounter();
    });
    connect(m_previewTimer, &QTimer::timeout, this, &ReadingWindow::refreshPreview);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeadline());
    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("ReadingBody"));
    body->setStyleSheet(QStringLiteral("#ReadingBody { background: #e9eff8; }"));
    auto* grid = new QGridLayout(body);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setSpacing(8);
    // This call also makes m_controls and m_resultActions, so it must come before updateCounter at
    // the end of the constructor, which writes into the controls.
    grid->addWidget(buildControls(), 0, 0, 2, 1);
    m_pictures = new PicturesPanel(body);
    grid->addWidget(m_pictures, 0, 1);
    m_resultPanel = new ResultPanel(m_session.results(), this, body);
    grid->addWidget(m_resultPanel, 1, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);
    column->addWidget(body, 1);

    // The panel is in no layout, so it floats over the window at the place toggleReadingSettings
    // gives it. It must exist even while hidden, as each step takes the shifts and the contrast
    // from it.
    m_settingsPanel = new ReadingSettingsPanel(this);
    m_settingsPanel->hide();
    connect(m_settingsPanel, &ReadingSettingsPanel::closeClicked, this, &ReadingWindow::closeReadingSettings);
    // The agreement takes effect at the next step, like the thresholds.
    connect(m_settingsPanel, &ReadingSettingsPanel::agreementChanged, this, [this](int reads) {
        // A source that gives each sheet once stays at one read: a second, agreeing read of the
        // same page would not come. A value passed on before there is a source is set again by
        // startScanning.
        if (!m_sources->hasSource() || !m_sources->source()->givesEachSheetOnce())
            m_session.setRequiredAgreement(reads);
    });
    connect(m_sources, &SourceController::failed, this, [this](const QString& reason) { sourceFailed(reason); });

    // The results shown are those of the chosen subject and exam: none until both are chosen.
    m_session.filterResults();
    updateCounter();
}

void ReadingWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Made for a large screen; on a laptop's it shrinks to the free area (again once the window
    // manager has put its frame around it).
    WindowFit::fitIntoScreen(this);
    QTimer::singleShot(0, this, [this] { WindowFit::fitIntoScreen(this); });
}

QWidget* ReadingWindow::buildHeadline()
{
    auto* bar = new ScreenHeadline(ReadingTexts::headline(), ReadingTexts::exitButton(), this);
    connect(bar->exitButton(), &QToolButton::clicked, this, &QWidget::close);
    return bar;
}

QWidget* ReadingWindow::buildControls()
{
    m_controls = new ControlColumn(m_dm->subjects, m_session.exams(), this);
    connect(m_controls, &ControlColumn::subjectCommitted, this, &ReadingWindow::chooseSubject);
    connect(m_controls, &ControlColumn::examChosen, this, &ReadingWindow::chooseExam);
    connect(m_controls, &ControlColumn::sourceChosen, this, &ReadingWindow::setSource);
    connect(m_controls, &ControlColumn::startClicked, this, &ReadingWindow::toggleScanning);
    connect(m_controls, &ControlColumn::sourceClicked, this, &ReadingWindow::toggleSource);
    connect(m_controls, &ControlColumn::cameraSettingsClicked, this, &ReadingWindow::openCameraSettings);
    connect(m_controls, &ControlColumn::readingSettingsClicked, this, &ReadingWindow::toggleReadingSettings);
    connect(m_controls, &ControlColumn::deleteOneClicked, this, &ReadingWindow::deleteOneResult);
    connect(m_controls, &ControlColumn::deleteAllClicked, this, &ReadingWindow::deleteAllResults);
    connect(m_controls, &ControlColumn::exportClicked, this, &ReadingWindow::exportResults);
    m_resultActions = new ResultActions(*m_dm, m_session, m_dialogs, *m_controls, this);
    // An action on the results ends the run first, so the sheet timer does not go on adding rows
    // while results are being deleted or exported.
    connect(m_resultActions, &ResultActions::aboutToAct, this,
            [this] { stopScanning(ReadingTexts::startButton()); });
    connect(m_resultActions, &ResultActions::changed, this, &ReadingWindow::updateCounter);
    return m_controls;
}

namespace {

QImage jpegPicture(const QByteArray& bytes)
{
    // Bytes that cannot be decoded give a null picture too, which clears its box. No format is
    // passed, so QImage finds it out from the data itself, whatever the function's name says.
    return bytes.isEmpty() ? QImage() : QImage::fromData(bytes);
}

} // namespace

// The timers stop before the source, so no tick can ask a stopped source for a picture. If the
// panel is still open, closeReadingSettings has not run and its choices are stored here; the
// session is a member and still alive at this point.
ReadingWindow::~ReadingWindow()
{
    m_sheetTimer->stop();
    m_previewTimer->stop();
    m_sources->stopSource();
    if (m_settingsOpen)
        m_session.storeReadingChoices(m_settingsPanel->choices());
}

void ReadingWindow::setSource(Source kind)
{
    // Choosing the same kind again leaves a source in use undisturbed.
    if (kind == m_sources->kind() && m_sources->hasSource())
        return;
    // The source that is on still has the old kind, so it is switched off, and any run with it,
    // before the kind changes.
    if (m_sources->isOn())
        switchSourceOff();
    m_sources->setKind(kind);
    m_controls->showSource(kind);
}

void ReadingWindow::chooseSubject(const QString& subject)
{
    // The session can refuse the subject. The box then goes back to the one still in force, and
    // the exam and the results shown are left alone.
    if (!m_session.chooseSubject(subject)) {
        m_controls->subjectBox()->setValue(m_session.subject());
        return;
    }
    // The exam was picked under the earlier subject, so its choice is cleared before the results
    // are filtered.
    m_controls->examBox()->clearChoice();
    m_session.filterResults();
    updateCounter();
    // The list opens from a zero timer, once the subject box has finished handling its own signal.
    // A hidden window opens no list.
    if (!subject.isEmpty() && isVisible())
        QTimer::singleShot(0, m_controls->examBox(), &ExamBox::showPopup);
}

void ReadingWindow::chooseExam(const QString& examCode)
{
    m_session.chooseExam(examCode);
    updateCounter();
    if (!m_session.examChosen())
        return;
    // The exam stays chosen in the session although its key is blank; startScanning checks the key
    // again.
    if (m_session.keyA().trimmed().isEmpty()) {
        m_dialogs.ask(Dialogs::Icon::Question, ReadingTexts::keyMissing(), Dialogs::Button::Ok);
        return;
    }
    m_resultPanel->showKey(m_session.keyA());
    setWindowTitle(ReadingTexts::examCaption(m_session.subject(), m_session.examName()));
}

void ReadingWindow::toggleScanning()
{
    if (m_session.isRunning())
        stopScanning(ReadingTexts::startButton());
    else
        startScanning();
}

void ReadingWindow::startScanning()
{
    if (!m_resultActions->checkSelection())
        return;
    // A blank key brings a message but does not end the start; the outcome of the session's start
    // below decides that.
    if (m_session.keyA().trimmed().isEmpty()) {
        m_dialogs.ask(Dialogs::Icon::Question, ReadingTexts::keyMissing(), Dialogs::Button::Ok);
    } else {
        m_resultPanel->showKey(m_session.keyA());
    }
    m_session.setSharedFolder(m_sharedFolder);
    // Nothing on the window shows a run yet, so a start that fails can simply return. Missing
    // students and an unreachable server are explained here; other outcomes end without a message.
    const ScanningSession::Start start = m_session.start();
    if (start.outcome == ScanningSession::StartOutcome::NoStudents) {
        m_dialogs.message(ReadingTexts::noStudents());
        return;
    }
    if (start.outcome == ScanningSession::StartOutcome::NoServer) {
        m_dialogs.message(ReadingTexts::serverUnavailable());
        return;
    }
    if (start.outcome != ScanningSession::StartOutcome::Started)
        return;
    updateCounter();
    m_controls->showScanning();
    // Switching on can fail or be given up, and both ways go through stopScanning, which ends the
    // session and sets the start button back. That is why the session is asked again below.
    if (!m_sources->isOn())
        switchSourceOn();
    if (!m_session.isRunning()) // the pictures could not be had
        return;
    // Cleared only once the source is on, so the summary at the end counts this run alone.
    m_runCounts = {};
    // A camera shows a held sheet many times; each picture of a folder, page of a PDF or sheet
    // from a scanner is read once.
    const bool eachOnce = m_sources->source()->givesEachSheetOnce();
    m_session.setRequiredAgreement(eachOnce ? 1 : m_session.agreementFromTable());
    // Those are read as fast as the steps go; a camera as often as a quarter of a processor core
    // allows (the interval follows each step's time), or once a second on a slow computer.
    m_sheetTimer->setInterval(eachOnce ? 1 : ScanningSession::nextReadInterval(0, m_settingsPanel->oncePerSecond()));
    // No step has been timed yet, so the first camera interval was worked out from 0 ms; readSheet
    // works it out again after each camera step.
    m_sheetTimer->start();
}

// Also called when nothing is running, for example by closeEvent, and twice at the end of a run:
// by finishRun and again through switchSourceOff. Whatever is added here must bear that. The
// source stays on, so the live picture continues. A backup is made only if the session reports
// changes.
void ReadingWindow::stopScanning(const QString& caption)
{
    m_session.stop();
    m_sheetTimer->stop();
    if (m_session.takeChanges())
        m_dm->backUpAfterChanges();
    m_controls->showStopped(caption);
    m_controls->setLamp(LedIndicator::State::Off);
}

void ReadingWindow::toggleSource()
{
    if (m_sources->isOn())
        switchSourceOff();
    else
        switchSourceOn();
}

void ReadingWindow::switchSourceOn()
{
    const SourceController::SwitchOn on = m_sources->switchOn();
    // Nothing was given, so no source is on: the caption of the source button stays, and a run
    // that was waiting for pictures is stopped.
    if (on == SourceController::SwitchOn::NothingGiven) {
        stopScanning(ReadingTexts::startButton());
        return;
    }
    // Set before the failure is looked at, because after a failure too the button has to offer
    // switching off.
    m_controls->setSourceCaption(ReadingTexts::cameraButtonOn());
    if (on == SourceController::SwitchOn::Failed) {
        sourceFailed();
        return;
    }
    m_previewTimer->start();
}

void ReadingWindow::switchSourceOff()
{
    // The run ends before the source is released, so no sheet tick reaches for a source that is
    // gone. The start button gets the caption meant for this case.
    stopScanning(ReadingTexts::startAfterCameraOff());
    m_controls->setSourceCaption(ReadingTexts::cameraButtonOff());
    m_previewTimer->stop();
    m_sources->switchOff();
    m_pictures->showPreview(QImage());
    m_controls->setLamp(LedIndicator::State::Off);
}

void ReadingWindow::sourceFailed(const QString& reason)
{
    // The source button keeps its caption: the teacher switches it off and on again.
    stopScanning(ReadingTexts::startButton());
    // Both timers are halted before the message, so no further tick repeats the failure while it
    // is open.
    m_previewTimer->stop();
    m_dialogs.message(m_sources->failureText(reason));
}

void ReadingWindow::openCameraSettings()
{
    CameraSettingsDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Only two outcomes need the window: with nothing given the source is switched off properly,
    // and a failure takes the usual path with its message. Otherwise the window's state still
    // fits.
    switch (m_sources->restartForNewSettings()) {
    case SourceController::Restart::NothingGiven:
        switchSourceOff();
        break;
    case SourceController::Restart::Failed:
        sourceFailed();
        break;
    case SourceController::Restart::NotNeeded:
    case SourceController::Restart::Restarted:
        break;
    }
}

void ReadingWindow::refreshPreview()
{
    if (!m_sources->hasSource())
        return;
    // The last read's border stays over the live picture for a little longer than a tick.
    constexpr qint64 guidanceShownMs = 1500;
    const QImage frame = m_sources->source()->previewFrame();
    // A read 1200 ms ago still has its border drawn, one 1600 ms ago has not. Before the first
    // advice the clock is not valid and the bare frame is shown; the same holds when no run is
    // going.
    const bool fresh = m_guidanceAge.isValid() && m_guidanceAge.elapsed() < guidanceShownMs;
    m_pictures->showPreview(fresh && m_session.isRunning() ? m_guidance.drawnOver(frame) : frame);
}

void ReadingWindow::showGuidance(const LiveGuidance& guidance)
{
    m_guidance = guidance;
    m_guidanceAge.start();
    m_controls->showGuidance(guidance.text, LiveGuidance::colourOf(guidance.colour));
}

void ReadingWindow::readSheet()
{
    if (m_inStep || !m_session.isRunning())
        return; // a step never starts while another is still running
    // Each early return below has to clear this flag; left set, it would make every later tick
    // return at once and the run would stand still.
    m_inStep = true;
    FrameSource* pictures = m_sources->source();
    // The end is asked for before a frame is grabbed, so that running out of pages is not taken
    // for a missing picture. The flag is cleared first because finishRun ends with a message.
    if (pictures->atEnd()) {
        m_inStep = false;
        finishRun();
        return;
    }
    const QImage frame = pictures->grabFrame();
    const bool eachOnce = pictures->givesEachSheetOnce();
    // A source still warming up has not failed: the lamp turns red and the next tick tries again,
    // without a step being counted. For pages the wait becomes 50 ms, as ticking every millisecond
    // would gain nothing; the line after this block brings back 1 ms.
    if (frame.isNull() && pictures->isWarmingUp()) {
        m_controls->setLamp(LedIndicator::State::Red);
        m_inStep = false;
        if (eachOnce)
            m_sheetTimer->setInterval(50); // the scanner's next page is on its way
        return;
    }
    if (eachOnce)
        m_sheetTimer->setInterval(1);
    ScanningSession::Step step;
    // For such a source a null frame costs one picture, not the run. The session is not asked at
    // all, and the source's problem is both shown in the name line and kept for the summary.
    if (frame.isNull() && !pictures->nullFrameIsFailure()) {
        step.outcome = ScanningSession::StepOutcome::NoSheet; // a damaged picture or PDF in a folder
        if (!pictures->problem().isEmpty()) {
            m_runCounts.addProblem(pictures->problem());
            m_pictures->showName(pictures->problem());
        }
    } else {
        // With the panel open its sound box counts at once, before the choices are stored; with it
        // closed no such value is passed.
        m_session.setSoundsWhileChoosing(m_settingsOpen ? std::optional(m_settingsPanel->choices().sounds)
                                                        : std::nullopt);
        ReadingSettings settings = stepSettings();
        settings.anyTurn = eachOnce; // a page may lie turned: a landscape form fed portrait
        step = m_session.processFrame(frame, settings, m_settingsPanel->contrast());
        // Where a bad picture is no failure of the source, the session's verdict is softened to a
        // step without a sheet, and the session is told to carry on. Left as it was, the outcome
        // would reach sourceFailed below and end the run.
        if (step.outcome == ScanningSession::StepOutcome::CameraFailed && !pictures->nullFrameIsFailure()) {
            step.outcome = ScanningSession::StepOutcome::NoSheet;
            m_session.continueAfterBlankPicture();
        }
    }
    LiveGuidance guidance = LiveGuidance::forStep(step, frame.size());
    if (eachOnce && step.reading.refusal == Refusal::NoContrast)
        guidance.text = ReadingTexts::blankPageGuidance(); // a page of a stack, not a camera
    showGuidance(guidance);
    // A camera's next read depends on how long this step took. For pages the picture just read is
    // put in the preview with its border, so what is shown matches the advice beside it.
    if (!eachOnce)
        m_sheetTimer->setInterval(ScanningSession::nextReadInterval(step.elapsedMs, m_settingsPanel->oncePerSecond()));
    else
        m_pictures->showPreview(m_guidance.drawnOver(frame));
    showStep(step);
    m_inStep = false;
    // Failures are dealt with last, after the step has been shown and the flag cleared, as they
    // stop the run and may bring up a message.
    if (step.outcome == ScanningSession::StepOutcome::CameraFailed)
        sourceFailed();
    if (step.outcome == ScanningSession::StepOutcome::ServerLost) {
        // The data module has told the teacher; the window shows it has stopped.
        stopScanning(ReadingTexts::startButton());
        m_pictures->showName(ReadingTexts::serverLostLabel());
    }
}

// With the panel open its unsaved thresholds and mode apply from the next sheet; closed, the
// stored ones do. The shifts come from the panel either way, because they are not stored.
ReadingSettings ReadingWindow::stepSettings() const
{
    if (m_settingsOpen)
        return m_settingsPanel->readingSettings();
    return m_session.settingsFromTable(m_settingsPanel->columnShift(), m_settingsPanel->rowShift());
}

void ReadingWindow::showStep(const ScanningSession::Step& step)
{
    // Counted before anything else, as the method returns early for a step that stored nothing,
    // and the summary needs those too.
    m_runCounts.count(step);
    const StepDisplay shown = StepDisplay::of(step);
    if (shown.lamp != StepDisplay::Lamp::Unchanged)
        m_controls->setLamp(shown.lamp == StepDisplay::Lamp::Red ? LedIndicator::State::Red
                                                                 : LedIndicator::State::Green);
    if (shown.showsSheet)
        m_pictures->showSheet(step.reading.display);
    if (shown.showsDuration)
        setWindowTitle(tickDurationText(step.elapsedMs));
    if (shown.beeps)
        m_dialogs.beep();
    if (shown.showsStudent)
        m_pictures->showStudent(shown.nameLine, shown.numberLine);
    if (shown.showsPhoto)
        m_pictures->showPhoto(jpegPicture(step.photo));
    // From here on only for a stored result: the score, the grade's picture and the counter
    // otherwise stay as the last stored sheet left them.
    if (!shown.stored)
        return;
    m_resultPanel->showScore(step.score);
    // The picture is read only if the step names a field and the settings table stands on a
    // record. Otherwise a null picture clears the grade of the sheet before.
    m_pictures->showGrade(shown.gradeField && m_dm->settings->recNo() >= 0
                              ? jpegPicture(m_dm->settings->blob(shown.gradeField))
                              : QImage());
    if (!step.soundFile.isEmpty()) {
        // The player is made at the first sound and then reused; the window owns it as its parent.
        if (!m_sound)
            m_sound = new QSoundEffect(this);
        m_sound->setSource(QUrl::fromLocalFile(step.soundFile));
        m_sound->play();
    }
    updateCounter();
}

void ReadingWindow::updateCounter()
{
    // Rows can be there without a chosen exam, and they are counted then too.
    m_controls->showCounter(m_session.examChosen() || m_session.resultRows() > 0
                                ? m_session.counterText()
                                : ReadingTexts::initialCounter());
}

void ReadingWindow::finishRun()
{
    stopScanning(ReadingTexts::startButton());
    // Why a scanner's feed stopped early (a jam), or that it had no paper at all.
    const QString summary =
        m_runCounts.summary(m_sources->hasSource() ? m_sources->source()->problem() : QString());
    // The summary was made first because it asks the source for its problem, which has to happen
    // before the source is switched off.
    switchSourceOff();
    // switchSourceOff has just given the button its after-camera caption; a run that reached its
    // end puts the ordinary one back.
    m_controls->setStartCaption(ReadingTexts::startButton());
    m_dialogs.message(summary);
}

void ReadingWindow::toggleReadingSettings()
{
    if (m_settingsOpen) {
        closeReadingSettings();
        return;
    }
    // Filled anew from the session at each opening, before the panel shows. Its shifts and
    // contrast are not part of these choices and stay as last set.
    m_settingsPanel->setChoices(m_session.readingChoices());
    m_settingsOpen = true; // the choices are written back when the panel's KAPAT closes it
    // The control column ends at 258 pixels, a margin of 8 plus its width of 250, so 270 places
    // the panel just to the right of the buttons.
    m_settingsPanel->move(270, 60);
    m_settingsPanel->raise();
    m_settingsPanel->show();
}

void ReadingWindow::closeReadingSettings()
{
    // A panel that is not open is not stored: its widgets may not have been filled yet, and their
    // values would replace the kept choices.
    if (m_settingsOpen)
        m_session.storeReadingChoices(m_settingsPanel->choices());
    m_settingsOpen = false;
    m_settingsPanel->hide();
}

void ReadingWindow::toggleWideStrings()
{
    m_resultPanel->toggleWideStrings();
}

void ReadingWindow::deleteOneResult()
{
    m_resultActions->deleteOne();
}

void ReadingWindow::deleteAllResults()
{
    m_resultActions->deleteAll();
}

void ReadingWindow::exportResults()
{
    m_resultActions->exportResults();
}

// By default closing a Qt widget only hides it, so the run, the timers and the source have to end
// here and not wait for the destructor. Choices in an open settings panel are not stored here; the
// destructor sees to them.
void ReadingWindow::closeEvent(QCloseEvent* event)
{
    stopScanning(ReadingTexts::startButton());
    m_previewTimer->stop();
    m_sources->stopSource();
    QWidget::closeEvent(event);
}
