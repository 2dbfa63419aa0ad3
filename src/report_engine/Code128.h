// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

// Code 128 bar codes: the symbol values of a text (start, data, check symbol, stop) and the
// widths of their bars and spaces. Texts are printable ASCII; code set C packs runs of digits in
// pairs where that makes the symbol shorter, code set B carries everything else.
namespace report::code128 {

constexpr int startB = 104;
constexpr int startC = 105;
constexpr int codeB = 100; // switch to code set B (in code set C)
constexpr int codeC = 99;  // switch to code set C (in code set B)
constexpr int stop = 106;
constexpr int quietModules = 10; // blank on each side, as the symbology asks

// The symbol values of `text`, the check symbol and the stop included; false with *error when a
// character has no place in code sets B and C.
bool encode(const QString& text, QVector<int>* symbols, QString* error);
// Widths in modules, bar first and then alternating space and bar: six per symbol, seven for stop.
QByteArray widths(const QVector<int>& symbols);
// Modules of the whole symbol with both quiet zones.
int totalModules(const QByteArray& widths);

} // namespace report::code128
