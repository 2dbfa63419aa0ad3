// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FolderFrameSource.h"

#include "ReadingTexts.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cmath>

FolderFrameSource::FolderFrameSource(QObject* parent)
    : FrameSource(parent)
{
}

FolderFrameSource::FolderFrameSource(const QString& folder, QObject* parent)
    : FrameSource(parent)
    , m_files(picturesIn(folder))
{
}

FolderFrameSource::FolderFrameSource(const QStringList& files, QObject* parent)
    : FrameSource(parent)
    , m_files(files)
{
}

FolderFrameSource::~FolderFrameSource() = default;

QStringList FolderFrameSource::picturesIn(const QString& folder)
{
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    patterns << QStringLiteral("*.pdf"); // the filters ignore letter case
    QDir dir(folder);
    QStringList names = dir.entryList(patterns, QDir::Files | QDir::Readable);
    QCollator order(QLocale(QLocale::Turkish, QLocale::Turkey));
    order.setNumericMode(true); // "sayfa 2" before "sayfa 10", as a file manager shows them
    order.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(names.begin(), names.end(), order);
    QStringList paths;
    for (const QString& name : names)
        paths << dir.filePath(name);
    return paths;
}

QImage FolderFrameSource::loadPicture(const QString& path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true); // phone photos carry their orientation in EXIF
    // A colour scan at 600 dpi (about 35 million pixels for A4) is far more than reading needs,
    // which works on a frame of a few hundred pixels: such a picture is decoded scaled down. The
    // decoder may still hold the whole picture for a moment, so the limit on what it may allocate
    // is raised to what an A3 page at 600 dpi needs; a picture beyond that is refused.
    constexpr double largestArea = 12'000'000.0;
    const QSize size = reader.size();
    const double area = double(size.width()) * double(size.height());
    if (size.isValid() && area > largestArea)
        reader.setScaledSize(size * std::sqrt(largestArea / area));
    reader.setAllocationLimit(512); // megabytes
    QImage image = reader.read();
    if (image.isNull() || !image.hasAlphaChannel())
        return image;
    // Transparent parts are paper, not ink.
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    flat.setDevicePixelRatio(image.devicePixelRatio());
    QPainter(&flat).drawImage(0, 0, image);
    return flat;
}

bool FolderFrameSource::start()
{
    m_active = true;
    return true;
}

bool FolderFrameSource::atEnd() const
{
    return m_next >= m_files.size() && !(m_pdf && m_pdfPage < m_pdf->pageCount());
}

QImage FolderFrameSource::grabFrame()
{
    if (!m_active || atEnd())
        return {};
    m_problem.clear();
    if (!(m_pdf && m_pdfPage < m_pdf->pageCount())) {
        m_pdf.reset();
        const QString path = m_files.at(m_next++);
        m_currentName = QFileInfo(path).fileName();
        if (!PdfPages::isPdfName(path)) {
            m_last = loadPicture(path);
            return m_last;
        }
        auto pdf = std::make_unique<PdfPages>();
        if (!pdf->open(path)) {
            // A locked or damaged file is one unreadable entry; the rest of the stack goes on.
            m_problem = pdf->problemText();
            m_last = QImage();
            return m_last;
        }
        m_pdf = std::move(pdf);
        m_pdfName = m_currentName;
        m_pdfPage = 0;
    }
    const int page = m_pdfPage++;
    m_currentName = ReadingTexts::pdfPageName(m_pdfName, page + 1);
    m_last = m_pdf->page(page);
    if (m_last.isNull())
        m_problem = ReadingTexts::pdfPageDamaged(m_pdfName, page + 1);
    return m_last;
}
