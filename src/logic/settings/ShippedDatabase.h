// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "data/DatabaseBuilder.h"
#include "data/ServerSettings.h"

#include <QString>

// The database an installation ships: every table, the reference lists from the seed folder and
// the settings record with its defaults. The installer tool makes it beside the program; an
// installed package makes it in the user's own data folder on its first start, the same way.
namespace ShippedDatabase {

// Makes or completes the database file (rows already there are kept) and writes the settings
// record when it has none.
DatabaseBuilder::Result make(const QString& databasePath, const QString& seedFolder);
DatabaseBuilder::Result makeOnServer(const ServerSettings& server, const QString& seedFolder);

struct Preparation {
    bool ok = false;       // the data folder can be used
    bool readOnly = false; // the database is there but the folder takes no writes
    bool created = false;  // the database was made now
    QString error;         // the message to show when not ok or read-only
};

// Makes `<dataHome>Data` on the first start there, with the shipped database, unless it already
// holds a database or the school server's settings. A folder that cannot be written is reported,
// and nothing in it is changed.
Preparation prepareDataFolder(const QString& dataHome, const QString& seedFolder);

} // namespace ShippedDatabase
