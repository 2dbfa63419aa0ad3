// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QObject>
#include <QString>

// Where the reading window's pictures come from: a camera, a folder of pictures, or a test's
// frames. The window asks for the current frame at every sheet step and for a preview frame
// every 100 ms; a null frame means the source has nothing to give, which the sheet step treats as
// a camera failure.
class FrameSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool start() = 0; // false when it cannot start; failed() carries the reason
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

    // The frame for a sheet step. A folder gives its next picture, a camera its latest frame.
    virtual QImage grabFrame() = 0;
    // The frame to show in the live preview (a camera's latest frame; a folder's last one).
    virtual QImage previewFrame() const = 0;

    // A camera just switched on that has not given its first frame yet: a null frame then is
    // not a failure.
    virtual bool isWarmingUp() const { return false; }
    // Whether a null frame means the source failed (a camera) or just an unreadable picture (a
    // folder's damaged file).
    virtual bool nullFrameIsFailure() const { return true; }
    // A source that runs out (a folder) says so after its last picture.
    virtual bool atEnd() const { return false; }
    // The name of the picture last given (a folder's file name, a PDF's page, a scanner's sheet),
    // empty for a camera.
    virtual QString currentName() const { return {}; }
    // Why the last frame was null, for the teacher (a locked PDF, a jammed feeder); empty when
    // there is nothing to say.
    virtual QString problem() const { return {}; }
    // A source that gives each sheet once (a folder, a PDF, a scanner's feeder) is read picture by
    // picture, each on its own; a camera shows a held sheet many times.
    virtual bool givesEachSheetOnce() const { return false; }

signals:
    void failed(const QString& reason); // the source stopped giving pictures on its own
};
