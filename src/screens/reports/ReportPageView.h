// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "report_engine/ReportDocument.h"

#include <QWidget>

// Draws one page of a report document at a zoom factor, through the same painting function the
// printer and the exporters use; texts matching the find text are marked.
class ReportPageView : public QWidget {
    Q_OBJECT
public:
    explicit ReportPageView(QWidget* parent = nullptr);

    void setDocument(const report::ReportDocument* doc);
    void setPage(int page);
    void setZoom(qreal zoom); // 1.0 = real size on this screen
    void setHighlight(const QString& text);
    int page() const { return m_page; }
    qreal zoom() const { return m_zoom; }
    // Device pixels per tenth of a millimetre at the current zoom.
    qreal scale() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const report::ReportDocument* m_doc = nullptr;
    int m_page = 0;
    qreal m_zoom = 1.0;
    QString m_highlight;
};
