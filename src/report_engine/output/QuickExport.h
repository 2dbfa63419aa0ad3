// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The preview's one-click export: the exporter and folder last used by this user (kept in the
// user's settings), and the file name made from the report's title.
class QuickExport {
public:
    struct Choice {
        QString format; // an exporter's extension, e.g. "pdf"
        QString folder;
        bool isSet() const { return !format.isEmpty() && !folder.isEmpty(); }
    };

    static Choice last();
    static void remember(const QString& format, const QString& folder);
    // The title with the characters a file name cannot hold replaced by "_"; "Rapor" without one.
    static QString baseName(const QString& title);
    static QString pathFor(const QString& title, const Choice& choice);
};
