// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "UpdateSession.h"

#include "ProgramReplacement.h"
#include "UpdateCrypto.h"
#include "UpdatePaths.h"
#include "UpdateTexts.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QThread>
#include <QTimer>

// Runs an update from check to restart as a state machine driven by m_timer, m_position and
// m_lastState. check() fetches the description and its signature in nested event loops, parses the
// page only once the signature verifies, and arms the timer if a newer version is listed. Each
// tick() then acts only when the last transfer is Finished: it starts the next file, schedules the
// main program, or finishes. Bodies pass through storeFile() into staging, and nothing is
// committed until every transfer has succeeded. stop() and cancel() both end the sequence and
// discard the staging, but only stop() emits deadEnd.
UpdateSession::UpdateSession(UpdateOptions options, QObject* parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_network(new QNetworkAccessManager(this))
    , m_timer(new QTimer(this))
{
    m_timer->setInterval(m_options.tickMs);
    connect(m_timer, &QTimer::timeout, this, &UpdateSession::tick);
}

UpdateSession::~UpdateSession() = default;

// The timer covers the download sequence; the Busy state adds the page fetches of check(), which
// run while the timer is stopped.
bool UpdateSession::sequenceRunning() const
{
    return m_timer->isActive() || m_lastState == HttpTransfer::State::Busy;
}

void UpdateSession::setStatus(const QString& text)
{
    // Stored before the signal, so a slot that asks statusText() gets the same text.
    m_statusText = text;
    emit statusTextChanged(text);
}

bool UpdateSession::check()
{
    // A check run again (the dialog's own) starts over: whatever an earlier one began is dropped.
    m_timer->stop();
    m_transfer.reset();
    m_files.discard();
    m_program.discard();
    m_programStaged.clear();
    bool newer = false;
    // The whole check, both pages from connection to last byte, ends within one time limit: the
    // start of the program waits for nothing longer.
    const QDeadlineTimer deadline = m_options.descriptionTimeLimitMs > 0
        ? QDeadlineTimer(m_options.descriptionTimeLimitMs)
        : QDeadlineTimer(QDeadlineTimer::Forever);
    // Both fetches share one deadline: with a limit of 10000 ms and 7000 ms spent on the
    // description, the signature gets the remaining 3000 ms.
    const QByteArray page = fetchPage(m_options.descriptionUrl, m_options.maxDescriptionBytes, deadline);
    if (m_lastState != HttpTransfer::State::Finished) {
        setStatus(UpdateTexts::cannotConnect());
    } else {
        const QByteArray signature =
            fetchPage(UpdateOptions::signatureUrlFor(m_options.descriptionUrl), 1024, deadline);
        // The signature is checked over the raw bytes, before parsing, so no field of an
        // unverified page is ever used.
        if (!UpdateCrypto::verify(page, signature, m_options.publicKey)) {
            m_description = {};
            setStatus(UpdateTexts::notSigned());
        } else {
            m_description = UpdateDescription::parse(page);
            // One step more than the listed files: the last belongs to the main program.
            emit overallProgressChanged(0, int(m_description.files.size()) + 1);
            if (!m_description.refusedEntry.isEmpty()) {
                // Signed or not, an update never touches the school's data: refused as a whole.
                setStatus(UpdateTexts::dataFolderEntry(m_description.refusedEntry));
                emit errorOccurred(m_statusText.trimmed());
            } else if (m_description.version == 0) {
                setStatus(UpdateTexts::noUpdateValues(m_options.descriptionUrl.toString()));
            } else if (m_options.localVersion < m_description.version) {
                setStatus(UpdateTexts::newVersion(m_description.fileTexts()));
                startDownload();
                newer = true;
            } else {
                setStatus(UpdateTexts::upToDate());
            }
        }
    }
    emit fileProgressChanged(0, 1);
    return newer;
}

// Makes an asynchronous transfer look synchronous by running a local event loop, so slots and
// timers can run before it returns. The result is empty unless the transfer finished; the caller
// tells an empty page from a failure by m_lastState.
QByteArray UpdateSession::fetchPage(const QUrl& url, qint64 maxBytes, const QDeadlineTimer& deadline)
{
    m_fileMaximum = 1;
    emit fileProgressChanged(0, 1);
    emit positionTextChanged(UpdateTexts::percent(0));
    // remainingTime() gives -1 for a deadline that never expires and 0 for one that has passed;
    // the first becomes "no limit" below, the second skips the transfer.
    const qint64 left = deadline.remainingTime();
    if (left == 0) {
        m_lastState = HttpTransfer::State::Canceled;
        return {};
    }
    m_fetchingPage = true;
    // A limit of 0 would mean none: at least a millisecond.
    startTransfer(url, maxBytes, left < 0 ? 0 : int(qMax<qint64>(1, left)));
    // A transfer that ended inside start() has already emitted its signal, and a loop entered now
    // would wait for a quit that never comes.
    if (m_lastState == HttpTransfer::State::Busy) {
        QEventLoop loop;
        // Connected after onTransferEnded, which therefore runs first: m_lastState is up to date
        // when the loop returns.
        connect(m_transfer.get(), &HttpTransfer::ended, &loop, &QEventLoop::quit);
        loop.exec();
    }
    m_fetchingPage = false;
    return m_lastState == HttpTransfer::State::Finished ? m_transfer->body() : QByteArray();
}

void UpdateSession::startTransfer(const QUrl& url, qint64 maxBytes, int timeLimitMs)
{
    m_transfer = std::make_unique<HttpTransfer>(m_network, url);
    m_transfer->setMaxBytes(maxBytes);
    m_transfer->setTimeLimit(timeLimitMs); // before start(): that is when the deadline is armed
    m_transfer->setInactivityLimit(m_options.inactivityLimitMs);
    connect(m_transfer.get(), &HttpTransfer::statusChanged, this, [this](const QString& text) {
        emit positionTextChanged(text == UpdateTexts::disconnected() ? QString() : text);
    });
    connect(m_transfer.get(), &HttpTransfer::progress, this, &UpdateSession::onProgress);
    connect(m_transfer.get(), &HttpTransfer::ended, this, &UpdateSession::onTransferEnded);
    // Set before start(), so that a transfer ending at once can overwrite it; the other way round
    // the state would stay Busy.
    m_lastState = HttpTransfer::State::Busy;
    m_transfer->start();
}

void UpdateSession::onProgress(qint64 received, qint64 total)
{
    // A maximum of 1 stands for "size unknown". The first positive total replaces it, say 4096,
    // and later totals are ignored until the next transfer resets it.
    if (m_fileMaximum <= 1 && total > 0)
        m_fileMaximum = total;
    emit fileProgressChanged(received, m_fileMaximum);
}

void UpdateSession::onTransferEnded(HttpTransfer::State state)
{
    m_lastState = state;
    if (state == HttpTransfer::State::Failed)
        emit errorOccurred(m_transfer->errorText());
    if (m_fetchingPage)
        return; // a page fetch of the check: its caller reads the state
    if (state == HttpTransfer::State::Finished)
        storeFile(m_transfer->body());
    else
        stop(UpdateTexts::transferFailed(m_current.local));
}

// Starts no transfer itself: the first one begins a timer interval later, let through by the
// Finished state that the signature fetch left behind.
void UpdateSession::startDownload()
{
    m_files.discard();
    m_program.discard();
    m_programStaged.clear();
    m_position = 0;
    m_timer->start();
}

QUrl UpdateSession::downloadUrl(const UpdateEntry& entry) const
{
    // Plain concatenation: the slash between the two has to come from one of them.
    return QUrl(m_description.siteRoot + entry.remote);
}

void UpdateSession::tick()
{
    // Keeps transfers strictly one at a time: ticks during a running one do nothing.
    if (m_lastState != HttpTransfer::State::Finished)
        return;
    const int count = int(m_description.files.size());
    if (m_position < 9990 && count > 0) {
        m_current = m_description.files.at(m_position);
        m_currentIsProgram = false;
        emit fileNameChanged(m_current.local);
        ++m_position;
        emit overallProgressChanged(m_position, count + 1);
        // With three files the position goes 1, 2 and then, instead of 3, to waitingForLast, so
        // the next tick that finds the last file Finished skips this branch. An empty list never
        // enters it.
        if (m_position >= count)
            m_position = waitingForLast;
        m_fileMaximum = 1;
        emit fileProgressChanged(0, 1);
        startTransfer(downloadUrl(m_current), m_options.maxFileBytes);
        return;
    }
    if (m_position < mainProgramStarted) {
        if (!m_description.hasMainProgram()) {
            finishWithoutProgram();
            return;
        }
        m_position = mainProgramStarted;
        // The timer keeps running through the delay, and without this the next tick would find the
        // last file's Finished state and go straight to replaceProgram().
        m_lastState = HttpTransfer::State::Busy; // the sequence waits for the main program
        QTimer::singleShot(m_options.mainProgramDelayMs, this, &UpdateSession::startMainProgram);
        return;
    }
    m_timer->stop();
    replaceProgram();
}

void UpdateSession::startMainProgram()
{
    // The single shot cannot be called back, so it checks for itself: cancel() leaves the position
    // but stops the timer, stop() changes both.
    if (m_position != mainProgramStarted || !m_timer->isActive())
        return; // cancelled while waiting
    m_current = m_description.mainProgram;
    m_currentIsProgram = true;
    emit fileNameChanged(UpdateTexts::mainProgramWait());
    emit overallProgressChanged(int(m_description.files.size()) + 1, int(m_description.files.size()) + 1);
    m_fileMaximum = 1;
    emit fileProgressChanged(0, 1);
    startTransfer(downloadUrl(m_current), m_options.maxFileBytes);
}

void UpdateSession::storeFile(const QByteArray& bytes)
{
    // The digest is covered by the description's signature; a file without one is refused too.
    if (!UpdateCrypto::digestMatches(bytes, m_current.hash)) {
        stop(UpdateTexts::fileRefused(m_current.local));
        return;
    }
    // Empty for a path that is unsafe or leads into the Data folder; such an entry ends the update
    // like a failed write.
    const QString target = UpdatePaths::target(m_options.programFolder, m_current.local);
    StagedFiles& staging = m_currentIsProgram ? m_program : m_files;
    const QString staged = target.isEmpty() ? QString() : staging.stage(target, bytes);
    if (staged.isEmpty()) {
        stop(UpdateTexts::fileNotWritten(m_current.local));
        return;
    }
    // Remembered because replaceProgram() moves this file itself instead of committing m_program.
    if (m_currentIsProgram)
        m_programStaged = staged;
}

void UpdateSession::finishWithoutProgram()
{
    m_timer->stop();
    if (!m_files.commit()) {
        stop(UpdateTexts::fileNotWritten(QString()).trimmed());
        return;
    }
    emit closeRequested();
}

void UpdateSession::replaceProgram()
{
    if (m_programStaged.isEmpty() || !QFile::exists(m_programStaged)) {
        stop(UpdateTexts::programNotReplaced());
        return;
    }
    // The other files go into place before the program, so a failed commit ends the update with
    // the old program still there.
    if (!m_files.commit()) {
        stop(UpdateTexts::fileNotWritten(QString()).trimmed());
        return;
    }
    const QString program = m_options.programPath;
    // The staged file takes over the old program's permissions, with owner read and execute added
    // in any case.
    QFile::setPermissions(m_programStaged, QFile::permissions(program) | QFile::ExeOwner | QFile::ReadOwner);
    const int pauseMs = m_options.attemptPauseMs;
    // The pause blocks the calling thread, so no events are served during it.
    const bool replaced =
        ProgramReplacement::replace(m_programStaged, program, [pauseMs] { QThread::msleep(pauseMs); });
    // Started only when the program's path holds exactly the file the maker signed.
    QFile installed(program);
    // Read back from the final path, so the digest covers what will really be started, not the
    // staged copy.
    const bool genuine = replaced && installed.open(QIODevice::ReadOnly) &&
                         UpdateCrypto::digestMatches(installed.readAll(), m_description.mainProgram.hash);
    installed.close();
    if (!genuine || !m_options.launcher || !m_options.launcher(program)) {
        stop(UpdateTexts::programNotReplaced());
        return;
    }
    // Set before the signal, so a slot handling the close can already ask restarted().
    m_restarted = true;
    emit closeRequested();
}

void UpdateSession::stop(const QString& reason)
{
    m_timer->stop();
    // Past every position tick() or startMainProgram() acts on as a running sequence.
    m_position = mainProgramStarted + 1;
    m_files.discard();
    m_program.discard();
    m_programStaged.clear();
    emit deadEnd(reason);
}

void UpdateSession::cancel()
{
    m_timer->stop();
    if (m_transfer) {
        // Cuts only the connections to this session; the event loop in fetchPage() has its own and
        // can still be ended by the transfer.
        m_transfer->disconnect(this); // a cancelled transfer is no dead end
        m_transfer->cancel();
    }
    m_lastState = HttpTransfer::State::Canceled;
    m_files.discard();
    m_program.discard();
    m_programStaged.clear();
}
