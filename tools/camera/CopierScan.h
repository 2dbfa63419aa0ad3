// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ShotSettings.h"

#include <QByteArray>
#include <QImage>
#include <QList>

#include <cstdint>

// A copier's or a document scanner's picture of a filled answer sheet, and the PDF file such a
// machine writes of a stack. The page lies on the glass (or runs through the feeder) a little
// askew and off its corner; the picture is evenly lit, a little soft, with dust and toner specks,
// in grey or in black and white. The same content, settings and seed give the same page.
namespace CopierScan {

struct ScanSettings {
    int dpi = 200;
    bool blackAndWhite = false; // 1 bit per pixel, as a copier's "text" mode gives it
    double skew = 0.0;          // degrees, positive clockwise
    double shiftX = 0.0;        // the sheet's corner from the glass's, millimetres
    double shiftY = 0.0;
    double speckles = 0.0;     // dust and toner specks per 100 cm²
    int threshold = 140;       // black and white: darker than this is black
    int jpegQuality = 75;      // grey pages in the PDF
};

// The copier's usual faults at a resolution and mode: skew within a degree, a shift of a few
// millimetres, a few specks, the black-and-white threshold a little either way.
ScanSettings drawScanSettings(int dpi, bool blackAndWhite, std::uint32_t seed);

// The A4 page the scanner gives (portrait; a landscape form is fed turned a quarter), in
// QImage::Format_Grayscale8, or Format_Mono for black and white (colour 0 black, 1 white).
QImage scanSheet(const SheetContent& content, const ScanSettings& settings, std::uint32_t seed);

// A PDF of one scanned page per page, each an image filling an A4 page: grey pages as JPEG, black
// and white ones (Format_Mono, colour 1 white, as scanSheet gives them) as 1-bit Flate-compressed,
// as copiers write them.
QByteArray scannedPdf(const QList<QImage>& pages, int dpi, int jpegQuality = 75);

} // namespace CopierScan
