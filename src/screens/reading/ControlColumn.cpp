// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ControlColumn.h"

#include "widgets/Artwork.h"
#include "widgets/ExamBox.h"
#include "widgets/SubjectBox.h"
#include "data/DisplayFormats.h"
#include "reading/DocumentScanner.h"
#include "reading/ReadingTexts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Builds the left column of controls once in the constructor and afterwards changes only what its
// widgets show. Clicks and choices leave as signals, so nothing here starts a run or opens a
// source; the show and set methods carry the outcome back in. The start button therefore keeps its
// look until showScanning or showStopped is called, and both take their colour from
// startButtonStyle: red while running, green otherwise.
QString startButtonStyle(bool running)
{
    return QStringLiteral("QToolButton { background: %1; color: white; border-radius: 5px; }")
        .arg(running ? QStringLiteral("#b3261e") : QStringLiteral("#2f7d32"));
}

} // namespace

ControlColumn::ControlColumn(DataTable* subjects, DataTable* exams, QWidget* parent)
    : QFrame(parent)
{
    using Kind = SourceController::Kind;
    setObjectName(QStringLiteral("ControlPanel"));
    setFixedWidth(250);
    // The selector uses the object name set above, so the white ground and the border apply to
    // this frame alone and are not inherited by the labels and buttons inside it.
    setStyleSheet(QStringLiteral(
        "#ControlPanel { background: white; border: 1px solid #b9cdea; border-radius: 6px; }"));
    auto* column = new QVBoxLayout(this);
    column->setSpacing(6);

    auto* subjectLabel = new QLabel(QStringLiteral("Ders"), this);
    m_subjectBox = new SubjectBox(subjects, this);
    m_subjectBox->setObjectName(QStringLiteral("subjectBox"));
    m_subjectBox->setMaxVisibleItems(12);
    auto* examLabel = new QLabel(QStringLiteral("Sınav"), this);
    m_examBox = new ExamBox(exams, ReadingTexts::examCodeColumn(), ReadingTexts::examNameColumn(), this);
    m_examBox->setObjectName(QStringLiteral("examBox"));
    auto* sourceLabel = new QLabel(ReadingTexts::sourceLabel(), this);
    m_sourceBox = new QComboBox(this);
    m_sourceBox->setObjectName(QStringLiteral("sourceBox"));
    m_sourceBox->addItem(ReadingTexts::cameraSource(), int(Kind::Camera));
    m_sourceBox->addItem(ReadingTexts::folderSource(), int(Kind::Folder));
    m_sourceBox->addItem(ReadingTexts::pdfSource(), int(Kind::Pdf));
    // The scanner's entry is there only where scanning is supported, so row numbers differ between
    // computers: the network source is row 4 with it and row 3 without. Sources must be looked up
    // by the stored kind, not by row.
    if (DocumentScanner::supported())
        m_sourceBox->addItem(ReadingTexts::scannerSource(), int(Kind::Scanner));
    m_sourceBox->addItem(ReadingTexts::networkSource(), int(Kind::Network));
    // The casts give the braced list a single element type; with the differing pointer types the
    // loop would not compile. The order of the list is the order in the column, each label above
    // its box.
    for (QWidget* w : {static_cast<QWidget*>(subjectLabel), static_cast<QWidget*>(m_subjectBox),
                       static_cast<QWidget*>(examLabel), static_cast<QWidget*>(m_examBox),
                       static_cast<QWidget*>(sourceLabel), static_cast<QWidget*>(m_sourceBox)})
        column->addWidget(w);
    column->addSpacing(6);

    m_startButton = toolButton("startButton", ReadingTexts::startButton());
    m_startButton->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    m_startButton->setStyleSheet(startButtonStyle(false));
    m_sourceButton = toolButton("cameraButton", ReadingTexts::cameraButtonInitial());
    m_sourceButton->setIcon(Artwork::icon(Artwork::Glyph::Reading));
    auto* cameraSettings = toolButton("cameraSettingsButton", ReadingTexts::cameraSettingsButton());
    cameraSettings->setIcon(Artwork::icon(Artwork::Glyph::Settings));
    auto* readingSettings = toolButton("readingSettingsButton", ReadingTexts::readingSettingsButton());
    readingSettings->setIcon(Artwork::icon(Artwork::Glyph::Edit));
    auto* deleteOne = toolButton("deleteOneButton", ReadingTexts::deleteOneButton());
    deleteOne->setIcon(Artwork::icon(Artwork::Glyph::Delete));
    auto* deleteAll = toolButton("deleteAllButton", ReadingTexts::deleteAllButton());
    deleteAll->setIcon(Artwork::icon(Artwork::Glyph::Delete, QColor(0xb0, 0x20, 0x20)));
    auto* exportButton = toolButton("exportButton", ReadingTexts::exportButton());
    exportButton->setIcon(Artwork::icon(Artwork::Glyph::Save));
    for (QToolButton* b :
         {m_startButton, m_sourceButton, cameraSettings, readingSettings, deleteOne, deleteAll, exportButton})
        column->addWidget(b);

    auto* ledRow = new QHBoxLayout;
    m_led = new LedIndicator(this);
    m_led->setObjectName(QStringLiteral("led"));
    ledRow->addWidget(m_led);
    ledRow->addWidget(new QLabel(QStringLiteral("Optik form"), this));
    ledRow->addStretch(1);
    column->addLayout(ledRow);
    m_guidanceLabel = new QLabel(this);
    m_guidanceLabel->setObjectName(QStringLiteral("guidanceLabel"));
    m_guidanceLabel->setWordWrap(true);
    column->addWidget(m_guidanceLabel);
    // The stretch takes the spare height, which keeps the counter at the bottom however long the
    // advice above it grows.
    column->addStretch(1);
    m_counterLabel = new QLabel(ReadingTexts::initialCounter(), this);
    m_counterLabel->setObjectName(QStringLiteral("counterLabel"));
    m_counterLabel->setWordWrap(true);
    m_counterLabel->setStyleSheet(
        QStringLiteral("font-weight: bold; color: %1;").arg(Artwork::brandDark().name()));
    column->addWidget(m_counterLabel);

    connect(m_subjectBox, &SubjectBox::committed, this, &ControlColumn::subjectCommitted);
    connect(m_examBox, &ExamBox::chosen, this, &ControlColumn::examChosen);
    // QComboBox::activated comes only from the user's choice, not from setCurrentIndex, so
    // showSource can correct the box without asking for a source again. The kind is read from the
    // item's data because the rows vary.
    connect(m_sourceBox, &QComboBox::activated, this,
            [this](int index) { emit sourceChosen(Kind(m_sourceBox->itemData(index).toInt())); });
    connect(m_startButton, &QToolButton::clicked, this, &ControlColumn::startClicked);
    connect(m_sourceButton, &QToolButton::clicked, this, &ControlColumn::sourceClicked);
    connect(cameraSettings, &QToolButton::clicked, this, &ControlColumn::cameraSettingsClicked);
    connect(readingSettings, &QToolButton::clicked, this, &ControlColumn::readingSettingsClicked);
    connect(deleteOne, &QToolButton::clicked, this, &ControlColumn::deleteOneClicked);
    connect(deleteAll, &QToolButton::clicked, this, &ControlColumn::deleteAllClicked);
    connect(exportButton, &QToolButton::clicked, this, &ControlColumn::exportClicked);
}

// The new button belongs to this column but is not yet in its layout; the constructor adds the
// buttons in a loop that sets their order. Expanding makes each one fill the column's width while
// its height stays fixed. The name is read as Latin-1.
QToolButton* ControlColumn::toolButton(const char* name, const QString& caption)
{
    auto* b = new QToolButton(this);
    b->setObjectName(QLatin1String(name));
    b->setText(DisplayFormats::captionText(caption));
    b->setIconSize(QSize(26, 26));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    b->setMinimumHeight(46);
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    return b;
}

// findData gives -1 for a kind without an entry, such as the scanner where it is not supported;
// max turns that into 0, the camera's row, so the box is not left empty.
void ControlColumn::showSource(SourceController::Kind kind)
{
    m_sourceBox->setCurrentIndex(std::max(0, m_sourceBox->findData(int(kind))));
}

// Only the look changes. A click still sends startClicked, and the window finds out from the
// session whether that means start or stop.
void ControlColumn::showScanning()
{
    m_startButton->setText(ReadingTexts::stopButton());
    m_startButton->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
    m_startButton->setStyleSheet(startButtonStyle(true));
}

// The caption comes from the caller because a stop has more than one cause: after the source is
// switched off the button bears another text than after an ordinary stop.
void ControlColumn::showStopped(const QString& caption)
{
    m_startButton->setText(caption);
    m_startButton->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    m_startButton->setStyleSheet(startButtonStyle(false));
}

// For a button that is already stopped: the icon and the colour stay as they are.
void ControlColumn::setStartCaption(const QString& caption)
{
    m_startButton->setText(caption);
}

void ControlColumn::setSourceCaption(const QString& caption)
{
    m_sourceButton->setText(caption);
}

void ControlColumn::setLamp(LedIndicator::State state)
{
    m_led->setState(state);
}

// darker(130) divides the colour's brightness by 1.3, so a value of 195 becomes 150. With an
// invalid colour the empty style sheet also takes away the bold type and the colour of earlier
// advice.
void ControlColumn::showGuidance(const QString& text, const QColor& colour)
{
    m_guidanceLabel->setText(text);
    m_guidanceLabel->setStyleSheet(
        colour.isValid() ? QStringLiteral("font-weight: bold; color: %1;").arg(colour.darker(130).name())
                         : QString());
}

void ControlColumn::showCounter(const QString& text)
{
    m_counterLabel->setText(text);
}
