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

    // The most a part may hold. A phone's or a network camera's JPEG is a few hundred kB, and even
    // a 4K picture at the best quality stays under 8 MB: a part that claims more, or that runs on
    // past this without its boundary (or a bare JPEG without its end marker), is not a picture but
    // a broken or hostile stream. Keeping it would grow without limit.
    static constexpr qsizetype largestPart = 16 * 1024 * 1024;

    // Set when a part is too large (see largestPart): what arrives after it is thrown away until
    // reset(); the stream must be opened again to find its pictures.
    bool overflowed() const { return m_overflowed; }
    // The bytes held waiting for the rest of a part, and the most held since the reset.
    qsizetype bufferedBytes() const { return m_buffer.size(); }
    qsizetype mostBuffered() const { return m_mostBuffered; }

private:
    bool takeMultipart(QList<QByteArray>& pictures);
    bool takeBareJpeg(QList<QByteArray>& pictures);
    void overflow();
    void dropFront(qsizetype count);

    QByteArray m_buffer;
    QByteArray m_boundary; // with its leading "--"
    qsizetype m_scanned = 0; // the buffer's bytes up to here hold no end of the part begun
    qsizetype m_mostBuffered = 0;
    bool m_overflowed = false;
};
