// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ScanningSession.h"

#include <QStringList>

// What one run of a source came to, step by step: pictures read, results stored, and each kind of
// sheet that was not stored, with the files or pages that could not be read. A source that runs
// out (a folder, a PDF, a scanner's feeder) ends with this summary for the teacher.
class RunCounts {
public:
    void count(const ScanningSession::Step& step);
    // A file or page that could not be read, and why.
    void addProblem(const QString& problem) { m_problems << problem; }
    int pictures() const { return m_pictures; }
    int stored() const { return m_stored; }
    // The teacher's summary of the run, with why the source itself stopped early (a scanner's
    // jam), unless that was told already.
    QString summary(const QString& sourceProblem = {}) const;

private:
    int m_pictures = 0, m_stored = 0, m_notFound = 0, m_unreadable = 0, m_noSheet = 0,
        m_bookletUnreadable = 0, m_shapeUnsure = 0;
    QStringList m_problems;
};
