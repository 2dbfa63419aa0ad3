// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QXmlStreamReader>

// A QXmlStreamReader for the parts of a workbook. Workbook parts never carry a document type
// declaration, so one is refused outright: no entity of a file's own making is ever expanded.
class XmlPartReader : public QXmlStreamReader {
public:
    explicit XmlPartReader(const QByteArray& data)
        : QXmlStreamReader(data)
    {
    }

    // The next token; false at the end of the part or on an error.
    bool advance()
    {
        readNext();
        if (tokenType() == DTD) {
            m_forbidden = true;
            raiseError(QStringLiteral("document type declaration"));
        }
        return !atEnd() && !hasError();
    }
    // Everything up to the end of the current element, as its text.
    QString elementText()
    {
        QString text;
        int depth = 1;
        while (depth > 0 && advance()) {
            if (isStartElement())
                ++depth;
            else if (isEndElement())
                --depth;
            else if (isCharacters())
                text += this->text();
        }
        return text;
    }
    bool forbidden() const { return m_forbidden; }

private:
    bool m_forbidden = false;
};
