// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ToolConsole.h"

#include <QByteArray>
#include <QCommandLineParser>
#include <QtGlobal>

#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <utility>
#endif

namespace ToolConsole {

#ifdef Q_OS_WIN
namespace {
UINT consoleCodePage = 0;
}
#endif

void useUtf8()
{
#ifdef Q_OS_WIN
    bool onConsole = false;
    for (const auto& [handle, stream] :
         {std::pair{STD_OUTPUT_HANDLE, stdout}, std::pair{STD_ERROR_HANDLE, stderr}}) {
        DWORD mode = 0;
        if (!GetConsoleMode(GetStdHandle(handle), &mode))
            continue; // a file or a pipe takes the bytes as they are
        onConsole = true;
        // In text mode the C library may hand the bytes to the console as ANSI code page text;
        // untranslated, the console reads them as UTF-8. The console reads every write on its
        // own, so a letter's two bytes must come in one: a buffer keeps them together (the tools
        // flush where a line must show at once, Qt::endl).
        _setmode(_fileno(stream), _O_BINARY);
        setvbuf(stream, nullptr, _IOFBF, 1 << 16);
    }
    const UINT previous = GetConsoleOutputCP();
    if (!onConsole || previous == CP_UTF8 || !SetConsoleOutputCP(CP_UTF8))
        return;
    // The console is the user's cmd.exe window: the programs run in it after the tool keep the
    // code page they had. std::atexit also covers a tool that ends through exit(); what is still
    // buffered is written before the code page goes back.
    consoleCodePage = previous;
    std::atexit([] {
        std::fflush(stdout);
        std::fflush(stderr);
        SetConsoleOutputCP(consoleCodePage);
    });
#endif
}

void useOffscreenPlatform()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
}

namespace {

void write(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

std::optional<int> parseArguments(QCommandLineParser& parser, const QStringList& arguments,
                                  const QString& usage, const QString& help)
{
    const QCommandLineOption helpOption({QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("this text"));
    parser.addOption(helpOption);
    if (!parser.parse(arguments))
        return wrongArguments(usage);
    if (parser.isSet(helpOption)) {
        write(stdout, help.isEmpty() ? usage : help);
        return 0;
    }
    return std::nullopt;
}

int wrongArguments(const QString& usage)
{
    write(stderr, usage);
    return wrongArgumentsStatus;
}

} // namespace ToolConsole
