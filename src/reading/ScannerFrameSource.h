// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "DocumentScanner.h"
#include "FrameSource.h"

#include <QImage>

#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// Sheets pulled from a document scanner's feeder, each given once: the scanner works on a thread
// of its own, a page or two ahead of the reading, until the feeder is empty. A jam, an open cover
// or a scanner that stops answering ends the run after the pages already scanned, and problem()
// says what happened; so does an empty feeder before the first page.
class ScannerFrameSource : public FrameSource {
    Q_OBJECT
public:
    // The SANE device, its resolution and mode ("Gray", "Color", "Lineart").
    ScannerFrameSource(const QString& device, int dpi, const QString& mode, QObject* parent = nullptr);
    // Pages from a feed of one's own: each call gives the next page or says why there is none.
    // The feed runs on the scanner's thread.
    using PageFeed = std::function<DocumentScanner::Status(QImage&)>;
    explicit ScannerFrameSource(PageFeed feed, QObject* parent = nullptr);
    ~ScannerFrameSource() override;

    bool start() override;
    void stop() override;
    bool isActive() const override;
    QImage grabFrame() override;
    QImage previewFrame() const override { return m_last; }
    // Waiting for the scanner's next page.
    bool isWarmingUp() const override;
    bool nullFrameIsFailure() const override { return false; }
    bool atEnd() const override;
    bool givesEachSheetOnce() const override { return true; }
    QString currentName() const override { return m_currentName; }
    QString problem() const override;

    int pagesScanned() const;

private:
    void scan();

    QString m_device;
    int m_dpi = 200;
    QString m_mode;
    PageFeed m_feed;
    DocumentScanner m_scanner;

    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::deque<QImage> m_pages;              // scanned, not yet given
    bool m_running = false;                  // the scanner's thread is at work
    bool m_stopping = false;
    DocumentScanner::Status m_endStatus = DocumentScanner::Status::Page; // why the thread stopped
    int m_scanned = 0;

    int m_given = 0;
    QImage m_last;
    QString m_currentName;
};
