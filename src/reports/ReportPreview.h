#pragma once

#include "reports/engine/ReportDocument.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPrinter;
class QScrollArea;
class QSpinBox;
class ReportPageView;

// The modal preview of a filled report: zoom (percent, page width, whole page), page navigation,
// find, print, export, and a pane listing the errors met while filling.
class ReportPreview : public QDialog {
    Q_OBJECT
public:
    explicit ReportPreview(report::ReportDocument doc, QWidget* parent = nullptr);
    ~ReportPreview() override;

    const report::ReportDocument& document() const { return m_doc; }
    int currentPage() const;
    void showPage(int page);
    // "%100", "Sayfa Genişliği", "Tam Sayfa" or any "%N".
    void setZoomText(const QString& text);
    // Marks texts containing `text` and shows the next page after the current one that has one;
    // false when no page has it.
    bool find(const QString& text);
    // Prints pages [from, to] (1-based, 0 = all) on `printer`.
    bool printTo(QPrinter& printer, int from = 0, int to = 0);
    bool exportTo(const QString& format, const QString& path, QString* error);

    // Opens the designer on the report's template; true with the report prepared again in *doc
    // when the design was changed.
    using EditHandler = std::function<bool(QWidget* parent, report::ReportDocument* doc)>;
    // Shows the edit button, which calls `edit` and shows the prepared report in place of this one.
    void setEditHandler(EditHandler edit);
    void editDesign();

private:
    void usePaperOf(QPrinter& printer) const;
    void print();
    void exportAs(const QString& format);
    void applyZoom();
    void updatePageLabel();

    report::ReportDocument m_doc;
    ReportPageView* m_view = nullptr;
    QScrollArea* m_scroll = nullptr;
    QComboBox* m_zoom = nullptr;
    QSpinBox* m_pageSpin = nullptr;
    QLabel* m_pageCount = nullptr;
    QLineEdit* m_find = nullptr;
    QListWidget* m_errors = nullptr;
    QAction* m_editAction = nullptr;
    EditHandler m_edit;
};
