// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "reading/FrameSource.h"
#include "reading/LiveGuidance.h"
#include "reading/ScanningSession.h"

#include <QElapsedTimer>
#include <QWidget>

#include <memory>

class Dialogs;
class ProgramIdentity;
class DataGrid;
class DataModule;
class ExamBox;
class LedIndicator;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QSoundEffect;
class QSpinBox;
class QTimer;
class QToolButton;
class SubjectBox;

// The reading window, where a teacher scores a class: choose the subject and the exam, switch the
// camera on, start scanning and hold the sheets before the camera one after another. Every second
// the current frame goes through the scanning session (analysis, reading, lookup, scoring,
// storing) and the window shows what it found. Pictures can also come from a folder, a PDF file
// (a copier's scanned stack), a document scanner's feeder or a phone's camera over the network.
class ReadingWindow : public QWidget {
    Q_OBJECT
public:
    enum class Source { Camera, Folder, Pdf, Scanner, Network };

    ReadingWindow(DataModule* dm, Dialogs& dialogs, const ProgramIdentity& program,
                  QWidget* parent = nullptr);
    ~ReadingWindow() override;

    ScanningSession& session() { return m_session; }
    bool isScanning() const { return m_session.isRunning(); }
    bool isCameraOn() const { return m_cameraOn; }

    // The pictures come from this source from now on (the window owns it); used by the folder
    // choice and by tests. The camera is the source when nothing else was given.
    void setFrameSource(FrameSource* source);
    void setSource(Source source);

    void chooseSubject(const QString& subject);
    void chooseExam(const QString& examCode);
    void toggleScanning();
    void toggleCamera();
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
    bool eventFilter(QObject* watched, QEvent* event) override;
    void fitStrings();

private:
    Dialogs& m_dialogs;
    QString m_sharedFolder; // the shipped sounds are found there
    QWidget* buildHeadline();
    QWidget* buildControls();
    QWidget* buildPictures();
    QWidget* buildResult();
    QWidget* buildStrings(QWidget* parent, bool wide);
    QWidget* buildReadingSettings();
    QWidget* buildWideStrings();
    QToolButton* toolButton(const char* name, const QString& caption);

    bool checkSelection(); // the subject and exam checks of start, delete and export
    void startScanning();
    void stopScanning(const QString& caption);
    void switchCameraOn();
    void switchCameraOff();
    // The source stopped giving pictures: the camera's own message, or the source's reason.
    void cameraFailed(const QString& reason = {});
    // The source of the chosen kind (a folder, a file, the scanner, the stream), asking what it
    // needs; null when the teacher gave nothing or it cannot be had (the teacher was told).
    FrameSource* makeSource();
    void showStep(const ScanningSession::Step& step);
    void showGuidance(const LiveGuidance& guidance);
    void showStrings(const QString& answers, const QString& key, const QString& check);
    void updateCounter();
    void finishFolder();
    FrameSource* source();

    DataModule* m_dm;
    ScanningSession m_session;
    std::unique_ptr<FrameSource> m_source;
    Source m_sourceKind = Source::Camera;
    bool m_cameraOn = false;
    bool m_inStep = false;
    struct FolderCounts {
        int pictures = 0, stored = 0, notFound = 0, unreadable = 0, noSheet = 0, bookletUnreadable = 0,
            shapeUnsure = 0;
        QStringList problems; // files or pages that could not be read, and why
    } m_folderCounts;
    LiveGuidance m_guidance;      // the last read's border and advice, drawn over the camera's picture
    QElapsedTimer m_guidanceAge;  // since that read; an old one is no longer drawn

    QTimer* m_sheetTimer;   // one sheet step a second while scanning
    QTimer* m_previewTimer; // the live preview while the camera is on
    QSoundEffect* m_sound = nullptr;

    SubjectBox* m_subjectBox = nullptr;
    ExamBox* m_examBox = nullptr;
    QComboBox* m_sourceBox = nullptr;
    QToolButton* m_startButton = nullptr;
    QToolButton* m_cameraButton = nullptr;
    LedIndicator* m_led = nullptr;
    QLabel* m_guidanceLabel = nullptr;
    QLabel* m_preview = nullptr;
    QLabel* m_sheetView = nullptr;
    QLabel* m_nameLabel = nullptr;
    QLabel* m_numberLabel = nullptr;
    QLabel* m_photo = nullptr;
    QLabel* m_gradePicture = nullptr;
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
    QLabel* m_counterLabel = nullptr;
    QWidget* m_answerStrip = nullptr;
    DataGrid* m_resultGrid = nullptr;
    QFrame* m_settingsPanel = nullptr;
    QFrame* m_wideStringsPanel = nullptr;
    QSpinBox* m_verticalShift = nullptr;
    QSpinBox* m_horizontalShift = nullptr;
    QSpinBox* m_contrast = nullptr;
    QCheckBox* m_soundBox = nullptr;
    QComboBox* m_modeBox = nullptr;
    QCheckBox* m_agreementBox = nullptr;
    QCheckBox* m_oncePerSecondBox = nullptr;
};
