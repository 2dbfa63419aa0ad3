// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "logic/reports/designer/DesignEditor.h"
#include "report_engine/ReportData.h"

#include <QScrollArea>

#include <functional>

class Dialogs;
class DesignCanvas;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

// The designer's property panel: the selected object's properties (name, text with the field
// picker, font, colours, alignment, frame, format, flags, picture source, before-print script),
// the current band's and its group's, and the page's. Each change goes to the editor as one command.
class DesignPropertyPanel : public QScrollArea {
    Q_OBJECT
public:
    DesignPropertyPanel(report::DesignEditor* editor, DesignCanvas* canvas,
                        std::function<QVector<report::ReportDataset>()> datasets, Dialogs& dialogs,
                        QWidget* parent = nullptr);

    // Inserts an expression at the text's cursor and applies the text.
    void insertExpression(const QString& expression);
    void applyObject();
    void applyBand();
    void applyPage();
    void testScript();

private:
    Dialogs& m_dialogs;

    QWidget* buildObjectBox();
    QWidget* buildBandBox();
    QWidget* buildPageBox();
    void refresh();
    void showFieldMenu();
    void choosePicture();
    void chooseColor(QPushButton* button);
    report::ObjectRef current() const;

    report::DesignEditor* m_editor;
    DesignCanvas* m_canvas;
    std::function<QVector<report::ReportDataset>()> m_datasets;
    bool m_loading = false;
    QByteArray m_picture;
    QString m_shownFamily;

    QGroupBox* m_objectBox = nullptr;
    QLineEdit* m_name = nullptr;
    QLabel* m_nameProblem = nullptr;
    QPlainTextEdit* m_text = nullptr;
    QFontComboBox* m_font = nullptr;
    QDoubleSpinBox* m_size = nullptr;
    QCheckBox *m_bold = nullptr, *m_italic = nullptr, *m_underline = nullptr;
    QPushButton *m_color = nullptr, *m_background = nullptr;
    QComboBox* m_align = nullptr;
    QCheckBox* m_frame[4] = {};
    QComboBox* m_format = nullptr;
    QCheckBox *m_visible = nullptr, *m_wrap = nullptr, *m_grow = nullptr, *m_turn = nullptr;
    QCheckBox* m_shrink = nullptr;
    QCheckBox* m_showText = nullptr;
    QComboBox* m_pictureDataset = nullptr;
    QLineEdit* m_pictureField = nullptr;
    QPushButton* m_pictureFile = nullptr;
    QPlainTextEdit* m_script = nullptr;
    QListWidget* m_scriptErrors = nullptr;

    QGroupBox* m_bandBox = nullptr;
    QDoubleSpinBox* m_bandHeight = nullptr;
    QComboBox* m_bandDataset = nullptr;
    QLineEdit* m_groupKey = nullptr;
    QCheckBox *m_newPage = nullptr, *m_keepTogether = nullptr, *m_reprint = nullptr;
    QPlainTextEdit* m_bandScript = nullptr;

    QCheckBox* m_landscape = nullptr;
    QDoubleSpinBox* m_margins[4] = {};
};
