// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QComboBox>

class DataTable;
class DatasetModel;

// A drop-down list of the exams table's rows (as its filter leaves them) that shows each exam's
// code and name in two columns and returns the code. Choosing does not move the table's cursor;
// the screen decides what a choice means.
class ExamBox : public QComboBox {
    Q_OBJECT
public:
    ExamBox(DataTable* exams, const QString& codeTitle, const QString& nameTitle, QWidget* parent = nullptr);

    QString examCode() const { return currentIndex() >= 0 ? currentText() : QString(); }
    void clearChoice() { setCurrentIndex(-1); }

    void showPopup() override;

signals:
    // The user chose an exam from the list (its code).
    void chosen(const QString& examCode);

private:
    DatasetModel* m_model;
};
