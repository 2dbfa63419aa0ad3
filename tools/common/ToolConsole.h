// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What every command-line tool does first in main(), before its application object: the tools'
// one platform file.
namespace ToolConsole {

// Text written to a Windows console arrives as UTF-8 (what the tools write), so cmd.exe shows
// the Turkish letters; the console's own code page comes back when the tool ends. Output to a
// file or a pipe is left as it is (UTF-8 already), and so is every other system's terminal.
void useUtf8();

// A tool that paints (pictures, PDF pages, report pages) needs a QGuiApplication but no desktop:
// it draws on Qt's offscreen platform unless QT_QPA_PLATFORM names another. The Windows program
// folder ships that platform's plugin beside the Windows one.
void useOffscreenPlatform();

} // namespace ToolConsole
