// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ScreenHeadline.h"

#include "Artwork.h"
#include "UiFonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

// Lays out a title and an exit button on a gradient bar. The bar only creates and styles the
// button; whoever builds the screen connects its click through exitButton. An empty caption
// selects the look with the picture alone.
ScreenHeadline::ScreenHeadline(const QString& title, const QString& exitCaption, QWidget* parent)
    : QWidget(parent)
    , m_exit(new QToolButton(this))
{
    setObjectName(QStringLiteral("Headline"));
    // A QWidget subclass does not paint a style sheet background by itself; this attribute makes
    // it do so. The object name above is what the sheet's selector matches, which keeps the
    // gradient off the label and the button.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#Headline { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                                 " stop:0 %1, stop:1 %2); }")
                      .arg(Artwork::brandLight().name(), Artwork::brandDark().name()));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 4, 8, 4);
    auto* label = new QLabel(title, this);
    QFont f = UiFonts::ui(14);
    f.setBold(true);
    label->setFont(f);
    label->setStyleSheet(QStringLiteral("color: white;"));
    row->addWidget(label);
    // The stretch takes up the spare width and holds the button at the right edge.
    row->addStretch(1);
    m_exit->setObjectName(QStringLiteral("closeButton"));
    m_exit->setIcon(Artwork::icon(Artwork::Glyph::Exit, Qt::white));
    if (exitCaption.isEmpty()) { // the close picture alone
        m_exit->setIconSize(QSize(26, 26));
        m_exit->setAutoRaise(true);
        m_exit->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 2px; }"));
    } else {
        m_exit->setText(exitCaption);
        m_exit->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        m_exit->setStyleSheet(
            QStringLiteral("QToolButton { color: white; font-weight: bold; padding: 4px 10px;"
                           " border: 1px solid rgba(255,255,255,90); border-radius: 4px; }"));
    }
    row->addWidget(m_exit);
}
