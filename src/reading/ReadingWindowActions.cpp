// The operations of the reading window (its layout is built in ReadingWindow.cpp).
#include "common/DataGrid.h"
#include "common/Dialogs.h"
#include "common/ExamBox.h"
#include "common/LedIndicator.h"
#include "common/SubjectBox.h"
#include "data/AutomaticBackups.h"
#include "data/DataModule.h"
#include "data/DisplayFormats.h"
#include "data/ProgramGlobals.h"
#include "reading/CameraFrameSource.h"
#include "reading/CameraSettingsDialog.h"
#include "reading/FolderFrameSource.h"
#include "reading/PlayerFrameSource.h"
#include "reading/ReadingTexts.h"
#include "reading/ReadingWindow.h"
#include "reading/ResultTextExport.h"
#include "reading/ScannerFrameSource.h"
#include "reading/SheetGeometry.h"
#include "reading/StreamFrameSource.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QSoundEffect>
#include <QSpinBox>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

namespace {

// Takes the separators from the program's own number locale, so 12.5 gets two digits after that
// locale's decimal sign.
QString twoDecimals(double value)
{
    return DisplayFormats::numberLocale().toString(value, 'f', 2);
}

// A picture is scaled to the label's size at this moment and keeps its proportions; a label
// resized later shows the old scaling until the next call. A null image empties the label, so an
// earlier student's photo does not stay beside a new name.
void showPicture(QLabel* label, const QImage& image)
{
    if (image.isNull()) {
        label->clear();
        return;
    }
    label->setPixmap(
        QPixmap::fromImage(image.scaled(label->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// Empty bytes give a null image, and so do bytes Qt cannot decode; showPicture turns both into an
// empty label.
QImage jpegPicture(const QByteArray& bytes)
{
    return bytes.isEmpty() ? QImage() : QImage::fromData(bytes);
}

// Maps a grade band to the field of the settings row (TAyar) that holds its picture. A null result
// means there is no picture to show, so callers must test it before using it as a field name.
const char16_t* gradeField(GradeBand band)
{
    switch (band) {
    case GradeBand::Kotu:
        return u"kotu";
    case GradeBand::Orta:
        return u"orta";
    case GradeBand::Iyi:
        return u"iyi";
    case GradeBand::Pekiyi:
        return u"pekiyi";
    case GradeBand::None:
        break;
    }
    return nullptr;
}

} // namespace

// The timers stop before the source, so no tick asks a stopped source for a picture. The data
// module must still exist here, because an edit of the settings row may be open if the panel was
// never closed with its own button.
ReadingWindow::~ReadingWindow()
{
    m_sheetTimer->stop();
    m_previewTimer->stop();
    if (m_source)
        m_source->stop();
    if (m_dm->TAyar->isEditing())
        m_dm->TAyar->settle();
}

// Takes ownership and deletes the source held before, so the pointer passed in must not be the one
// already held. Null is allowed and leaves the window without a source until one is needed.
void ReadingWindow::setFrameSource(FrameSource* source)
{
    if (m_source)
        m_source->stop();
    m_source.reset(source);
    if (source) {
        // The unique_ptr is the sole owner; a QObject parent would delete the source a second
        // time.
        source->setParent(nullptr);
        connect(source, &FrameSource::failed, this, [this](const QString& reason) {
            // Reports that arrive while the camera is off are ignored, so a source that is being
            // closed raises no message.
            if (m_cameraOn)
                cameraFailed(reason);
        });
    }
}

// Falls back to a camera whatever kind is selected. For the other kinds switchCameraOn must
// therefore have made the source before this is called.
FrameSource* ReadingWindow::source()
{
    if (!m_source)
        setFrameSource(new CameraFrameSource);
    return m_source.get();
}

void ReadingWindow::setSource(Source kind)
{
    // Choosing the same kind again keeps a running source; without a source the rest runs and
    // changes little.
    if (kind == m_sourceKind && m_source)
        return;
    // Must come before the kind changes, because switchCameraOff looks at the old kind to decide
    // whether the source is thrown away.
    if (m_cameraOn)
        switchCameraOff();
    m_sourceKind = kind;
    // findData gives -1 for a kind the box does not list; the first entry is selected then.
    m_sourceBox->setCurrentIndex(std::max(0, m_sourceBox->findData(int(kind))));
    setFrameSource(nullptr); // made when the pictures are first needed
}

void ReadingWindow::chooseSubject(const QString& subject)
{
    // When the session refuses the subject, the box goes back to the one still in force, and the
    // exam choice and the result filter stay as they were.
    if (!m_session.chooseSubject(subject)) {
        m_subjectBox->setValue(m_session.subject());
        return;
    }
    m_examBox->clearChoice();
    m_session.filterResults();
    updateCounter();
    // The zero timer opens the exam list only after the current event is finished, so it does not
    // open in the middle of the subject box's own handling. A hidden window opens no list.
    if (!subject.isEmpty() && isVisible())
        QTimer::singleShot(0, m_examBox, &ExamBox::showPopup);
}

void ReadingWindow::chooseExam(const QString& examCode)
{
    m_session.chooseExam(examCode);
    updateCounter();
    // A code that leads to no exam still refreshes the counter, but leaves the labels and the
    // title alone.
    if (!m_session.examChosen())
        return;
    // A key of nothing but spaces counts as missing. The exam stays chosen; only the key labels
    // and the title are not updated.
    if (m_session.keyA().trimmed().isEmpty()) {
        dialogs().ask(Dialogs::Icon::Question, ReadingTexts::keyMissing(), Dialogs::Button::Ok);
        return;
    }
    m_bookletLabel->setText(ReadingTexts::bookletBeforeScore());
    m_keyLabel->setText(m_session.keyA());
    m_wideKey->setText(m_session.keyA());
    setWindowTitle(ReadingTexts::examCaption(m_session.subject(), m_session.examName()));
}

// Asks for the subject first, since choosing one clears the exam. After the message it opens the
// list concerned, and false tells the caller to give up without having changed anything.
bool ReadingWindow::checkSelection()
{
    if (m_session.subject().isEmpty()) {
        dialogs().ask(Dialogs::Icon::Question, ReadingTexts::chooseSubject(), Dialogs::Button::Ok);
        if (isVisible())
            m_subjectBox->showPopup();
        return false;
    }
    if (!m_session.examChosen()) {
        dialogs().ask(Dialogs::Icon::Question, ReadingTexts::chooseExam(), Dialogs::Button::Ok);
        if (isVisible())
            m_examBox->showPopup();
        return false;
    }
    return true;
}

void ReadingWindow::toggleScanning()
{
    if (m_session.isRunning())
        stopScanning(ReadingTexts::startButton());
    else
        startScanning();
}

// Runs in a fixed order: selection, session, pictures, timer. The session starts before the
// camera, so a source that cannot be had has to stop it again, which switchCameraOn does through
// stopScanning.
void ReadingWindow::startScanning()
{
    if (!checkSelection())
        return;
    // A missing key is only a warning here; scanning goes on after the message.
    if (m_session.keyA().trimmed().isEmpty()) {
        dialogs().ask(Dialogs::Icon::Question, ReadingTexts::keyMissing(), Dialogs::Button::Ok);
    } else {
        m_bookletLabel->setText(ReadingTexts::bookletBeforeScore());
        m_keyLabel->setText(m_session.keyA());
    }
    m_session.setSharedFolder(ProgramGlobals::sharedFolder());
    const ScanningSession::Start start = m_session.start();
    if (start.outcome == ScanningSession::StartOutcome::NoStudents) {
        dialogs().message(ReadingTexts::noStudents());
        return;
    }
    if (start.outcome == ScanningSession::StartOutcome::NoServer) {
        dialogs().message(ReadingTexts::serverUnavailable());
        return;
    }
    // Any other outcome ends the start quietly, with the button still offering to start.
    if (start.outcome != ScanningSession::StartOutcome::Started)
        return;
    updateCounter();
    m_startButton->setText(ReadingTexts::stopButton());
    m_startButton->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
    m_startButton->setStyleSheet(
        QStringLiteral("QToolButton { background: #b3261e; color: white; border-radius: 5px; }"));
    if (!m_cameraOn)
        switchCameraOn();
    // switchCameraOn returns nothing, so the session's state is the sign of success: on failure
    // stopScanning has already reset the button, and starting the timer would be pointless.
    if (!m_session.isRunning()) // the pictures could not be had
        return;
    // Cleared only once the pictures are there, so the summary in finishFolder covers this run
    // alone.
    m_folderCounts = {};
    // A camera shows a held sheet many times; each picture of a folder, page of a PDF or sheet
    // from a scanner is read once.
    const bool eachOnce = source()->givesEachSheetOnce();
    // Asked after switchCameraOn, when the source of the chosen kind exists. With an agreement of
    // 1 a page counts at its first reading; a higher number would wait for a repeat that a folder
    // or feeder never gives.
    m_session.setRequiredAgreement(eachOnce ? 1 : m_session.agreementFromTable());
    // Those are read as fast as the steps go; a camera as often as a quarter of a processor core
    // allows (the interval follows each step's time), or once a second on a slow computer.
    m_sheetTimer->setInterval(eachOnce ? 1 : ScanningSession::nextReadInterval(0, m_oncePerSecondBox->isChecked()));
    m_sheetTimer->start();
}

// Also called when nothing is running, as before a deletion or on closing, so it must stay
// harmless then. The caption differs by caller, and a backup is considered only when the session
// reports changes.
void ReadingWindow::stopScanning(const QString& caption)
{
    m_session.stop();
    m_sheetTimer->stop();
    if (m_session.takeChanges())
        AutomaticBackups::afterChanges();
    m_startButton->setText(caption);
    m_startButton->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    m_startButton->setStyleSheet(
        QStringLiteral("QToolButton { background: #2f7d32; color: white; border-radius: 5px; }"));
    m_led->setState(LedIndicator::State::Off);
}

void ReadingWindow::toggleCamera()
{
    if (m_cameraOn)
        switchCameraOff();
    else
        switchCameraOn();
}

// Loads the settings anew at each call, so a scanner or address changed in the dialog is used by
// the next source. The caller receives ownership and must hand the result to setFrameSource.
FrameSource* ReadingWindow::makeSource()
{
    const CameraSettings settings = CameraSettings::load();
    switch (m_sourceKind) {
    case Source::Camera:
        return new CameraFrameSource;
    case Source::Folder:
    case Source::Pdf: {
        QStringList files;
        if (m_sourceKind == Source::Folder) {
            const QString folder = dialogs().folderName(ReadingTexts::chooseFolder(), QString());
            if (folder.isEmpty())
                return nullptr;
            files = FolderFrameSource::picturesIn(folder);
        } else {
            const QString file = dialogs().openFileName(ReadingTexts::choosePdf(), QString(), ReadingTexts::pdfFilter());
            if (file.isEmpty())
                return nullptr;
            files << file;
        }
        // Only a folder can arrive here with an empty list, since a PDF choice always adds its one
        // file.
        if (files.isEmpty()) {
            dialogs().message(ReadingTexts::folderEmpty());
            return nullptr;
        }
        return new FolderFrameSource(files);
    }
    case Source::Scanner:
        if (settings.scannerDevice.isEmpty()) {
            dialogs().message(ReadingTexts::noScannerChosen());
            return nullptr;
        }
        return new ScannerFrameSource(settings.scannerDevice, settings.scannerDpi, settings.scannerMode);
    case Source::Network: {
        // fromUserInput completes an address typed without a scheme. The empty text is tested
        // separately, before the validity of the result counts.
        const QUrl url = QUrl::fromUserInput(settings.streamUrl);
        if (settings.streamUrl.isEmpty() || !url.isValid()) {
            dialogs().message(ReadingTexts::noStreamAddress());
            return nullptr;
        }
        // Addresses the stream reader does not handle go to the media player source.
        if (StreamFrameSource::handles(url))
            return new StreamFrameSource(url);
        return new PlayerFrameSource(url);
    }
    }
    return nullptr;
}

void ReadingWindow::switchCameraOn()
{
    // A camera needs no questions and is made later by source(). The other kinds ask the teacher
    // here, and a source that is still held is used again without asking.
    if (!m_source && m_sourceKind != Source::Camera) {
        FrameSource* made = makeSource();
        if (!made) {
            // Undoes a session that startScanning has just started; called from the camera button
            // it merely resets the start button. The camera remains off.
            stopScanning(ReadingTexts::startButton());
            return;
        }
        setFrameSource(made);
    }
    // Set before start(), because the handler of the failed signal ignores reports while this is
    // false.
    m_cameraOn = true;
    m_cameraButton->setText(ReadingTexts::cameraButtonOn());
    // On failure the preview timer is never started, so the refresh does not run on a source that
    // gives nothing.
    if (!source()->start()) {
        cameraFailed();
        return;
    }
    m_previewTimer->start();
}

// Scanning stops first, while the source still exists; then the preview, then the source itself.
// Callers that want another caption on the start button must set it afterwards, as finishFolder
// does.
void ReadingWindow::switchCameraOff()
{
    stopScanning(ReadingTexts::startAfterCameraOff());
    m_cameraOn = false;
    m_cameraButton->setText(ReadingTexts::cameraButtonOff());
    m_previewTimer->stop();
    if (m_source)
        m_source->stop();
    // A camera source is kept and can be started again. Dropping the others is what makes
    // switchCameraOn call makeSource next time.
    if (m_sourceKind != Source::Camera)
        setFrameSource(nullptr); // the next start asks for a folder or a file again, or opens anew
    m_preview->clear();
    m_led->setState(LedIndicator::State::Off);
}

void ReadingWindow::cameraFailed(const QString& reason)
{
    // The camera button keeps its caption: the teacher switches it off and on again.
    stopScanning(ReadingTexts::startButton());
    // Both timers are stopped before the message appears, so no step or refresh runs while the
    // teacher reads it.
    m_previewTimer->stop();
    // A camera always gets its fixed message, even when a reason was given. Other sources show
    // their reason; without one, the network has its own text and the rest share the camera's.
    const QString text = m_sourceKind == Source::Camera ? ReadingTexts::cameraFailure()
                         : !reason.isEmpty()              ? reason
                         : m_sourceKind == Source::Network ? ReadingTexts::streamFailure()
                                                           : ReadingTexts::cameraFailure();
    dialogs().message(text);
}

void ReadingWindow::openCameraSettings()
{
    CameraSettingsDialog dialog(this);
    // Only live sources are restarted. A folder, a PDF or a scanner feed would lose its place, so
    // new scanner settings wait for the next source.
    if (dialog.exec() == QDialog::Accepted && m_cameraOn &&
        (m_sourceKind == Source::Camera || m_sourceKind == Source::Network)) {
        if (m_sourceKind == Source::Network) { // the address may have changed
            FrameSource* made = makeSource();
            if (!made) {
                // The new address cannot be used, so the old stream is switched off too instead of
                // running on with outdated settings.
                switchCameraOff();
                return;
            }
            setFrameSource(made);
        }
        m_source->stop(); // the new choice takes effect at once
        if (!m_source->start())
            cameraFailed();
    }
}

void ReadingWindow::refreshPreview()
{
    if (!m_source)
        return;
    // The last read's border stays over the live picture for a little longer than a tick.
    constexpr qint64 guidanceShownMs = 1500;
    const QImage frame = m_source->previewFrame();
    // The age is invalid until the first guidance arrives. A border 1000 ms old is still drawn,
    // one of 1600 ms is not, so it does not hang over a sheet already taken away.
    const bool fresh = m_guidanceAge.isValid() && m_guidanceAge.elapsed() < guidanceShownMs;
    // Without a running session the plain picture is shown, even when the last border is still
    // fresh.
    showPicture(m_preview, fresh && m_session.isRunning() ? m_guidance.drawnOver(frame) : frame);
}

void ReadingWindow::showGuidance(const LiveGuidance& guidance)
{
    m_guidance = guidance;
    // Restarts the age that refreshPreview checks, so text, border and age belong to the same
    // step.
    m_guidanceAge.start();
    m_guidanceLabel->setText(guidance.text);
    const QColor colour = LiveGuidance::colourOf(guidance.colour);
    // The colour for the border is darkened for the text, 130 meaning its brightness is divided by
    // 1.3. An invalid colour brings back the label's normal look.
    m_guidanceLabel->setStyleSheet(colour.isValid()
                                       ? QStringLiteral("font-weight: bold; color: %1;").arg(colour.darker(130).name())
                                       : QString());
}

// One step: fetch a picture, let the session read it, show the guidance and the result, then set
// the time to the next step. Failures that stop scanning are dealt with last, after the step has
// been closed.
void ReadingWindow::readSheet()
{
    if (m_inStep || !m_session.isRunning())
        return; // a step never starts while another is still running
    // Messages and other calls may let the event loop run, and the timer could then call this
    // again. Each way out below has to clear the flag, or scanning would stand still for good.
    m_inStep = true;
    FrameSource* pictures = source();
    // Tested before a picture is taken, so the end of a stack is not counted as one more
    // unreadable picture.
    if (pictures->atEnd()) {
        m_inStep = false;
        finishFolder();
        return;
    }
    const QImage frame = pictures->grabFrame();
    const bool eachOnce = pictures->givesEachSheetOnce();
    // A source that is still getting ready has not failed: the step ends without counting a
    // picture or showing guidance, and the next tick tries again.
    if (frame.isNull() && pictures->isWarmingUp()) {
        m_led->setState(LedIndicator::State::Red);
        m_inStep = false;
        if (eachOnce)
            m_sheetTimer->setInterval(50); // the scanner's next page is on its way
        return;
    }
    // Back to the shortest interval, as an earlier wait may have set it to 50 ms.
    if (eachOnce)
        m_sheetTimer->setInterval(1);
    ScanningSession::Step step;
    // For such sources a missing picture concerns one file or page only. It is recorded with its
    // reason and the run continues, without troubling the session.
    if (frame.isNull() && !pictures->nullFrameIsFailure()) {
        step.outcome = ScanningSession::StepOutcome::NoSheet; // a damaged picture or PDF in a folder
        if (!pictures->problem().isEmpty()) {
            m_folderCounts.problems << pictures->problem();
            m_nameLabel->setText(pictures->problem());
        }
    } else {
        ReadingSettings settings = m_session.settingsFromTable(m_verticalShift->value(), m_horizontalShift->value());
        settings.anyTurn = eachOnce; // a page may lie turned: a landscape form fed portrait
        step = m_session.processFrame(frame, settings, m_contrast->value());
        // The session judges a blank picture as a failed camera. In a stack it is just a page
        // without a sheet, so the outcome is changed and the session is told to carry on.
        if (step.outcome == ScanningSession::StepOutcome::CameraFailed && !pictures->nullFrameIsFailure()) {
            step.outcome = ScanningSession::StepOutcome::NoSheet;
            m_session.continueAfterBlankPicture();
        }
    }
    LiveGuidance guidance = LiveGuidance::forStep(step, frame.size());
    if (eachOnce && step.reading.refusal == Refusal::NoContrast)
        guidance.text = ReadingTexts::blankPageGuidance(); // a page of a stack, not a camera
    showGuidance(guidance);
    // A camera's next read depends on how long this one took, so a slow computer is not flooded
    // with steps. For a stack the page just read is shown instead, with the border that belongs to
    // it.
    if (!eachOnce)
        m_sheetTimer->setInterval(ScanningSession::nextReadInterval(step.elapsedMs, m_oncePerSecondBox->isChecked()));
    else
        showPicture(m_preview, m_guidance.drawnOver(frame));
    showStep(step);
    // Cleared before the messages below, which come after the step's own work is complete.
    m_inStep = false;
    if (step.outcome == ScanningSession::StepOutcome::CameraFailed)
        cameraFailed();
    if (step.outcome == ScanningSession::StepOutcome::ServerLost) {
        // The data module has told the teacher; the window shows it has stopped.
        stopScanning(ReadingTexts::startButton());
        // Set last, because showStep has already written to this label.
        m_nameLabel->setText(ReadingTexts::serverLostLabel());
    }
}

// Goes from the poorest outcome to the best: each branch fills what is known at that stage and
// returns. What it leaves untouched, such as the last score, remains from the earlier sheet.
void ReadingWindow::showStep(const ScanningSession::Step& step)
{
    using O = ScanningSession::StepOutcome;
    // Counted before any return, so the total in the summary includes pictures without a sheet.
    ++m_folderCounts.pictures;
    if (step.outcome == O::CameraFailed)
        return;
    m_led->setState(step.outcome == O::NoSheet ? LedIndicator::State::Red : LedIndicator::State::Green);
    if (step.outcome == O::NoSheet) {
        ++m_folderCounts.noSheet;
        return;
    }
    if (step.outcome == O::ShapeUnsure) {
        ++m_folderCounts.shapeUnsure;
        showPicture(m_sheetView, step.reading.display);
        dialogs().beep();
        m_nameLabel->setText(ReadingTexts::shapeUnsure());
        m_numberLabel->clear();
        return;
    }
    showPicture(m_sheetView, step.reading.display);
    setWindowTitle(tickDurationText(step.elapsedMs));
    if (step.outcome == O::NumberUnreadable) {
        ++m_folderCounts.unreadable;
        dialogs().beep();
        // The number as read, with a "?" in each doubtful column.
        QString number = step.reading.number;
        // Column 2 of "12345" gives "12?45". A column outside the text is skipped, as the number
        // may be shorter than the form's field. The trim comes later, since it would shift the
        // columns.
        for (int column : step.reading.doubtfulColumns) {
            if (column >= 0 && column < number.size())
                number[column] = QLatin1Char('?');
        }
        m_nameLabel->setText(ReadingTexts::numberUnreadable());
        m_numberLabel->setText(number.trimmed());
        return;
    }
    if (step.outcome == O::BookletUnreadable) {
        ++m_folderCounts.bookletUnreadable;
        dialogs().beep();
        m_nameLabel->setText(ReadingTexts::bookletUnreadable());
        m_numberLabel->setText(step.studentNumber);
        return;
    }
    if (step.outcome == O::StudentNotFound) {
        ++m_folderCounts.notFound;
        dialogs().beep();
        m_nameLabel->setText(ReadingTexts::studentNotFound(step.studentNumber));
        m_numberLabel->setText(step.studentNumber);
        return;
    }
    m_nameLabel->setText(step.outcome == O::AwaitingAgreement
                             ? step.studentName + QLatin1Char(' ') + ReadingTexts::awaitingAgreement()
                             : step.studentName);
    m_numberLabel->setText(step.studentNumber);
    // The sheet must be read the same way again before it counts, so no photo, score or count is
    // shown yet.
    if (step.outcome == O::AwaitingAgreement)
        return;
    showPicture(m_photo, jpegPicture(step.photo));
    // The student is known, but without a stored result the score fields keep their former values
    // and nothing is counted.
    if (step.outcome != O::Stored)
        return;
    ++m_folderCounts.stored;
    m_bookletLabel->setText(ReadingTexts::bookletAfterScore(step.score.KT));
    showStrings(step.score.Cevap, step.score.DCevap, step.score.Kontrol);
    m_questionsValue->setText(QString::number(step.score.SS));
    m_correctValue->setText(QString::number(step.score.D));
    m_wrongValue->setText(QString::number(step.score.Y));
    m_netValue->setText(twoDecimals(step.score.N));
    m_pointsValue->setText(twoDecimals(step.score.Puan));
    m_percentValue->setText(twoDecimals(step.score.Yuzde));
    const char16_t* picture = gradeField(step.band);
    // With no row in the settings table or no band the picture is cleared, so the previous
    // student's grade does not remain.
    showPicture(m_gradePicture,
                picture && m_dm->TAyar->recNo() >= 0 ? jpegPicture(m_dm->TAyar->blob(picture)) : QImage());
    if (!step.soundFile.isEmpty()) {
        // Made at the first sound and then used again; the window is its parent and deletes it.
        if (!m_sound)
            m_sound = new QSoundEffect(this);
        m_sound->setSource(QUrl::fromLocalFile(step.soundFile));
        m_sound->play();
    }
    updateCounter();
}

// The strip and the wide panel always get the same three strings, so the panel is up to date
// whenever it is opened.
void ReadingWindow::showStrings(const QString& answers, const QString& key, const QString& check)
{
    m_answersLabel->setText(answers);
    m_keyLabel->setText(key);
    m_checkLabel->setText(check);
    m_wideAnswers->setText(answers);
    m_wideKey->setText(key);
    m_wideCheck->setText(check);
}

// Results that are already there count even without a chosen exam; only when both are lacking does
// the initial text appear.
void ReadingWindow::updateCounter()
{
    m_counterLabel->setText(m_session.examChosen() || m_session.resultRows() > 0
                                ? m_session.counterText()
                                : ReadingTexts::initialCounter());
}

void ReadingWindow::finishFolder()
{
    stopScanning(ReadingTexts::startButton());
    // A copy, so the feeder's problem can be added to the summary without changing the window's
    // counts.
    FolderCounts c = m_folderCounts;
    // Why a scanner's feed stopped early (a jam), or that it had no paper at all.
    if (m_source && !m_source->problem().isEmpty() && !c.problems.contains(m_source->problem()))
        c.problems << m_source->problem();
    // Comes after the problem has been read, because it deletes a source that is not a camera. It
    // also puts its own caption on the start button, which the next line replaces.
    switchCameraOff();
    m_startButton->setText(ReadingTexts::startButton());
    dialogs().message(ReadingTexts::folderSummary(c.pictures, c.stored, c.notFound, c.unreadable, c.noSheet,
                                                  c.bookletUnreadable, c.shapeUnsure) +
                      ReadingTexts::problemList(c.problems));
}

void ReadingWindow::toggleReadingSettings()
{
    DataTable* settings = m_dm->TAyar;
    settings->edit(); // the row stays open until the panel's KAPAT saves it
    {
        // Filling the boxes from the table must not look like a change by the teacher, so their
        // signals are held back until the end of this block.
        const QSignalBlocker quietSound(m_soundBox);
        const QSignalBlocker quietMode(m_modeBox);
        const QSignalBlocker quietAgreement(m_agreementBox);
        m_soundBox->setChecked(settings->text(u"Sesuyari") == QLatin1String("True"));
        m_modeBox->setCurrentText(m_session.readingModeFromTable() == ReadingMode::Robust
                                      ? ReadingTexts::robustMode()
                                      : ReadingTexts::standardMode());
        // The box knows only on and off: any agreement above 1 shows as on.
        m_agreementBox->setChecked(m_session.agreementFromTable() > 1);
    }
    if (m_settingsPanel->isVisible()) {
        m_settingsPanel->hide();
        return;
    }
    m_settingsPanel->move(270, 60);
    m_settingsPanel->raise();
    m_settingsPanel->show();
}

// Ends the edit that toggleReadingSettings opened on the settings row, then hides the panel.
void ReadingWindow::closeReadingSettings()
{
    m_dm->TAyar->settle();
    m_settingsPanel->hide();
}

void ReadingWindow::toggleWideStrings()
{
    if (m_wideStringsPanel->isVisible()) {
        m_wideStringsPanel->hide();
        return;
    }
    // Leaves 20 pixels at each side and 40 below: in a window 1000 wide and 700 high the panel is
    // at most 960 wide, and one 100 high stands at y = 560. Computed at each opening, so it
    // follows the window's size.
    m_wideStringsPanel->resize(qMin(width() - 40, m_wideStringsPanel->sizeHint().width()),
                               m_wideStringsPanel->sizeHint().height());
    m_wideStringsPanel->move(20, height() - m_wideStringsPanel->height() - 40);
    m_wideStringsPanel->raise();
    m_wideStringsPanel->show();
}

void ReadingWindow::deleteOneResult()
{
    if (!checkSelection())
        return;
    // Scanning stops before the question, so no new sheet can move the current row between the
    // name shown and the row deleted.
    stopScanning(ReadingTexts::startButton());
    DataTable* results = m_dm->TSnvSonuc;
    // Without a row there is no name to ask about; scanning stays stopped.
    if (results->isEmpty())
        return;
    if (!dialogs().confirmYesNo(
            ReadingTexts::confirmDeleteOne(results->text(u"Ad"), results->text(u"Soyad"))))
        return;
    m_session.deleteCurrentResult();
    updateCounter();
}

void ReadingWindow::deleteAllResults()
{
    if (!checkSelection())
        return;
    // Stopped before the question, so no step stores another result while the teacher decides or
    // the rows are being deleted.
    stopScanning(ReadingTexts::startButton());
    if (!dialogs().confirmYesNo(ReadingTexts::confirmDeleteAll(m_session.examCode())))
        return;
    m_session.deleteAllResults();
    updateCounter();
}

void ReadingWindow::exportResults()
{
    if (!checkSelection())
        return;
    // No sheet is stored while the file is written, so it matches the results the teacher
    // confirmed.
    stopScanning(ReadingTexts::startButton());
    if (!dialogs().confirmYesNo(ReadingTexts::confirmExport(m_session.examCode())))
        return;
    const auto written = ResultTextExport::write(*m_dm, m_session.subject(), m_session.examCode(),
                                                 ResultTextExport::exportFolder());
    if (!written.ok) {
        reportError(written.error);
        return;
    }
    dialogs().message(ReadingTexts::exported(written.path));
}

void ReadingWindow::closeEvent(QCloseEvent* event)
{
    // Stops scanning first, which may also start a backup of the changes, then the pictures, and
    // only then removes the session's filters, when no step can depend on them any more.
    stopScanning(ReadingTexts::startButton());
    m_previewTimer->stop();
    if (m_source)
        m_source->stop();
    m_session.removeFilters();
    QWidget::closeEvent(event);
}
