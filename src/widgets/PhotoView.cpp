// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PhotoView.h"

#include "data/Dataset.h"

#include <QPainter>

// Shows a picture scaled into its frame, or a greyed text when there is none. The picture comes
// straight from setPicture, or from a dataset: bindTo connects the dataset's signals to reload,
// which fetches the field's bytes, decodes them and passes the result to setPicture. bindTo has to
// set the dataset first, since reload uses it unchecked.
PhotoView::PhotoView(QWidget* parent)
    : QFrame(parent)
{
    setFrameShape(QFrame::StyledPanel);
    setMinimumSize(48, 48);
}

void PhotoView::bindTo(Dataset* dataset, const QString& field)
{
    m_dataset = dataset;
    m_field = field;
    connect(dataset, &Dataset::currentRowChanged, this, &PhotoView::reload);
    connect(dataset, &Dataset::stateChanged, this, &PhotoView::reload);
    connect(dataset, &Dataset::resetDone, this, &PhotoView::reload);
    connect(dataset, &Dataset::rowChanged, this, [this](int row) {
        if (row == m_dataset->recNo())
            reload();
    });
    reload();
}

void PhotoView::reload()
{
    const bool hasRow = m_dataset->isOpen() && m_dataset->recNo() >= 0;
    const QByteArray bytes = hasRow ? m_dataset->blob(m_field) : QByteArray();
    if (bytes == m_bytes)
        return; // typing in another box of the row changes nothing here
    // The raw bytes are kept for the comparison above, which spares decoding the same picture
    // again. Bytes that cannot be decoded give a null image, so the empty text appears.
    m_bytes = bytes;
    setPicture(bytes.isEmpty() ? QImage() : QImage::fromData(bytes));
}

void PhotoView::setPicture(const QImage& picture)
{
    m_picture = picture;
    update();
}

void PhotoView::setEmptyText(const QString& text)
{
    m_emptyText = text;
    update();
}

void PhotoView::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter p(this);
    const QRect area = contentsRect().adjusted(2, 2, -2, -2);
    if (m_picture.isNull()) {
        p.setPen(palette().color(QPalette::Disabled, QPalette::Text));
        p.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, m_emptyText);
        return;
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // A picture of 400 by 300 in an area of 100 by 100 becomes 100 by 75, drawn 12 pixels below
    // the area's top.
    QSize size = m_picture.size().scaled(area.size(), Qt::KeepAspectRatio);
    const QRect target(area.x() + (area.width() - size.width()) / 2,
                       area.y() + (area.height() - size.height()) / 2, size.width(), size.height());
    p.drawImage(target, m_picture);
}
