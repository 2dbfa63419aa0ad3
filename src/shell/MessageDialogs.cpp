// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MessageDialogs.h"

#include "AppTexts.h"
#include "data/DisplayFormats.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

// Blocks until the user answers, then turns the pressed Qt button back into a Dialogs button
// through the same pair list that added it.
Dialogs::Button MessageDialogs::ask(Icon icon, const QString& text, Buttons buttons)
{
    // An icon missing here would fall to value()'s default, zero, which is QMessageBox::NoIcon.
    static const QMap<Icon, QMessageBox::Icon> icons{
        {Icon::None, QMessageBox::NoIcon},       {Icon::Information, QMessageBox::Information},
        {Icon::Warning, QMessageBox::Warning},   {Icon::Error, QMessageBox::Critical},
        {Icon::Question, QMessageBox::Question},
    };
    // NoButton leaves the box without buttons, so that the loop below adds just the requested
    // ones.
    QMessageBox box(icons.value(icon), QApplication::applicationDisplayName(), DisplayFormats::captionText(text),
                    QMessageBox::NoButton, QApplication::activeWindow());
    const QList<QPair<Button, QMessageBox::StandardButton>> map{{Button::Yes, QMessageBox::Yes},
                                                                {Button::No, QMessageBox::No},
                                                                {Button::Ok, QMessageBox::Ok},
                                                                {Button::Cancel, QMessageBox::Cancel}};
    for (const auto& [ours, theirs] : map) {
        if (buttons.testFlag(ours)) {
            QAbstractButton* b = box.addButton(theirs);
            // Only the label changes: the button keeps its StandardButton value, which exec()
            // returns, and the wording does not depend on Qt's translation being installed.
            if (theirs == QMessageBox::Yes)
                b->setText(QStringLiteral("Evet"));
            else if (theirs == QMessageBox::No)
                b->setText(QStringLiteral("Hayır"));
            else if (theirs == QMessageBox::Ok)
                b->setText(QStringLiteral("Tamam"));
            else
                b->setText(QStringLiteral("İptal"));
        }
    }
    const int pressed = box.exec();
    for (const auto& [ours, theirs] : map) {
        if (pressed == theirs)
            return ours;
    }
    // Reached when exec() returns none of the four values. The most cautious offered answer wins:
    // Yes, No and Cancel together give Cancel, Yes and No give No.
    return buttons.testFlag(Button::Cancel) ? Button::Cancel
                                            : (buttons.testFlag(Button::No) ? Button::No : Button::Ok);
}

// An empty string means the user cancelled; the same holds for the two methods below.
QString MessageDialogs::openFileName(const QString& caption, const QString& folder, const QString& filter)
{
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, folder, filter);
}

// The chosen file need not exist yet; Qt's dialog asks before an existing one is accepted.
QString MessageDialogs::saveFileName(const QString& caption, const QString& folder, const QString& filter)
{
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, folder, filter);
}

QString MessageDialogs::folderName(const QString& caption, const QString& folder)
{
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), caption, folder);
}

void MessageDialogs::beep()
{
    QApplication::beep();
}
