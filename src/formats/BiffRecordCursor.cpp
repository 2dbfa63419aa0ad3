// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BiffRecordCursor.h"

#include <QtEndian>

#include <cstring>

BiffRecordCursor::BiffRecordCursor(const QByteArray& stream, qsizetype recordStart)
    : m_stream(stream)
{
    if (recordStart < 0 || recordStart + 4 > stream.size()) {
        m_ok = false;
        return;
    }
    const qsizetype length = qFromLittleEndian<quint16>(stream.constData() + recordStart + 2);
    m_at = recordStart + 4;
    m_end = m_at + length;
    if (m_end > stream.size())
        m_ok = false;
}

bool BiffRecordCursor::atEnd() const
{
    return !m_ok ||
           (m_at == m_end && (m_end + 4 > m_stream.size() ||
                              qFromLittleEndian<quint16>(m_stream.constData() + m_end) != continueType));
}

bool BiffRecordCursor::nextFragment()
{
    if (!m_ok || m_end + 4 > m_stream.size() ||
        qFromLittleEndian<quint16>(m_stream.constData() + m_end) != continueType) {
        m_ok = false;
        return false;
    }
    const qsizetype length = qFromLittleEndian<quint16>(m_stream.constData() + m_end + 2);
    m_at = m_end + 4;
    m_end = m_at + length;
    if (m_end > m_stream.size()) {
        m_ok = false;
        return false;
    }
    return true;
}

bool BiffRecordCursor::read(char* out, qsizetype count)
{
    while (count > 0 && m_ok) {
        if (m_at == m_end && !nextFragment())
            break;
        const qsizetype take = qMin(count, m_end - m_at);
        if (out) {
            std::memcpy(out, m_stream.constData() + m_at, size_t(take));
            out += take;
        }
        m_at += take;
        count -= take;
    }
    return m_ok;
}

quint8 BiffRecordCursor::u8()
{
    char byte = 0;
    return read(&byte, 1) ? quint8(byte) : 0;
}

quint16 BiffRecordCursor::u16()
{
    char bytes[2] = {};
    return read(bytes, 2) ? qFromLittleEndian<quint16>(bytes) : 0;
}

quint32 BiffRecordCursor::u32()
{
    char bytes[4] = {};
    return read(bytes, 4) ? qFromLittleEndian<quint32>(bytes) : 0;
}

double BiffRecordCursor::f64()
{
    char bytes[8] = {};
    if (!read(bytes, 8))
        return 0;
    const quint64 bits = qFromLittleEndian<quint64>(bytes);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void BiffRecordCursor::skip(qint64 count)
{
    while (count > 0 && m_ok) {
        if (m_at == m_end && !nextFragment())
            return;
        const qsizetype take = qsizetype(qMin<qint64>(count, m_end - m_at));
        m_at += take;
        count -= take;
    }
}

QString BiffRecordCursor::characters(int count, bool twoBytes)
{
    QString text;
    if (count <= 0 || !m_ok)
        return text;
    text.resize(count);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    int done = 0;
    while (done < count) {
        if (m_at == m_end) {
            if (!nextFragment())
                return QString();
            char flags = 0;
            if (!read(&flags, 1))
                return QString();
            twoBytes = (flags & 0x01) != 0;
            continue; // the flags byte may have been all the record held
        }
        const uchar* data = reinterpret_cast<const uchar*>(m_stream.constData() + m_at);
        if (twoBytes) {
            const int fit = int(qMin<qsizetype>(count - done, (m_end - m_at) / 2));
            if (fit == 0) { // half a character at the end of a record: never written, so damaged
                m_ok = false;
                return QString();
            }
            for (int i = 0; i < fit; ++i)
                out[done + i] = char16_t(data[2 * i] | (data[2 * i + 1] << 8));
            done += fit;
            m_at += qsizetype(fit) * 2;
        } else {
            const int fit = int(qMin<qsizetype>(count - done, m_end - m_at));
            for (int i = 0; i < fit; ++i)
                out[done + i] = char16_t(data[i]);
            done += fit;
            m_at += fit;
        }
    }
    return text;
}

QString BiffRecordCursor::shortString()
{
    const int count = u16();
    const quint8 flags = u8();
    return m_ok ? characters(count, (flags & 0x01) != 0) : QString();
}
