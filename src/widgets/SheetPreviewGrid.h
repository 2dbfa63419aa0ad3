// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QTableView>

class SheetPreviewModel;

// The preview grid of the import windows: the chosen sheet as its cells are displayed, under
// numbered column headers and beside numbered row headers.
class SheetPreviewGrid : public QTableView {
    Q_OBJECT
public:
    explicit SheetPreviewGrid(QWidget* parent = nullptr);

    SheetPreviewModel* previewModel() const { return m_model; }

    // Reads the sheet whose number (1 = the first sheet) is typed in sheetText and shows it.
    // Returns the text to show the user when the number is not a whole number or the file or the
    // sheet cannot be read (the grid is then emptied), empty on success.
    QString showSheet(const QString& fileName, const QString& sheetText);
    void clearSheet();

private:
    void fitColumns();

    SheetPreviewModel* m_model;
};
