// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "report_engine/ReportDocument.h"
#include "report_engine/mail/MailSettings.h"

#include <QDialog>

class Dialogs;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

// Asks where and how a report goes by e-mail. Everything but the password comes from and goes back
// to the user's settings; the password field starts empty every time.
class MailDialog : public QDialog {
    Q_OBJECT
public:
    MailDialog(const MailSettings& settings, const QStringList& formats, Dialogs& dialogs,
               QWidget* parent = nullptr);

    MailSettings settings() const;
    QString password() const;

    // Asks, exports and sends `doc`, with a progress window that can cancel; tells how it went.
    static void sendReport(const report::ReportDocument& doc, Dialogs& dialogs, QWidget* parent);

private:
    Dialogs& m_dialogs;

    void securityChanged(int index);

    QLineEdit* m_server = nullptr;
    QSpinBox* m_port = nullptr;
    QComboBox* m_security = nullptr;
    QLineEdit* m_user = nullptr;
    QLineEdit* m_password = nullptr;
    QLineEdit* m_from = nullptr;
    QLineEdit* m_to = nullptr;
    QLineEdit* m_subject = nullptr;
    QPlainTextEdit* m_message = nullptr;
    QComboBox* m_format = nullptr;
};
