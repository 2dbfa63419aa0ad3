// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the three printable answer sheets, unv25.pdf, unv50.pdf and unv100.pdf, into a folder.
//
//   velmora-forms FOLDER
#include "reading/SheetDrawing.h"

#include "ToolConsole.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cstdio>

namespace {

// Each sheet goes from SheetDrawing onto a one-page PDF of its own, drawn in millimetres that a
// painter scale turns into dots. main checks the arguments, makes the folder and calls writeSheet
// for each form in turn. The first failure ends the run with status 1 and leaves the sheets
// already written in place.
constexpr int dotsPerInch = 600;

bool writeSheet(const QString& path, FormType type)
{
    const SheetDrawing::SheetPage page = SheetDrawing::sheetPage(type);
    QPdfWriter writer(path);
    writer.setResolution(dotsPerInch);
    writer.setCreator(QStringLiteral("Velmora"));
    writer.setTitle(QStringLiteral("Optik cevap kağıdı %1 soru").arg(questionCount(type)));
    const QPageLayout layout(QPageSize(QPageSize::A4),
                             page.landscape() ? QPageLayout::Landscape : QPageLayout::Portrait,
                             QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    // Must come before painter.begin(), which starts the first page with the layout set by then.
    // With zero margins the drawing's origin is the paper's corner.
    if (!writer.setPageLayout(layout))
        return false;
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    // 600 / 25.4 is about 23.6 dots to a millimetre, so A4's 210 mm span about 4961 dots.
    const double dotsPerMm = dotsPerInch / 25.4;
    painter.scale(dotsPerMm, dotsPerMm);
    SheetDrawing::drawSheet(painter, page);
    return painter.end();
}

} // namespace

int main(int argc, char** argv)
{
    ToolConsole::useUtf8();
    ToolConsole::useOffscreenPlatform();
    QGuiApplication app(argc, argv);
    const QString usageText = QStringLiteral("usage: velmora-forms FOLDER\n");
    QCommandLineParser parser;
    // The test is for the presence of a status, not its value: --help gives 0 and must end the
    // tool too.
    if (const std::optional<int> status = ToolConsole::parseArguments(parser, app.arguments(), usageText))
        return *status;
    if (parser.positionalArguments().size() != 1)
        return ToolConsole::wrongArguments(usageText);
    const QString folder = parser.positionalArguments().constFirst();
    // Makes missing parent folders too, and succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "velmora-forms: cannot create %s\n", qPrintable(folder));
        return 1;
    }
    const struct {
        const char* file;
        FormType type;
    } sheets[] = {
        {"unv25.pdf", FormType::Form25}, {"unv50.pdf", FormType::Form50}, {"unv100.pdf", FormType::Form100}};
    for (const auto& sheet : sheets) {
        const QString path = QDir(folder).filePath(QString::fromLatin1(sheet.file));
        if (!writeSheet(path, sheet.type)) {
            std::fprintf(stderr, "velmora-forms: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
