// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RawTextPrinter.h"

#include <qt_windows.h>
#include <winspool.h>

#include <string>

namespace {

// The Windows spooler takes the bytes as they are with the RAW data type; the printer's driver
// does not touch them.
bool sendToSpooler(const QString& printer, const QByteArray& bytes, QString* error)
{
    HANDLE handle = nullptr;
    std::wstring name = printer.toStdWString();
    if (!OpenPrinterW(name.data(), &handle, nullptr)) {
        *error = QStringLiteral("OpenPrinter: %1").arg(GetLastError());
        return false;
    }
    wchar_t docName[] = L"Velmora";
    wchar_t dataType[] = L"RAW";
    DOC_INFO_1W info{docName, nullptr, dataType};
    bool ok = StartDocPrinterW(handle, 1, reinterpret_cast<LPBYTE>(&info)) != 0;
    if (ok) {
        ok = StartPagePrinter(handle) != 0;
        DWORD written = 0;
        ok = ok &&
             WritePrinter(handle, const_cast<char*>(bytes.constData()), DWORD(bytes.size()), &written) &&
             written == DWORD(bytes.size());
        EndPagePrinter(handle);
        EndDocPrinter(handle);
    }
    if (!ok)
        *error = QStringLiteral("WritePrinter: %1").arg(GetLastError());
    ClosePrinter(handle);
    return ok;
}

} // namespace

// A test's runner stands in for the spooler under the name "spooler".
bool RawTextPrinter::send(const QString& printer, const QByteArray& bytes, const Runner& runner, QString* why)
{
    if (runner)
        return runner(QStringLiteral("spooler"), {printer}, bytes, why);
    return sendToSpooler(printer, bytes, why);
}
