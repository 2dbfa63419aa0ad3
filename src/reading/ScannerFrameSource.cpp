// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ScannerFrameSource.h"

#include "ReadingTexts.h"

// Runs the scanner on a thread of its own and hands its pages to the reader through a short queue.
// scan() fills m_pages at the back and grabFrame() empties it from the front. The mutex guards the
// queue, the run flags, the end status and the scanned count, while m_given, m_last and
// m_currentName belong to the calling side and are used without it. The end is reached when the
// thread has finished and the queue is empty too, so pages scanned before a failure are still
// given.
ScannerFrameSource::ScannerFrameSource(const QString& device, int dpi, const QString& mode, QObject* parent)
    : FrameSource(parent)
    , m_device(device)
    , m_dpi(dpi)
    , m_mode(mode)
{
}

ScannerFrameSource::ScannerFrameSource(PageFeed feed, QObject* parent)
    : FrameSource(parent)
    , m_feed(std::move(feed))
{
}

ScannerFrameSource::~ScannerFrameSource()
{
    // A std::thread destroyed while joinable ends the program, and scan() uses members of this
    // object until it returns.
    stop();
}

bool ScannerFrameSource::start()
{
    // The old thread must be joined before m_thread is assigned again and the shared state reset.
    stop();
    {
        const std::lock_guard lock(m_mutex);
        m_pages.clear();
        // Set here and not in scan(), so that atEnd() cannot be true between start() and the
        // thread's first step.
        m_running = true;
        m_stopping = false;
        m_endStatus = DocumentScanner::Status::Page;
        m_scanned = 0;
    }
    m_given = 0;
    m_thread = std::thread([this] { scan(); });
    return true;
}

void ScannerFrameSource::stop()
{
    {
        // The lock is released before join(), because scan() needs the same mutex to finish.
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_scanner.cancel();
    if (m_thread.joinable())
        m_thread.join();
}

bool ScannerFrameSource::isActive() const
{
    const std::lock_guard lock(m_mutex);
    return m_running || !m_pages.empty();
}

void ScannerFrameSource::scan()
{
    using S = DocumentScanner::Status;
    S status = S::Page;
    if (!m_feed)
        status = m_scanner.open(m_device, m_dpi, m_mode);
    // A page or two ahead is enough: a stack of 200 at 300 dpi would otherwise sit in memory.
    constexpr size_t ahead = 3;
    while (status == S::Page) {
        {
            std::unique_lock lock(m_mutex);
            if (m_stopping) {
                status = S::Cancelled;
                break;
            }
            if (m_pages.size() >= ahead) {
                // Sleeping with the lock held would keep grabFrame() from making room in the
                // queue.
                lock.unlock();
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                continue;
            }
        }
        QImage page;
        // The slow scan runs without the lock, so the reader can take queued pages meanwhile.
        status = m_feed ? m_feed(page) : m_scanner.scanPage(page);
        if (status != S::Page)
            break;
        const std::lock_guard lock(m_mutex);
        m_pages.push_back(std::move(page));
        ++m_scanned;
        if (!m_feed && !m_scanner.hasFeeder()) {
            status = S::FeederEmpty; // a flatbed gives one page a press
            break;
        }
    }
    if (!m_feed)
        m_scanner.close();
    const std::lock_guard lock(m_mutex);
    // Status and flag change under one lock, so problem() never sees a finished run with an old
    // status.
    m_endStatus = status;
    m_running = false;
}

QImage ScannerFrameSource::grabFrame()
{
    const std::lock_guard lock(m_mutex);
    if (m_pages.empty())
        return {};
    m_last = std::move(m_pages.front());
    m_pages.pop_front();
    m_currentName = ReadingTexts::scannerPageName(++m_given);
    return m_last;
}

bool ScannerFrameSource::isWarmingUp() const
{
    const std::lock_guard lock(m_mutex);
    return m_running && m_pages.empty();
}

bool ScannerFrameSource::atEnd() const
{
    const std::lock_guard lock(m_mutex);
    return !m_running && m_pages.empty();
}

QString ScannerFrameSource::problem() const
{
    const std::lock_guard lock(m_mutex);
    if (m_running)
        return {};
    // An empty feeder is the normal end, unless nothing was scanned at all.
    if (m_endStatus == DocumentScanner::Status::FeederEmpty && m_scanned > 0)
        return {};
    return DocumentScanner::statusText(m_endStatus);
}

int ScannerFrameSource::pagesScanned() const
{
    const std::lock_guard lock(m_mutex);
    return m_scanned;
}
