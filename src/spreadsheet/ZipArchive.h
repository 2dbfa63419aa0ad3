#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class QuaZip;

// Reads the parts of a zip container (.xlsx, .ods) into memory, refusing a part that expands past
// a limit whatever its header claims, so that a small file cannot unpack to gigabytes.
class ZipArchive {
public:
    enum class Status { Ok, Missing, Damaged, TooLarge, Encrypted };

    static constexpr qint64 partLimit = 64 * 1024 * 1024;
    static constexpr qint64 totalLimit = 256 * 1024 * 1024;

    explicit ZipArchive(const QString& path);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    bool open(); // false when the file is not a readable zip
    bool contains(const QString& name) const;
    Status read(const QString& name, QByteArray& bytes);

private:
    std::unique_ptr<QuaZip> m_zip;
    QStringList m_names;
    qint64 m_expanded = 0;
};
