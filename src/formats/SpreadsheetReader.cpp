// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SpreadsheetReader.h"

#include "CsvReader.h"
#include "OdsReader.h"
#include "SpreadsheetTexts.h"
#include "XlsReader.h"
#include "XlsxReader.h"
#include "ZipArchive.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The explicit length matches the eight bytes kindOf reads, so a file shorter than that never
// compares equal.
const QByteArray compoundFileMagic("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

// An encrypted .xlsx is a compound file holding a stream of this name, in UTF-16.
bool holdsEncryptedPackage(QFile& file)
{
    // The length is spelled out because the literal holds NUL bytes, at which a plain C string
    // would end: 16 letters of two bytes each make 32.
    const QByteArray name = QByteArray("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32);
    QByteArray previous;
    while (!file.atEnd()) {
        const QByteArray block = file.read(1 << 20);
        // A failed read returns nothing while atEnd may still be false, so without this break the
        // loop could run forever.
        if (block.isEmpty())
            break;
        // The tail of the previous block is put in front, so a name cut by a block boundary is
        // still found.
        if (QByteArray(previous.right(name.size()) + block).contains(name))
            return true;
        previous = block;
    }
    return false;
}

} // namespace

// Content decides first: the compound file signature, then the zip signature with the parts inside
// it. The suffix is asked only when neither signature is there, so a workbook misnamed .csv is
// still read as a workbook.
SpreadsheetReader::Kind SpreadsheetReader::kindOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Kind::Unknown;
    const QByteArray head = file.read(8);
    if (head == compoundFileMagic)
        return holdsEncryptedPackage(file) ? Kind::EncryptedOffice : Kind::Xls;
    if (head.startsWith("PK\x03\x04")) {
        // ZipArchive opens the path by itself, so this handle is given up first.
        file.close();
        ZipArchive zip(path);
        if (!zip.open())
            return Kind::DamagedZip; // begins like a zip but its directory cannot be read
        if (zip.contains(QStringLiteral("xl/workbook.xml")))
            return Kind::Xlsx;
        if (zip.contains(QStringLiteral("content.xml")))
            return Kind::Ods;
        // A zip holding neither part ends here whatever its name; the suffix test below is not
        // reached.
        return Kind::Unknown;
    }
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"csv" || suffix == u"txt")
        return Kind::Csv;
    return Kind::Unknown;
}

SheetResult SpreadsheetReader::readSheet(const QString& path, int sheetNumber)
{
    {
        // Opened only to tell an unreadable path or a folder from an unknown format: kindOf
        // answers Unknown for both, which would give the wrong text. The block closes the file
        // before the readers open it.
        QFile file(path);
        if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
            return SheetResult::failure(SpreadsheetTexts::cannotOpen(path));
    }
    switch (kindOf(path)) {
    case Kind::Xls:
        return XlsReader(path).read(sheetNumber);
    case Kind::EncryptedOffice:
        return SheetResult::failure(SpreadsheetTexts::passwordProtected(path));
    case Kind::Xlsx: {
        // The archive kindOf used is gone, so it is opened again, and this can fail if the file
        // has changed since. It must live until read returns.
        ZipArchive zip(path);
        if (!zip.open())
            return SheetResult::failure(SpreadsheetTexts::damaged(path));
        return XlsxReader(path, zip).read(sheetNumber);
    }
    case Kind::Ods: {
        ZipArchive zip(path);
        if (!zip.open())
            return SheetResult::failure(SpreadsheetTexts::damaged(path));
        return OdsReader(path, zip).read(sheetNumber);
    }
    case Kind::DamagedZip:
        return SheetResult::failure(SpreadsheetTexts::damaged(path));
    case Kind::Csv:
        return CsvReader(path).read(sheetNumber);
    case Kind::Unknown:
        break;
    }
    return SheetResult::failure(SpreadsheetTexts::notSpreadsheet(path));
}
