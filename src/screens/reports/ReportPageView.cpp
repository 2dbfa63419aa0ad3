// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ReportPageView.h"

#include "report_engine/PagePainter.h"

#include <QPainter>

// Shows one page of a borrowed document, which must outlive its use here. A new document, page or
// zoom resizes the widget to the scaled page and repaints; a new highlight only repaints.
ReportPageView::ReportPageView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pageView"));
    setAutoFillBackground(false);
}

void ReportPageView::setDocument(const report::ReportDocument* doc)
{
    m_doc = doc;
    m_page = 0;
    updateGeometry();
    resize(sizeHint());
    update();
}

void ReportPageView::setPage(int page)
{
    m_page = page;
    updateGeometry();
    resize(sizeHint());
    update();
}

void ReportPageView::setZoom(qreal zoom)
{
    m_zoom = zoom;
    updateGeometry();
    resize(sizeHint());
    update();
}

void ReportPageView::setHighlight(const QString& text)
{
    m_highlight = text;
    update();
}

qreal ReportPageView::scale() const
{
    // An inch is 254 tenths of a millimetre: at 96 dpi and zoom 1, a width of 2100 takes about 794
    // pixels.
    return logicalDpiX() / 254.0 * m_zoom;
}

QSize ReportPageView::sizeHint() const
{
    if (!m_doc || m_page >= m_doc->pageCount())
        return QSize(100, 100);
    return (m_doc->pages[m_page].size * scale()).toSize();
}

void ReportPageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (m_doc)
        report::paintPage(painter, *m_doc, m_page, scale(), m_highlight);
}
