// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// True when a Windows test program runs under Wine, whose fonts are not Windows' own (no Arial:
// a substitute with other line heights stands in).
bool runningUnderWine();
