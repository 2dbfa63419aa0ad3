// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MjpegStream.h"

#include <QList>

#include <algorithm>

QByteArray MjpegStream::boundaryOf(const QByteArray& contentType)
{
    for (QByteArray part : contentType.split(';')) {
        part = part.trimmed();
        if (!part.toLower().startsWith("boundary="))
            continue;
        QByteArray value = part.mid(9).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return {};
}

void MjpegStream::setBoundary(const QByteArray& boundary)
{
    // Some servers write the boundary with its dashes already in the header.
    m_boundary = boundary.isEmpty() ? QByteArray() : boundary.startsWith("--") ? boundary : "--" + boundary;
}

void MjpegStream::reset()
{
    m_buffer.clear();
    m_scanned = 0;
    m_mostBuffered = 0;
    m_overflowed = false;
}

QList<QByteArray> MjpegStream::feed(const QByteArray& data)
{
    if (m_overflowed)
        return {}; // nothing to be found before the stream is opened again
    m_buffer += data;
    m_mostBuffered = std::max(m_mostBuffered, m_buffer.size());
    QList<QByteArray> pictures;
    if (!m_boundary.isEmpty()) {
        while (takeMultipart(pictures)) {
        }
    } else {
        while (takeBareJpeg(pictures)) {
        }
    }
    if (m_buffer.size() > largestPart)
        overflow();
    return pictures;
}

void MjpegStream::overflow()
{
    m_overflowed = true;
    m_buffer.clear();
    m_scanned = 0;
}

void MjpegStream::dropFront(qsizetype count)
{
    m_buffer.remove(0, count);
    m_scanned = 0;
}

// One part: the boundary line, header lines up to an empty line, then the picture.
bool MjpegStream::takeMultipart(QList<QByteArray>& pictures)
{
    const qsizetype start = m_buffer.indexOf(m_boundary);
    if (start < 0) {
        // Keep only what could be the start of a boundary.
        if (m_buffer.size() > m_boundary.size())
            dropFront(m_buffer.size() - m_boundary.size());
        return false;
    }
    qsizetype headersEnd = m_buffer.indexOf("\r\n\r\n", start);
    qsizetype bodyStart = headersEnd + 4;
    const qsizetype bareEnd = m_buffer.indexOf("\n\n", start); // servers that end lines with \n alone
    if (bareEnd >= 0 && (headersEnd < 0 || bareEnd < headersEnd)) {
        headersEnd = bareEnd;
        bodyStart = bareEnd + 2;
    }
    if (headersEnd < 0)
        return false;
    qsizetype length = -1;
    const QList<QByteArray> headers = m_buffer.mid(start, headersEnd - start).split('\n');
    for (const QByteArray& line : headers) {
        const QByteArray header = line.trimmed();
        if (header.toLower().startsWith("content-length:")) {
            bool ok = false;
            const qlonglong claimed = header.mid(15).trimmed().toLongLong(&ok);
            if (ok && claimed > largestPart - bodyStart) {
                // Not a picture: waiting for it would only fill the memory.
                overflow();
                return false;
            }
            length = ok && claimed >= 0 ? qsizetype(claimed) : -1;
        }
    }
    qsizetype bodyEnd = -1;
    qsizetype next = -1;
    if (length >= 0) {
        if (m_buffer.size() < bodyStart + length)
            return false;
        bodyEnd = bodyStart + length;
        next = bodyEnd;
    } else {
        // What was looked through on an earlier feed is not looked through again.
        next = m_buffer.indexOf(m_boundary, std::max(bodyStart, m_scanned));
        if (next < 0) {
            m_scanned = std::max(bodyStart, m_buffer.size() - m_boundary.size() + 1);
            return false;
        }
        bodyEnd = next;
        // The line break before the boundary belongs to it.
        if (bodyEnd > bodyStart && m_buffer[bodyEnd - 1] == '\n')
            --bodyEnd;
        if (bodyEnd > bodyStart && m_buffer[bodyEnd - 1] == '\r')
            --bodyEnd;
    }
    const QByteArray body = m_buffer.mid(bodyStart, bodyEnd - bodyStart);
    dropFront(next);
    // Only pictures: a part that is not a JPEG (a status text) is passed over.
    if (body.size() > 4 && uchar(body[0]) == 0xff && uchar(body[1]) == 0xd8)
        pictures << body;
    return true;
}

// From a start-of-image marker to the end-of-image marker after it.
bool MjpegStream::takeBareJpeg(QList<QByteArray>& pictures)
{
    const qsizetype start = m_buffer.indexOf("\xff\xd8");
    if (start < 0) {
        m_buffer = m_buffer.right(1);
        m_scanned = 0;
        return false;
    }
    const qsizetype end = m_buffer.indexOf("\xff\xd9", std::max(start + 2, m_scanned));
    if (end < 0) {
        dropFront(start);
        m_scanned = std::max(qsizetype(2), m_buffer.size() - 1);
        return false;
    }
    pictures << m_buffer.mid(start, end + 2 - start);
    dropFront(end + 2);
    return true;
}
