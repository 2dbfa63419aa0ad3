// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// One entry of the update description: "remote;local[;hash]". The remote path is appended to the
// site root to give the download address, the local path to the program folder to give the target,
// and the hash ("blake2b:<hex>" or "sha256:<hex>") is the file's digest, covered by the
// description's signature.
struct UpdateEntry {
    QString text; // the entry as written
    QString remote;
    QString local;
    QString hash;

    static UpdateEntry parse(const QString& text);
    bool isBlank() const { return text.trimmed().isEmpty(); }
};
