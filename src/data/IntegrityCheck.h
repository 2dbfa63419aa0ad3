// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

// The engine's quick check of a database file (every page and record readable, indexes in order),
// run on a connection of its own before the data module opens the file.
namespace IntegrityCheck {

enum class Status {
    Sound,     // the check passed
    Damaged,   // the check found faults, the file is not a readable database at all, or it holds
               // none of the program's tables (an empty file)
    Missing,   // no file (the start-up reports that on its own)
    Unchecked, // the file could not be checked now (locked by a writer): treated as sound
};

struct Result {
    Status status = Status::Unchecked;
    QStringList problems; // the engine's findings, or its error, in its own words
    qint64 elapsedMs = 0;
};

Result quickCheck(const QString& databasePath);

// For a tool about to write into an existing file: the program's Turkish refusal when the check
// calls the file damaged, empty otherwise (a sound, missing or busy file).
QString refusalToWrite(const QString& databasePath);

} // namespace IntegrityCheck
