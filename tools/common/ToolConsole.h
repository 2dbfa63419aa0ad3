// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QCommandLineParser;

// What every command-line tool does first in main(), before its application object (the tools'
// one platform file), and how the tools read their arguments.
namespace ToolConsole {

// Text written to a Windows console arrives as UTF-8 (what the tools write), so cmd.exe shows
// the Turkish letters; the console's own code page comes back when the tool ends. Output to a
// file or a pipe is left as it is (UTF-8 already), and so is every other system's terminal.
void useUtf8();

// A tool that paints (pictures, PDF pages, report pages) needs a QGuiApplication but no desktop:
// it draws on Qt's offscreen platform unless QT_QPA_PLATFORM names another. The Windows program
// folder ships that platform's plugin beside the Windows one.
void useOffscreenPlatform();

// The tools' exit status for wrong arguments.
constexpr int wrongArgumentsStatus = 2;

// Reads a tool's arguments (the program's name first, as QCoreApplication::arguments() gives
// them) with the options the tool added to parser; -h and --help are added here. A tool ends at
// once with the status returned: after --help, with its help text on the standard output (help,
// or the usage text when help is empty) and 0; after an unknown option or one without its
// value, with the usage text on the standard error and wrongArgumentsStatus. Nothing returned:
// the tool goes on. The texts are the tool's own, in UTF-8 (QCommandLineParser::process would
// write its own messages, in Windows' ANSI code page or into a message box, and end with 1).
std::optional<int> parseArguments(QCommandLineParser& parser, const QStringList& arguments,
                                  const QString& usage, const QString& help = QString());

// For the checks a tool makes itself after parseArguments: the usage text on the standard error;
// returns wrongArgumentsStatus.
int wrongArguments(const QString& usage);

} // namespace ToolConsole
