// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>

class Dialogs;
class QLineEdit;
class ReportModule;

// Names a stored design and saves the in-memory definition of the current report kind into it:
// as a new row ("EKLE") or over the current row ("Degiştir").
class DesignDialog : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Add, Change };
    DesignDialog(ReportModule* reports, Mode mode, const QString& name, Dialogs& dialogs,
                 QWidget* parent = nullptr);

    Mode mode() const { return m_mode; }
    void openDesigner();
    void saveDesign();

private:
    Dialogs& m_dialogs;
    ReportModule* m_reports;
    Mode m_mode;
    QLineEdit* m_nameEdit = nullptr;
};
