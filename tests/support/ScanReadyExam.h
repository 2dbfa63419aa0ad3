// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class DataModule;

// The rows a scanning session needs before its students: the subject, one exam of it with its keys
// (4 wrong answers take one right away, 100 points at most), and a settings row with the reading
// thresholds the program installs.
namespace ScanReadyExam {

void add(DataModule& dm, const QString& subject, const QString& examCode, const QString& keyA,
         const QString& keyB = {}, const QString& examName = {});

} // namespace ScanReadyExam
