// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ExportHelpers.h"
#include "Exporters.h"
#include "GifEncoder.h"
#include "PagePainter.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace report {

namespace {

// Page sizes are in tenths of a millimetre: 2100 x 2970 becomes 210 x 297 mm. ExactMatch keeps an
// odd size from being snapped to a near standard one.
QPageSize pageSizeOf(const DocPage& page)
{
    return QPageSize(page.size / 10.0, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

} // namespace

// On failure error is written without a check, so it must not be null.
bool exportPdf(const ReportDocument& doc, const QString& path, QString* error)
{
    if (doc.pages.isEmpty()) {
        *error = QStringLiteral("the report has no pages");
        return false;
    }
    QPdfWriter writer(path);
    const int dpi = 600;
    writer.setResolution(dpi);
    writer.setCreator(QStringLiteral("Velmora"));
    writer.setPageSize(pageSizeOf(doc.pages[0]));
    // Without margins the painter's origin is the paper's corner, where paintPage expects the
    // page's top left.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&writer)) {
        *error = QStringLiteral("%1: the file cannot be written").arg(path);
        return false;
    }
    for (int p = 0; p < doc.pageCount(); ++p) {
        if (p > 0) {
            // The size has to be set before newPage(), because it applies to the page opened next.
            writer.setPageSize(pageSizeOf(doc.pages[p]));
            writer.newPage();
        }
        paintPage(painter, doc, p, dpi / 254.0);
    }
    painter.end();
    // Checked after end(), which completes the file: a missing or empty file counts as a failure
    // even though begin() succeeded.
    if (!QFileInfo(path).size()) {
        *error = QStringLiteral("%1: the file cannot be written").arg(path);
        return false;
    }
    return true;
}

// Writes one file per page. If a page fails, the files before it stay on disk and remain listed in
// written, which may be null.
bool exportImages(const ReportDocument& doc, const QString& path, const QByteArray& format, int dpi,
                  QStringList* written, QString* error)
{
    const QFileInfo info(path);
    const qreal scale = dpi / 254.0;
    for (int p = 0; p < doc.pageCount(); ++p) {
        // At 96 dpi a page of 2100 x 2970 becomes 794 x 1123 pixels.
        const QSizeF size = doc.pages[p].size * scale;
        QImage image(size.toSize(), QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(dpi / 0.0254));
        image.setDotsPerMeterY(qRound(dpi / 0.0254));
        // A new QImage holds undefined pixels, so it is filled before anything is painted.
        image.fill(Qt::white);
        QPainter painter(&image);
        paintPage(painter, doc, p, scale);
        painter.end();
        // With several pages "list.png" becomes "list_1.png", "list_2.png" and so on, in the same
        // folder.
        const QString file =
            doc.pageCount() == 1
                ? path
                : info.dir().filePath(
                      QStringLiteral("%1_%2.%3").arg(info.completeBaseName()).arg(p + 1).arg(info.suffix()));
        if (format == "gif") {
            // Qt has no GIF writer: our own encoder.
            if (!writeWholeFile(file, encodeGif(image), error))
                return false;
            if (written)
                *written << file;
            continue;
        }
        QImageWriter w(file, format);
        if (!w.write(image)) {
            *error = QStringLiteral("%1: %2").arg(file, w.errorString());
            return false;
        }
        if (written)
            *written << file;
    }
    return true;
}

} // namespace report
