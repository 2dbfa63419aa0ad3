// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the two sounds of the reading window, synthesised here (no recordings are shipped):
// "iyi.wav", a bright rising chime for a good score, and "kotu.wav", a soft falling two-note
// sound for a poor one. 16-bit mono PCM at 22,050 Hz.
//
//   velmora-sounds FOLDER
#include "ToolConsole.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <vector>

namespace {

constexpr int rate = 22050;

struct Note {
    double hz;
    double start;  // seconds
    double length; // seconds
};

// A bell-like tone: a sine with a little second and third harmonic, a quick rise and a gentle
// exponential fall, so nothing clicks or grates.
std::vector<double> render(const std::vector<Note>& notes, double seconds)
{
    std::vector<double> mix(std::size_t(seconds * rate), 0.0);
    for (const Note& n : notes) {
        const auto first = std::size_t(n.start * rate);
        const auto count = std::size_t(n.length * rate);
        for (std::size_t i = 0; i < count && first + i < mix.size(); ++i) {
            const double t = double(i) / rate;
            const double rise = std::min(1.0, t / 0.008);
            const double fall = std::exp(-t * 5.5 / n.length);
            const double w = 2 * std::numbers::pi * n.hz * t;
            mix[first + i] += rise * fall * (std::sin(w) + 0.25 * std::sin(2 * w) + 0.08 * std::sin(3 * w));
        }
    }
    return mix;
}

void put16(QByteArray& b, std::uint16_t v)
{
    b.append(char(v & 0xff)).append(char(v >> 8));
}
void put32(QByteArray& b, std::uint32_t v)
{
    put16(b, std::uint16_t(v & 0xffff));
    put16(b, std::uint16_t(v >> 16));
}

bool writeWav(const QString& path, const std::vector<double>& samples, double volume)
{
    double peak = 1e-9;
    for (double s : samples)
        peak = std::max(peak, std::abs(s));
    QByteArray data;
    for (double s : samples)
        put16(data, std::uint16_t(std::int16_t(std::lround(s / peak * volume * 32767))));
    QByteArray wav("RIFF");
    put32(wav, std::uint32_t(36 + data.size()));
    wav += "WAVEfmt ";
    put32(wav, 16);
    put16(wav, 1); // PCM
    put16(wav, 1); // mono
    put32(wav, rate);
    put32(wav, rate * 2);
    put16(wav, 2);
    put16(wav, 16);
    wav += "data";
    put32(wav, std::uint32_t(data.size()));
    wav += data;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(wav) == wav.size())
        return true;
    std::fprintf(stderr, "velmora-sounds: cannot write %s: %s\n", qPrintable(path), qPrintable(file.errorString()));
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString usage = QStringLiteral("usage: velmora-sounds FOLDER\n");
    QCommandLineParser parser;
    if (const std::optional<int> status = ToolConsole::parseArguments(parser, app.arguments(), usage))
        return *status;
    if (parser.positionalArguments().size() != 1)
        return ToolConsole::wrongArguments(usage);
    const QDir folder(parser.positionalArguments().constFirst());
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "velmora-sounds: cannot create %s\n", qPrintable(folder.path()));
        return 1;
    }
    // C major, up: C5 E5 G5 C6.
    const auto good = render(
        {{523.25, 0.00, 0.30}, {659.26, 0.09, 0.30}, {783.99, 0.18, 0.35}, {1046.50, 0.27, 0.55}}, 0.85);
    // Down a minor third, low and short.
    const auto poor = render({{392.00, 0.00, 0.28}, {329.63, 0.20, 0.45}}, 0.70);
    const bool ok = writeWav(folder.filePath(QStringLiteral("iyi.wav")), good, 0.55) &&
                    writeWav(folder.filePath(QStringLiteral("kotu.wav")), poor, 0.5);
    return ok ? 0 : 1;
}
