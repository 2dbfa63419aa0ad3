// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SettingsRecord.h"

#include "GradePictures.h"
#include "data/DataTable.h"
#include "PasswordVerifier.h"

namespace SettingsRecord {

// Opens, creates and saves the one settings row, and sets, clears or tests the password verifier
// in its field ACK3. openForEditing() leaves the row open, with any defaults not yet posted;
// save() and ensureExists() are the calls that post it.
bool openForEditing(DataTable* settings)
{
    if (!settings->isEmpty()) {
        if (!settings->isEditing() && !settings->first())
            return false;
        return settings->edit();
    }
    if (!settings->append())
        return false;
    settings->setValue(u"MinOkuma", 10);
    settings->setValue(u"Ciftark", 3);
    settings->setValue(u"Sesuyari", QStringLiteral("False"));
    settings->setValue(u"OgrKayit", QStringLiteral("False"));
    for (const auto& [field, jpeg] : GradePictures::fields())
        settings->setBlob(field, jpeg);
    return true;
}

bool ensureExists(DataTable* settings)
{
    if (!settings->isEmpty())
        return true;
    return openForEditing(settings) && settings->post();
}

bool save(DataTable* settings, const QString& typedPassword)
{
    if (!settings->isEditing() && !settings->edit())
        return false;
    if (!typedPassword.isEmpty()) {
        const QString verifier = PasswordVerifier::make(typedPassword);
        // PasswordVerifier::check() takes an empty stored value as no password, so a failed hash
        // must not reach ACK3. The row is left unposted.
        if (verifier.isEmpty())
            return false;
        settings->setValue(u"ACK3", verifier);
    }
    return settings->post();
}

bool removePassword(DataTable* settings)
{
    if (!settings->isEditing() && !settings->edit())
        return false;
    // Changes the open row only; a later save() with an empty typed password posts it and leaves
    // the cleared field as it is.
    return settings->setValue(u"ACK3", QString());
}

bool hasPassword(DataTable* settings)
{
    return settings->isOpen() && settings->recNo() >= 0 && !settings->text(u"ACK3").isEmpty();
}

} // namespace SettingsRecord
