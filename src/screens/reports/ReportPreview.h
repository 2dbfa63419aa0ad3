// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "report_engine/ReportDocument.h"
#include "report_engine/output/RawTextPrinter.h"

#include <QDialog>

#include <functional>

class Dialogs;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPrinter;
class QScrollArea;
class QSpinBox;
class QSplitter;
class QTreeWidget;
class ReportPageView;

// The modal preview of a filled report: zoom (percent, page width, whole page), page navigation,
// find, print, export, and a pane listing the errors met while filling. Prepared reports are saved
// to and opened from files; quick export repeats the last export into the last folder; the outline
// beside the pages jumps to its entries; page setup prepares the pages anew when the preview was
// given a way to (setRepaginate); the report also goes by e-mail or to a dot-matrix printer.
class ReportPreview : public QDialog {
    Q_OBJECT
public:
    explicit ReportPreview(report::ReportDocument doc, Dialogs& dialogs, QWidget* parent = nullptr);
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
    // The name exports propose (e.g. the report's caption and the exam code); the report's title
    // when none is given.
    void setFileNameHint(const QString& hint) { m_fileNameHint = hint; }
    void exportAs(const QString& format); // asks where, writes, and shows where it went

    // Opens the designer on the report's template; true with the report prepared again in *doc
    // when the design was changed.
    using EditHandler = std::function<bool(QWidget* parent, report::ReportDocument* doc)>;
    // Shows the edit button, which calls `edit` and shows the prepared report in place of this one.
    void setEditHandler(EditHandler edit);
    void editDesign();
    // Replaces the document shown (a report opened from a file, the pages of a new page setup).
    void setDocument(report::ReportDocument doc);
    // The page setup the report was prepared with, and how to prepare it with another.
    using Repaginate = std::function<report::ReportDocument(const report::PageSetup&)>;
    void setRepaginate(const report::PageSetup& current, Repaginate repaginate);
    const report::PageSetup& pageSetup() const { return m_pageSetup; }
    void applyPageSetup(const report::PageSetup& setup);
    void showOutlineEntry(int index);
    // Sends the report's text to a dot-matrix printer; tests put their own runner in place.
    bool printRawTo(const QString& printer, QString* error);
    void setRawPrintRunner(RawTextPrinter::Runner runner) { m_rawRunner = std::move(runner); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    Dialogs& m_dialogs;

    void usePaperOf(QPrinter& printer) const;
    void print();
    void showExported(const QString& path);
    QString exportName() const;
    void openReport();
    void saveReport();
    void quickExport();
    void editPageSetup();
    void emailReport();
    void printRaw();
    void fillOutline();
    void updateQuickExportHint();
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
    QTreeWidget* m_outline = nullptr;
    QAction* m_outlineAction = nullptr;
    QAction* m_pageSetupAction = nullptr;
    QAction* m_quickExportAction = nullptr;
    QWidget* m_statusBar = nullptr; // where the last export went, with a button to its folder
    QLabel* m_status = nullptr;
    QString m_lastExport;
    QString m_fileNameHint;
    report::PageSetup m_pageSetup;
    Repaginate m_repaginate;
    RawTextPrinter::Runner m_rawRunner;
};
