// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CsvReader.h"

#include "SpreadsheetTexts.h"
#include "Windows1254.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

CsvReader::CsvReader(const QString& path)
    : m_path(path)
{
}

QString CsvReader::decode(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    return Windows1254::decode(bytes);
}

QChar CsvReader::separatorOf(QStringView text)
{
    int semicolons = 0;
    int commas = 0;
    int tabs = 0;
    bool quoted = false;
    for (const QChar c : text) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && (c == u'\n' || c == u'\r'))
            break;
        else if (!quoted && c == u';')
            ++semicolons;
        else if (!quoted && c == u',')
            ++commas;
        else if (!quoted && c == u'\t')
            ++tabs;
    }
    if (semicolons == 0 && commas == 0 && tabs > 0)
        return u'\t';
    return commas > semicolons ? u',' : u';';
}

SheetResult CsvReader::read(int sheetNumber)
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return SheetResult::failure(SpreadsheetTexts::cannotOpen(m_path));
    if (file.size() > sizeLimit)
        return SheetResult::failure(SpreadsheetTexts::tooLarge(m_path));
    const QByteArray bytes = file.readAll();
    if (bytes.contains('\0'))
        return SheetResult::failure(SpreadsheetTexts::notSpreadsheet(m_path));
    SheetResult result;
    result.sheetNames << QFileInfo(m_path).completeBaseName();
    if (sheetNumber != 1) {
        result.error = SpreadsheetTexts::noSuchSheet(sheetNumber, 1);
        return result;
    }
    result.sheet.setName(result.sheetNames.first());
    const QString text = decode(bytes);
    const QChar separator = separatorOf(text);
    int row = 1;
    int column = 1;
    QString cell;
    bool quoted = false;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < size && text.at(i + 1) == u'"') {
                    cell += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                cell += c;
            }
        } else if (c == u'"' && cell.isEmpty()) {
            quoted = true;
        } else if (c == separator) {
            result.sheet.setText(column++, row, cell);
            cell.clear();
        } else if (c == u'\n' || c == u'\r') {
            result.sheet.setText(column, row, cell);
            cell.clear();
            if (c == u'\r' && i + 1 < size && text.at(i + 1) == u'\n')
                ++i;
            ++row;
            column = 1;
        } else {
            cell += c;
        }
    }
    result.sheet.setText(column, row, cell);
    return result;
}
