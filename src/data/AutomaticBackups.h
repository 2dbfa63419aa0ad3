// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "BackupFolder.h"

#include <QDateTime>
#include <QObject>

#include <functional>

// The program's automatic backups: one at each start before anything is written, and one after
// each scanning session or import that changed rows. A backup that fails never stops anything; the
// first failure of a run is reported, later ones are not (the teacher has been told already).
class AutomaticBackups : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    explicit AutomaticBackups(const QString& databasePath, QObject* parent = nullptr);
    ~AutomaticBackups() override;

    void setClock(Clock clock) { m_clock = std::move(clock); }
    QDateTime now() const { return m_clock(); }
    const BackupFolder& folder() const { return m_folder; }

    // Takes a backup now; true when it was written.
    bool backUp();


signals:
    // The first failed backup of this run, with the engine's or file system's text.
    void failed(const QString& error);

private:
    BackupFolder m_folder;
    Clock m_clock;
    bool m_failureReported = false;
};
