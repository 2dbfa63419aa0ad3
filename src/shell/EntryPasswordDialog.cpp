// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "EntryPasswordDialog.h"

#include "AppTexts.h"
#include "widgets/Artwork.h"
#include "widgets/Dialogs.h"
#include "widgets/UiFonts.h"
#include "data/DataModule.h"
#include "logic/settings/PasswordVerifier.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

EntryPasswordDialog::EntryPasswordDialog(DataModule* dm, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_dialogs(dialogs)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("gsifre"));
    setWindowTitle(QString());
    setModal(true);
    setFixedSize(402, 158);
    setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));

    m_promptLabel = new QLabel(AppTexts::entryHeading(), this);
    m_promptLabel->setObjectName(QStringLiteral("promptLabel"));
    QFont heading = UiFonts::ui(11);
    heading.setBold(true);
    heading.setItalic(true);
    m_promptLabel->setFont(heading);
    m_promptLabel->setAlignment(Qt::AlignCenter);
    m_promptLabel->setGeometry(0, 6, 402, 24);

    auto* picture = new QLabel(this);
    picture->setPixmap(Artwork::lockPicture(QSize(72, 80)));
    picture->setGeometry(38, 36, 72, 80);

    m_passwordEdit = new QLineEdit(this);
    m_passwordEdit->setObjectName(QStringLiteral("passwordEdit"));
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    m_passwordEdit->setAlignment(Qt::AlignCenter);
    QFont bold = UiFonts::ui(12);
    bold.setBold(true);
    m_passwordEdit->setFont(bold);
    m_passwordEdit->setGeometry(150, 40, 193, 31);
    m_passwordEdit->installEventFilter(this);

    m_enterButton = new QPushButton(AppTexts::entryButton(), this);
    m_enterButton->setObjectName(QStringLiteral("enterButton"));
    m_enterButton->setGeometry(150, 76, 193, 36);
    m_enterButton->setAutoDefault(false);
    m_enterButton->setFont(bold);

    m_closeProgramButton = new QPushButton(AppTexts::closeProgramButton(), this);
    m_closeProgramButton->setObjectName(QStringLiteral("closeProgramButton"));
    m_closeProgramButton->setGeometry(55, 124, 292, 28);
    m_closeProgramButton->setAutoDefault(false);

    connect(m_enterButton, &QPushButton::clicked, this, &EntryPasswordDialog::enter);
    connect(m_closeProgramButton, &QPushButton::clicked, this, &EntryPasswordDialog::closeProgram);
}

void EntryPasswordDialog::showEvent(QShowEvent* event)
{
    m_granted = false;
    QDialog::showEvent(event);
    m_passwordEdit->setFocus();
}

bool EntryPasswordDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_passwordEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            enter();
            return true; // the key itself is consumed
        }
    }
    return QDialog::eventFilter(watched, event);
}

std::optional<QString> EntryPasswordDialog::storedVerifier() const
{
    DataTable* settings = m_dm ? m_dm->settings : nullptr;
    // No database at all (its error was shown at start): every table is closed, an entry reaches
    // no data, and there is no password to ask for.
    if (!settings || !settings->databaseOpen())
        return QString();
    // The database is there but its settings are not, or not all of them: whether a password is
    // set cannot be told, so none is assumed. The program stays closed.
    if (!settings->isOpen() || settings->readIncomplete())
        return std::nullopt;
    if (settings->isEmpty()) {
        // No settings record is a new installation only on a sound file: a damaged page can read
        // as no rows without any error, and the password set on it would count as none.
        if (m_dm->isDamaged() || !m_dm->tablePassesCheck(settings))
            return std::nullopt;
        return QString(); // a new installation: no settings record, no password
    }
    settings->first();
    return settings->text(u"ACK3");
}

void EntryPasswordDialog::upgradeClearText(const QString& typed)
{
    DataTable* settings = m_dm->settings;
    const QString verifier = PasswordVerifier::make(typed);
    if (verifier.isEmpty() || !settings->first() || !settings->edit())
        return;
    settings->setValue(u"ACK3", verifier);
    settings->post();
}

void EntryPasswordDialog::enter()
{
    const QString typed = m_passwordEdit->text();
    const std::optional<QString> stored = storedVerifier();
    if (!stored) {
        m_dialogs.error(m_dm->isServer() ? AppTexts::passwordUnreadableOnServer()
                                         : AppTexts::passwordUnreadable());
        return;
    }
    // The settings box stores the password upper-cased by Turkish rules: whatever the case it is
    // typed in here, it is found.
    PasswordVerifier::Match match = PasswordVerifier::Match::No;
    QString matched;
    for (const QString& form : PasswordVerifier::typedForms(typed)) {
        match = PasswordVerifier::check(*stored, form);
        if (match != PasswordVerifier::Match::No) {
            matched = form;
            break;
        }
    }
    switch (match) {
    case PasswordVerifier::Match::No:
        m_dialogs.message(AppTexts::wrongPassword());
        m_passwordEdit->setFocus();
        m_passwordEdit->selectAll();
        return;
    case PasswordVerifier::Match::YesClearText:
        upgradeClearText(matched);
        break;
    case PasswordVerifier::Match::Yes:
        break;
    }
    m_granted = true;
    accept();
}

void EntryPasswordDialog::closeProgram()
{
    m_closeProgram = true;
    done(QDialog::Rejected);
}

void EntryPasswordDialog::reject()
{
    if (m_granted || m_closeProgram)
        QDialog::reject();
}

void EntryPasswordDialog::closeEvent(QCloseEvent* event)
{
    if (m_granted || m_closeProgram)
        event->accept();
    else
        event->ignore();
}
