// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "SourceController.h"
#include "reading/LiveGuidance.h"
#include "reading/RunCounts.h"
#include "reading/ScanningSession.h"

#include <QElapsedTimer>
#include <QWidget>

class ControlColumn;
class DataModule;
class Dialogs;
class ProgramIdentity;
class QSoundEffect;
class QTimer;
class PicturesPanel;
class ReadingSettingsPanel;
class ResultActions;
class ResultPanel;

// The reading window, where a teacher scores a class: choose the subject and the exam, switch the
// source of pictures on, start scanning and hold the sheets before the camera one after another.
// Every step the current frame goes through the scanning session (analysis, reading, lookup,
// scoring, storing) and the window shows what it found. Pictures can also come from a folder, a
// PDF file (a copier's scanned stack), a document scanner's feeder or a phone's camera over the
// network. The window builds its parts and binds them: the control column, the source controller,
// the settings panel, the actions on the results, the run's counts, what a step shows, the session;
// what is left here is the layout and the run of steps.
class ReadingWindow : public QWidget {
    Q_OBJECT
public:
    using Source = SourceController::Kind;

    ReadingWindow(DataModule* dm, Dialogs& dialogs, const ProgramIdentity& program,
                  QWidget* parent = nullptr);
    ~ReadingWindow() override;

    ScanningSession& session() { return m_session; }
    bool isScanning() const { return m_session.isRunning(); }
    bool isSourceOn() const { return m_sources->isOn(); }

    // The pictures come from this source from now on (the window owns it); used by tests. The
    // camera is the source when nothing else was given.
    void setFrameSource(FrameSource* source) { m_sources->setSource(source); }
    void setSource(Source source);

    void chooseSubject(const QString& subject);
    void chooseExam(const QString& examCode);
    void toggleScanning();
    void toggleSource();
    void openCameraSettings();
    void toggleReadingSettings();
    void closeReadingSettings();
    void toggleWideStrings();
    void deleteOneResult();
    void deleteAllResults();
    void exportResults();
    // One sheet step and one preview refresh, as the timers run them.
    void readSheet();
    void refreshPreview();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Dialogs& m_dialogs;
    QString m_sharedFolder; // the shipped sounds are found there
    QWidget* buildHeadline();
    QWidget* buildControls();

    void startScanning();
    void stopScanning(const QString& caption);
    void switchSourceOn();
    void switchSourceOff();
    // The source stopped giving pictures: the camera's own message, or the source's reason.
    void sourceFailed(const QString& reason = {});
    // The settings of the next step: the panel's while it is open, else the settings row's.
    ReadingSettings stepSettings() const;
    void showStep(const ScanningSession::Step& step);
    void showGuidance(const LiveGuidance& guidance);
    void updateCounter();
    // A source that ran out (a folder, a PDF, a feeder) ends the run with its summary.
    void finishRun();

    DataModule* m_dm;
    ScanningSession m_session;
    SourceController* m_sources;
    bool m_inStep = false;
    bool m_settingsOpen = false; // the panel shows choices not yet written back
    RunCounts m_runCounts;
    LiveGuidance m_guidance;     // the last read's border and advice, drawn over the source's picture
    QElapsedTimer m_guidanceAge; // since that read; an old one is no longer drawn

    QTimer* m_sheetTimer;   // one sheet step a second while scanning
    QTimer* m_previewTimer; // the live preview while the source is on
    QSoundEffect* m_sound = nullptr;

    ControlColumn* m_controls = nullptr;
    PicturesPanel* m_pictures = nullptr;
    ResultPanel* m_resultPanel = nullptr;
    ResultActions* m_resultActions = nullptr;
    ReadingSettingsPanel* m_settingsPanel = nullptr;
};
