// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ScriptWatchdog.h"

namespace report {

// A background thread compares the armed call's start time with the limit and interrupts the
// engine once it is exceeded. m_thread is the last member declared, so watch() starts only after
// the others are initialised.
ScriptWatchdog::ScriptWatchdog(QJSEngine* engine, int limitMs)
    : m_engine(engine)
    , m_limitMs(limitMs)
    , m_thread([this] { watch(); })
{
}

ScriptWatchdog::~ScriptWatchdog()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void ScriptWatchdog::arm()
{
    std::lock_guard lock(m_mutex);
    m_started = std::chrono::steady_clock::now();
    m_armed = true;
}

bool ScriptWatchdog::disarm()
{
    std::lock_guard lock(m_mutex);
    m_armed = false;
    const bool interrupted = m_engine->isInterrupted();
    // The engine stays interrupted until reset, which would stop the next script too.
    m_engine->setInterrupted(false);
    return interrupted;
}

void ScriptWatchdog::watch()
{
    const auto limit = std::chrono::milliseconds(m_limitMs);
    // A 1000 ms limit is checked about every 100 ms, so an overrun may be noticed that much late;
    // the 5 ms floor keeps tiny limits from spinning.
    const auto poll = std::chrono::milliseconds(std::max(5, m_limitMs / 10));
    std::unique_lock lock(m_mutex);
    while (!m_stop) {
        m_wake.wait_for(lock, poll);
        if (m_armed && std::chrono::steady_clock::now() - m_started > limit)
            m_engine->setInterrupted(true);
    }
}

} // namespace report
