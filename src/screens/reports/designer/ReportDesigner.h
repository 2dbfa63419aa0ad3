// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "report_engine/ReportFiller.h"

#include <QDialog>

#include <functional>

class Dialogs;
class DesignCanvas;
class DesignPropertyPanel;
class QComboBox;
namespace report {
class DesignEditor;
}

// The report designer: a toolbar of editing actions over the page canvas, and the property panel
// of the selected object or the current band. Works on a copy of a template; `result()` is the
// edited template once the dialog is accepted. The data for field lists, script test runs and
// the preview comes from `datasets`, read each time it is needed.
class ReportDesigner : public QDialog {
    Q_OBJECT
public:
    using DatasetSource = std::function<QVector<report::ReportDataset>()>;
    ReportDesigner(const report::ReportTemplate& t, DatasetSource datasets, Dialogs& dialogs,
                   report::FillOptions options = {}, QWidget* parent = nullptr);
    ~ReportDesigner() override;

    report::ReportTemplate result() const;
    report::DesignEditor* editor() { return m_editor; }
    DesignCanvas* canvas() { return m_canvas; }

    void addObject(int kind); // armed: placed by the next click on a band
    void placeObject(int kind, int band, QPoint at); // report::ObjectKind as int, for the toolbar
    void cutSelection();
    void copySelection();
    void pasteClipboard();
    void showPreview();

protected:
    void showEvent(QShowEvent* event) override;

private:
    Dialogs& m_dialogs;

    void buildToolbar(class QToolBar* bar);

    report::DesignEditor* m_editor;
    DesignCanvas* m_canvas = nullptr;
    DesignPropertyPanel* m_panel = nullptr;
    QComboBox* m_zoom = nullptr;
    DatasetSource m_datasets;
    report::FillOptions m_options;
};
