// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PicturesPanel.h"

#include "reading/ReadingTexts.h"
#include "widgets/Artwork.h"
#include "widgets/FittedTextLabel.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace {

// Lays out two picture boxes beside a student's panel and puts pictures and texts into them on
// request. pictureBox gives each box a fixed size, and showPicture relies on it by scaling to the
// label's size, so a picture of another size does not move the layout. Each call replaces what its
// box showed before.
QLabel* pictureBox(QWidget* parent, const char* name, const QSize& size)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFixedSize(size);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(
        QStringLiteral("QLabel { background: #10151d; border: 1px solid #5b6b82; color: #c8d2e0; }"));
    return label;
}

} // namespace

PicturesPanel::PicturesPanel(QWidget* parent)
    : QWidget(parent)
{
    auto* area = this;
    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    // 4:3 like a camera's frame, small enough that the window fits a screen 1280 pixels wide.
    m_preview = pictureBox(area, "previewView", QSize(352, 264));
    m_sheetView = pictureBox(area, "sheetView", QSize(352, 264));
    row->addWidget(m_preview);
    row->addWidget(m_sheetView);

    auto* student = new QFrame(area);
    student->setObjectName(QStringLiteral("StudentPanel"));
    student->setStyleSheet(QStringLiteral(
        "#StudentPanel { background: white; border: 1px solid #b9cdea; border-radius: 6px; }"));
    auto* grid = new QGridLayout(student);
    m_photo = pictureBox(student, "photoView", QSize(120, 150));
    // A widget has one style sheet, so this replaces the dark one from pictureBox as a whole; the
    // size and the centring stay.
    m_photo->setStyleSheet(QStringLiteral("QLabel { background: #f3f6fb; border: 1px solid #9db4d6; }"));
    m_gradePicture = pictureBox(student, "gradePicture", QSize(120, 90));
    m_gradePicture->setStyleSheet(QStringLiteral("QLabel { background: transparent; border: none; }"));
    auto* nameCaption = new QLabel(ReadingTexts::nameLabel(), student);
    m_nameLabel = new FittedTextLabel(8, student);
    m_nameLabel->setObjectName(QStringLiteral("nameLabel"));
    m_nameLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_nameLabel->setStyleSheet(
        QStringLiteral("font-size: 15pt; font-weight: bold; color: %1;").arg(Artwork::brandDark().name()));
    auto* numberCaption = new QLabel(ReadingTexts::numberLabel(), student);
    m_numberLabel = new QLabel(student);
    m_numberLabel->setObjectName(QStringLiteral("numberLabel"));
    m_numberLabel->setStyleSheet(QStringLiteral("font-size: 15pt; font-weight: bold;"));
    // The photo stands beside the four rows of captions and values, the grade's picture spans both
    // columns below them, and row 5 takes the spare height so that these rows stay together at the
    // top.
    grid->addWidget(m_photo, 0, 0, 4, 1);
    grid->addWidget(nameCaption, 0, 1);
    grid->addWidget(m_nameLabel, 1, 1);
    grid->addWidget(numberCaption, 2, 1);
    grid->addWidget(m_numberLabel, 3, 1);
    grid->addWidget(m_gradePicture, 4, 0, 1, 2, Qt::AlignCenter);
    grid->setRowStretch(5, 1);
    row->addWidget(student, 1);
}

// The proportions are kept: a frame of 1920 by 1080 shown in a box of 352 by 264 becomes 352 by
// 198, centred by the label's alignment.
void PicturesPanel::showPicture(QLabel* label, const QImage& image)
{
    if (image.isNull()) {
        label->clear();
        return;
    }
    label->setPixmap(
        QPixmap::fromImage(image.scaled(label->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// Both lines are set together, so a number left from the student before cannot stand beside a new
// name.
void PicturesPanel::showStudent(const QString& name, const QString& number)
{
    m_nameLabel->setText(name);
    m_numberLabel->setText(number);
}

void PicturesPanel::showName(const QString& text)
{
    m_nameLabel->setText(text);
}
