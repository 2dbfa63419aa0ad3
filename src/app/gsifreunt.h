#pragma once

#include <QDialog>

class DataTable;
class QLabel;
class QLineEdit;
class QPushButton;

// The entry password dialog: nothing else can be used until it grants entry, and it cannot be
// closed until then, except by ending the program.
class Tgsifre : public QDialog {
    Q_OBJECT
public:
    // settings: the table of the settings record, whose ACK3 holds the password verifier.
    explicit Tgsifre(DataTable* settings, QWidget* parent = nullptr);

    bool granted() const { return m_granted; }
    bool closeProgramRequested() const { return m_closeProgram; }

    void RzBitBtn1Click(); // "Giriş"
    void RzBitBtn2Click(); // "Programı Kapat"

    void reject() override; // Escape: refused until entry is granted

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString storedVerifier() const;
    void upgradeClearText(const QString& typed);

    DataTable* m_settings;
    QLabel* RzLabel1;
    QLineEdit* Edit1;
    QPushButton* RzBitBtn1;
    QPushButton* RzBitBtn2;
    bool m_granted = false;
    bool m_closeProgram = false;
};
