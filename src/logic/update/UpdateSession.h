// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "HttpTransfer.h"
#include "StagedFiles.h"
#include "UpdateDescription.h"
#include "UpdateOptions.h"

#include <QDeadlineTimer>
#include <QObject>

#include <memory>

class QNetworkAccessManager;
class QTimer;

// The update check and download, free of widgets: fetches the signed description, answers whether
// a newer version is published, then fetches the listed files one after another on a 500 ms step
// (position 0 … count − 1, then `waitingForLast` and `mainProgramStarted`), checks each against
// its digest, moves them into place together, replaces the program and starts it. Everything it
// would show is handed out by signals; a dead end (a failed transfer, a refused or unwritable
// file) stops the sequence, leaves every old file as it was and says why.
class UpdateSession : public QObject {
    Q_OBJECT
public:
    static constexpr int waitingForLast = 9991;
    static constexpr int mainProgramStarted = 9992;

    explicit UpdateSession(UpdateOptions options, QObject* parent = nullptr);
    ~UpdateSession() override;

    // Fetches the description (waiting for it while events are served) and answers whether a
    // newer version is published; a yes starts the download at once.
    bool check();
    void startDownload();
    // Stops the running transfer and the sequence; nothing downloaded so far is kept.
    void cancel();

    QString statusText() const { return m_statusText; }
    int localVersion() const { return m_options.localVersion; }
    int publishedVersion() const { return m_description.version; }
    const UpdateDescription& description() const { return m_description; }
    int position() const { return m_position; }
    HttpTransfer::State lastState() const { return m_lastState; }
    bool sequenceRunning() const;
    bool restarted() const { return m_restarted; }

signals:
    void statusTextChanged(const QString& text);            // the outcome of the check
    void fileNameChanged(const QString& text);              // the file being downloaded
    void overallProgressChanged(int value, int maximum);    // files started so far
    void fileProgressChanged(qint64 value, qint64 maximum); // bytes of the current transfer
    void positionTextChanged(const QString& text);          // the transfer's status line
    void errorOccurred(const QString& text);                // our own refusal of a transfer
    void deadEnd(const QString& text);
    void closeRequested();

private:
    QByteArray fetchPage(const QUrl& url, qint64 maxBytes, const QDeadlineTimer& deadline);
    void startTransfer(const QUrl& url, qint64 maxBytes, int timeLimitMs = 0);
    void onTransferEnded(HttpTransfer::State state);
    void onProgress(qint64 received, qint64 total);
    void tick();
    void startMainProgram();
    void storeFile(const QByteArray& bytes);
    void finishWithoutProgram();
    void replaceProgram();
    void stop(const QString& reason);
    void setStatus(const QString& text);
    QUrl downloadUrl(const UpdateEntry& entry) const;

    UpdateOptions m_options;
    QNetworkAccessManager* m_network;
    QTimer* m_timer;
    std::unique_ptr<HttpTransfer> m_transfer;
    HttpTransfer::State m_lastState = HttpTransfer::State::None;
    UpdateDescription m_description;
    QString m_statusText;
    int m_position = 0;
    qint64 m_fileMaximum = 1;
    UpdateEntry m_current; // the entry whose transfer runs
    bool m_currentIsProgram = false;
    StagedFiles m_files;
    StagedFiles m_program;
    QString m_programStaged;
    bool m_fetchingPage = false;
    bool m_restarted = false;
};
