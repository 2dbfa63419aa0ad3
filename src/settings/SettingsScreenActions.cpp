// The operations of the general settings screen (its layout is built in SettingsScreen.cpp).
#include "SettingsRecord.h"
#include "SettingsScreen.h"
#include "SettingsTexts.h"
#include "app/Dialogs.h"
#include "common/LookupBox.h"
#include "data/DataModule.h"
#include "data/JpegBlob.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>

void SettingsScreen::writeField(const char* field, const QVariant& value)
{
    DataTable* settings = m_dm->TAyar;
    if (settings->isEditing() || settings->edit())
        settings->setValue(QString::fromLatin1(field), value);
}

void SettingsScreen::provinceClosedUp(const QString& province)
{
    const QString listed = m_provinceBox->listedName(province);
    if (listed.isEmpty()) {
        dialogs().message(SettingsTexts::chooseProvince());
        return;
    }
    if (listed != m_dm->TAyar->text(u"Sehir")) {
        writeField("Sehir", listed);
        writeField("ilce", QString()); // a district of the former province
    }
    m_dm->Tilkod->setFiltered(false);
    m_dm->Tilkod->filterBy(QStringLiteral("ilAdi"), listed);
    showDistricts(true);
    m_districtBox->setFocus();
    m_districtBox->showPopup();
}

void SettingsScreen::toggleHiddenPanel()
{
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
    m_passwordEdit->clear();
    SettingsRecord::removePassword(m_dm->TAyar);
    updatePasswordHint();
}

bool SettingsScreen::saveSettings()
{
    const QString typed = m_passwordEdit->text();
    if (!SettingsRecord::save(m_dm->TAyar, typed)) {
        if (m_dm->TAyar->isEditing() && !typed.isEmpty() && m_dm->TAyar->lastError().isEmpty())
            reportError(SettingsTexts::passwordNotStored());
        return false;
    }
    m_passwordEdit->clear();
    updatePasswordHint();
    return true;
}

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
