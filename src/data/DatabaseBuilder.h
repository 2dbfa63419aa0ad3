// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ServerSettings.h"

#include <QString>

// Lays out the database an installation ships: every table of the schema with its index, and the
// reference lists ilkod and Brans read from the seed folder's CSV files. Tables that already exist
// are left as they are, rows included, and brought up to the current layout, so running it over a
// user's database loses nothing. (The installer tool also writes the settings record.) The same
// works on a school's database server, named by its settings.
namespace DatabaseBuilder {

struct Result {
    bool ok = false;
    QString error;
    int tablesCreated = 0;
    int upgradedFrom = 0;      // the layout version an existing database was upgraded from; 0 = none
    int duplicatesRemoved = 0; // result rows of one student and exam that the upgrade merged
};

Result install(const QString& databasePath, const QString& seedFolder);
Result installOnServer(const ServerSettings& server, const QString& seedFolder);

} // namespace DatabaseBuilder
