// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AutomaticBackups.h"

AutomaticBackups::AutomaticBackups(const QString& databasePath, QObject* parent)
    : QObject(parent)
    , m_folder(databasePath)
    , m_clock([] { return QDateTime::currentDateTime(); })
{
}

AutomaticBackups::~AutomaticBackups() = default;

bool AutomaticBackups::backUp()
{
    const DatabaseBackup::Result result = m_folder.take(m_clock());
    // The flag is set before the signal goes out and is not cleared again, so of three failures in
    // a row only the first emits failed; the caller still gets false for each.
    if (!result.ok && !m_failureReported) {
        m_failureReported = true;
        emit failed(result.error);
    }
    return result.ok;
}
