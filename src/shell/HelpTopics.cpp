// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "HelpTopics.h"

#include <QHash>

namespace {

// Object names of the screens and windows, and the section about each.
const QHash<QString, QString>& topics()
{
    // Built on the first call and shared by all later ones. Each key has to equal a window's
    // object name exactly, capitals included, because a mismatch raises no error and simply finds
    // no section. Several windows may share a section: ReportPreview, PageSetupDialog and
    // MailDialog all lead to "onizleme".
    static const QHash<QString, QString> table{
        {QStringLiteral("Main"), QStringLiteral("ana-pencere")},
        {QStringLiteral("gsifre"), QStringLiteral("giris")},
        {QStringLiteral("Ayar"), QStringLiteral("ayarlar")},
        {QStringLiteral("DersTan"), QStringLiteral("dersler")},
        {QStringLiteral("KTTSNVFRM"), QStringLiteral("sinavlar")},
        {QStringLiteral("ExcelToSnv"), QStringLiteral("sinav-aktarma")},
        {QStringLiteral("OgrFrm"), QStringLiteral("ogrenciler")},
        {QStringLiteral("ExcelToOgr"), QStringLiteral("ogrenci-aktarma")},
        {QStringLiteral("KTTOkuFrm"), QStringLiteral("okuma")},
        {QStringLiteral("cameraSettingsDialog"), QStringLiteral("kamera-ayarlari")},
        {QStringLiteral("KTTRAPFrm"), QStringLiteral("raporlar")},
        {QStringLiteral("ReportPreview"), QStringLiteral("onizleme")},
        {QStringLiteral("PageSetupDialog"), QStringLiteral("onizleme")},
        {QStringLiteral("MailDialog"), QStringLiteral("onizleme")},
        {QStringLiteral("ReportDesigner"), QStringLiteral("tasarim")},
        {QStringLiteral("Rapor"), QStringLiteral("tasarim")},
        {QStringLiteral("RaporAlt"), QStringLiteral("tasarim")},
        {QStringLiteral("UpdateFrm"), QStringLiteral("guncelleme")},
    };
    return table;
}

} // namespace

QString HelpTopics::guidePath(const QString& sharedFolder)
{
    // No separator is put in after the folder, so it must end in one: "/x/" gives
    // "/x/yardim/index.html", while "/x" would give "/xyardim/index.html".
    return sharedFolder + folderName() + QStringLiteral("/index.html");
}

QString HelpTopics::sectionFor(const QString& objectName)
{
    return topics().value(objectName);
}

QStringList HelpTopics::sections()
{
    // The hash yields one value per window in no fixed order; removing repeats and sorting gives
    // the same list on every run.
    QStringList all = topics().values();
    all.removeDuplicates();
    all.sort();
    return all;
}
