// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SourceController.h"

#include "media/CameraFrameSource.h"
#include "media/PlayerFrameSource.h"
#include "reading/CameraSettings.h"
#include "reading/FolderFrameSource.h"
#include "reading/ReadingTexts.h"
#include "reading/ScannerFrameSource.h"
#include "reading/StreamFrameSource.h"
#include "widgets/Dialogs.h"

#include <QUrl>

// Owns at most one frame source and carries it through choosing, starting, restarting and
// stopping. Choosing a kind only drops the old source; the new one is made at switch-on, from the
// saved settings or a file dialog. Making a source can yield null, reported as NothingGiven, which
// is kept apart from a source that was made but did not start.
SourceController::~SourceController()
{
    if (m_source)
        m_source->stop();
}

void SourceController::setKind(Kind kind)
{
    m_kind = kind;
    setSource(nullptr); // made when the pictures are first needed
}

void SourceController::setSource(FrameSource* source)
{
    if (m_source)
        m_source->stop();
    // The source is owned here from now on; its QObject parent is cleared below so that no parent
    // deletes it as well.
    m_source.reset(source);
    if (source) {
        source->setParent(nullptr);
        connect(source, &FrameSource::failed, this, [this](const QString& reason) {
            // Checked when the failure arrives, so a source reporting after switch-off is not
            // heard.
            if (m_on)
                emit failed(reason);
        });
    }
}

FrameSource* SourceController::source()
{
    // The fallback is a camera whatever the kind; switchOn() therefore makes the other kinds
    // before calling this.
    if (!m_source)
        setSource(new CameraFrameSource);
    return m_source.get();
}

FrameSource* SourceController::makeSource()
{
    const CameraSettings settings = CameraSettings::load();
    switch (m_kind) {
    case Kind::Camera:
        return new CameraFrameSource;
    case Kind::Folder:
    case Kind::Pdf: {
        QStringList files;
        if (m_kind == Kind::Folder) {
            const QString folder = m_dialogs.folderName(ReadingTexts::chooseFolder(), QString());
            // A cancelled dialog ends quietly; a folder without pictures gets a message further
            // down.
            if (folder.isEmpty())
                return nullptr;
            files = FolderFrameSource::picturesIn(folder);
        } else {
            const QString file =
                m_dialogs.openFileName(ReadingTexts::choosePdf(), QString(), ReadingTexts::pdfFilter());
            if (file.isEmpty())
                return nullptr;
            files << file;
        }
        if (files.isEmpty()) {
            m_dialogs.message(ReadingTexts::folderEmpty());
            return nullptr;
        }
        // A PDF travels the same way as a folder, as a list with one file.
        return new FolderFrameSource(files);
    }
    case Kind::Scanner:
        if (settings.scannerDevice.isEmpty()) {
            m_dialogs.message(ReadingTexts::noScannerChosen());
            return nullptr;
        }
        return new ScannerFrameSource(settings.scannerDevice, settings.scannerDpi, settings.scannerMode);
    case Kind::Network: {
        const QUrl url = QUrl::fromUserInput(settings.streamUrl);
        if (settings.streamUrl.isEmpty() || !url.isValid()) {
            m_dialogs.message(ReadingTexts::noStreamAddress());
            return nullptr;
        }
        if (StreamFrameSource::handles(url))
            return new StreamFrameSource(url);
        return new PlayerFrameSource(url);
    }
    }
    return nullptr;
}

SourceController::SwitchOn SourceController::switchOn()
{
    if (!m_source && m_kind != Kind::Camera) {
        FrameSource* made = makeSource();
        if (!made)
            return SwitchOn::NothingGiven;
        setSource(made);
    }
    // Set before the start, so a failure signalled while starting is passed on. It stays set when
    // the start fails, until switchOff().
    m_on = true;
    return source()->start() ? SwitchOn::On : SwitchOn::Failed;
}

void SourceController::switchOff()
{
    // Cleared first, so failures signalled during the stop are not forwarded.
    m_on = false;
    if (m_source)
        m_source->stop();
    if (m_kind != Kind::Camera)
        setSource(nullptr); // the next start asks for a folder or a file again, or opens anew
}

// Unlike switchOff(), leaves m_on set and keeps the source.
void SourceController::stopSource()
{
    if (m_source)
        m_source->stop();
}

SourceController::Restart SourceController::restartForNewSettings()
{
    if (!m_on || (m_kind != Kind::Camera && m_kind != Kind::Network))
        return Restart::NotNeeded;
    if (m_kind == Kind::Network) { // the address may have changed
        FrameSource* made = makeSource();
        // The running source has not been touched yet and goes on.
        if (!made)
            return Restart::NothingGiven;
        setSource(made);
    }
    m_source->stop(); // the new choice takes effect at once
    return m_source->start() ? Restart::Restarted : Restart::Failed;
}

// A camera failure has one fixed text and ignores the reason; other kinds prefer the source's
// reason and fall back to a general text when it is empty.
QString SourceController::failureText(const QString& reason) const
{
    if (m_kind == Kind::Camera)
        return ReadingTexts::cameraFailure();
    if (!reason.isEmpty())
        return reason;
    return m_kind == Kind::Network ? ReadingTexts::streamFailure() : ReadingTexts::cameraFailure();
}
