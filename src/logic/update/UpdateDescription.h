// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "UpdateEntry.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The update description published by the maker: the version, the download prefix, the main
// program and the files to fetch. Entries whose local path would leave the program folder are
// left out of the file list; such a main program entry counts as blank. An entry that would write
// into the Data folder refuses the whole description (`refusedEntry`).
struct UpdateDescription {
    static constexpr int maxFiles = 400;

    int version = 1;
    QString siteRoot;
    UpdateEntry mainProgram; // blank when there is none
    QList<UpdateEntry> files;
    QString refusedEntry; // the local path of the first entry aimed at the Data folder: refused

    static UpdateDescription parse(const QByteArray& bytes);
    bool hasMainProgram() const { return !mainProgram.isBlank(); }
    QStringList fileTexts() const;
};
