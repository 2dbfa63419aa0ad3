// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ReportDocument.h"

#include <QByteArray>
#include <QString>

namespace report {

// The prepared-report file (".vrp"): a filled document kept as it was printed, to be opened,
// printed and exported later without the data. Layout: an eight-byte signature, the format version
// (32 bits), the body's length (64 bits) and its SHA-256, then the body: title, pages with their
// primitives, band runs, pictures (PNG), errors and outline. A file of a newer version is refused,
// a damaged one is recognised and refused; neither ever reaches the painter.
class ReportFile {
public:
    static constexpr quint32 formatVersion = 1;
    static constexpr const char* suffix = "vrp";

    enum class Status { Ok, NotAReport, NewerVersion, Damaged, Unreadable };
    struct Result {
        Status status = Status::Ok;
        QString message; // Turkish, for the user; empty when Ok
        bool ok() const { return status == Status::Ok; }
    };

    static QByteArray toBytes(const ReportDocument& doc);
    static Result fromBytes(const QByteArray& bytes, ReportDocument* doc);
    // The body alone, without signature and checksum (the part a damaged file must not crash).
    static QByteArray encodeBody(const ReportDocument& doc);
    static bool decodeBody(const QByteArray& body, ReportDocument* doc);

    static Result save(const ReportDocument& doc, const QString& path);
    static Result open(const QString& path, ReportDocument* doc);
};

} // namespace report
