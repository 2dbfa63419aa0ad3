/*
 * Reads one sheet of a binary Excel workbook through FreeXL and turns its cells into display
 * texts. Opening comes first, with its failures sorted into separate messages; then the sheet
 * names are gathered, the requested number is checked against them, and the sheet is selected
 * before its size and cells are asked for. Sheet numbers, rows and columns count from 1 in the
 * result and from 0 in FreeXL.
 */
#include "XlsReader.h"

#include "NumberFormat.h"
#include "SpreadsheetTexts.h"

#include <QDateTime>
#include <QFile>

#include <freexl.h>

namespace {

// Closes the FreeXL handle on every way out; FreeXL wants it closed even after a failed open.
class FreeXlHandle {
public:
    FreeXlHandle() = default;
    ~FreeXlHandle()
    {
        if (handle)
            freexl_close(handle);
    }
    // A copy would close the same handle a second time.
    FreeXlHandle(const FreeXlHandle&) = delete;
    FreeXlHandle& operator=(const FreeXlHandle&) = delete;
    const void* handle = nullptr;
};

// Seconds show only when they are not zero: 08:30:00 gives 08:30, 08:30:15 stays whole.
QString timeText(const QTime& time)
{
    return time.toString(time.second() == 0 ? QStringLiteral("HH:mm") : QStringLiteral("HH:mm:ss"));
}

QString cellText(const FreeXL_CellValue& value)
{
    switch (value.type) {
    case FREEXL_CELL_INT:
        return QString::number(value.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return NumberFormat::general(value.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        return value.value.text_value ? QString::fromUtf8(value.value.text_value) : QString();
    // FreeXL hands dates and times over as text, year first; text that does not parse as a valid
    // date or time is kept as it came.
    case FREEXL_CELL_DATE: {
        const QString text = value.value.text_value ? QString::fromLatin1(value.value.text_value) : QString();
        const QDate date = QDate::fromString(text, Qt::ISODate);
        return date.isValid() ? NumberFormat::shortDate(date) : text;
    }
    case FREEXL_CELL_DATETIME: {
        const QString text = value.value.text_value ? QString::fromLatin1(value.value.text_value) : QString();
        const QDateTime moment = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return moment.isValid() ? NumberFormat::shortDate(moment.date()) + u' ' + timeText(moment.time())
                                : text;
    }
    case FREEXL_CELL_TIME: {
        const QString text = value.value.text_value ? QString::fromLatin1(value.value.text_value) : QString();
        const QTime time = QTime::fromString(text, QStringLiteral("HH:mm:ss"));
        return time.isValid() ? timeText(time) : text;
    }
    // Empty cells and unlisted types give an empty text.
    default:
        return QString();
    }
}

} // namespace

XlsReader::XlsReader(const QString& path)
    : m_path(path)
{
}

SheetResult XlsReader::read(int sheetNumber)
{
    FreeXlHandle xls;
    const int opened = freexl_open(QFile::encodeName(m_path).constData(), &xls.handle);
    if (opened == FREEXL_FILE_NOT_FOUND)
        return SheetResult::failure(SpreadsheetTexts::cannotOpen(m_path));
    if (opened == FREEXL_INSUFFICIENT_MEMORY)
        return SheetResult::failure(SpreadsheetTexts::tooLarge(m_path));
    // FreeXL answers an encrypted workbook with success but no handle.
    unsigned int info = 0;
    // Asked before the general failure check, so a workbook that did not open but is marked as
    // encrypted is reported as protected rather than damaged.
    if ((opened == FREEXL_OK && !xls.handle) ||
        (xls.handle && freexl_get_info(xls.handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK &&
         info == FREEXL_BIFF_OBFUSCATED))
        return SheetResult::failure(SpreadsheetTexts::passwordProtected(m_path));
    if (opened != FREEXL_OK)
        return SheetResult::failure(SpreadsheetTexts::damaged(m_path));

    SheetResult result;
    unsigned int sheetCount = 0;
    if (freexl_get_info(xls.handle, FREEXL_BIFF_SHEET_COUNT, &sheetCount) != FREEXL_OK)
        return SheetResult::failure(SpreadsheetTexts::damaged(m_path));
    // FreeXL takes the index as an unsigned short, so the cap keeps the cast below from wrapping.
    for (unsigned int i = 0; i < sheetCount && i < 0xFFFF; ++i) {
        const char* name = nullptr;
        freexl_get_worksheet_name(xls.handle, static_cast<unsigned short>(i), &name);
        // A name that cannot be read still takes its place, so list position plus 1 stays the
        // sheet number.
        result.sheetNames << (name ? QString::fromUtf8(name) : QString());
    }
    if (sheetNumber < 1 || sheetNumber > int(result.sheetNames.size())) {
        result.error = SpreadsheetTexts::noSuchSheet(sheetNumber, int(result.sheetNames.size()));
        return result;
    }
    unsigned int rows = 0;
    unsigned short columns = 0;
    // The size and cell values that follow refer to the selected sheet; the test ends at the first
    // failing call, so the size is not asked for when selecting fails.
    if (freexl_select_active_worksheet(xls.handle, static_cast<unsigned short>(sheetNumber - 1)) !=
            FREEXL_OK ||
        freexl_worksheet_dimensions(xls.handle, &rows, &columns) != FREEXL_OK) {
        result.error = SpreadsheetTexts::damaged(m_path);
        return result;
    }
    result.sheet.setName(result.sheetNames.at(sheetNumber - 1));
    rows = qMin<unsigned int>(rows, SheetCells::maxRows);
    for (unsigned int row = 0; row < rows; ++row) {
        for (unsigned short column = 0; column < columns; ++column) {
            FreeXL_CellValue value;
            // One unreadable cell is left out and does not fail the sheet.
            if (freexl_get_cell_value(xls.handle, row, column, &value) != FREEXL_OK)
                continue;
            result.sheet.setText(column + 1, int(row) + 1, cellText(value));
        }
    }
    return result;
}
