// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class UpdateSession;

// The new-version dialog: shown modally when a newer version is published; its showing runs the
// check again and the download sequence follows on its own. It shows the file being fetched,
// the files and bytes so far and the transfer's status line; at a dead end it offers "Kapat",
// which cancels the transfer and closes it.
class UpdateDialog : public QDialog {
    Q_OBJECT
public:
    explicit UpdateDialog(UpdateSession* session, QWidget* parent = nullptr);

    void install();     // "Yükle"
    void closeUpdate(); // "Kapat"

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override; // Escape; only once "Kapat" is offered

private:
    void runCheck();
    void showDeadEnd(const QString& text);
    static void setBar(QProgressBar* bar, qint64 value, qint64 maximum);

    UpdateSession* m_session;
    QLabel* m_fileLabel = nullptr;
    QProgressBar* m_overallBar = nullptr;
    QProgressBar* m_fileBar = nullptr;
    QLabel* m_positionLabel = nullptr;
    QLabel* m_statusBox = nullptr;
    QPushButton* m_installButton = nullptr;
    QPushButton* m_closeButton = nullptr;
    bool m_checked = false;
};
