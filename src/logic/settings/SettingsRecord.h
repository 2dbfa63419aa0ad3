// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class DataTable;

// The single settings record of table Ayar as the settings screen keeps it: open for editing
// while the screen is open, created with its defaults the first time, and written with the entry
// password turned into its verifier.
namespace SettingsRecord {

// Puts the first record into editing, or appends the record with its defaults (reading thresholds,
// flags and the grade pictures) when the table has none.
bool openForEditing(DataTable* settings);

// Writes the record. A typed password replaces the stored verifier; an empty one keeps it.
// False when the record could not be written (the table reports why) or the verifier failed.
bool save(DataTable* settings, const QString& typedPassword);

// Clears the stored verifier in the open record, so that an empty entry is granted again.
bool removePassword(DataTable* settings);

bool hasPassword(DataTable* settings);

// Writes the record with its defaults when the table has none (the installer does this, so that
// the reading thresholds and grade pictures are there before any screen is opened). True when
// the table holds its record afterwards.
bool ensureExists(DataTable* settings);

} // namespace SettingsRecord
