// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "SourceController.h"
#include "widgets/LedIndicator.h"

#include <QFrame>

class DataTable;
class ExamBox;
class QComboBox;
class QLabel;
class QToolButton;
class SubjectBox;

// The reading window's left column: the subject, the exam and the source to choose, the buttons
// (start and stop, the source on and off, the settings, deleting and exporting results), the lamp
// that lights when a form is seen, the last read's advice and the run's counter. It says through
// its signals what the teacher asked for; the window decides and tells it what to show.
class ControlColumn : public QFrame {
    Q_OBJECT
public:
    ControlColumn(DataTable* subjects, DataTable* exams, QWidget* parent);

    SubjectBox* subjectBox() const { return m_subjectBox; }
    ExamBox* examBox() const { return m_examBox; }

    void showSource(SourceController::Kind kind); // the source box shows that kind
    // The start button as a stop button while scanning, else as a start button with this caption.
    void showScanning();
    void showStopped(const QString& caption);
    void setStartCaption(const QString& caption);
    void setSourceCaption(const QString& caption);
    void setLamp(LedIndicator::State state);
    // The advice's text in its colour darkened for reading; an invalid colour is the usual one.
    void showGuidance(const QString& text, const QColor& colour);
    void showCounter(const QString& text);

signals:
    void subjectCommitted(const QString& subject);
    void examChosen(const QString& examCode);
    void sourceChosen(SourceController::Kind kind);
    void startClicked();
    void sourceClicked();
    void cameraSettingsClicked();
    void readingSettingsClicked();
    void deleteOneClicked();
    void deleteAllClicked();
    void exportClicked();

private:
    QToolButton* toolButton(const char* name, const QString& caption);

    SubjectBox* m_subjectBox;
    ExamBox* m_examBox;
    QComboBox* m_sourceBox;
    QToolButton* m_startButton;
    QToolButton* m_sourceButton;
    LedIndicator* m_led;
    QLabel* m_guidanceLabel;
    QLabel* m_counterLabel;
};
