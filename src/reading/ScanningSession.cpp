// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ScanningSession.h"

#include "data/DataModule.h"
#include "ReadingTexts.h"

#include <QDir>
#include <QElapsedTimer>

#include <QSet>
#include <QSqlQuery>
#include <algorithm>

// Reads answer sheets for one subject and exam and keeps their scores in SnvSonuc. The calls build
// on each other: chooseSubject() clears the exam, chooseExam() puts the exam table on its row,
// start() gives the subject's students their first result rows, and processFrame() then takes one
// picture at a time. The tables carry state between these steps through their filters and current
// rows: the student row that studentExists() lands on is the one storeScore() copies from, and
// examChosen() holds only while the exam table stands on the chosen exam.
ScanningSession::ScanningSession(DataModule* dm, QObject* parent)
    : QObject(parent)
    , m_dm(dm)
    , m_query(dm->newQuery(this))
    , m_exams(dm->newTable(u"SnvTanim", this))
    , m_results(dm->newTable(u"SnvSonuc", this))
    , m_students(dm->newTable(u"Ogrenci", this))
{
}

bool ScanningSession::chooseSubject(const QString& subject)
{
    DataTable* exams = m_exams;
    // An empty subject lifts the filter and lists the exams of all subjects. If the table refuses,
    // the earlier subject and exam stay chosen.
    const bool moved =
        subject.isEmpty() ? exams->setFiltered(false) : exams->filterBy(QStringLiteral("Ders"), subject);
    if (!moved)
        return false;
    m_subject = subject;
    m_examCode.clear();
    return true;
}

bool ScanningSession::chooseExam(const QString& examCode)
{
    DataTable* exams = m_exams;
    exams->refresh(); // an exam another screen changed or added since is chosen as it stands now
    const bool found = m_subject.isEmpty()
                           ? exams->locate(QStringLiteral("SinavKd"), {examCode})
                           : exams->locate(QStringLiteral("Ders;SinavKd"), {m_subject, examCode});
    // A code that is not found leaves no exam chosen rather than the previous one, and the results
    // are filtered again to match.
    m_examCode = found ? examCode : QString();
    filterResults();
    return found;
}

bool ScanningSession::examChosen() const
{
    // The stored code alone is not enough: the exam fields are read from the table's current row,
    // so that row must still be the chosen exam.
    return !m_examCode.isEmpty() && m_exams->isOpen() && m_exams->recNo() >= 0 &&
           m_exams->text(u"SinavKd") == m_examCode;
}

QString ScanningSession::examName() const
{
    return examChosen() ? m_exams->text(u"SinavAdi") : QString();
}

QString ScanningSession::keyA() const
{
    return examChosen() ? m_exams->text(u"CevapA") : QString();
}

bool ScanningSession::hasSeveralKeys() const
{
    if (!examChosen())
        return false;
    // A key of spaces counts as none. With only key A, processFrame() lets a doubtful booklet mark
    // pass, since there is no other key to confuse it with.
    for (const char16_t* key : {u"CevapB", u"CevapC", u"CevapD"})
        if (!m_exams->text(key).trimmed().isEmpty())
            return true;
    return false;
}

ExamDefinition ScanningSession::examDefinition() const
{
    ExamDefinition exam;
    if (!examChosen())
        return exam;
    const DataTable* t = m_exams;
    exam.keyA = t->text(u"CevapA");
    exam.keyB = t->text(u"CevapB");
    exam.keyC = t->text(u"CevapC");
    exam.keyD = t->text(u"CevapD");
    exam.wrongsPerCorrect = t->integer(u"DY");
    exam.maxPoints = t->number(u"MaxPuan");
    return exam;
}

void ScanningSession::filterResults()
{
    DataTable* results = m_results;
    results->setFilter({{QStringLiteral("Ders"), m_subject}, {QStringLiteral("SinavKd"), m_examCode}});
    results->setFiltered(true);
}

// The checks go from cheap to costly, and each early return leaves m_running untouched. Without a
// subject the result goes back with its default outcome.
ScanningSession::Start ScanningSession::start()
{
    Start result;
    if (m_subject.isEmpty())
        return result;
    if (!examChosen()) {
        result.outcome = StartOutcome::NoExam;
        return result;
    }
    if (m_dm->isConnectionLost() && !m_dm->reconnect()) {
        result.outcome = StartOutcome::NoServer;
        return result;
    }
    // A missing key is reported to the caller but does not stop the start.
    result.keyMissing = keyA().trimmed().isEmpty();
    filterResults();
    DataTable* students = m_students;
    DataTable* results = m_results;
    students->filterBy(QStringLiteral("Ders"), m_subject);
    students->first();
    results->first();
    if (students->isEmpty()) {
        result.outcome = StartOutcome::NoStudents;
        return result;
    }

    // Every student of the subject gets a result row; a row whose Puan is 0 is one not read yet.
    // A row is added only where the subject, exam and number have none, in one statement, so that
    // two stations starting the same exam at once add each row once.
    QSet<int> haveRow;
    const int numberColumn = results->fieldIndex(u"OgrNo");
    // The numbers already present are gathered once, so that starting an exam again sends no write
    // for students who have a row.
    for (int row = 0; row < results->recordCount(); ++row)
        haveRow.insert(results->valueAt(row, numberColumn).toInt());
    for (bool more = students->first(); more && !students->eof(); students->next()) {
        const int number = students->integer(u"OgrNo");
        if (haveRow.contains(number))
            continue;
        QList<DataTable::Value> row{{u"SinavKd", m_examCode}, {u"OgrNo", number}};
        for (const char16_t* field : {u"Ad", u"Soyad", u"Sinif", u"Sube", u"Ders"})
            row.append({field, students->value(field)});
        for (const char16_t* field : {u"SS", u"D", u"Y", u"Yuzde", u"N", u"Puan"})
            row.append({field, 0});
        bool appended = false;
        if (!results->writeByKey(row, DataTable::Overwrite::No, &appended))
            break;
        // Added even when another station made the row first, so a number listed twice among the
        // students is written once.
        haveRow.insert(number);
        // False when the row was already in the database, for instance from another station; such
        // a row counts neither as pre-filled here nor as a change.
        if (appended) {
            ++result.prefilled;
            ++m_changedRows;
        }
    }
    students->first();
    // A server that went away while the station stood idle shows itself in the pre-fill.
    if (m_dm->isConnectionLost()) {
        result.outcome = StartOutcome::NoServer;
        return result;
    }
    results->refresh();
    results->first();
    result.outcome = StartOutcome::Started;
    m_running = true;
    return result;
}

ReadingSettings ScanningSession::settingsFromTable(int columnShift, int rowShift) const
{
    ReadingSettings settings;
    const DataTable* ayar = m_dm->settings;
    // Without an open settings table and a current row, both thresholds are 0 and the mode is the
    // default.
    const bool row = ayar->isOpen() && ayar->recNo() >= 0;
    settings.markThreshold = row ? ayar->integer(u"MinOkuma") : 0; // an empty field reads as 0
    settings.doubleMarkGap = row ? ayar->integer(u"Ciftark") : 0;
    settings.columnShift = columnShift;
    settings.rowShift = rowShift;
    settings.mode = readingModeFromTable();
    return settings;
}

ReadingMode ScanningSession::readingModeFromTable() const
{
    const DataTable* ayar = m_dm->settings;
    return readingModeFromCode(ayar->isOpen() && ayar->recNo() >= 0 ? ayar->text(u"OkumaModu") : QString());
}

QString ScanningSession::readingModeCode(ReadingMode mode)
{
    // These codes are stored in OkumaModu and read back by readingModeFromCode(). Renaming one
    // would turn settings already saved into the default mode.
    return mode == ReadingMode::Standard ? QStringLiteral("standard") : QStringLiteral("robust");
}

ReadingMode ScanningSession::readingModeFromCode(const QString& code)
{
    // The captions are what a file kept before version 5, should one reach here not upgraded.
    if (code == readingModeCode(ReadingMode::Standard) || code == ReadingTexts::standardMode())
        return ReadingMode::Standard;
    if (code == readingModeCode(ReadingMode::Robust) || code == ReadingTexts::robustMode())
        return ReadingMode::Robust;
    // An empty or unknown code lands here, which is also how a missing settings row gets its mode.
    return defaultReadingMode;
}

int ScanningSession::agreementFromTable() const
{
    const DataTable* ayar = m_dm->settings;
    // Null is tested apart because it would read as 0 and be raised to 1 instead of giving the
    // default. Stored numbers are held to 1 to 3: 0 gives 1 and 7 gives 3.
    if (!ayar->isOpen() || ayar->recNo() < 0 || ayar->isNull(u"OkumaOnayi"))
        return defaultAgreement;
    return qBound(1, ayar->integer(u"OkumaOnayi"), 3);
}

ReadingChoices ScanningSession::readingChoices() const
{
    // The shifts are not among the stored choices, so zeros do here.
    const ReadingSettings thresholds = settingsFromTable(0, 0);
    return {thresholds.markThreshold, thresholds.doubleMarkGap, thresholds.mode, agreementFromTable(), soundsOn()};
}

bool ScanningSession::storeReadingChoices(const ReadingChoices& choices)
{
    // Comparing with what is stored first means that unchanged choices open no edit and write
    // nothing.
    const ReadingChoices stored = readingChoices();
    if (choices == stored)
        return true;
    DataTable* ayar = m_dm->settings;
    // An edit already open on the settings is joined, and the post() at the end saves its other
    // changes too.
    if (!ayar->isEditing() && !ayar->edit())
        return false;
    // Only fields that differ are set. An agreement that is null in the table stays null while the
    // choice equals the default.
    if (choices.markThreshold != stored.markThreshold)
        ayar->setValue(u"MinOkuma", choices.markThreshold);
    if (choices.doubleMarkGap != stored.doubleMarkGap)
        ayar->setValue(u"Ciftark", choices.doubleMarkGap);
    if (choices.mode != stored.mode)
        ayar->setValue(u"OkumaModu", readingModeCode(choices.mode));
    if (choices.agreement != stored.agreement)
        ayar->setValue(u"OkumaOnayi", choices.agreement);
    // soundsOn() compares with exactly "True", so the spelling and case matter.
    if (choices.sounds != stored.sounds)
        ayar->setValue(u"Sesuyari", choices.sounds ? QStringLiteral("True") : QStringLiteral("False"));
    return ayar->post();
}

bool ScanningSession::soundsOn() const
{
    const DataTable* ayar = m_dm->settings;
    return ayar->isOpen() && ayar->recNo() >= 0 && ayar->text(u"Sesuyari") == QLatin1String("True");
}

// A hit leaves the student table on that student, and processFrame() and storeScore() read the
// name and other fields from there. Do not move the table between the lookup and the store. The
// text is compared as a number, so "0042" finds 42, and text that is no number finds nobody.
bool ScanningSession::studentExists(const QString& number)
{
    DataTable* students = m_students;
    bool ok = false;
    const int value = number.toInt(&ok);
    return ok && students->isOpen() && students->locate(QStringLiteral("OgrNo"), {value});
}

ScanningSession::Step ScanningSession::processFrame(const QImage& frame, const ReadingSettings& settings,
                                                    int contrast)
{
    QElapsedTimer clock;
    clock.start();
    Step step;
    // The lookup is passed in, so the student table is moved from within readFrame().
    step.reading =
        readFrame(frame, contrast, settings, [this](const QString& number) { return studentExists(number); });
    step.studentNumber = step.reading.studentNumber;
    // The first matching case wins, so the order matters: faults of the picture come before faults
    // of the number, and the student must be known before the booklet is judged. Only a sheet that
    // passes all of them reaches the agreement count.
    if (step.reading.analysis.cameraFailed) {
        stop();
        step.outcome = StepOutcome::CameraFailed;
    } else if (step.reading.analysis.formType == FormType::None || step.reading.refusal == Refusal::Blurred) {
        step.outcome = StepOutcome::NoSheet; // a smeared sheet is as good as none: hold it still
    } else if (step.reading.refusal == Refusal::Bent) {
        step.outcome = StepOutcome::ShapeUnsure; // its number could be read from the wrong place
    } else if (!step.reading.numberReadable) {
        step.outcome = StepOutcome::NumberUnreadable; // never looked up: it could be another student's
    } else if (!step.reading.studentFound) {
        step.outcome = StepOutcome::StudentNotFound;
    } else if (step.reading.bookletDoubtful && hasSeveralKeys()) {
        step.outcome = StepOutcome::BookletUnreadable; // scored against a guessed key it could be wrong
    } else {
        // Number, booklet and answers must all repeat for two frames to agree. The bar keeps the
        // parts apart, so that characters cannot slide from one into the next and still compare
        // equal.
        const QString reading = step.studentNumber + QLatin1Char('|') + step.reading.booklet +
                                QLatin1Char('|') + step.reading.answers;
        // With a required agreement of 2, the first frame sets the count to 1 and waits, and an
        // identical second one makes it 2 and is stored. A frame that differs starts again at 1.
        // After a store the count goes on, so the same sheet held still is written again over its
        // own row.
        m_agreeing = reading == m_lastReading ? m_agreeing + 1 : 1;
        m_lastReading = reading;
        if (m_agreeing < m_requiredAgreement) {
            step.outcome = StepOutcome::AwaitingAgreement;
            step.studentName =
                m_students->text(u"Ad") + QLatin1Char(' ') + m_students->text(u"Soyad");
        } else {
            step.outcome = storeScore(step.reading, step) ? StepOutcome::Stored : StepOutcome::StoreFailed;
            // A lost connection is told apart from other store failures, because it ends the
            // session while the others leave it running.
            if (step.outcome == StepOutcome::StoreFailed && m_dm->isConnectionLost()) {
                stop(); // rows stored before are safe on the server; this sheet is read again later
                step.outcome = StepOutcome::ServerLost;
            }
        }
    }
    // Any other outcome breaks the series, so the agreeing frames must follow each other directly.
    // After a failed store the sheet has to gather its agreement anew.
    if (step.outcome != StepOutcome::AwaitingAgreement && step.outcome != StepOutcome::Stored) {
        m_lastReading.clear();
        m_agreeing = 0;
    }
    step.elapsedMs = clock.elapsed();
    return step;
}

int ScanningSession::nextReadInterval(qint64 lastStepMs, bool oncePerSecond)
{
    constexpr int soonest = 100;
    constexpr int latest = 1000;
    if (oncePerSecond)
        return latest;
    // Slow steps are given longer intervals, within bounds: 10 ms gives 40, raised to 100; 60 ms
    // gives 240; 400 ms gives 1600, cut to 1000. The clamp works on 64 bits, so the result fits an
    // int.
    return int(std::clamp<qint64>(4 * lastStepMs, soonest, latest));
}

// Expects the student table on the sheet's student and the exam table on the chosen exam. Photo,
// name and score are put into the step before the write, so they are filled even when it returns
// false; the band and the count of changed rows follow only after a successful write.
bool ScanningSession::storeScore(const FrameReading& reading, Step& step)
{
    DataTable* students = m_students;
    DataTable* results = m_results;
    const DataTable* exam = m_exams;
    step.photo = students->blob(u"RESIMJPG");
    step.studentName = students->text(u"Ad") + QLatin1Char(' ') + students->text(u"Soyad");
    const int number = step.studentNumber.toInt();

    // The stored answers, key and marks below come from this score and not from the raw reading,
    // so they belong to the same scoring.
    step.score = scoreSheet(step.studentNumber, reading.booklet, reading.answers, examDefinition());
    // The row of the subject, exam and number is overwritten, or appended when there is none, in
    // one statement: a sheet read at the same time on another station, or a delete-all there,
    // never leaves two rows of one student or a lost one.
    const QList<DataTable::Value> row{
        {u"SinavKd", m_examCode},
        {u"SinavAd", exam->value(u"SinavAdi")},
        {u"SinavTar", exam->value(u"SinavTar")},
        {u"Ders", m_subject},
        {u"Ad", students->value(u"Ad")},
        {u"Soyad", students->value(u"Soyad")},
        {u"CepTel", students->value(u"CepTel")},
        {u"TcKimlik", students->value(u"TCkimlik")},
        {u"OgrNo", number},
        {u"OgrRef", students->value(u"REF")},
        {u"Sinif", students->value(u"Sinif")},
        {u"Sube", students->value(u"Sube")},
        {u"KT", step.score.bookletType},
        {u"Cevap", step.score.answers},
        {u"DCevap", step.score.key},
        {u"Kontrol", step.score.marks},
        {u"SS", step.score.questionCount},
        {u"D", step.score.correct},
        {u"Y", step.score.wrong},
        {u"N", step.score.net},
        {u"Puan", step.score.points},
        {u"Yuzde", step.score.percentage},
    };
    if (!results->writeByKey(row, DataTable::Overwrite::Yes, &step.appended))
        return false;
    step.band = gradeBandFor(step.score.percentage);
    const QString sound = gradeSoundFile(step.band);
    // m_soundsWhileChoosing, while it holds a value, goes before the stored setting in either
    // direction.
    if (step.appended && !sound.isEmpty() && m_soundsWhileChoosing.value_or(soundsOn()))
        step.soundFile = QDir(m_sharedFolder).filePath(QStringLiteral("ses/") + sound);
    ++m_changedRows;
    return true;
}

int ScanningSession::resultRows() const
{
    // Counts the loaded rows, those pre-filled by start() included; a closed table counts as 0.
    return m_results->isOpen() ? m_results->recordCount() : 0;
}

int ScanningSession::readRows() const
{
    // A query of its own: the shared work query holds what the reports prepared.
    QSqlQuery q(QSqlDatabase::database(m_dm->connectionName(), false));
    // Counted in the database and not in the loaded table, so rows scored on other stations are
    // included.
    q.prepare(QStringLiteral("SELECT count(*) FROM SnvSonuc WHERE Ders = ? AND SinavKd = ? AND Puan <> 0"));
    q.addBindValue(m_subject);
    q.addBindValue(m_examCode);
    // A query that fails gives 0, the same as an exam with nothing read yet.
    return q.exec() && q.next() ? q.value(0).toInt() : 0;
}

QString ScanningSession::counterText() const
{
    return ReadingTexts::counter(resultRows(), readRows());
}

bool ScanningSession::deleteCurrentResult()
{
    // Removes the row the result table stands on, so the caller must have placed it on the wanted
    // student.
    const bool deleted = m_results->remove();
    m_changedRows += deleted ? 1 : 0;
    return deleted;
}

bool ScanningSession::deleteAllResults()
{
    Query* q = m_query;
    q->setSql(QStringLiteral("DELETE FROM SnvSonuc WHERE SinavKd = ? AND Ders = ?"));
    // The parameters go in by position: exam code first, then subject, as in the statement.
    q->addParam(m_examCode);
    q->addParam(m_subject);
    const bool deleted = q->execSql();
    m_changedRows += deleted ? 1 : 0;
    // The statement bypasses m_results, which would go on showing the deleted rows without this
    // reload.
    m_results->refresh();
    return deleted;
}
