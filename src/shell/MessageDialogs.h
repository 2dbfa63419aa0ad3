// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "widgets/Dialogs.h"

// The real dialogs: QMessageBox, QFileDialog and the system beep.
class MessageDialogs final : public Dialogs {
public:
    Button ask(Icon icon, const QString& text, Buttons buttons) override;
    QString openFileName(const QString& caption, const QString& folder, const QString& filter) override;
    QString saveFileName(const QString& caption, const QString& folder, const QString& filter) override;
    QString folderName(const QString& caption, const QString& folder) override;
    void beep() override;
};
