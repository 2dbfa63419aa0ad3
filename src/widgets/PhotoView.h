// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFrame>
#include <QImage>

class Dataset;

// A picture box that scales its picture to fit, keeping its proportions, centred. Bound to a blob
// field it shows the JPEG picture of the dataset's current row, and nothing for an empty field.
class PhotoView : public QFrame {
    Q_OBJECT
public:
    explicit PhotoView(QWidget* parent = nullptr);

    void bindTo(Dataset* dataset, const QString& field);
    void setPicture(const QImage& picture);
    const QImage& picture() const { return m_picture; }
    // Shown, greyed, while there is no picture.
    void setEmptyText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void reload();

    Dataset* m_dataset = nullptr;
    QString m_field;
    QByteArray m_bytes;
    QImage m_picture;
    QString m_emptyText;
};
