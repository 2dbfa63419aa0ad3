// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CopierScan.h"

#include "CameraEffects.h"
#include "PencilMarker.h"
#include "ShotRandom.h"

#include "reading/SheetDrawing.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace CopierScan {

namespace {

// Paints a filled answer sheet the way a scanner would see it and packs such pictures into a PDF.
// The form, the pencil marks and the specks are drawn on a white colour picture, which is then
// blurred, lit and given noise, and only after that reduced to grey or to black and white. The PDF
// writer tells the two kinds apart by image format alone and relies on the bit values set in the
// black-and-white branch.
constexpr double mmPerInch = 25.4;
const QSizeF a4(210.0, 297.0);

} // namespace

ScanSettings drawScanSettings(int dpi, bool blackAndWhite, std::uint32_t seed)
{
    // The seed is altered so that these draws differ from those of scanSheet when a caller gives
    // both the same seed.
    ShotRandom random(seed ^ 0x5ca77e5u);
    ScanSettings s;
    s.dpi = dpi;
    s.blackAndWhite = blackAndWhite;
    s.skew = random.spread(1.0);
    s.shiftX = random.uniform(-3.0, 3.0);
    s.shiftY = random.uniform(-3.0, 3.0);
    s.speckles = random.uniform(2.0, 20.0);
    s.threshold = 128 + random.below(32);
    return s;
}

QImage scanSheet(const SheetContent& content, const ScanSettings& settings, std::uint32_t seed)
{
    ShotRandom random(seed);
    const SheetDrawing::SheetPage page = SheetDrawing::sheetPage(content.formType);
    const double pixelsPerMm = settings.dpi / mmPerInch;
    // At 200 dpi this gives 1654 x 2339 pixels.
    const QSize size(int(std::lround(a4.width() * pixelsPerMm)), int(std::lround(a4.height() * pixelsPerMm)));
    // The pencil's marks as a realistic hand makes them.
    ShotRandom markRandom(seed ^ 0x9e3779b9u);
    // PencilMarker is the one reader of these settings, so only their pencil fields matter here.
    const ShotSettings marks = drawShotSettings(Difficulty::Realistic, markRandom);

    QImage picture(size, QImage::Format_RGB888);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        // QPainter applies the last transform first: sheet millimetres are turned by the skew
        // about the sheet's corner, then shifted, then scaled to pixels. Changing the order would
        // change what the shift and skew mean.
        painter.scale(pixelsPerMm, pixelsPerMm);
        painter.translate(settings.shiftX, settings.shiftY);
        painter.rotate(settings.skew);
        if (page.landscape()) { // fed portrait: the form turned a quarter
            // Together the two calls send (x, y) to (210 - y, x), so the far corner (297, 210) of
            // a landscape page lands on (0, 297).
            painter.translate(a4.width(), 0.0);
            painter.rotate(90.0);
        }
        SheetDrawing::drawSheet(painter, page);
        PencilMarker(painter, page, marks, random).markSheet(content);
        // Dust on the glass and toner specks: small dark dots anywhere on the page.
        const int specks = int(settings.speckles * a4.width() * a4.height() / 10000.0);
        // Specks are placed in plain pixels over the whole picture, free of the sheet's shift and
        // skew.
        painter.resetTransform();
        painter.setPen(Qt::NoPen);
        for (int i = 0; i < specks; ++i) {
            const QPointF at(random.uniform(0.0, size.width()), random.uniform(0.0, size.height()));
            const double radius = random.uniform(0.3, 1.2) * settings.dpi / 200.0;
            painter.setBrush(QColor::fromRgb(random.below(90), random.below(90), random.below(90)));
            painter.drawEllipse(at, radius, radius);
        }
    }
    // The scanner's optics: a little soft, a little noisy, paper a shade off white.
    CameraEffects::blur(picture, 0.5 * settings.dpi / 200.0);
    ShotSettings sensor;
    sensor.exposure = random.uniform(0.93, 0.99);
    CameraEffects::light(picture, sensor, random);
    CameraEffects::noise(picture, 2.0, random);
    QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    if (!settings.blackAndWhite)
        return grey;
    QImage mono(size, QImage::Format_Mono);
    // scannedPdf copies these bits unchanged as grey levels, so index 0 must be black and 1 white.
    mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    for (int y = 0; y < size.height(); ++y) {
        const uchar* from = grey.constScanLine(y);
        for (int x = 0; x < size.width(); ++x)
            mono.setPixel(x, y, from[x] < settings.threshold ? 0 : 1);
    }
    return mono;
}

QByteArray scannedPdf(const QList<QImage>& pages, int dpi, int jpegQuality)
{
    QByteArray pdf("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");
    QList<qsizetype> offsets; // of objects 1..
    // Notes an object's byte position for the table at the end, so it has to run right before the
    // object is added. Numbers must leave no gaps, since the table lists every slot.
    const auto begin = [&](int number) {
        if (offsets.size() < number)
            offsets.resize(number);
        offsets[number - 1] = pdf.size();
        pdf += QByteArray::number(number) + " 0 obj\n";
    };
    const int pageCount = int(pages.size());
    // Objects: 1 catalogue, 2 page tree, then for each page its page, contents and image.
    begin(1);
    pdf += "<< /Type /Catalog /Pages 2 0 R >>\nendobj\n";
    begin(2);
    pdf += "<< /Type /Pages /Count " + QByteArray::number(pageCount) + " /Kids [";
    // Page i takes objects 3 + 3i to 5 + 3i, so two pages are listed as 3 and 6 before they are
    // written; the loop below must number them alike.
    for (int i = 0; i < pageCount; ++i)
        pdf += QByteArray::number(3 + 3 * i) + " 0 R ";
    pdf += "] >>\nendobj\n";
    for (int i = 0; i < pageCount; ++i) {
        const QImage& image = pages[i];
        // PDF units are 1/72 inch: 1654 pixels at 200 dpi make 595.44. The page size is right only
        // if dpi is the one the pages were scanned at.
        const double width = image.width() * 72.0 / dpi;
        const double height = image.height() * 72.0 / dpi;
        const int pageObject = 3 + 3 * i;
        begin(pageObject);
        pdf += "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + QByteArray::number(width, 'f', 2) + ' ' +
               QByteArray::number(height, 'f', 2) + "] /Resources << /XObject << /Im0 " +
               QByteArray::number(pageObject + 2) + " 0 R >> >> /Contents " + QByteArray::number(pageObject + 1) +
               " 0 R >>\nendobj\n";
        // A PDF image fills a unit square, which this matrix stretches over the page.
        const QByteArray contents = "q " + QByteArray::number(width, 'f', 2) + " 0 0 " +
                                    QByteArray::number(height, 'f', 2) + " 0 0 cm /Im0 Do Q\n";
        begin(pageObject + 1);
        pdf += "<< /Length " + QByteArray::number(contents.size()) + " >>\nstream\n" + contents +
               "endstream\nendobj\n";
        QByteArray data;
        QByteArray filter;
        int bits = 8;
        if (image.format() == QImage::Format_Mono) {
            // Rows of bits, most significant first, 1 white (the DeviceGray scale): the picture's own
            // rows, whose colour 1 is white, without their padding.
            bits = 1;
            // 1654 pixels need 207 bytes, while QImage pads the row to 208; the extra byte would
            // shift every following row.
            const int rowBytes = (image.width() + 7) / 8;
            QByteArray raw;
            raw.reserve(qsizetype(rowBytes) * image.height());
            for (int y = 0; y < image.height(); ++y)
                raw.append(reinterpret_cast<const char*>(image.constScanLine(y)), rowBytes);
            data = qCompress(raw, 6).mid(4); // the zlib stream, without Qt's length in front
            filter = "/FlateDecode";
        } else {
            QBuffer buffer(&data);
            buffer.open(QIODevice::WriteOnly);
            QImageWriter writer(&buffer, "jpeg");
            writer.setQuality(jpegQuality);
            // One grey channel matches the /DeviceGray and 8 bits declared for the image.
            writer.write(image.convertToFormat(QImage::Format_Grayscale8));
            filter = "/DCTDecode";
        }
        begin(pageObject + 2);
        pdf += "<< /Type /XObject /Subtype /Image /Width " + QByteArray::number(image.width()) + " /Height " +
               QByteArray::number(image.height()) + " /ColorSpace /DeviceGray /BitsPerComponent " +
               QByteArray::number(bits) + " /Filter " + filter + " /Length " + QByteArray::number(data.size()) +
               " >>\nstream\n" + data + "\nendstream\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(offsets.size() + 1) + "\n0000000000 65535 f \n";
    // Each entry must be exactly 20 bytes, line end included, because readers compute its
    // position; hence the padded offset and the space before the newline.
    for (qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(offsets.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

} // namespace CopierScan
