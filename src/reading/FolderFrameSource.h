#pragma once

#include "reading/FrameSource.h"

#include <QStringList>

// The pictures of a folder (scanner output, phone photos), each given once in name order, turned
// upright by their EXIF orientation. For teachers without a webcam and for trying the reading
// window on machines without one.
class FolderFrameSource : public FrameSource {
    Q_OBJECT
public:
    explicit FolderFrameSource(QObject* parent = nullptr);
    // A folder, or a list of picture files, read in the given order.
    explicit FolderFrameSource(const QString& folder, QObject* parent = nullptr);
    explicit FolderFrameSource(const QStringList& files, QObject* parent = nullptr);

    static QStringList picturesIn(const QString& folder); // name order, natural for numbers
    // Upright, and scaled down when far larger than reading needs; null when it is not a picture.
    static QImage loadPicture(const QString& path);

    int pictureCount() const { return int(m_files.size()); }

    bool start() override;
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }
    QImage grabFrame() override;
    QImage previewFrame() const override { return m_last; }
    bool atEnd() const override { return m_next >= m_files.size(); }
    bool nullFrameIsFailure() const override { return false; }
    QString currentName() const override { return m_currentName; }

private:
    QStringList m_files;
    int m_next = 0;
    bool m_active = false;
    QImage m_last;
    QString m_currentName;
};
