// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PageSetupDialog.h"

#include "logic/reports/ReportTexts.h"
#include "report_engine/PreviewTexts.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPageSize>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The papers on offer, in the order the box lists them.
const QPageSize::PageSizeId kPapers[] = {QPageSize::A4, QPageSize::A3,     QPageSize::A5,
                                         QPageSize::B5, QPageSize::Letter, QPageSize::Legal};

// Upright size in tenths of a millimetre.
QSize tenths(QPageSize::PageSizeId id)
{
    // A4 is 210 × 297 mm and becomes 2100 × 2970; Letter's width of 215.9 mm becomes 2159, so no
    // fraction is lost.
    const QSizeF mm = QPageSize::size(id, QPageSize::Millimeter);
    return QSize(qRound(mm.width() * 10), qRound(mm.height() * 10));
}

} // namespace

// Lays out the form from the given setup and keeps a copy of it as the base for setup(). Paper
// sizes are compared and stored upright; the orientation is a separate choice and does not swap
// width and height.
PageSetupDialog::PageSetupDialog(const report::PageSetup& setup, QWidget* parent)
    : QDialog(parent)
    , m_setup(setup)
{
    setObjectName(QStringLiteral("PageSetupDialog"));
    setWindowTitle(PreviewTexts::pageSetup());

    m_paper = new QComboBox(this);
    m_paper->setObjectName(QStringLiteral("paperBox"));
    const QSize current(setup.paperWidth, setup.paperHeight);
    int match = -1;
    for (QPageSize::PageSizeId id : kPapers) {
        const QSize size = tenths(id);
        m_paper->addItem(QStringLiteral("%1 (%2 × %3 mm)")
                             .arg(QPageSize::name(id))
                             .arg(size.width() / 10.0)
                             .arg(size.height() / 10.0),
                         size);
        // Width and height may differ by two tenths of a millimetre together, which absorbs
        // rounding: 2101 × 2969 still counts as A4, 2102 × 2969 does not.
        if (qAbs(size.width() - current.width()) + qAbs(size.height() - current.height()) <= 2)
            match = m_paper->count() - 1;
    }
    if (match < 0) { // a paper of the design's own
        // Listing the odd size as an entry lets the user accept the dialog without changing the
        // paper.
        m_paper->addItem(
            QStringLiteral("%1 × %2 mm").arg(current.width() / 10.0).arg(current.height() / 10.0), current);
        match = m_paper->count() - 1;
    }
    m_paper->setCurrentIndex(match);

    m_portrait = new QRadioButton(PreviewTexts::portrait(), this);
    m_portrait->setObjectName(QStringLiteral("portraitButton"));
    m_landscape = new QRadioButton(PreviewTexts::landscape(), this);
    m_landscape->setObjectName(QStringLiteral("landscapeButton"));
    (setup.landscape ? m_landscape : m_portrait)->setChecked(true);
    auto* turn = new QHBoxLayout;
    turn->addWidget(m_portrait);
    turn->addWidget(m_landscape);
    turn->addStretch();

    auto* marginBox = new QGroupBox(PreviewTexts::margins(), this);
    auto* marginForm = new QFormLayout(marginBox);
    // Left, top, right, bottom: names, labels, values and the reading in setup() all rely on this
    // order.
    const QString names[4] = {QStringLiteral("marginLeftSpin"), QStringLiteral("marginTopSpin"),
                              QStringLiteral("marginRightSpin"), QStringLiteral("marginBottomSpin")};
    const QString labels[4] = {PreviewTexts::marginLeft(), PreviewTexts::marginTop(),
                               PreviewTexts::marginRight(), PreviewTexts::marginBottom()};
    const int values[4] = {setup.marginLeft, setup.marginTop, setup.marginRight, setup.marginBottom};
    for (int i = 0; i < 4; ++i) {
        m_margins[i] = new QDoubleSpinBox(marginBox);
        m_margins[i]->setObjectName(names[i]);
        // A margin outside 0 to 60 mm is moved to the nearer limit when the value is set.
        m_margins[i]->setRange(0, 60);
        // One decimal is a tenth of a millimetre, the unit margins are stored in, so 105 shows as
        // 10.5 and reads back as 105.
        m_margins[i]->setDecimals(1);
        m_margins[i]->setSuffix(QStringLiteral(" mm"));
        m_margins[i]->setValue(values[i] / 10.0);
        marginForm->addRow(labels[i], m_margins[i]);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Tamam"));
    buttons->button(QDialogButtonBox::Cancel)->setText(ReportTexts::cancelButton());
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout(this);
    form->addRow(PreviewTexts::paper(), m_paper);
    form->addRow(PreviewTexts::orientation(), turn);
    form->addRow(marginBox);
    form->addRow(buttons);
}

// Starts from the copy taken at construction, so anything in the setup that the dialog does not
// show passes through unchanged.
report::PageSetup PageSetupDialog::setup() const
{
    report::PageSetup s = m_setup;
    const QSize paper = m_paper->currentData().toSize();
    // A paper that matched within the tolerance comes back with the listed size, not the one
    // handed in.
    s.paperWidth = paper.width();
    s.paperHeight = paper.height();
    // The two radio buttons share a parent and exclude each other, so reading one is enough.
    s.landscape = m_landscape->isChecked();
    // Rounded, not cut: a product just below a whole number would otherwise lose a tenth.
    s.marginLeft = qRound(m_margins[0]->value() * 10);
    s.marginTop = qRound(m_margins[1]->value() * 10);
    s.marginRight = qRound(m_margins[2]->value() * 10);
    s.marginBottom = qRound(m_margins[3]->value() * 10);
    return s;
}
