// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ProgramReplacement.h"

#include <QFile>
#include <QFileInfo>

namespace ProgramReplacement {

// Swaps a program file by running a list of file operations, each repeated until it fails. With a
// backup present, the first removal succeeds and the second fails, which moves on to the renaming.
bool runSteps(const QList<Operation>& steps, const Pause& pause)
{
    for (const Operation& step : steps) {
        int successes = 0;
        while (successes < maxAttempts) {
            const bool ok = step();
            pause();
            if (!ok)
                break;
            ++successes;
        }
        if (successes == maxAttempts)
            return false;
    }
    return true;
}

QString backupPath(const QString& program)
{
    const QFileInfo info(program);
    // Just the last extension is replaced: "tool.x.exe" gives "tool.x.BAK".
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".BAK");
}

bool replace(const QString& newProgram, const QString& program, const Pause& pause)
{
    // Checked before the first step; otherwise the program could be renamed away with nothing to
    // take its place.
    if (!QFileInfo(newProgram).isFile())
        return false;
    const QString backup = backupPath(program);
    const QList<Operation> steps{
        [&] { return QFile::remove(backup); },
        [&] { return QFile::rename(program, backup); },
        [&] { return QFile::rename(newProgram, program); },
        [&] { return QFile::remove(backup); },
    };
    return runSteps(steps, pause) && QFileInfo(program).isFile();
}

} // namespace ProgramReplacement
