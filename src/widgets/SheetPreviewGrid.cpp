// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SheetPreviewGrid.h"

#include "data/DataTexts.h"
#include "formats/SheetPreviewModel.h"
#include "formats/SpreadsheetReader.h"
#include "formats/WholeNumber.h"

#include <QHeaderView>

#include <algorithm>

// Shows one sheet of a spreadsheet file as a read-only grid. showSheet turns the typed sheet
// number into an integer, has the reader load that sheet, hands it to the model and then fits the
// columns. It returns an empty string on success and otherwise the text to show the user.
SheetPreviewGrid::SheetPreviewGrid(QWidget* parent)
    : QTableView(parent)
    , m_model(new SheetPreviewModel(this))
{
    setModel(m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // This width, four digits and some padding, is also the lower bound that fitColumns reads
    // back.
    horizontalHeader()->setDefaultSectionSize(fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    // Limits how many rows are measured for a column's width hint, so a long sheet is not measured
    // to its end.
    horizontalHeader()->setResizeContentsPrecision(200);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    verticalHeader()->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("9999")));
    verticalHeader()->setHighlightSections(false);
    setStyleSheet(
        QStringLiteral("QTableView { gridline-color: #c8d3e3; }"
                       " QHeaderView::section { background: #e8eef7; color: #1d3b6e;"
                       " border: 0; border-right: 1px solid #c8d3e3; border-bottom: 1px solid #c8d3e3;"
                       " padding: 0 4px; }"));
}

QString SheetPreviewGrid::showSheet(const QString& fileName, const QString& sheetText)
{
    const std::optional<int> sheetNumber = wholeNumber(sheetText);
    if (!sheetNumber) {
        clearSheet();
        return DataTexts::notAnInteger(sheetText);
    }
    const SheetResult read = SpreadsheetReader::readSheet(fileName, *sheetNumber);
    if (!read.ok()) {
        // The sheet shown before is removed, so its rows do not stay beside an error about another
        // one.
        m_model->clear();
        return read.error;
    }
    m_model->setSheet(read.sheet);
    // Widths depend on the texts, so the model must hold the new sheet first.
    fitColumns();
    scrollToTop();
    return {};
}

void SheetPreviewGrid::clearSheet()
{
    m_model->clear();
    fitColumns();
}

// Each column as wide as its texts within sensible bounds, as a spreadsheet program would show it;
// a long title in the first rows does not make its column the width of the window.
void SheetPreviewGrid::fitColumns()
{
    const int narrowest = horizontalHeader()->defaultSectionSize();
    const int widest = fontMetrics().averageCharWidth() * 28;
    // With characters averaging 7 pixels and a default section of 40, the bounds are 40 and 196: a
    // hint of 500 becomes 196, and one of 20 becomes 40.
    for (int column = 0; column < m_model->columnCount(); ++column)
        setColumnWidth(column, std::clamp(sizeHintForColumn(column), narrowest, widest));
}
