// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QList>

// Which automatic backups to keep: the ten newest, and the newest of each of the twelve calendar
// months up to now (the current month included). Everything else is old enough to go.
namespace BackupRotation {

inline constexpr int keptNewest = 10;
inline constexpr int keptMonths = 12;

// The indexes (into `dates`) of the backups to remove, given the time now.
QList<int> expired(const QList<QDateTime>& dates, const QDateTime& now);

} // namespace BackupRotation
