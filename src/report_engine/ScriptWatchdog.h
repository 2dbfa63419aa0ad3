// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QJSEngine>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace report {

// Interrupts a script that runs longer than its time limit. One thread per run watches the call
// in progress; arming and disarming a call is a lock, no thread wake-up, so rows stay cheap.
class ScriptWatchdog {
public:
    ScriptWatchdog(QJSEngine* engine, int limitMs);
    ~ScriptWatchdog();
    ScriptWatchdog(const ScriptWatchdog&) = delete;
    ScriptWatchdog& operator=(const ScriptWatchdog&) = delete;

    void arm();
    // Ends the call; true when the watchdog had to interrupt it.
    bool disarm();
    int limitMs() const { return m_limitMs; }

private:
    void watch();

    QJSEngine* m_engine;
    int m_limitMs;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::chrono::steady_clock::time_point m_started;
    bool m_armed = false;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace report
