/*
 * Opens a zip through QuaZip, keeps its list of entry names, and unpacks one entry per read() call
 * into a byte array. open() has to succeed first, because contains() and read() look names up in
 * the list it fills. Names match without regard to case. Everything read adds to one running total
 * for the object.
 */
#include "ZipArchive.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>

ZipArchive::ZipArchive(const QString& path)
    : m_zip(std::make_unique<QuaZip>(path))
{
}

ZipArchive::~ZipArchive() = default;

bool ZipArchive::open()
{
    if (!m_zip->open(QuaZip::mdUnzip))
        return false;
    m_names = m_zip->getFileNameList();
    return m_zip->getZipError() == UNZ_OK;
}

bool ZipArchive::contains(const QString& name) const
{
    return m_names.contains(name, Qt::CaseInsensitive);
}

ZipArchive::Status ZipArchive::read(const QString& name, QByteArray& bytes)
{
    bytes.clear();
    if (!contains(name) || !m_zip->setCurrentFile(name, QuaZip::csInsensitive))
        return Status::Missing;
    QuaZipFileInfo64 info;
    if (!m_zip->getCurrentFileInfo(&info))
        return Status::Damaged;
    if (info.flags & 1)
        return Status::Encrypted;
    QuaZipFile file(m_zip.get());
    if (!file.open(QIODevice::ReadOnly))
        return Status::Damaged;
    // The sizes in the header are only claims; the limit holds for what actually comes out.
    char chunk[64 * 1024];
    for (;;) {
        const qint64 got = file.read(chunk, sizeof chunk);
        if (got < 0) {
            file.close();
            return Status::Damaged;
        }
        if (got == 0)
            break;
        // Never reset, so the total spans calls: with 240 MB already read, a part of 20 MB passes
        // its own 64 MB limit but is refused at 256 MB.
        m_expanded += got;
        if (bytes.size() + got > partLimit || m_expanded > totalLimit) {
            file.close();
            bytes.clear();
            return Status::TooLarge;
        }
        bytes.append(chunk, got);
    }
    file.close();
    if (file.getZipError() != UNZ_OK) // a checksum that does not match
        return Status::Damaged;
    return Status::Ok;
}
