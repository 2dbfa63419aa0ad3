// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>

#include <optional>

class Dialogs;
class DataModule;
class QLabel;
class QLineEdit;
class QPushButton;

// The entry password dialog: nothing else can be used until it grants entry, and it cannot be
// closed until then, except by ending the program.
class EntryPasswordDialog : public QDialog {
    Q_OBJECT
public:
    // dm: the data module whose settings record holds the password verifier in ACK3 (none: no
    // database, nothing to ask for).
    explicit EntryPasswordDialog(DataModule* dm, Dialogs& dialogs, QWidget* parent = nullptr);

    bool granted() const { return m_granted; }
    bool closeProgramRequested() const { return m_closeProgram; }

    void enter();        // "Giriş"
    void closeProgram(); // "Programı Kapat"

    void reject() override; // Escape: refused until entry is granted

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Dialogs& m_dialogs;

    // The stored verifier; none when the database is open but its settings cannot be read.
    std::optional<QString> storedVerifier() const;
    void upgradeClearText(const QString& typed);

    DataModule* m_dm;
    QLabel* m_promptLabel;
    QLineEdit* m_passwordEdit;
    QPushButton* m_enterButton;
    QPushButton* m_closeProgramButton;
    bool m_granted = false;
    bool m_closeProgram = false;
};
