/*
 * Asks for the entry password in a modal dialog and checks it against the verifier in the settings
 * record. Return in the field and a click on the entry button both lead to RzBitBtn1Click, which
 * also replaces a password still stored as clear text. Two flags decide whether the dialog may go
 * away: reject and closeEvent give way only when m_granted or m_closeProgram is set, so the click
 * handlers set their flag before they close it.
 */
#include "gsifreunt.h"

#include "AppTexts.h"
#include "Dialogs.h"
#include "PasswordVerifier.h"
#include "common/Artwork.h"
#include "data/DataTable.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// CustomizeWindowHint with just the title hint leaves a title bar without a close button. The
// table is kept as a plain pointer and not owned.
Tgsifre::Tgsifre(DataTable* settings, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("gsifre"));
    setWindowTitle(QString());
    setModal(true);
    setFixedSize(402, 158);
    // 42 is the character code of the asterisk, shown in place of each typed character.
    setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));

    RzLabel1 = new QLabel(AppTexts::entryHeading(), this);
    RzLabel1->setObjectName(QStringLiteral("RzLabel1"));
    QFont heading(QStringLiteral("Tahoma"), 11);
    heading.setBold(true);
    heading.setItalic(true);
    RzLabel1->setFont(heading);
    RzLabel1->setAlignment(Qt::AlignCenter);
    RzLabel1->setGeometry(0, 6, 402, 24);

    auto* picture = new QLabel(this);
    picture->setPixmap(Artwork::lockPicture(QSize(72, 80)));
    picture->setGeometry(38, 36, 72, 80);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setEchoMode(QLineEdit::Password);
    Edit1->setAlignment(Qt::AlignCenter);
    QFont bold(QStringLiteral("Tahoma"), 12);
    bold.setBold(true);
    Edit1->setFont(bold);
    Edit1->setGeometry(150, 40, 193, 31);
    Edit1->installEventFilter(this);

    RzBitBtn1 = new QPushButton(AppTexts::entryButton(), this);
    RzBitBtn1->setObjectName(QStringLiteral("RzBitBtn1"));
    RzBitBtn1->setGeometry(150, 76, 193, 36);
    // With auto-default off, QDialog does not make this button its default, and Return in the
    // field is left to eventFilter.
    RzBitBtn1->setAutoDefault(false);
    RzBitBtn1->setFont(bold);

    RzBitBtn2 = new QPushButton(AppTexts::closeProgramButton(), this);
    RzBitBtn2->setObjectName(QStringLiteral("RzBitBtn2"));
    RzBitBtn2->setGeometry(55, 124, 292, 28);
    RzBitBtn2->setAutoDefault(false);

    connect(RzBitBtn1, &QPushButton::clicked, this, &Tgsifre::RzBitBtn1Click);
    connect(RzBitBtn2, &QPushButton::clicked, this, &Tgsifre::RzBitBtn2Click);
}

void Tgsifre::showEvent(QShowEvent* event)
{
    // Each showing starts without entry, so a dialog shown a second time asks for the password
    // again.
    m_granted = false;
    QDialog::showEvent(event);
    Edit1->setFocus();
}

bool Tgsifre::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Key_Return is the main key and Key_Enter the one on the keypad.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            RzBitBtn1Click();
            return true; // the key itself is consumed
        }
    }
    return QDialog::eventFilter(watched, event);
}

QString Tgsifre::storedVerifier() const
{
    // Without a settings record there is no password. A settings table that could not be opened
    // (its error was shown at start) reads the same way: the settings table opens first, so every
    // table after it is closed as well and an entry reaches no data.
    if (!m_settings || !m_settings->isOpen() || m_settings->isEmpty())
        return {};
    m_settings->first();
    return m_settings->text(u"ACK3");
}

void Tgsifre::upgradeClearText(const QString& typed)
{
    const QString verifier = PasswordVerifier::make(typed);
    // The steps run in this order: an empty verifier stops before the table is touched, and
    // setValue needs the record in edit mode. On an early return the clear text stays stored and
    // entry is still granted, so the next entry tries the upgrade again.
    if (verifier.isEmpty() || !m_settings->first() || !m_settings->edit())
        return;
    m_settings->setValue(u"ACK3", verifier);
    m_settings->post();
}

void Tgsifre::RzBitBtn1Click()
{
    const QString typed = Edit1->text();
    switch (PasswordVerifier::check(storedVerifier(), typed)) {
    case PasswordVerifier::Match::No:
        dialogs().message(AppTexts::wrongPassword());
        // The dialog stays open with the wrong text selected, so that typing replaces it.
        Edit1->setFocus();
        Edit1->selectAll();
        return;
    case PasswordVerifier::Match::YesClearText:
        upgradeClearText(typed);
        break;
    case PasswordVerifier::Match::Yes:
        break;
    }
    m_granted = true;
    accept();
}

void Tgsifre::RzBitBtn2Click()
{
    m_closeProgram = true;
    done(QDialog::Rejected);
}

void Tgsifre::reject()
{
    if (m_granted || m_closeProgram)
        QDialog::reject();
}

// A close request from the window system arrives here and not in reject, so the same two flags are
// tested again.
void Tgsifre::closeEvent(QCloseEvent* event)
{
    if (m_granted || m_closeProgram)
        event->accept();
    else
        event->ignore();
}
