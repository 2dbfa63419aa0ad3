// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QDir>
#include <QString>
#include <QStringList>

// Fixed texts of the backups, the check at start and the recovery of a damaged database, and the
// Turkish heading put above an error of the database engine.
namespace BackupTexts {

inline QString when(const QDateTime& taken)
{
    return taken.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

// Builds the question asked before a restore, with up to two warnings about results the backup
// would lose: the exams named in droppedExams, and a note when droppedComplete is false because
// that list may not be the whole loss. Both can appear together, and with neither the question has
// no warning part.
inline QString damagedAskRestore(const QDateTime& backupTaken, int exams, int students, int results,
                                 const QStringList& droppedExams, bool droppedComplete, const QString& engineText)
{
    QString dropped;
    if (!droppedExams.isEmpty()) {
        // The warning starts with its own blank line because %5 follows directly on a sentence; an
        // empty warning then leaves no gap. Each exam stands on a line of its own, indented by two
        // spaces.
        dropped = QStringLiteral("\n\nDİKKAT: Bozuk dosyada bu yedekte olmayan sonuçlar var; geri yüklemeden "
                                 "sonra bu formları yeniden okutmanız gerekir:\n  ") +
                  droppedExams.join(QStringLiteral("\n  "));
    }
    if (!droppedComplete) {
        // There is no space after %1 because the inserted words bring their own. With exams listed
        // above, the text says that a part of the results could not be read; with none listed, it
        // says that the results could not be read.
        dropped += QStringLiteral("\n\nDİKKAT: Bozuk dosyadaki sonuçların %1okunamadı; yedeğin tarihinden "
                                  "sonra okutulan sonuçlar geri yüklemeyle görünmez olabilir.")
                       .arg(droppedExams.isEmpty() ? QString() : QStringLiteral("bir kısmı "));
    }
    // The single arg() calls fill %1 to %4 in order. The warning and the engine's text go in last
    // and in one call, so a percent sign followed by a digit in an exam name or error is not taken
    // for a placeholder.
    return QStringLiteral("Veritabanı dosyası bozuk: kayıtların bir kısmı okunamıyor. Bu durum bir disk "
                          "arızasından, elektrik kesintisinden ya da yarıda kalan bir kopyalamadan "
                          "kaynaklanabilir.\n\n"
                          "%1 tarihli son sağlam yedek geri yüklensin mi? Yedekte %2 sınav, %3 öğrenci, "
                          "%4 sınav sonucu var. Bozuk dosya silinmez, başka bir adla Data klasöründe "
                          "saklanır.%5\n\n"
                          "Evet: yedekten geri yükle\n"
                          "Hayır: salt okunur devam et (okunabilen kayıtlar gösterilir, değişiklik "
                          "kaydedilemez)\n\n%6")
        .arg(when(backupTaken))
        .arg(exams)
        .arg(students)
        .arg(results)
        .arg(dropped, engineText);
}

inline QString damagedRefusedByTool(const QString& path, const QString& engineText)
{
    // Path and engine text are filled in by one call, so a sequence like %2 inside the path is
    // kept as it is. The text says that nothing was written to the file, so it fits only a caller
    // that stopped before its first write.
    return QStringLiteral("Veritabanı dosyası bozuk: kayıtların bir kısmı okunamıyor. Dosyaya hiçbir şey "
                          "yazılmadı.\n\nProgramı başlatın: bozuk dosyayı en yeni sağlam yedekten geri "
                          "yüklemeyi önerir ve bozuk dosyayı başka bir adla saklar.\n\n%1\n%2")
        .arg(QDir::toNativeSeparators(path), engineText);
}

inline QString damagedNoBackup(const QString& engineText)
{
    // The text announces a read-only session, so the caller has to go on by opening the database
    // read-only, as DataModule::startDamaged does.
    return QStringLiteral("Veritabanı dosyası bozuk: kayıtların bir kısmı okunamıyor ve geri yüklenecek "
                          "sağlam bir yedek bulunamadı.\n\n"
                          "Program salt okunur açılacak: okunabilen kayıtlar gösterilir, değişiklik "
                          "kaydedilemez. Lütfen Data klasörünün bir kopyasını alıp destek isteyiniz.\n\n%1")
        .arg(engineText);
}

// keptAs is the path the damaged file has after it was set aside, so the message belongs after
// both that step and the restore have succeeded.
inline QString restored(const QDateTime& backupTaken, const QString& keptAs)
{
    return QStringLiteral("Veritabanı %1 tarihli yedekten geri yüklendi. Bu tarihten sonra girilen "
                          "kayıtları yeniden girmeniz gerekebilir.\n\n"
                          "Bozuk dosya silinmedi, şu adla saklandı:\n%2")
        .arg(when(backupTaken), QDir::toNativeSeparators(keptAs));
}

inline QString restoreFailed(const QString& error)
{
    // This says that the database file was left untouched and that the program will open
    // read-only; use it only for a failure that left the file in place.
    return QStringLiteral("Yedek geri yüklenemedi; veritabanı dosyasına dokunulmadı. Program salt okunur "
                          "açılacak.\n\n%1")
        .arg(error);
}

inline QString readOnlyCaption()
{
    // The two leading spaces set the note off from a window title it is appended to.
    return QStringLiteral("  (SALT OKUNUR: veritabanı bozuk)");
}

inline QString backupFailed(const QString& folder, const QString& error)
{
    return QStringLiteral("Veritabanının yedeği alınamadı. Program çalışmaya devam ediyor; lütfen diskteki "
                          "boş yeri ve yedek klasörünü kontrol ediniz:\n%1\n\n%2")
        .arg(QDir::toNativeSeparators(folder), error);
}

inline QString otherCopyRunning(qint64 pid, const QString& host)
{
    // The host fills %1 and the process number %2, so the order of the arg() calls matters. An
    // empty host is shown as this computer.
    return QStringLiteral("Programın başka bir kopyası bu Data klasörünü kullanıyor (%1, işlem no %2).\n\n"
                          "Kayıtlarınız korunur, ancak iki kopyada aynı anda çalışırsanız birinde yapılan "
                          "değişiklik öbüründe ekran yenilenene kadar görünmez ve yedekten geri yükleme "
                          "yapılamaz. Mümkünse öbür kopyayı kapatınız.\n\nProgram çalışmaya devam ediyor.")
        .arg(host.isEmpty() ? QStringLiteral("bu bilgisayar") : host)
        .arg(pid);
}

// The Turkish heading of an engine error, or empty for one that has none.
inline QString engineHeading(const QString& engineText)
{
    // Looks for a part of the message in any letter case, because the engine's text may come with
    // other words or a file path around it.
    const auto has = [&](const char* part) {
        return engineText.contains(QLatin1String(part), Qt::CaseInsensitive);
    };
    // The tests run from top to bottom and the first match decides, so a text that speaks of both
    // damage and a lock gets the damage heading. "database disk image is malformed" ends here.
    if (has("malformed") || has("not a database") || has("disk I/O error") || has("corrupt"))
        return QStringLiteral("Veritabanı dosyası bozuk: bu kayıtlar okunamıyor ya da yazılamıyor. Programı "
                              "yeniden başlattığınızda son sağlam yedeğe dönmeniz önerilecektir.");
    // SQLite's "database is locked" and "database table is locked" both match.
    if (has("locked") || has("busy"))
        return QStringLiteral("Veritabanı kilitli: başka bir program ya da programın ikinci bir kopyası şu "
                              "anda aynı dosyaya yazıyor. Lütfen biraz sonra yeniden deneyiniz.");
    // "database or disk is full" is the engine's wording; "no space" also covers a file system's
    // "No space left on device".
    if (has("disk is full") || has("database or disk is full") || has("no space"))
        return QStringLiteral("Disk dolu: değişiklik kaydedilemedi. Lütfen diskte yer açıp yeniden "
                              "deneyiniz.");
    if (has("readonly database") || has("read-only"))
        return QStringLiteral("Veritabanı salt okunur açık: değişiklik kaydedilemez.");
    // An empty result tells engineError to pass the text on without a heading.
    return {};
}

// An engine error as the teacher sees it: the Turkish heading, the engine's own text below.
inline QString engineError(const QString& engineText)
{
    const QString heading = engineHeading(engineText);
    return heading.isEmpty() ? engineText : heading + QStringLiteral("\n\n") + engineText;
}

} // namespace BackupTexts
