// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ReadingSettingsPanel.h"

#include "reading/CameraSettings.h"
#include "reading/ReadingTexts.h"
#include "widgets/Artwork.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>

// Shows a set of reading choices for editing and builds the changed set from the widgets when
// asked. setChoices keeps the given value in m_shown and fills the widgets; choices starts from
// that copy and replaces what the widgets can change, so setChoices has to come first.
// readingSettings joins the result with the shifts for one sheet step. The once-a-second box goes
// its own way: it is loaded from CameraSettings in the constructor and saved there at each toggle.
ReadingSettingsPanel::ReadingSettingsPanel(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("readingSettingsPanel"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setStyleSheet(
        QStringLiteral(
            "#readingSettingsPanel { background: #fdfdf5; border: 2px solid %1; border-radius: 6px; }")
            .arg(Artwork::brandLight().name()));
    auto* form = new QGridLayout(this);
    auto* title = new QLabel(ReadingTexts::settingsPanelTitle(), this);
    title->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 12pt;"));
    form->addWidget(title, 0, 0, 1, 2);
    m_minimum = new QLineEdit(this);
    m_minimum->setObjectName(QStringLiteral("minimumEdit"));
    m_difference = new QLineEdit(this);
    m_difference->setObjectName(QStringLiteral("differenceEdit"));
    // The range is set before the value because a QSpinBox clamps a value to the range it has at
    // that moment, 0 to 99 when new.
    const auto spinner = [this](const char* name, int low, int high, int value) {
        auto* s = new QSpinBox(this);
        s->setObjectName(QLatin1String(name));
        s->setRange(low, high);
        s->setValue(value);
        return s;
    };
    // The panel's "vertical" reading area moves the columns of bubbles sideways.
    m_columnShift = spinner("verticalShiftBox", -10, 10, 0);
    // The names cross here as well: the box called horizontal holds the shift of the rows.
    m_rowShift = spinner("horizontalShiftBox", -10, 10, 0);
    m_contrast = spinner("contrastBox", -1000, 1000, 20);
    m_soundBox = new QCheckBox(ReadingTexts::soundLabel(), this);
    m_soundBox->setObjectName(QStringLiteral("soundBox"));
    m_modeBox = new QComboBox(this);
    m_modeBox->setObjectName(QStringLiteral("modeBox"));
    m_modeBox->addItem(ReadingTexts::robustMode(), int(ReadingMode::Robust));
    m_modeBox->addItem(ReadingTexts::standardMode(), int(ReadingMode::Standard));
    m_agreementBox = new QCheckBox(ReadingTexts::agreementLabel(), this);
    m_agreementBox->setObjectName(QStringLiteral("agreementBox"));
    // The order of this list is the order on the panel. Row 0 holds the title, so entry i goes to
    // grid row i + 1: six entries fill rows 1 to 6 and the check boxes start at 7. A new entry
    // moves them down by itself.
    const QList<QPair<QString, QWidget*>> rows{{ReadingTexts::modeLabel(), m_modeBox},
                                               {ReadingTexts::minimumLabel(), m_minimum},
                                               {ReadingTexts::differenceLabel(), m_difference},
                                               {ReadingTexts::verticalShiftLabel(), m_columnShift},
                                               {ReadingTexts::horizontalShiftLabel(), m_rowShift},
                                               {ReadingTexts::contrastLabel(), m_contrast}};
    for (int i = 0; i < rows.size(); ++i) {
        form->addWidget(new QLabel(rows[i].first, this), i + 1, 0);
        form->addWidget(rows[i].second, i + 1, 1);
    }
    m_oncePerSecondBox = new QCheckBox(ReadingTexts::oncePerSecondLabel(), this);
    m_oncePerSecondBox->setObjectName(QStringLiteral("oncePerSecondBox"));
    // Set before the toggled signal is connected below, so showing the stored value does not save
    // it again.
    m_oncePerSecondBox->setChecked(CameraSettings::load().oncePerSecond);
    form->addWidget(m_agreementBox, int(rows.size()) + 1, 0, 1, 2);
    form->addWidget(m_oncePerSecondBox, int(rows.size()) + 2, 0, 1, 2);
    form->addWidget(m_soundBox, int(rows.size()) + 3, 0, 1, 2);
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("closeSettingsButton"));
    close->setText(ReadingTexts::closeButton());
    form->addWidget(close, int(rows.size()) + 4, 1, Qt::AlignRight);
    // A choice of this computer, kept at once (not in the shared settings row).
    connect(m_oncePerSecondBox, &QCheckBox::toggled, this, [](bool on) {
        // The settings are loaded afresh for each change. A copy kept since the panel was built
        // would write back old values over what the camera settings window has saved meanwhile.
        CameraSettings settings = CameraSettings::load();
        settings.oncePerSecond = on;
        settings.save();
    });
    connect(close, &QToolButton::clicked, this, &ReadingSettingsPanel::closeClicked);
    // The signal carries a number of reads, not the tick. With a kept agreement of 3, unticking
    // sends 1 and ticking again sends 3; with a kept 1, ticking sends 2.
    connect(m_agreementBox, &QCheckBox::toggled, this,
            [this] { emit agreementChanged(choices().agreement); });
    resize(sizeHint().expandedTo(QSize(320, 0)));
}

void ReadingSettingsPanel::setChoices(const ReadingChoices& choices)
{
    m_shown = choices;
    // Filling the panel is not a change by the teacher. The blocker holds agreementChanged back
    // until this method ends; otherwise opening the panel could alter the agreement of a run in
    // progress.
    const QSignalBlocker quietAgreement(m_agreementBox);
    m_modeBox->setCurrentIndex(m_modeBox->findData(int(choices.mode)));
    m_minimum->setText(QString::number(choices.markThreshold));
    m_difference->setText(QString::number(choices.doubleMarkGap));
    m_agreementBox->setChecked(choices.agreement > 1);
    m_soundBox->setChecked(choices.sounds);
}

// Fields without a control pass through unchanged from m_shown. Text that is not a whole number
// reads as 0, as toInt gives 0 when it fails.
ReadingChoices ReadingSettingsPanel::choices() const
{
    ReadingChoices c = m_shown;
    c.mode = ReadingMode(m_modeBox->currentData().toInt());
    c.markThreshold = m_minimum->text().trimmed().toInt(); // an empty box reads as 0, like the field
    c.doubleMarkGap = m_difference->text().trimmed().toInt();
    // Checked, the agreement stays as kept (three reads stay three); checked anew it is two.
    c.agreement = m_agreementBox->isChecked() ? qMax(2, m_shown.agreement) : 1;
    c.sounds = m_soundBox->isChecked();
    return c;
}

// The contrast is not part of this value; the window passes it to the session separately. Fields
// not set here keep the defaults of ReadingSettings.
ReadingSettings ReadingSettingsPanel::readingSettings() const
{
    const ReadingChoices c = choices();
    ReadingSettings settings;
    settings.markThreshold = c.markThreshold;
    settings.doubleMarkGap = c.doubleMarkGap;
    settings.mode = c.mode;
    settings.columnShift = columnShift();
    settings.rowShift = rowShift();
    return settings;
}

int ReadingSettingsPanel::columnShift() const
{
    return m_columnShift->value();
}

int ReadingSettingsPanel::rowShift() const
{
    return m_rowShift->value();
}

int ReadingSettingsPanel::contrast() const
{
    return m_contrast->value();
}

// Read from the box and not from the stored settings, so the window can ask after every camera
// step without loading them, and a change counts from the next interval it works out.
bool ReadingSettingsPanel::oncePerSecond() const
{
    return m_oncePerSecondBox->isChecked();
}
