// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QString>

#include <functional>

// Puts a new program file in the place of the running one, keeping the old one under the same
// name with the extension ".BAK" (it cannot be deleted while it runs, so it stays until the next
// update).
namespace ProgramReplacement {

using Operation = std::function<bool()>;
using Pause = std::function<void()>;

// Each operation is repeated while it succeeds, with a pause after every attempt, up to
// `maxAttempts`; its first failing attempt moves on to the next one. False when one of them
// succeeded `maxAttempts` times, in which case the sequence stops there.
constexpr int maxAttempts = 21;
bool runSteps(const QList<Operation>& steps, const Pause& pause);

QString backupPath(const QString& program);

// Deletes the backup, renames the program to the backup, renames the new file to the program and
// deletes the backup. True when the steps ran to their end and the program's path now holds a
// file; `pause` is called after every attempt (100 ms in the program).
bool replace(const QString& newProgram, const QString& program, const Pause& pause);

} // namespace ProgramReplacement
