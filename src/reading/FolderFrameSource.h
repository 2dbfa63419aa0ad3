// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "FrameSource.h"
#include "PdfPages.h"

#include <QStringList>

#include <memory>

// The pictures of a folder (scanner output, phone photos) and the pages of its PDF files (a
// copier's scanned stack), each given once in name order, pictures turned upright by their EXIF
// orientation. For schools with a copier or without a webcam, and for trying the reading window on
// machines without one.
class FolderFrameSource : public FrameSource {
    Q_OBJECT
public:
    explicit FolderFrameSource(QObject* parent = nullptr);
    // A folder, or a list of picture and PDF files, read in the given order.
    explicit FolderFrameSource(const QString& folder, QObject* parent = nullptr);
    explicit FolderFrameSource(const QStringList& files, QObject* parent = nullptr);
    ~FolderFrameSource() override;

    // The pictures and PDF files of a folder, in name order (natural for numbers).
    static QStringList picturesIn(const QString& folder);
    // Upright, and scaled down when far larger than reading needs; null when it is not a picture.
    static QImage loadPicture(const QString& path);

    // Files given (a PDF counts once, whatever its pages).
    int pictureCount() const { return int(m_files.size()); }

    bool start() override;
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }
    QImage grabFrame() override;
    QImage previewFrame() const override { return m_last; }
    bool atEnd() const override;
    bool nullFrameIsFailure() const override { return false; }
    bool givesEachSheetOnce() const override { return true; }
    // The file's name, or for a PDF's page "stack.pdf, sayfa 3".
    QString currentName() const override { return m_currentName; }
    QString problem() const override { return m_problem; }

private:
    QStringList m_files;
    int m_next = 0;
    bool m_active = false;
    QImage m_last;
    QString m_currentName;
    QString m_problem;
    // The PDF whose pages are being given, and its next page.
    std::unique_ptr<PdfPages> m_pdf;
    QString m_pdfName;
    int m_pdfPage = 0;
};
