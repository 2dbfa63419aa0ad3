// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

// Reads the fields of one record of an Excel 97-2003 workbook stream, going on into the CONTINUE
// records that follow it when the record's data does not hold all of its contents.
//
// A string whose characters run over into a CONTINUE record starts that record with a new flags
// byte saying whether the rest of its characters are one byte or two bytes wide; any other field
// simply goes on in the next record. A read past the last CONTINUE record, or past the stream,
// marks the cursor failed and gives zeros and empty text from then on.
class BiffRecordCursor {
public:
    static constexpr quint16 continueType = 0x003C;

    // recordStart is the offset of the record's four-byte header in the stream.
    BiffRecordCursor(const QByteArray& stream, qsizetype recordStart);

    bool ok() const { return m_ok; }
    // True when the record and its CONTINUE records have been read to the end.
    bool atEnd() const;
    quint8 u8();
    quint16 u16();
    quint32 u32();
    double f64();
    void skip(qint64 count);
    // count characters, one or two bytes wide, the width changing at the start of a CONTINUE record.
    QString characters(int count, bool twoBytes);
    // A string with a two-byte character count and a flags byte (width only).
    QString shortString();

private:
    bool nextFragment();
    bool read(char* out, qsizetype count);

    const QByteArray& m_stream;
    qsizetype m_at = 0;  // next byte to read
    qsizetype m_end = 0; // end of the current record's data
    bool m_ok = true;
};
