// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "logic/update/UpdateOptions.h"

class Dialogs;
class ProgramIdentity;

// The update check of the start: silent unless a newer version is published, in which case the
// update dialog downloads it. Returns true when the new version was installed and started, so the
// running program must end.
bool runUpdateCheck(const UpdateOptions& options, Dialogs& dialogs);

// The installation's options: the server from the local version file in the working folder, the
// program folder and executable, the maker's key, and the system's way of starting a program.
UpdateOptions installedUpdateOptions(const ProgramIdentity& program);
