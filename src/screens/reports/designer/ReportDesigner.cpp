// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ReportDesigner.h"

#include "widgets/WindowFit.h"
#include "screens/reports/ReportPreview.h"
#include "DesignCanvas.h"
#include "logic/reports/designer/DesignEditor.h"
#include "DesignPropertyPanel.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>
#include <optional>

using namespace report;

namespace {
// Runs the modal report designer: one DesignEditor owns the working template and its undo stack,
// the canvas shows and edits it as a page, and the property panel edits the same state beside it.
// Toolbar actions call the editor directly or, for a new object, arm the canvas and wait for a
// click. The caller passes in a template and reads the edited one from result(); the preview fills
// the current state with data at any time. Copied objects travel through the system clipboard
// under the private format named here.
const QString clipType = QStringLiteral("application/x-velmora-design-objects");
}

// The editor is created first because canvas, panel and toolbar all take it or its undo stack, and
// the canvas before the panel, which connects to it. Dialogs is kept by reference and must outlive
// this window.
ReportDesigner::ReportDesigner(const ReportTemplate& t, DatasetSource datasets, Dialogs& dialogs,
                               FillOptions options, QWidget* parent)
    : QDialog(parent)
    , m_dialogs(dialogs)
    , m_editor(new DesignEditor(t, this))
    , m_datasets(std::move(datasets))
    , m_options(std::move(options))
{
    setObjectName(QStringLiteral("ReportDesigner"));
    setWindowTitle(QStringLiteral("Rapor Tasarımı - %1").arg(t.name));
    setModal(true);
    // Room for the page at 100 % beside the property panel, within the screen.
    const QRect screen = QGuiApplication::primaryScreen()
                             ? QGuiApplication::primaryScreen()->availableGeometry()
                             : QRect(0, 0, 1400, 900);
    // Leaves 40 pixels around the window on small screens: 1280 x 800 available gives 1240 x 760,
    // while 1920 x 1080 gives the full 1400 x 900.
    resize(std::min(1400, screen.width() - 40), std::min(900, screen.height() - 40));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 6);
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("designerToolbar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(bar);

    auto* split = new QSplitter(this);
    m_canvas = new DesignCanvas(m_editor);
    auto* scroll = new QScrollArea(split);
    scroll->setObjectName(QStringLiteral("canvasScroll"));
    scroll->setWidget(m_canvas);
    scroll->setAlignment(Qt::AlignHCenter);
    scroll->setBackgroundRole(QPalette::Dark);
    m_canvas->resize(m_canvas->sizeHint());
    // Pictures from blob fields are read from the data once, when the page first shows them.
    auto data = std::make_shared<std::optional<QVector<ReportDataset>>>();
    m_canvas->setPictureSource([this, data](const QString& dataset, const QString& field) {
        if (!*data)
            *data = m_datasets ? m_datasets() : QVector<ReportDataset>{};
        // The first dataset with both the name and the field answers, with the value of its
        // current row. If none matches, the canvas gets an empty array.
        for (const ReportDataset& d : **data)
            if (d.name() == dataset && d.fieldIndex(field) >= 0)
                return d.value(d.fieldIndex(field)).toByteArray();
        return QByteArray();
    });
    // Unlike the picture source above, the panel gets a function that asks for the datasets anew
    // at each call. An unset source counts as no datasets.
    m_panel = new DesignPropertyPanel(
        m_editor, m_canvas, [this] { return m_datasets ? m_datasets() : QVector<ReportDataset>{}; },
        m_dialogs, split);
    split->addWidget(scroll);
    split->addWidget(m_panel);
    split->setStretchFactor(0, 1);
    split->setSizes({width() - 460, 460});
    layout->addWidget(split, 1);
    buildToolbar(bar);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Tamam"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Vazgeç"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* foot = new QHBoxLayout;
    foot->setContentsMargins(8, 0, 8, 0);
    foot->addWidget(buttons);
    layout->addLayout(foot);
}

ReportDesigner::~ReportDesigner() = default;

// Fits the window once right away and once more when control is back in the event loop, after this
// show event has been handled. With the dialog as the timer's context, the second call is dropped
// if the dialog is gone by then.
void ReportDesigner::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Sized for the main screen; on another (a smaller projector's) it is kept within that one.
    WindowFit::fitIntoScreen(this);
    QTimer::singleShot(0, this, [this] { WindowFit::fitIntoScreen(this); });
}

// Returns the edited template however the dialog was closed, so the caller has to check for
// acceptance before using it.
ReportTemplate ReportDesigner::result() const
{
    return m_editor->reportTemplate();
}

void ReportDesigner::buildToolbar(QToolBar* bar)
{
    // Makes one toolbar action with an object name and, if given, a shortcut. The generic slot
    // parameter takes a lambda as well as a member function, both connected with the dialog as
    // receiver.
    auto add = [&](const QString& text, const char* name, auto slot, QKeySequence key = {}) {
        QAction* a = bar->addAction(text);
        a->setObjectName(QLatin1String(name));
        if (!key.isEmpty())
            a->setShortcut(key);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    add(QStringLiteral("Metin"), "addTextAction", [this] { addObject(int(ObjectKind::Text)); });
    add(QStringLiteral("Resim"), "addPictureAction", [this] { addObject(int(ObjectKind::Picture)); });
    add(QStringLiteral("Çizgi"), "addLineAction", [this] { addObject(int(ObjectKind::Line)); });
    add(QStringLiteral("Dikdörtgen"), "addRectAction", [this] { addObject(int(ObjectKind::Rect)); });
    add(QStringLiteral("Barkod"), "addBarcodeAction", [this] { addObject(int(ObjectKind::Barcode)); });
    add(QStringLiteral("Onay Kutusu"), "addCheckBoxAction", [this] { addObject(int(ObjectKind::CheckBox)); });
    bar->addSeparator();
    // Fixed captions, so that the toolbar does not shift; what they would undo shows as a tip.
    QUndoStack* stack = m_editor->undoStack();
    QAction* undo = new QAction(QStringLiteral("Geri Al"), this);
    undo->setShortcut(QKeySequence::Undo);
    undo->setObjectName(QStringLiteral("undoAction"));
    // The stack signals only changes of its state, so the state at the start, with nothing to
    // undo, is set by hand; the same goes for redo.
    undo->setEnabled(false);
    connect(undo, &QAction::triggered, stack, &QUndoStack::undo);
    connect(stack, &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
    connect(stack, &QUndoStack::undoTextChanged, undo, &QAction::setToolTip);
    QAction* redo = new QAction(QStringLiteral("Yinele"), this);
    redo->setShortcut(QKeySequence::Redo);
    redo->setObjectName(QStringLiteral("redoAction"));
    redo->setEnabled(false);
    connect(redo, &QAction::triggered, stack, &QUndoStack::redo);
    connect(stack, &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
    connect(stack, &QUndoStack::redoTextChanged, redo, &QAction::setToolTip);
    bar->addAction(undo);
    bar->addAction(redo);
    bar->addSeparator();
    add(QStringLiteral("Kes"), "cutAction", &ReportDesigner::cutSelection, QKeySequence::Cut);
    add(QStringLiteral("Kopyala"), "copyAction", &ReportDesigner::copySelection, QKeySequence::Copy);
    add(QStringLiteral("Yapıştır"), "pasteAction", &ReportDesigner::pasteClipboard, QKeySequence::Paste);
    add(QStringLiteral("Sil"), "deleteAction", [this] { m_editor->removeObjects(m_editor->selection()); });
    bar->addSeparator();
    // Aligning and spacing a selection are eight commands; they share one menu.
    auto* arrange = new QToolButton(bar);
    arrange->setObjectName(QStringLiteral("arrangeButton"));
    arrange->setText(QStringLiteral("Hizala"));
    arrange->setToolTip(QStringLiteral("Seçili nesneleri ilk seçilene göre hizala ya da aralarını eşitle"));
    arrange->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(arrange);
    // The order matters to the loop below, which puts a separator after Right to part the three
    // horizontal modes from the three vertical ones.
    const std::pair<const char*, AlignMode> aligns[] = {
        {"Sol kenarlar", AlignMode::Left},     {"Yatay ortalar", AlignMode::HCenter},
        {"Sağ kenarlar", AlignMode::Right},    {"Üst kenarlar", AlignMode::Top},
        {"Dikey ortalar", AlignMode::VCenter}, {"Alt kenarlar", AlignMode::Bottom}};
    for (const auto& [text, mode] : aligns) {
        // A plain copy, because lambdas cannot capture a structured binding before C++20.
        const AlignMode m = mode;
        menu->addAction(QString::fromUtf8(text), this,
                        [this, m] { m_editor->align(m_editor->selection(), m); });
        if (m == AlignMode::Right)
            menu->addSeparator();
    }
    menu->addSeparator();
    menu->addAction(QStringLiteral("Yatay aralıkları eşitle"), this,
                    [this] { m_editor->distribute(m_editor->selection(), Qt::Horizontal); });
    menu->addAction(QStringLiteral("Dikey aralıkları eşitle"), this,
                    [this] { m_editor->distribute(m_editor->selection(), Qt::Vertical); });
    arrange->setMenu(menu);
    bar->addWidget(arrange);
    bar->addSeparator();
    m_zoom = new QComboBox(bar);
    m_zoom->setObjectName(QStringLiteral("zoomBox"));
    // The label puts the percent sign first, as Turkish does: 50 becomes %50, with 0.5 as the item
    // data passed to setZoom.
    for (int z : {50, 75, 100, 125, 150, 200})
        m_zoom->addItem(QStringLiteral("%%1").arg(z), z / 100.0);
    // Index 2 is 100 %, the zoom the canvas starts with. It is set before the connection, so
    // building the toolbar does not call setZoom; a change to the list above needs this index
    // checked.
    m_zoom->setCurrentIndex(2);
    connect(m_zoom, &QComboBox::currentIndexChanged, this,
            [this] { m_canvas->setZoom(m_zoom->currentData().toDouble()); });
    bar->addWidget(m_zoom);
    add(QStringLiteral("Önizleme"), "previewAction", &ReportDesigner::showPreview);
}

// Creates nothing yet. The canvas keeps the callback and calls placeObject with the band and point
// of the next click; choosing another kind before that replaces it.
void ReportDesigner::addObject(int kind)
{
    // The object goes where the user clicks next, as in every drawing program.
    m_canvas->armPlacement([this, kind](int band, QPoint at) { placeObject(kind, band, at); });
}

// Gives the new object a default size and text for its kind, moves it to the clicked point and
// adds it. The band must be a valid index, as it is used without a check.
void ReportDesigner::placeObject(int kind, int band, QPoint at)
{
    ReportObject o;
    o.kind = ObjectKind(kind);
    const int h = m_editor->reportTemplate().bands[band].height;
    switch (o.kind) {
    case ObjectKind::Text:
        o.text = QStringLiteral("Metin");
        // Heights follow the band within limits, and the other kinds do the same with their own
        // maximum: a band of 200 gives 50, one of 30 gives 30, and an empty one still gives 10, so
        // that there is something to grab.
        o.geometry = QRect(0, 0, 400, std::min(50, std::max(h, 10)));
        break;
    case ObjectKind::Picture:
        o.geometry = QRect(0, 0, 300, std::min(200, std::max(h, 10)));
        break;
    case ObjectKind::Line:
        o.geometry = QRect(0, std::min(h / 2, 100), 600, 0);
        break;
    case ObjectKind::Rect:
        o.geometry = QRect(0, 0, 300, std::min(150, std::max(h, 10)));
        // All four sides, 1 + 2 + 4 + 8, in the bits that the panel's frame boxes use.
        o.frameSides = 15;
        break;
    case ObjectKind::Barcode:
        // Bound to the student number of the row, the usual reason for a bar code on a report.
        o.text = QStringLiteral("[Sorgu.\"OgrNo\"]");
        o.geometry = QRect(0, 0, 450, std::min(120, std::max(h, 10)));
        o.font.size = 8;
        break;
    case ObjectKind::CheckBox:
        o.text = QStringLiteral("[true]");
        o.geometry = QRect(0, 0, 40, std::min(40, std::max(h, 10)));
        break;
    }
    // At the point clicked, as far as the band's height lets it stand there.
    o.geometry.moveTo(at.x(), std::max(0, std::min(at.y(), h - std::max(o.geometry.height(), 1))));
    m_editor->addObject(band, o);
    // Gives the canvas the keyboard, so that the arrow keys can move objects right after placing.
    m_canvas->setFocus();
}

// An empty selection returns early, so that it does not wipe what the clipboard holds. The
// clipboard takes ownership of the mime data.
void ReportDesigner::copySelection()
{
    if (m_editor->selection().isEmpty())
        return;
    auto* data = new QMimeData;
    data->setData(clipType, m_editor->copy(m_editor->selection()));
    QApplication::clipboard()->setMimeData(data);
}

// The copy has to come first, since it reads the objects that are then removed.
void ReportDesigner::cutSelection()
{
    copySelection();
    m_editor->removeObjects(m_editor->selection());
}

// Accepts only data in the designer's own format and ignores plain text or pictures. With no
// current band the index is -1, and the objects go to band 0.
void ReportDesigner::pasteClipboard()
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (data && data->hasFormat(clipType))
        m_editor->paste(std::max(0, m_canvas->currentBand()), data->data(clipType));
}

// Fills a copy of the template as it stands, edits not yet accepted included, with freshly fetched
// datasets, and blocks until the preview is closed.
void ReportDesigner::showPreview()
{
    const ReportTemplate t = m_editor->reportTemplate();
    ReportPreview preview(
        ReportFiller(t, m_datasets ? m_datasets() : QVector<ReportDataset>{}, m_options).fill(), m_dialogs,
        this);
    preview.setObjectName(QStringLiteral("designPreview"));
    preview.exec();
}
