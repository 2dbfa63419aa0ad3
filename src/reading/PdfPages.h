// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QString>

#include <memory>

// The pages of a PDF file as pictures for the reader: a copier's or a scanner's stack of sheets
// scanned into one file. Each page is drawn at the resolution reading needs (the longer side of an
// A4 page about 1,750 pixels, 150 dpi), whatever the resolution it was scanned at.
class PdfPages {
public:
    enum class Problem {
        None,
        Unsupported, // this build reads no PDF files
        Unreadable,  // missing, or not a PDF, or damaged beyond opening
        Locked,      // encrypted with a password
        Empty,       // no pages
    };

    PdfPages();
    ~PdfPages();
    PdfPages(const PdfPages&) = delete;
    PdfPages& operator=(const PdfPages&) = delete;

    // Whether the build reads PDF files at all.
    static bool supported();
    // A file the folder source and the tools take as a PDF: by its ending, in any letter case.
    static bool isPdfName(const QString& path);

    bool open(const QString& path);
    Problem problem() const { return m_problem; }
    // What the teacher is told about the file when it cannot be read; empty when it can.
    QString problemText() const;

    int pageCount() const { return m_pageCount; }
    // Page 0.., drawn for reading (24-bit RGB); null when the page cannot be drawn (damaged).
    QImage page(int index) const;

    // The longer side of a page as drawn, in pixels: 150 dpi for A4.
    static constexpr double longerSidePixels = 1754.0;

private:
    struct Document;
    std::unique_ptr<Document> m_document;
    QString m_fileName;
    Problem m_problem = Problem::Unreadable;
    int m_pageCount = 0;
};
