// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "reading/FrameSource.h"

#include <QObject>
#include <QString>

#include <memory>

// Chooses and runs where the reading window's pictures come from: a camera, a folder of pictures,
// a PDF file, a document scanner or a phone's stream (or a video file). It makes the source of the
// chosen kind when the pictures are first needed, asking for a folder or a file where the kind
// needs one, switches it on and off, and says when the running source stops on its own.
class Dialogs;

class SourceController : public QObject {
    Q_OBJECT
public:
    enum class Kind { Camera, Folder, Pdf, Scanner, Network };

    SourceController(Dialogs& dialogs, QObject* parent = nullptr) : QObject(parent), m_dialogs(dialogs) {}
    ~SourceController() override;

    Kind kind() const { return m_kind; }
    // Another kind from now on; the source is made anew when next needed. The caller switches a
    // running source off first.
    void setKind(Kind kind);
    // The pictures come from this source from now on (owned); used by tests. Null drops the source.
    void setSource(FrameSource* source);
    bool hasSource() const { return m_source != nullptr; }
    // The source, a camera made at once when there is none.
    FrameSource* source();
    bool isOn() const { return m_on; }

    enum class SwitchOn { On, NothingGiven, Failed };
    // Makes the source where needed (NothingGiven: the teacher gave no folder or file, or the kind
    // cannot be had; the teacher was told) and starts it (Failed: it did not start).
    SwitchOn switchOn();
    void switchOff();
    // Stops the source for good (closing the window), leaving the state as it is.
    void stopSource();
    // The camera settings changed: a running camera or stream starts again with them (a stream's
    // address may have changed, so it is made anew). False when the stream cannot be had any more
    // (the caller switches off) or the source did not start again (failed() was not emitted).
    enum class Restart { NotNeeded, Restarted, NothingGiven, Failed };
    Restart restartForNewSettings();

    // The teacher's message for a source that stopped giving pictures: the camera's own, or the
    // source's reason.
    QString failureText(const QString& reason) const;

signals:
    // The running source stopped giving pictures on its own.
    void failed(const QString& reason);

private:
    // The source of the chosen kind, asking what it needs; null when nothing was given.
    FrameSource* makeSource();

    Dialogs& m_dialogs;
    Kind m_kind = Kind::Camera;
    std::unique_ptr<FrameSource> m_source;
    bool m_on = false;
};
