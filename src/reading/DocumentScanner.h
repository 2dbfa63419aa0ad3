// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QList>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>

// A document scanner through SANE: the devices the system knows, and one device opened to pull
// pages from its feeder one at a time. Scanning blocks; the scanner source runs it on a thread of
// its own. Only one device is open at a time in a program.
class DocumentScanner {
public:
    struct Device {
        QString name;        // what SANE opens it by, "test:0", "genesys:libusb:001:004"
        QString description; // vendor and model, for the teacher
    };

    enum class Status {
        Page,        // a page was scanned
        FeederEmpty, // no (more) paper in the feeder
        Jammed,      // paper jammed in the feeder
        CoverOpen,
        Busy,        // the device is in use by another program
        DeviceGone,  // unplugged, switched off, or it no longer answers
        Cancelled,
        Failed,      // anything else the device reports
        Unsupported, // this build has no scanner support
    };

    DocumentScanner();
    ~DocumentScanner();
    DocumentScanner(const DocumentScanner&) = delete;
    DocumentScanner& operator=(const DocumentScanner&) = delete;

    static bool supported();
    // The devices SANE finds (network scanners included; this can take seconds).
    static QList<Device> devices();

    // Opens the device and sets what it has of: resolution (dpi), mode ("Gray", "Color", "Lineart"
    // as SANE names them), and the document feeder as the source where there is one.
    Status open(const QString& name, int dpi, const QString& mode);
    void close();
    bool isOpen() const;
    bool hasFeeder() const { return m_hasFeeder; }

    // Scans the next page into page (grey, colour, or black and white as the mode gives).
    Status scanPage(QImage& page);
    // From another thread: the page being scanned ends with Cancelled.
    void cancel();

    // The teacher's sentence for a status (empty for Page).
    static QString statusText(Status status);

private:
    struct Handle;
    std::unique_ptr<Handle> m_handle;
    bool m_hasFeeder = false;
    // cancel() comes from another thread: it and close() take turns on the open device.
    std::mutex m_cancelMutex;
    std::atomic<bool> m_cancelled = false;
};
