// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

class Dialogs;
class QLineEdit;
class QToolButton;

// The file name box of the import windows: a box the name can be typed into and a browse button
// that opens the file chooser (through the dialogs it is given) on the spreadsheet kinds the reader knows.
// fileChosen() is emitted when a new, non-empty name has been chosen or typed and confirmed.
class SpreadsheetFileBox : public QWidget {
    Q_OBJECT
public:
    SpreadsheetFileBox(const QString& chooserFilter, Dialogs& dialogs, QWidget* parent = nullptr);

    QString fileName() const;
    void setFileName(const QString& fileName); // as if chosen
    QLineEdit* edit() const { return m_edit; }
    QToolButton* browseButton() const { return m_browse; }
    void browse();

signals:
    void fileChosen(const QString& fileName);

private:
    Dialogs& m_dialogs;

    void confirm();

    QString m_filter;
    QString m_confirmed;
    QLineEdit* m_edit;
    QToolButton* m_browse;
};
