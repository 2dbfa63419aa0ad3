// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MailDialog.h"

#include "widgets/Dialogs.h"
#include "logic/reports/ReportTexts.h"
#include "report_engine/Exporters.h"
#include "report_engine/PreviewTexts.h"
#include "report_engine/mail/ReportMailer.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>

namespace {

// The usual port of each kind of connection.
constexpr int kPorts[] = {25, 587, 465};

// The parent owns the field; the object name lets it be found among the parent's children.
QLineEdit* lineEdit(QWidget* parent, const char* name, const QString& text)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

} // namespace

// Fills the fields from the stored settings. The widgets are the only place the values live while
// the dialog is open; settings() reads them back.
MailDialog::MailDialog(const MailSettings& s, const QStringList& formats, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent)
    , m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("MailDialog"));
    setWindowTitle(PreviewTexts::emailTitle());
    setMinimumWidth(460);

    m_server = lineEdit(this, "serverEdit", s.host);
    m_port = new QSpinBox(this);
    m_port->setObjectName(QStringLiteral("portSpin"));
    // The range comes before the value: a spin box stops at 99 by default, so a stored port of 587
    // would be cut to 99.
    m_port->setRange(1, 65535);
    m_port->setValue(s.port);
    m_security = new QComboBox(this);
    m_security->setObjectName(QStringLiteral("securityBox"));
    // The order must match the values of SmtpClient::Security, since the index is cast to and from
    // that type, and also the order of kPorts.
    m_security->addItems(
        {PreviewTexts::securityNone(), PreviewTexts::securityStartTls(), PreviewTexts::securityTls()});
    m_security->setCurrentIndex(int(s.security));
    // Connected after the stored choice is set, so that filling the dialog does not replace the
    // stored port.
    connect(m_security, &QComboBox::currentIndexChanged, this, &MailDialog::securityChanged);
    m_user = lineEdit(this, "userEdit", s.user);
    m_password = lineEdit(this, "passwordEdit", QString());
    m_password->setEchoMode(QLineEdit::Password);
    auto* note = new QLabel(PreviewTexts::passwordNote(), this);
    note->setObjectName(QStringLiteral("passwordNote"));
    note->setWordWrap(true);
    m_from = lineEdit(this, "fromEdit", s.from);
    m_to = lineEdit(this, "toEdit", s.to);
    m_subject = lineEdit(this, "subjectEdit", s.subject);
    m_message = new QPlainTextEdit(s.body, this);
    m_message->setObjectName(QStringLiteral("messageEdit"));
    m_format = new QComboBox(this);
    m_format->setObjectName(QStringLiteral("formatBox"));
    for (const QString& f : formats)
        m_format->addItem(report::exportLabel(f), f);
    // findData gives -1 for a stored format that is not on offer; the first format is then taken.
    m_format->setCurrentIndex(std::max(0, m_format->findData(s.format)));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("sendButton"));
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Gönder"));
    buttons->button(QDialogButtonBox::Cancel)->setText(ReportTexts::cancelButton());
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout(this);
    form->addRow(PreviewTexts::server(), m_server);
    form->addRow(PreviewTexts::port(), m_port);
    form->addRow(PreviewTexts::security(), m_security);
    form->addRow(PreviewTexts::userName(), m_user);
    form->addRow(PreviewTexts::password(), m_password);
    form->addRow(QString(), note);
    form->addRow(PreviewTexts::sender(), m_from);
    form->addRow(PreviewTexts::addressee(), m_to);
    form->addRow(PreviewTexts::subject(), m_subject);
    form->addRow(PreviewTexts::messageText(), m_message);
    form->addRow(PreviewTexts::attachmentFormat(), m_format);
    form->addRow(buttons);
}

// Going from port 25 to index 1 gives 587, while 2525 matches no entry and stays. The index check
// also covers the -1 of a box with no selection, which would read outside the table.
void MailDialog::securityChanged(int index)
{
    // A port left at another kind's usual number follows the kind chosen; a port of one's own stays.
    for (int port : kPorts)
        if (m_port->value() == port && index >= 0 && index < 3)
            return m_port->setValue(kPorts[index]);
}

// Host, user and both address fields lose surrounding spaces; subject and message are kept as
// typed. The password is left out, so saving these settings does not store it.
MailSettings MailDialog::settings() const
{
    MailSettings s;
    s.host = m_server->text().trimmed();
    s.port = m_port->value();
    s.security = SmtpClient::Security(m_security->currentIndex());
    s.user = m_user->text().trimmed();
    s.from = m_from->text().trimmed();
    s.to = m_to->text().trimmed();
    s.subject = m_subject->text();
    s.body = m_message->toPlainText();
    // The item data holds the format's identifier; the visible text is only its label.
    s.format = m_format->currentData().toString();
    return s;
}

QString MailDialog::password() const
{
    return m_password->text();
}

// Works through the whole sending in one call: ask, remember, check, build the message, then wait
// for the client. It returns after the outcome was told, or silently when the dialog was
// cancelled.
void MailDialog::sendReport(const report::ReportDocument& doc, Dialogs& dialogs, QWidget* parent)
{
    MailDialog dialog(MailSettings::load(), report::exportFormats(), dialogs, parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const MailSettings settings = dialog.settings();
    // Saved before the checks, so that what was typed is offered again even when the mail cannot
    // go out.
    settings.save();
    if (settings.host.isEmpty() || settings.from.isEmpty() ||
        MailMessage::splitAddressees(settings.to).isEmpty()) {
        dialogs.error(PreviewTexts::mailFieldsMissing());
        return;
    }
    MailMessage message;
    QString error;
    if (!ReportMailer::buildMessage(doc, settings, &message, &error)) {
        dialogs.error(error);
        return;
    }
    // Sent while a progress window with a cancel button waits; the window returns on either end.
    SmtpClient client;
    // Minimum and maximum of 0 give a busy bar, as no amount of progress is known.
    QProgressDialog progress(PreviewTexts::sending(), ReportTexts::cancelButton(), 0, 0, parent);
    progress.setObjectName(QStringLiteral("mailProgress"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    bool ok = false;
    // The lambda writes to locals of this function by reference, which holds because the function
    // does not return before the waiting below is over.
    connect(&client, &SmtpClient::finished, &progress, [&](bool sent, const QString& text) {
        ok = sent;
        error = text;
        progress.reset();
        // Hiding the window ends its exec() loop below.
        progress.hide();
    });
    connect(&progress, &QProgressDialog::canceled, &client, &SmtpClient::abort);
    client.send(settings.client(dialog.password()), message);
    // If sending has already ended inside send(), finished has come and gone, and nothing would be
    // left to close the window.
    if (client.busy())
        progress.exec();
    // ok starts as false and turns true only when finished reports a sent mail, so other endings
    // count as errors.
    if (ok)
        dialogs.message(PreviewTexts::sent());
    else
        dialogs.error(error);
}
