// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "reading/Scoring.h"

#include <QFrame>

class DataGrid;
class DataTable;
class QLabel;

// The reading window's result panel: the booklet and the answer strip (answers, key and marks under
// a hundred-column ruler, and a wide copy of them over the window a click opens), the counts of the
// sheet last scored, and the grid of the exam's results with the rows not read yet marked.
class ResultPanel : public QFrame {
    Q_OBJECT
public:
    // The grid shows `results`; the wide strings open over `overlayParent` (the window).
    ResultPanel(DataTable* results, QWidget* overlayParent, QWidget* parent);

    // An exam was chosen or scanning starts: its key A, before any sheet is scored.
    void showKey(const QString& key);
    void showScore(const ScoredSheet& score);
    void toggleWideStrings();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildStrings(QWidget* parent, bool wide);
    QFrame* buildWideStrings();
    void fitStrings();

    QWidget* m_overlayParent;
    QFrame* m_wideStringsPanel = nullptr;
    QWidget* m_answerStrip = nullptr;
    QLabel* m_bookletLabel = nullptr;
    QLabel* m_ruler = nullptr;
    QLabel* m_answersLabel = nullptr;
    QLabel* m_keyLabel = nullptr;
    QLabel* m_checkLabel = nullptr;
    QLabel* m_wideAnswers = nullptr;
    QLabel* m_wideKey = nullptr;
    QLabel* m_wideCheck = nullptr;
    QLabel* m_questionsValue = nullptr;
    QLabel* m_correctValue = nullptr;
    QLabel* m_wrongValue = nullptr;
    QLabel* m_netValue = nullptr;
    QLabel* m_pointsValue = nullptr;
    QLabel* m_percentValue = nullptr;
    DataGrid* m_resultGrid = nullptr;
};
