// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ReportDocument.h"

#include <QStringList>

namespace report {

// Writers of a filled document. Each returns false and sets *error when the file cannot be
// written. Formats are named by their usual extension ("pdf", "png", "jpg", "bmp", "tiff", "gif",
// "html", "csv", "txt", "xlsx", "ods", "xml", "odt", "rtf"), so that a file name picks its format.
// CSV and plain text are written in the Windows Turkish code page that older Windows programs
// read; "csv-utf8" and "txt-utf8" write them in UTF-8 instead.
QStringList exportFormats();
QString exportLabel(const QString& format);  // for menus: "PDF", "CSV (UTF-8)", ...
QString exportSuffix(const QString& format); // the file name extension: "csv" for "csv-utf8"
bool exportDocument(const ReportDocument& doc, const QString& format, const QString& path, QString* error);

bool exportPdf(const ReportDocument& doc, const QString& path, QString* error);
// One picture per page: "name.png" for one page, "name_1.png", "name_2.png"... for more.
bool exportImages(const ReportDocument& doc, const QString& path, const QByteArray& format, int dpi,
                  QStringList* written, QString* error);
enum class TextEncoding { Windows1254, Utf8 };
// Separator ";", one line per grid row; UTF-8 files start with a byte order mark.
bool exportCsv(const ReportDocument& doc, const QString& path, TextEncoding encoding, QString* error);
bool exportText(const ReportDocument& doc, const QString& path, TextEncoding encoding, QString* error);
bool exportHtml(const ReportDocument& doc, const QString& path, QString* error);
bool exportXlsx(const ReportDocument& doc, const QString& path, QString* error);
bool exportOdt(const ReportDocument& doc, const QString& path, QString* error);
bool exportOds(const ReportDocument& doc, const QString& path, QString* error);
// The XML spreadsheet format of the older spreadsheet programs (".xml").
bool exportXmlSpreadsheet(const ReportDocument& doc, const QString& path, QString* error);
// Each page as a table on the layout grid; pictures, boxes and lines float where the page has them.
bool exportRtf(const ReportDocument& doc, const QString& path, QString* error);

} // namespace report
