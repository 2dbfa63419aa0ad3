// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>

// The JPEG pictures of an MJPEG stream as it arrives in pieces: the stream a phone's webcam app or
// a network camera sends over HTTP (multipart/x-mixed-replace, one JPEG a part). Parts with a
// Content-Length are cut by it; parts without one at the next boundary; a stream without a known
// boundary (or a bare concatenation of JPEGs) at each picture's end-of-image marker.
class MjpegStream {
public:
    // The boundary from the response's Content-Type ("multipart/x-mixed-replace; boundary=frame");
    // empty when it has none.
    static QByteArray boundaryOf(const QByteArray& contentType);

    void setBoundary(const QByteArray& boundary);
    // Adds what arrived; returns the pictures completed by it, oldest first.
    QList<QByteArray> feed(const QByteArray& data);
    void reset();

    // Beyond this much without a complete picture the stream is taken as garbage and dropped.
    static constexpr qsizetype largestPicture = 32 * 1024 * 1024;

private:
    bool takeMultipart(QList<QByteArray>& pictures);
    bool takeBareJpeg(QList<QByteArray>& pictures);

    QByteArray m_buffer;
    QByteArray m_boundary; // with its leading "--"
};
