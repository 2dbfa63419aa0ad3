// The operations of the general settings screen (its layout is built in SettingsScreen.cpp).
#include "SettingsRecord.h"
#include "SettingsScreen.h"
#include "SettingsTexts.h"
#include "common/Dialogs.h"
#include "common/LookupBox.h"
#include "data/BackupFolder.h"
#include "data/BackupSummary.h"
#include "data/DataModule.h"
#include "data/DatabaseBackup.h"
#include "data/JpegBlob.h"
#include "data/RunningRestore.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QUrl>

// Starts an edit only if none is open; when edit() returns false, nothing is set. Saving is left
// to saveSettings().
void SettingsScreen::writeField(const char* field, const QVariant& value)
{
    DataTable* settings = m_dm->TAyar;
    if (settings->isEditing() || settings->edit())
        settings->setValue(QString::fromLatin1(field), value);
}

void SettingsScreen::provinceClosedUp(const QString& province)
{
    // An empty result means the text matches no province in the list, so the record and the
    // district list stay as they were.
    const QString listed = m_provinceBox->listedName(province);
    if (listed.isEmpty()) {
        dialogs().message(SettingsTexts::chooseProvince());
        return;
    }
    // Choosing the stored province again keeps its district: with Ankara stored, Ankara changes
    // nothing, while İzmir replaces Sehir and empties ilce.
    if (listed != m_dm->TAyar->text(u"Sehir")) {
        writeField("Sehir", listed);
        writeField("ilce", QString()); // a district of the former province
    }
    m_dm->Tilkod->setFiltered(false);
    m_dm->Tilkod->filterBy(QStringLiteral("ilAdi"), listed);
    // Qt gives no keyboard focus to a hidden widget, so the district box is shown before
    // setFocus() and showPopup().
    showDistricts(true);
    m_districtBox->setFocus();
    m_districtBox->showPopup();
}

void SettingsScreen::toggleHiddenPanel()
{
    // isHidden() reads the panel's own flag, whereas isVisible() would also be false while a
    // parent is hidden.
    m_hiddenPanel->setVisible(m_hiddenPanel->isHidden());
}

void SettingsScreen::loadLogo()
{
    const QString path = dialogs().openFileName(SettingsTexts::logoDialogCaption(), QString(),
                                                SettingsTexts::allFilesFilter());
    if (path.isEmpty())
        return;
    // A file that is not a picture is dropped without a message.
    const std::optional<QByteArray> jpeg = JpegBlob::keepOrConvert(path);
    if (jpeg)
        writeField("logo", *jpeg);
}

void SettingsScreen::removeLogo()
{
    writeField("logo", QVariant());
}

void SettingsScreen::removePassword()
{
    if (!dialogs().confirmYesNo(SettingsTexts::confirmRemovePassword()))
        return;
    // Text still in the box would be handed to SettingsRecord::save() at the next save, just after
    // the stored password was removed.
    m_passwordEdit->clear();
    SettingsRecord::removePassword(m_dm->TAyar);
    updatePasswordHint();
}

void SettingsScreen::backUpToFolder()
{
    if (m_dm->isServer()) { // the school's server is backed up where it runs, not from a station
        dialogs().message(SettingsTexts::backupOnServer());
        return;
    }
    const QString folder = dialogs().folderName(SettingsTexts::backupFolderCaption(), QString());
    if (folder.isEmpty() || !saveSettings()) // the copy holds the settings as shown
        return;
    const QString target = BackupFolder::freePath(folder, QDateTime::currentDateTime());
    const DatabaseBackup::Result copied = DatabaseBackup::copy(m_dm->currentDatabasePath(), target);
    if (copied.ok)
        dialogs().ask(Dialogs::Icon::Information, SettingsTexts::backedUp(target), Dialogs::Button::Ok);
    else
        dialogs().error(SettingsTexts::backupFailed(folder, copied.error));
}

QString SettingsScreen::dataFolder() const
{
    return QFileInfo(m_dm->currentDatabasePath()).absolutePath();
}

void SettingsScreen::openDataFolder()
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(dataFolder()));
}

void SettingsScreen::restoreFromBackup()
{
    if (m_dm->isServer()) {
        dialogs().message(SettingsTexts::backupOnServer());
        return;
    }
    const QString path = dialogs().openFileName(SettingsTexts::restoreFileCaption(),
                                                BackupFolder(m_dm->currentDatabasePath()).path(),
                                                SettingsTexts::backupFilesFilter());
    if (path.isEmpty())
        return;
    // Read before the question so that it can show the backup's date and counts; an unusable file
    // ends here with nothing changed.
    const BackupSummary::Summary summary = BackupSummary::read(path);
    if (!summary.ok) {
        dialogs().error(SettingsTexts::notABackup(path, summary.error));
        return;
    }
    if (!dialogs().confirmYesNo(SettingsTexts::confirmRestore(path, summary.taken, summary.exams,
                                                              summary.students, summary.results)))
        return;
    // A read-only database skips the save; otherwise the edits on screen must be written before
    // the restore, and a failed save stops it.
    if (!m_dm->isReadOnly() && !saveSettings())
        return;
    const RunningRestore::Result restored =
        RunningRestore::restore(*m_dm, path, QDateTime::currentDateTime());
    // The settings record of whichever file is open now goes back into editing.
    if (m_dm->TAyar->isOpen() && !m_dm->isReadOnly())
        SettingsRecord::openForEditing(m_dm->TAyar);
    // A save has already emptied the box, but on the read-only path it may still hold text typed
    // for the earlier record.
    m_passwordEdit->clear();
    updatePasswordHint();
    // Failure comes first, then a damaged file kept under the name in keptAs; only without one is
    // the pre-restore copy named.
    if (!restored.ok)
        dialogs().error(SettingsTexts::restoreFailed(restored.error));
    else if (!restored.keptAs.isEmpty())
        dialogs().ask(Dialogs::Icon::Information, SettingsTexts::restoredKeepingDamaged(restored.keptAs),
                      Dialogs::Button::Ok);
    else
        dialogs().ask(Dialogs::Icon::Information, SettingsTexts::restoredFromBackup(restored.preRestoreCopy),
                      Dialogs::Button::Ok);
}

bool SettingsScreen::saveSettings()
{
    const QString typed = m_passwordEdit->text();
    if (!SettingsRecord::save(m_dm->TAyar, typed)) {
        // Reports only when a password was typed, the record is still in editing and the table has
        // no error text; other failures just return false.
        if (m_dm->TAyar->isEditing() && !typed.isEmpty() && m_dm->TAyar->lastError().isEmpty())
            reportError(SettingsTexts::passwordNotStored());
        return false;
    }
    // Cleared only after a successful save, so a failed one leaves the typed password for another
    // try.
    m_passwordEdit->clear();
    updatePasswordHint();
    return true;
}

// close() sends the close event, so saving happens in closeEvent(), which can refuse.
void SettingsScreen::closeScreen()
{
    close();
}

void SettingsScreen::closeEvent(QCloseEvent* event)
{
    if (!saveSettings()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
