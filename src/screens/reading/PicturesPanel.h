// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QWidget>

class QLabel;

// The reading window's pictures: the source's live picture, the sheet last read with its sampling
// windows, and the student found (photo, name, number, the grade's picture). A null picture
// clears its place.
class PicturesPanel : public QWidget {
    Q_OBJECT
public:
    explicit PicturesPanel(QWidget* parent);

    void showPreview(const QImage& image) { showPicture(m_preview, image); }
    void showSheet(const QImage& image) { showPicture(m_sheetView, image); }
    void showPhoto(const QImage& image) { showPicture(m_photo, image); }
    void showGrade(const QImage& image) { showPicture(m_gradePicture, image); }
    // The name line tells also why nothing was looked up; the number may be empty.
    void showStudent(const QString& name, const QString& number);
    void showName(const QString& text); // the number stays

private:
    static void showPicture(QLabel* label, const QImage& image);

    QLabel* m_preview;
    QLabel* m_sheetView;
    QLabel* m_photo;
    QLabel* m_gradePicture;
    QLabel* m_nameLabel;
    QLabel* m_numberLabel;
};
