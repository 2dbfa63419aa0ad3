// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Accuracy and speed of reading a copier's scanned stack: filled sheets of the three forms scanned
// (a little askew, soft, with specks; CopierScan) at 150, 200 and 300 dpi, in grey and in black and
// white, written into one PDF per row, then opened and read page by page as the folder source and
// velmora-scan read them (drawn at the reading size, then read in both modes, in whichever quarter
// turn the page holds its sheet; every fourth sheet was fed upside down). Per row and mode:
//   exact%    pages read exactly: form, readable number, booklet and every answer;
//   silent%.  answers read wrongly without a flag, per mille of the answers on stored pages;
//   badNo     pages whose number was taken as readable but is not the student's;
//   badBk     stored pages whose booklet is wrong and was not flagged;
//   refused%  pages not stored (no form, a doubtful number or booklet);
//   pages/s   pages drawn from the PDF and read per second (one core), and the drawing's median ms.
//
//   bench_scanned_pdfs [pages per row] [--dpi 150|200|300] [--save DIR] [--verbose]
//   (default 30, every resolution; DIR keeps the PDFs; --verbose prints every page read wrong)
#include "CopierScan.h"
#include "ShotRandom.h"

#include "reading/PdfPages.h"
#include "reading/Scoring.h"
#include "reading/SheetReading.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTransform>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

bool verbose = false; // --verbose: every page read wrong, truth and reading

struct Tally {
    int pages = 0, exact = 0, wrongNumber = 0, wrongBooklet = 0, refused = 0;
    long answers = 0, silent = 0;
    qint64 readNs = 0;
};

void readPage(const QImage& page, const SheetContent& truth, ReadingMode mode, Tally& t)
{
    ++t.pages;
    ReadingSettings settings;
    settings.mode = mode;
    settings.anyTurn = true; // a landscape form is fed portrait
    QElapsedTimer clock;
    clock.start();
    const FrameReading r = readWholeFrame(page, 20, settings);
    t.readNs += clock.nsecsElapsed();
    const auto tell = [&](const char* what) {
        if (verbose)
            std::printf("  %s page %d %s: truth %s %s, read %s %s (%s, turn %d)\n",
                        mode == ReadingMode::Robust ? "robust" : "standard", t.pages, what, qPrintable(truth.number),
                        qPrintable(truth.booklet), qPrintable(r.number), qPrintable(r.booklet),
                        qPrintable(refusalCode(r.refusal)), r.turn);
    };
    if (r.analysis.formType != truth.formType || !r.numberReadable || r.refusal != Refusal::None) {
        ++t.refused;
        tell("refused");
        if (r.numberReadable && r.analysis.formType == truth.formType &&
            r.studentNumber != normaliseStudentNumber(truth.number))
            ++t.wrongNumber;
        return;
    }
    if (r.studentNumber != normaliseStudentNumber(truth.number)) {
        ++t.wrongNumber;
        tell("WRONG NUMBER");
    }
    const bool bookletOk = r.booklet == truth.booklet;
    if (!bookletOk)
        ++t.wrongBooklet;
    int wrong = 0;
    for (int q = 0; q < truth.answers.size(); ++q) {
        ++t.answers;
        if (q < r.answers.size() && r.answers[q] == truth.answers[q])
            continue;
        ++wrong;
        if (std::find(r.doubtfulQuestions.begin(), r.doubtfulQuestions.end(), q) == r.doubtfulQuestions.end())
            ++t.silent;
    }
    if (wrong == 0 && bookletOk && r.number == truth.number)
        ++t.exact;
    else if (verbose)
        std::printf("  %s page %d: truth %s %s %s\n  %*s read  %s %s %s (doubtful %d)\n",
                    mode == ReadingMode::Robust ? "robust" : "standard", t.pages, qPrintable(truth.number),
                    qPrintable(truth.booklet), qPrintable(truth.answers), 14, "", qPrintable(r.number),
                    qPrintable(r.booklet), qPrintable(r.answers), int(r.doubtfulQuestions.size()));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    int perRow = 30;
    int onlyDpi = 0;
    QString keep;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QLatin1String("--verbose"))
            verbose = true;
        else if (a == QLatin1String("--dpi") && i + 1 < argc)
            onlyDpi = QString::fromLocal8Bit(argv[++i]).toInt();
        else if (a == QLatin1String("--save") && i + 1 < argc)
            keep = QString::fromLocal8Bit(argv[++i]);
        else
            perRow = std::max(1, a.toInt());
    }
    QTemporaryDir scratch;
    const QString folder = keep.isEmpty() ? scratch.path() : keep;
    QDir().mkpath(folder);
    std::printf("%d pages per row (the three forms in turn); per mode: exact%%, unflagged wrong answers per "
                "mille, wrong numbers, wrong booklets, refused%%\n",
                perRow);
    std::printf("%-14s | %-38s | %-38s | %7s %8s %8s\n", "scan", "standard", "robust", "pages/s", "draw ms",
                "PDF MB");
    const FormType forms[] = {FormType::Form25, FormType::Form50, FormType::Form100};
    for (const int dpi : {150, 200, 300}) {
        if (onlyDpi > 0 && dpi != onlyDpi)
            continue;
        for (const bool blackAndWhite : {false, true}) {
            std::vector<SheetContent> truths;
            QList<QImage> pages;
            for (int i = 0; i < perRow; ++i) {
                const std::uint32_t seed = 7000u + std::uint32_t(dpi * 10 + (blackAndWhite ? 1 : 0)) * 1000u + i;
                ShotRandom random(seed);
                truths.push_back(drawSheetContent(forms[i % 3], Difficulty::Realistic, random));
                QImage page = CopierScan::scanSheet(truths.back(), CopierScan::drawScanSettings(dpi, blackAndWhite, seed), seed);
                // Every fourth sheet went into the feeder upside down.
                pages << (i % 4 == 3 ? page.transformed(QTransform().rotate(180)) : page);
            }
            const QString path = QStringLiteral("%1/scan-%2dpi-%3.pdf")
                                     .arg(folder)
                                     .arg(dpi)
                                     .arg(blackAndWhite ? QStringLiteral("bw") : QStringLiteral("grey"));
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(CopierScan::scannedPdf(pages, dpi)) < 0) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
                return 1;
            }
            file.close();
            pages.clear();
            PdfPages pdf;
            if (!pdf.open(path) || pdf.pageCount() != perRow) {
                std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(path), qPrintable(pdf.problemText()));
                return 1;
            }
            Tally standard, robust;
            std::vector<qint64> drawNs;
            QElapsedTimer clock;
            for (int i = 0; i < perRow; ++i) {
                clock.start();
                const QImage page = pdf.page(i);
                drawNs.push_back(clock.nsecsElapsed());
                readPage(page, truths[size_t(i)], ReadingMode::Standard, standard);
                readPage(page, truths[size_t(i)], ReadingMode::Robust, robust);
            }
            std::sort(drawNs.begin(), drawNs.end());
            qint64 drawTotal = 0;
            for (qint64 ns : drawNs)
                drawTotal += ns;
            const auto cell = [](const Tally& t) {
                return QStringLiteral("%1 %2 %3 %4 %5")
                    .arg(100.0 * t.exact / t.pages, 6, 'f', 1)
                    .arg(t.answers ? 1000.0 * t.silent / t.answers : 0.0, 6, 'f', 1)
                    .arg(t.wrongNumber, 4)
                    .arg(t.wrongBooklet, 4)
                    .arg(100.0 * t.refused / t.pages, 6, 'f', 1);
            };
            const double perPageS = (double(drawTotal) + double(standard.readNs)) / 1e9 / perRow;
            std::printf("%3d dpi %-6s | %-38s | %-38s | %7.1f %8.1f %8.2f\n", dpi, blackAndWhite ? "b&w" : "grey",
                        qPrintable(cell(standard)), qPrintable(cell(robust)), 1.0 / perPageS,
                        double(drawNs[drawNs.size() / 2]) / 1e6, double(QFileInfo(path).size()) / 1e6);
            std::fflush(stdout);
        }
    }
    return 0;
}
