#pragma once

#include <QString>
#include <QStringList>

// The engine's quick check of a database file (every page and record readable, indexes in order),
// run on a connection of its own before the data module opens the file.
namespace IntegrityCheck {

enum class Status {
    Sound,     // the check passed
    Damaged,   // the check found faults, or the file is not a readable database at all
    Missing,   // no file (the start-up reports that on its own)
    Unchecked, // the file could not be checked now (locked by a writer): treated as sound
};

struct Result {
    Status status = Status::Unchecked;
    QStringList problems; // the engine's findings, or its error, in its own words
    qint64 elapsedMs = 0;
};

Result quickCheck(const QString& databasePath);

} // namespace IntegrityCheck
