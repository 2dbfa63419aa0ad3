// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Scoring.h"
#include "SheetReading.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <optional>
#include <utility>

class DataModule;
class Query;
class DataTable;

// The reading choices of the settings row, as the reading window's panel shows and keeps them
// (fields MinOkuma, Ciftark, OkumaModu, OkumaOnayi, Sesuyari).
struct ReadingChoices {
    int markThreshold = 0; // an empty field reads as 0
    int doubleMarkGap = 0;
    ReadingMode mode = ReadingMode::Robust;
    int agreement = 2; // the reads that must agree before storing
    bool sounds = false;
    friend bool operator==(const ReadingChoices&, const ReadingChoices&) = default;
};

// One teacher's scanning of one exam, without any window: the choice of subject and exam on table
// objects of its own (no other screen's exam, student or result moves with them), the start with its checks and the pre-fill of a result
// row for every student, one sheet step per frame (analysis, reading, student lookup, scoring and
// storing into the results), the read counter, and deleting one or all results. The reading
// window binds this to its controls; the command-line scanner and the tests drive it directly.
class ScanningSession : public QObject {
    Q_OBJECT
public:
    // NoServer: the school's database server does not answer (it was tried again first).
    enum class StartOutcome { NoSubject, NoExam, NoStudents, NoServer, Started };
    struct Start {
        StartOutcome outcome = StartOutcome::NoSubject;
        bool keyMissing = false; // key A of the exam is blank (scanning starts regardless)
        int prefilled = 0;       // result rows appended for students without one
    };

    // What one sheet step found and did.
    enum class StepOutcome {
        CameraFailed,      // no usable picture: scanning has stopped
        NoSheet,           // no form type in the frame, or one too smeared to read
        ShapeUnsure,       // a sheet, but its bent shape was not followed surely: nothing looked up
        NumberUnreadable,  // the number's columns were doubtful: nothing looked up or stored
        StudentNotFound,   // the number is not a student of the subject: nothing stored
        BookletUnreadable, // the booklet mark was doubtful and the exam has several keys: nothing stored
        AwaitingAgreement, // read, but not yet alike as often in a row as required: not stored
        Stored,            // scored and written into the student's result row
        StoreFailed,       // scored, but the database refused the row (reported by the table)
        ServerLost,        // scored, but the database server stopped answering: scanning has stopped
    };
    struct Step {
        StepOutcome outcome = StepOutcome::NoSheet;
        FrameReading reading;  // the analysed picture with its painted windows, the strings read
        QString studentNumber; // normalised
        QString studentName;   // Ad + " " + Soyad of the student found
        QByteArray photo;      // the student's photo (JPEG bytes), empty when none
        ScoredSheet score;     // for a stored sheet
        GradeBand band = GradeBand::None;
        bool appended = false; // the result row was new in this step
        QString soundFile;     // the band's sound to play, or empty (only for a new row, sounds on)
        qint64 elapsedMs = 0;  // the whole step, storing included
    };

    explicit ScanningSession(DataModule* dm, QObject* parent = nullptr);

    // The session's own rows, for the window's exam list and result grid.
    DataTable* exams() const { return m_exams; }
    DataTable* results() const { return m_results; }

    // The subject's exams become the exam table's rows (an empty subject shows every exam). False
    // when the exams table could not be moved.
    bool chooseSubject(const QString& subject);
    // The exam of the chosen subject with this code becomes the current exam row, and the results
    // are narrowed to the subject and exam. False when there is no such exam.
    bool chooseExam(const QString& examCode);
    QString subject() const { return m_subject; }
    QString examCode() const { return m_examCode; }
    bool examChosen() const;
    QString examName() const;
    QString keyA() const;
    ExamDefinition examDefinition() const;
    // The chosen exam has a key for a booklet other than A: the booklet mark decides the key.
    bool hasSeveralKeys() const;

    // Narrows the results to the chosen subject and exam (both may be empty: then no row).
    void filterResults();
    Start start();
    void stop() { m_running = false; }
    // Goes on after a step that stopped on a picture without any spread, where the pictures come
    // from files: such a file is a blank page, not a camera that failed.
    void continueAfterBlankPicture() { m_running = true; }
    bool isRunning() const { return m_running; }

    // One sheet step on a frame (a null frame is a camera that gave nothing).
    Step processFrame(const QImage& frame, const ReadingSettings& settings, int contrast);
    // The thresholds of the settings row as they stand, unsaved changes included; empty reads as 0.
    ReadingSettings settingsFromTable(int columnShift, int rowShift) const;
    bool soundsOn() const;
    // The sounds as a settings panel shows them while its choices are not written back yet (null:
    // the settings row's), so that a teacher hears the choice at once.
    void setSoundsWhileChoosing(std::optional<bool> on) { m_soundsWhileChoosing = on; }
    // The settings row's reading choices as they stand, and all of them written back at once (only
    // the fields that differ are changed, so a field never set stays empty). False when the row
    // could not be written (the data module has told why).
    ReadingChoices readingChoices() const;
    bool storeReadingChoices(const ReadingChoices& choices);
    // The reading mode of the settings row (its code, or the caption a file of before version 5
    // kept; empty or unknown: the default).
    ReadingMode readingModeFromTable() const;
    // How the settings row's OkumaModu keeps a mode: "standard", "robust".
    static QString readingModeCode(ReadingMode mode);
    static ReadingMode readingModeFromCode(const QString& code);
    // The reads that must agree before storing, from the settings row (empty: the default).
    int agreementFromTable() const;

    // Chosen from the benchmarks: the robust mode reads more frames exactly with no more wrong
    // answers at every level, and two alike reads keep a blurred frame out of the results.
    static constexpr ReadingMode defaultReadingMode = ReadingMode::Robust;
    static constexpr int defaultAgreement = 2;

    // How long to wait before the next camera read: a quarter of one processor core at most (four
    // times the last step, which took lastStepMs), never sooner than 100 ms (two reads that agree
    // are then of frames at least that far apart), never later than a second; a second always
    // when the computer is set to read once a second.
    static int nextReadInterval(qint64 lastStepMs, bool oncePerSecond);

    int resultRows() const;
    int readRows() const; // result rows of the subject and exam with Puan other than 0
    QString counterText() const;

    // Deletes the current result row; the caller has asked first.
    bool deleteCurrentResult();
    // Deletes every result row of the subject and exam; the caller has asked first.
    bool deleteAllResults();
    // The folder that holds the sounds' "ses" folder.
    void setSharedFolder(const QString& folder) { m_sharedFolder = folder; }
    // True once after rows were written or deleted since the last call (a backup is then due).
    bool takeChanges() { return std::exchange(m_changedRows, 0) > 0; }

    // How many successive steps must read a sheet alike (number, booklet, answers) before it is
    // stored: 1 stores every read; 2 lets one blurred frame never replace a good result.
    void setRequiredAgreement(int reads) { m_requiredAgreement = qMax(1, reads); }
    int requiredAgreement() const { return m_requiredAgreement; }

private:
    bool storeScore(const FrameReading& reading, Step& step);
    bool studentExists(const QString& number);

    DataModule* m_dm;
    Query* m_query; // this one's own statements
    DataTable* m_exams;    // the chosen subject's exams, on the chosen exam
    DataTable* m_results;  // the chosen subject's and exam's results, the grid's rows
    DataTable* m_students; // the chosen subject's students, on the one last looked up
    QString m_subject;
    QString m_examCode;
    QString m_sharedFolder;
    bool m_running = false;
    int m_requiredAgreement = 1;
    QString m_lastReading; // the previous step's reading of a known student
    int m_agreeing = 0;    // how many steps in a row read it so
    int m_changedRows = 0;
    std::optional<bool> m_soundsWhileChoosing;
};
