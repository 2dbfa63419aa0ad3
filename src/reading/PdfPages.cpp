// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PdfPages.h"

#include "ReadingTexts.h"

#include <QFileInfo>

#include <algorithm>

#ifdef VELMORA_HAVE_PDF
#include <poppler-qt6.h>
#endif

// Opens a PDF file through Poppler and draws its pages as pictures, when the build has
// VELMORA_HAVE_PDF; otherwise open reports Unsupported and page returns null images. open has to
// succeed before page can give anything, and it records the reason for a failure, which
// problemText turns into a message with the file's name. The library's types stay inside this
// struct, so users of the header do not need Poppler.
struct PdfPages::Document {
#ifdef VELMORA_HAVE_PDF
    std::unique_ptr<Poppler::Document> pdf;
#endif
};

// Constructor and destructor are defined here, after Document is complete, because the unique_ptr
// in the header cannot delete an incomplete type.
PdfPages::PdfPages() = default;
PdfPages::~PdfPages() = default;

bool PdfPages::supported()
{
#ifdef VELMORA_HAVE_PDF
    return true;
#else
    return false;
#endif
}

bool PdfPages::isPdfName(const QString& path)
{
    return path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
}

bool PdfPages::open(const QString& path)
{
    // The earlier file is let go before anything can fail, so a failed open never leaves its pages
    // or its count behind.
    m_document.reset();
    m_fileName = QFileInfo(path).fileName();
    m_pageCount = 0;
#ifdef VELMORA_HAVE_PDF
    // A damaged file makes the library complain on the console; the teacher is told here instead.
    static const bool quiet = [] {
        // The handler is global to the library. A static local's initialiser runs once, so it is
        // installed at the first open and not again.
        Poppler::setDebugErrorFunction([](const QString&, const QVariant&) {}, QVariant());
        return true;
    }();
    Q_UNUSED(quiet);
    auto document = std::make_unique<Document>();
    document->pdf = Poppler::Document::load(path);
    if (!document->pdf) {
        m_problem = Problem::Unreadable;
        return false;
    }
    // A locked file does load, so it needs its own test, ahead of the page count. The local
    // document is dropped on this return and m_document stays empty.
    if (document->pdf->isLocked()) {
        m_problem = Problem::Locked;
        return false;
    }
    document->pdf->setRenderHint(Poppler::Document::Antialiasing);
    document->pdf->setRenderHint(Poppler::Document::TextAntialiasing);
    // A negative count is taken as no pages, which keeps the range test in page() valid.
    m_pageCount = std::max(0, document->pdf->numPages());
    m_document = std::move(document);
    m_problem = m_pageCount > 0 ? Problem::None : Problem::Empty;
    return m_problem == Problem::None;
#else
    Q_UNUSED(path);
    m_problem = Problem::Unsupported;
    return false;
#endif
}

QString PdfPages::problemText() const
{
    switch (m_problem) {
    case Problem::None:
        return {};
    case Problem::Unsupported:
        return ReadingTexts::pdfUnsupported(m_fileName);
    case Problem::Unreadable:
        return ReadingTexts::pdfUnreadable(m_fileName);
    case Problem::Locked:
        return ReadingTexts::pdfLocked(m_fileName);
    case Problem::Empty:
        return ReadingTexts::pdfEmpty(m_fileName);
    }
    // Reached only by a value outside the enumeration; every named problem returns above.
    return {};
}

QImage PdfPages::page(int index) const
{
#ifdef VELMORA_HAVE_PDF
    // Covers a call before open or after a failed one as well as a wrong index.
    if (!m_document || index < 0 || index >= m_pageCount)
        return {};
    const std::unique_ptr<Poppler::Page> page = m_document->pdf->page(index);
    if (!page)
        return {};
    const QSizeF points = page->pageSizeF(); // 1/72 inch
    const double longer = std::max(points.width(), points.height());
    // Written as a negation so that a NaN size is turned away together with zero and negative
    // ones.
    if (!(longer > 0.0))
        return {};
    // The resolution that draws the longer side at the reading size; a tiny or a huge page (a
    // poster-sized scan) stays within what a scanner would have given.
    const double dpi = std::clamp(longerSidePixels / (longer / 72.0), 50.0, 300.0);
    // An A4 page is about 11.69 inches long, and 1754 / 11.69 gives 150 dpi. The limits of 50 and
    // 300 take over for pages longer than about 35 inches or shorter than about 5.8, whose longer
    // side then differs from longerSidePixels.
    QImage image = page->renderToImage(dpi, dpi);
    if (image.isNull())
        return {};
    return image.convertToFormat(QImage::Format_RGB32);
#else
    Q_UNUSED(index);
    return {};
#endif
}
