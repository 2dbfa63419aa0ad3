// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

// The text of a PDF file as poppler's pdftotext reads it (UTF-8, empty when it could not be read).
QByteArray pdfText(const QString& path);
