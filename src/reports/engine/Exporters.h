#pragma once

#include "reports/engine/ReportDocument.h"

#include <QStringList>

namespace report {

// Writers of a filled document. Each returns false and sets *error when the file cannot be
// written. Formats are named by their usual extension: "pdf", "png", "jpg", "bmp", "tiff",
// "html", "csv", "txt", "xlsx", "odt".
QStringList exportFormats();
bool exportDocument(const ReportDocument& doc, const QString& format, const QString& path, QString* error);

bool exportPdf(const ReportDocument& doc, const QString& path, QString* error);
// One picture per page: "name.png" for one page, "name_1.png", "name_2.png"... for more.
bool exportImages(const ReportDocument& doc, const QString& path, const QByteArray& format, int dpi,
                  QStringList* written, QString* error);
bool exportCsv(const ReportDocument& doc, const QString& path, QString* error);
bool exportText(const ReportDocument& doc, const QString& path, QString* error);
bool exportHtml(const ReportDocument& doc, const QString& path, QString* error);
bool exportXlsx(const ReportDocument& doc, const QString& path, QString* error);
bool exportOdt(const ReportDocument& doc, const QString& path, QString* error);

} // namespace report
