// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DesignPropertyPanel.h"

#include "widgets/Dialogs.h"
#include "DesignCanvas.h"
#include "logic/reports/designer/DesignNames.h"
#include "logic/reports/designer/FieldCatalog.h"
#include "logic/reports/designer/FormatPresets.h"
#include "logic/reports/designer/ScriptCheck.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace report;

namespace {

// Shows and edits the selected object, the current band with its group, and the page through three
// boxes of form widgets. The refresh method copies the editor's template into the widgets whenever
// the template, the selection or the current band changes; the apply methods go the other way,
// rebuilding a whole object, band or page from the widgets and handing it to the editor. The
// m_loading flag keeps the two directions apart, since filling a widget fires the same signals as
// a user's edit. Colours live in a property of their button, and the embedded picture's bytes in
// m_picture, until the next apply.
void showColor(QPushButton* b, const QColor& c)
{
    b->setProperty("color", c);
    b->setText(c.isValid() ? c.name() : QStringLiteral("yok"));
    b->setStyleSheet(
        c.isValid()
            ? QStringLiteral("background:%1;color:%2").arg(c.name(), c.lightness() < 128 ? "white" : "black")
            : QString());
}

// Builds the editor shared by the object's and the band's script rows. The TypeWriter hint lets Qt
// fall back to another fixed-width font where no family called Monospace is installed.
QPlainTextEdit* scriptEdit(const QString& name, QWidget* parent)
{
    auto* e = new QPlainTextEdit(parent);
    e->setObjectName(name);
    QFont mono(QStringLiteral("Monospace"));
    mono.setStyleHint(QFont::TypeWriter);
    e->setFont(mono);
    e->setMaximumHeight(90);
    return e;
}

} // namespace

// The three boxes are built before the signals are connected, because refresh writes to widgets
// from all of them without null checks. The closing refresh fills the panel for the state the
// editor is already in, as no signal will announce that.
DesignPropertyPanel::DesignPropertyPanel(DesignEditor* editor, DesignCanvas* canvas,
                                         std::function<QVector<ReportDataset>()> datasets, Dialogs& dialogs,
                                         QWidget* parent)
    : QScrollArea(parent)
    , m_dialogs(dialogs)
    , m_editor(editor)
    , m_canvas(canvas)
    , m_datasets(std::move(datasets))
{
    setObjectName(QStringLiteral("propertyPanel"));
    // The inner widget follows the width of the viewport. With the horizontal scroll bar off,
    // anything wider than the panel would be out of reach, so rows have to fit the minimum width.
    setWidgetResizable(true);
    setMinimumWidth(440);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* inner = new QWidget;
    auto* layout = new QVBoxLayout(inner);
    layout->addWidget(buildObjectBox());
    layout->addWidget(buildBandBox());
    layout->addWidget(buildPageBox());
    m_scriptErrors = new QListWidget(inner);
    m_scriptErrors->setObjectName(QStringLiteral("scriptErrors"));
    m_scriptErrors->setMaximumHeight(80);
    layout->addWidget(new QLabel(QStringLiteral("Deneme çalıştırmasının hataları:"), inner));
    layout->addWidget(m_scriptErrors);
    layout->addStretch();
    setWidget(inner);
    connect(editor, &DesignEditor::changed, this, &DesignPropertyPanel::refresh);
    connect(editor, &DesignEditor::selectionChanged, this, &DesignPropertyPanel::refresh);
    connect(canvas, &DesignCanvas::currentBandChanged, this, &DesignPropertyPanel::refresh);
    refresh();
}

// Gives the one selected object. With nothing or several objects selected it returns a default
// reference, for which the callers expect the editor's object() to be null; that is how the panel
// goes inactive and applyObject does nothing.
ObjectRef DesignPropertyPanel::current() const
{
    return m_editor->selection().size() == 1 ? m_editor->selection().first() : ObjectRef{};
}

// Creates the object widgets, lays them out, and connects them only near the end. Nearly all
// signals lead to applyObject, which reads every widget, so a new property needs a widget here, a
// line in refresh and a line in applyObject; leaving out the refresh line would write a stale
// value into the next object edited.
QWidget* DesignPropertyPanel::buildObjectBox()
{
    m_objectBox = new QGroupBox(QStringLiteral("Nesne"));
    auto* form = new QFormLayout(m_objectBox);
    m_name = new QLineEdit;
    m_name->setObjectName(QStringLiteral("objectName"));
    m_nameProblem = new QLabel;
    m_nameProblem->setStyleSheet(QStringLiteral("color:#b00020"));
    m_nameProblem->setWordWrap(true);
    m_text = new QPlainTextEdit;
    m_text->setObjectName(QStringLiteral("objectText"));
    m_text->setMaximumHeight(70);
    auto* fieldButton = new QPushButton(QStringLiteral("Alan Ekle..."));
    fieldButton->setObjectName(QStringLiteral("fieldButton"));
    auto* applyText = new QPushButton(QStringLiteral("Uygula"));
    applyText->setObjectName(QStringLiteral("applyTextButton"));
    auto* textButtons = new QHBoxLayout;
    textButtons->addWidget(fieldButton);
    textButtons->addWidget(applyText);
    m_font = new QFontComboBox;
    // Long font names must not widen the panel.
    m_font->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_font->setMinimumContentsLength(12);
    m_size = new QDoubleSpinBox;
    m_size->setRange(4, 72);
    m_size->setDecimals(1);
    m_bold = new QCheckBox(QStringLiteral("Kalın"));
    m_italic = new QCheckBox(QStringLiteral("İtalik"));
    m_underline = new QCheckBox(QStringLiteral("Altı çizili"));
    auto* styles = new QHBoxLayout;
    styles->addWidget(m_bold);
    styles->addWidget(m_italic);
    styles->addWidget(m_underline);
    m_color = new QPushButton;
    m_background = new QPushButton;
    m_align = new QComboBox;
    // The item data holds the complete alignment, vertical centring included, and applyObject
    // stores it as it is. The order left, centre, right is the one refresh relies on when it picks
    // index 0, 1 or 2.
    m_align->addItem(QStringLiteral("Sol"), int(Qt::AlignLeft | Qt::AlignVCenter));
    m_align->addItem(QStringLiteral("Orta"), int(Qt::AlignCenter));
    m_align->addItem(QStringLiteral("Sağ"), int(Qt::AlignRight | Qt::AlignVCenter));
    auto* frames = new QHBoxLayout;
    const char* sides[4] = {"Sol", "Üst", "Sağ", "Alt"};
    // The position in this array is also the bit number in frameSides: left 1, top 2, right 4,
    // bottom 8. Reordering the captions would change which side a stored frame shows.
    for (int k = 0; k < 4; ++k) {
        m_frame[k] = new QCheckBox(QString::fromUtf8(sides[k]));
        frames->addWidget(m_frame[k]);
        connect(m_frame[k], &QCheckBox::toggled, this, &DesignPropertyPanel::applyObject);
    }
    m_format = new QComboBox;
    m_format->setObjectName(QStringLiteral("formatBox"));
    // Entries stand in the order of formatPresets(), so a box index is a preset index in both
    // refresh and applyObject.
    for (const FormatPreset& preset : formatPresets())
        m_format->addItem(preset.label);
    m_visible = new QCheckBox(QStringLiteral("Görünür"));
    m_wrap = new QCheckBox(QStringLiteral("Sözcük kaydır"));
    m_grow = new QCheckBox(QStringLiteral("Uzayabilir"));
    m_turn = new QCheckBox(QStringLiteral("90° döndür"));
    m_shrink = new QCheckBox(QStringLiteral("Sığmazsa küçült"));
    m_shrink->setObjectName(QStringLiteral("shrinkBox"));
    m_showText = new QCheckBox(QStringLiteral("Barkodun altında metni göster"));
    m_showText->setObjectName(QStringLiteral("showBarcodeText"));
    auto* flags = new QGridLayout;
    flags->addWidget(m_visible, 0, 0);
    flags->addWidget(m_wrap, 0, 1);
    flags->addWidget(m_grow, 1, 0);
    flags->addWidget(m_turn, 1, 1);
    flags->addWidget(m_shrink, 2, 0);
    m_pictureDataset = new QComboBox;
    m_pictureDataset->setEditable(true);
    m_pictureField = new QLineEdit;
    m_pictureFile = new QPushButton(QStringLiteral("Dosyadan..."));
    m_pictureField->setPlaceholderText(QStringLiteral("alan"));
    auto* pictureRow = new QHBoxLayout;
    pictureRow->addWidget(m_pictureDataset, 3);
    pictureRow->addWidget(m_pictureField, 2);
    m_script = scriptEdit(QStringLiteral("objectScript"), m_objectBox);
    auto* testObject = new QPushButton(QStringLiteral("Uygula ve Dene"));
    testObject->setObjectName(QStringLiteral("testObjectScript"));

    form->addRow(QStringLiteral("Ad"), m_name);
    form->addRow(m_nameProblem);
    form->addRow(QStringLiteral("Metin"), m_text);
    form->addRow(textButtons);
    form->addRow(QStringLiteral("Yazı tipi"), m_font);
    form->addRow(QStringLiteral("Boyut"), m_size);
    form->addRow(styles);
    form->addRow(QStringLiteral("Renk"), m_color);
    form->addRow(QStringLiteral("Arka plan"), m_background);
    form->addRow(QStringLiteral("Hizalama"), m_align);
    form->addRow(QStringLiteral("Çerçeve"), frames);
    form->addRow(QStringLiteral("Biçim"), m_format);
    form->addRow(flags);
    form->addRow(m_showText);
    form->addRow(QStringLiteral("Resim alanı"), pictureRow);
    form->addRow(QStringLiteral("Resim dosyası"), m_pictureFile);
    form->addRow(QStringLiteral("Yazdırmadan önce"), m_script);
    form->addRow(testObject);

    // Line edits and spin boxes report on editingFinished, that is on Enter or when focus leaves,
    // so typing a name does not apply a half-typed one at every key.
    connect(m_name, &QLineEdit::editingFinished, this, &DesignPropertyPanel::applyObject);
    // The text has no signal of its own connected and waits for this button. Any other object edit
    // takes pending text and script along too, because applyObject reads all the widgets.
    connect(applyText, &QPushButton::clicked, this, &DesignPropertyPanel::applyObject);
    connect(fieldButton, &QPushButton::clicked, this, &DesignPropertyPanel::showFieldMenu);
    connect(m_font, &QFontComboBox::currentFontChanged, this, &DesignPropertyPanel::applyObject);
    connect(m_size, &QDoubleSpinBox::editingFinished, this, &DesignPropertyPanel::applyObject);
    for (QCheckBox* c :
         {m_bold, m_italic, m_underline, m_visible, m_wrap, m_grow, m_turn, m_showText, m_shrink})
        connect(c, &QCheckBox::toggled, this, &DesignPropertyPanel::applyObject);
    connect(m_align, &QComboBox::currentIndexChanged, this, &DesignPropertyPanel::applyObject);
    connect(m_format, &QComboBox::currentIndexChanged, this, &DesignPropertyPanel::applyObject);
    connect(m_color, &QPushButton::clicked, this, [this] { chooseColor(m_color); });
    connect(m_background, &QPushButton::clicked, this, [this] { chooseColor(m_background); });
    connect(m_pictureDataset, &QComboBox::currentTextChanged, this, &DesignPropertyPanel::applyObject);
    connect(m_pictureField, &QLineEdit::editingFinished, this, &DesignPropertyPanel::applyObject);
    connect(m_pictureFile, &QPushButton::clicked, this, &DesignPropertyPanel::choosePicture);
    // Applying comes first because testScript runs the editor's template and not what stands in
    // the script box.
    connect(testObject, &QPushButton::clicked, this, [this] {
        applyObject();
        testScript();
    });
    return m_objectBox;
}

// Builds the widgets for the current band together with those of the group it belongs to;
// applyBand stores both. The dataset box is editable, so a name that the data source does not
// offer now can still be shown and kept.
QWidget* DesignPropertyPanel::buildBandBox()
{
    m_bandBox = new QGroupBox(QStringLiteral("Bant"));
    auto* form = new QFormLayout(m_bandBox);
    m_bandHeight = new QDoubleSpinBox;
    m_bandHeight->setObjectName(QStringLiteral("bandHeight"));
    // Shown in millimetres, while the template counts in tenths: 12.5 here is a band height of
    // 125.
    m_bandHeight->setRange(0, 280);
    m_bandHeight->setDecimals(1);
    m_bandHeight->setSuffix(QStringLiteral(" mm"));
    m_bandDataset = new QComboBox;
    m_bandDataset->setEditable(true);
    m_groupKey = new QLineEdit;
    m_newPage = new QCheckBox(QStringLiteral("Her grupta yeni sayfa"));
    m_keepTogether = new QCheckBox(QStringLiteral("Bir arada tut"));
    m_reprint = new QCheckBox(QStringLiteral("Başlığı her sayfada yinele"));
    m_bandScript = scriptEdit(QStringLiteral("bandScript"), m_bandBox);
    auto* test = new QPushButton(QStringLiteral("Uygula ve Dene"));
    test->setObjectName(QStringLiteral("testBandScript"));
    form->addRow(QStringLiteral("Yükseklik"), m_bandHeight);
    form->addRow(QStringLiteral("Veri kümesi"), m_bandDataset);
    form->addRow(QStringLiteral("Grup anahtarı"), m_groupKey);
    form->addRow(m_newPage);
    form->addRow(m_keepTogether);
    form->addRow(m_reprint);
    form->addRow(QStringLiteral("Yazdırmadan önce"), m_bandScript);
    form->addRow(test);
    connect(m_bandHeight, &QDoubleSpinBox::editingFinished, this, &DesignPropertyPanel::applyBand);
    connect(m_bandDataset, &QComboBox::currentTextChanged, this, &DesignPropertyPanel::applyBand);
    connect(m_groupKey, &QLineEdit::editingFinished, this, &DesignPropertyPanel::applyBand);
    for (QCheckBox* c : {m_newPage, m_keepTogether, m_reprint})
        connect(c, &QCheckBox::toggled, this, &DesignPropertyPanel::applyBand);
    connect(test, &QPushButton::clicked, this, [this] {
        applyBand();
        testScript();
    });
    return m_bandBox;
}

// Builds the page box, whose margins are shown in millimetres. The order left, top, right, bottom
// must stay the same here, in refresh and in applyPage, since the three match margins by index
// alone.
QWidget* DesignPropertyPanel::buildPageBox()
{
    auto* box = new QGroupBox(QStringLiteral("Sayfa (A4)"));
    auto* form = new QFormLayout(box);
    m_landscape = new QCheckBox(QStringLiteral("Yatay"));
    form->addRow(m_landscape);
    const char* names[4] = {"Sol kenar", "Üst kenar", "Sağ kenar", "Alt kenar"};
    for (int k = 0; k < 4; ++k) {
        m_margins[k] = new QDoubleSpinBox;
        m_margins[k]->setRange(0, 60);
        m_margins[k]->setSuffix(QStringLiteral(" mm"));
        form->addRow(QString::fromUtf8(names[k]), m_margins[k]);
        connect(m_margins[k], &QDoubleSpinBox::editingFinished, this, &DesignPropertyPanel::applyPage);
    }
    connect(m_landscape, &QCheckBox::toggled, this, &DesignPropertyPanel::applyPage);
    return box;
}

// Reloads all three boxes from the editor. With no single object selected the object box is only
// disabled and retitled and keeps its old contents, which applyObject will not store because it
// finds no object either.
void DesignPropertyPanel::refresh()
{
    // The setters below fire toggled, currentIndexChanged and similar signals, which call the
    // apply methods. Without this flag the first of them would write a mix of new and old widget
    // values back into the template.
    m_loading = true;
    const ReportTemplate& t = m_editor->reportTemplate();
    const QStringList datasetNames = [&] {
        // The list opens with an empty entry so that having no dataset can be chosen. The data
        // source is called on each refresh, thus on each change of selection as well.
        QStringList names{QString()};
        for (const ReportDataset& d : m_datasets())
            names << d.name();
        return names;
    }();
    const ReportObject* o = m_editor->object(current());
    m_objectBox->setEnabled(o != nullptr);
    m_objectBox->setTitle(o ? QStringLiteral("Nesne: %1").arg(o->name)
                          : m_editor->selection().size() > 1
                              ? QStringLiteral("%1 nesne seçili").arg(m_editor->selection().size())
                              : QStringLiteral("Nesne"));
    if (o) {
        m_name->setText(o->name);
        m_nameProblem->clear();
        m_text->setPlainText(o->text);
        m_font->setCurrentFont(QFont(o->font.family));
        // The box may show a substitute of a font this machine lacks; keep the stored name
        // unless the user picks another one.
        m_shownFamily = m_font->currentFont().family();
        m_size->setValue(o->font.size);
        m_bold->setChecked(o->font.bold);
        m_italic->setChecked(o->font.italic);
        m_underline->setChecked(o->font.underline);
        showColor(m_color, o->color);
        showColor(m_background, o->background);
        // Only the horizontal part counts. AlignCenter, for example, leaves AlignHCenter after the
        // mask and gives index 1; whatever is neither right nor centred is shown as left.
        const int h = int(o->align & Qt::AlignHorizontal_Mask);
        m_align->setCurrentIndex(h & Qt::AlignRight ? 2 : h & Qt::AlignHCenter ? 1 : 0);
        for (int k = 0; k < 4; ++k)
            m_frame[k]->setChecked(o->frameSides & (1 << k));
        // A format made elsewhere that no entry matches is shown as such and kept.
        const int preset = presetIndex(o->format);
        // The box may still hold the extra entry of the object shown before, so it is first cut
        // back to the presets. With 5 presets, a format that matches none is then added at index
        // 5, and applyObject, which accepts only indexes below 5, leaves the stored format alone.
        const int presets = int(formatPresets().size());
        while (m_format->count() > presets)
            m_format->removeItem(presets);
        if (preset < 0)
            m_format->addItem(QStringLiteral("Özel biçim"));
        m_format->setCurrentIndex(preset < 0 ? presets : preset);
        m_visible->setChecked(o->visible);
        m_wrap->setChecked(o->wordWrap);
        m_grow->setChecked(o->grow);
        m_shrink->setChecked(o->shrink);
        m_turn->setChecked(o->rotation != 0);
        // Filling an empty box selects its first entry, so the stored name has to be set after the
        // items. The box is editable and shows that name even when no dataset in the list carries
        // it.
        m_pictureDataset->clear();
        m_pictureDataset->addItems(datasetNames);
        m_pictureDataset->setCurrentText(o->dataset);
        m_pictureField->setText(o->field);
        // Kept beside the widgets because no widget holds the bytes. An apply writes them back
        // unchanged unless choosePicture has replaced them.
        m_picture = o->picture;
        m_script->setPlainText(o->beforePrint);
        // The same three kinds are tested in applyObject before it stores the text; a new kind
        // with text has to be added in both places.
        const bool isText =
            o->kind == ObjectKind::Text || o->kind == ObjectKind::Barcode || o->kind == ObjectKind::CheckBox;
        m_text->setEnabled(isText);
        // Only what the kind of object uses can be changed.
        const bool lettered = o->kind == ObjectKind::Text || o->kind == ObjectKind::Barcode;
        for (QWidget* w : std::initializer_list<QWidget*>{m_font, m_size, m_bold, m_italic, m_underline})
            w->setEnabled(lettered);
        for (QWidget* w :
             std::initializer_list<QWidget*>{m_align, m_format, m_wrap, m_grow, m_turn, m_shrink})
            w->setEnabled(o->kind == ObjectKind::Text);
        m_background->setEnabled(o->kind != ObjectKind::Line && o->kind != ObjectKind::Picture);
        m_showText->setChecked(o->showText);
        m_showText->setVisible(o->kind == ObjectKind::Barcode);
        m_pictureDataset->setEnabled(o->kind == ObjectKind::Picture);
        m_pictureField->setEnabled(o->kind == ObjectKind::Picture);
        m_pictureFile->setEnabled(o->kind == ObjectKind::Picture);
    }
    const int b = m_canvas->currentBand();
    // The current band can be -1 while none has been chosen, and the upper bound covers an index
    // that the template does not have, for instance after its bands have changed.
    m_bandBox->setEnabled(b >= 0 && b < t.bands.size());
    if (b >= 0 && b < t.bands.size()) {
        const Band& band = t.bands[b];
        m_bandBox->setTitle(
            QStringLiteral("Bant: %1")
                .arg(bandKindTitle(band.kind) +
                     (band.name.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(band.name))));
        m_bandHeight->setValue(band.height / 10.0);
        m_bandDataset->clear();
        m_bandDataset->addItems(datasetNames);
        m_bandDataset->setCurrentText(band.dataset);
        m_bandDataset->setEnabled(band.kind == BandKind::Data);
        // Null when the band belongs to no group. The group widgets are then disabled and emptied,
        // and applyBand takes its path without a group.
        const Group* g = t.findGroup(band.group);
        for (QWidget* w : std::initializer_list<QWidget*>{m_groupKey, m_newPage, m_keepTogether, m_reprint})
            w->setEnabled(g != nullptr);
        m_groupKey->setText(g ? g->key : QString());
        m_newPage->setChecked(g && g->newPage);
        m_keepTogether->setChecked(g && g->keepTogether);
        m_reprint->setChecked(g && g->reprintHeader);
        m_bandScript->setPlainText(band.beforePrint);
    }
    m_landscape->setChecked(t.page.landscape);
    // Same order as the boxes made in buildPageBox. Stored tenths of a millimetre become
    // millimetres, so 155 is shown as 15.5.
    const int margins[4] = {t.page.marginLeft, t.page.marginTop, t.page.marginRight, t.page.marginBottom};
    for (int k = 0; k < 4; ++k)
        m_margins[k]->setValue(margins[k] / 10.0);
    // Cleared last, after the page widgets too, as their signals lead to applyPage.
    m_loading = false;
}

// Builds a new version of the selected object from all the widgets, whichever of them sent the
// signal, and offers it to the editor in one call. It does nothing during a refresh or without
// exactly one selected object.
void DesignPropertyPanel::applyObject()
{
    const ObjectRef ref = current();
    const ReportObject* old = m_editor->object(ref);
    if (m_loading || !old)
        return;
    // Starting from a copy keeps what the panel does not show, such as the geometry, and what the
    // conditions below skip for this kind of object.
    ReportObject o = *old;
    o.name = m_name->text().trimmed();
    if (o.kind == ObjectKind::Text || o.kind == ObjectKind::Barcode || o.kind == ObjectKind::CheckBox)
        o.text = m_text->toPlainText();
    if (o.kind == ObjectKind::Barcode)
        o.showText = m_showText->isChecked();
    // Compares with the family the box showed after loading, not with the stored one. If the
    // object asks for a font that is missing here and the box shows a substitute, both sides name
    // the substitute and the stored family stays.
    if (m_font->currentFont().family() != m_shownFamily)
        o.font.family = m_font->currentFont().family();
    o.font.size = m_size->value();
    o.font.bold = m_bold->isChecked();
    o.font.italic = m_italic->isChecked();
    o.font.underline = m_underline->isChecked();
    o.color = m_color->property("color").value<QColor>();
    o.background = m_background->property("color").value<QColor>();
    o.align = Qt::Alignment(m_align->currentData().toInt());
    // Rebuilt from zero so that cleared boxes drop their bit. Left and bottom ticked give 1 | 8 =
    // 9.
    o.frameSides = 0;
    for (int k = 0; k < 4; ++k)
        o.frameSides |= m_frame[k]->isChecked() ? 1 << k : 0;
    const QVector<FormatPreset> presets = formatPresets();
    // The index is -1 with nothing chosen and equals the number of presets on the entry for a
    // custom format; in both cases the copied format stays.
    if (m_format->currentIndex() >= 0 && m_format->currentIndex() < presets.size())
        o.format = presets[m_format->currentIndex()].format;
    o.visible = m_visible->isChecked();
    o.wordWrap = m_wrap->isChecked();
    o.grow = m_grow->isChecked();
    o.shrink = m_shrink->isChecked();
    // The box knows only turned or not, so an angle already stored survives: 270 stays 270 while
    // it is ticked. Unticking stores 0, and ticking again then gives 90.
    o.rotation = m_turn->isChecked() ? (old->rotation ? old->rotation : 90) : 0;
    if (o.kind == ObjectKind::Picture) {
        o.dataset = m_pictureDataset->currentText();
        o.field = m_pictureField->text().trimmed();
        o.picture = m_picture;
    }
    o.beforePrint = m_script->toPlainText();
    QString problem;
    // When the editor refuses the object, its reason appears under the name and the widgets keep
    // what was typed. The next refresh with an object selected clears the message and reloads the
    // stored values.
    if (!m_editor->setObject(ref, o, &problem))
        m_nameProblem->setText(problem);
}

// Stores the band widgets by one of two paths: a band in a group is changed together with that
// group through a copy of the whole template, a band without one goes through setBand.
void DesignPropertyPanel::applyBand()
{
    const int b = m_canvas->currentBand();
    const ReportTemplate& t = m_editor->reportTemplate();
    if (m_loading || b < 0 || b >= t.bands.size())
        return;
    Band band = t.bands[b];
    // Back to tenths of a millimetre: 12.5 becomes 125. Rounding rather than cutting keeps a
    // product that falls just short of a whole number from losing a tenth.
    band.height = int(std::lround(m_bandHeight->value() * 10));
    if (band.kind == BandKind::Data)
        band.dataset = m_bandDataset->currentText();
    band.beforePrint = m_bandScript->toPlainText();
    const int g = t.groupIndex(band.group);
    if (g >= 0) {
        // Band and group together make one step to undo.
        ReportTemplate changed = t;
        changed.bands[b].height = band.height;
        changed.bands[b].beforePrint = band.beforePrint;
        Group& group = changed.groups[g];
        group.key = m_groupKey->text();
        group.newPage = m_newPage->isChecked();
        group.keepTogether = m_keepTogether->isChecked();
        group.reprintHeader = m_reprint->isChecked();
        // The saved forms are compared because editingFinished also fires when focus merely leaves
        // a field. Without the test, passing through the height box would add an undo step that
        // changes nothing.
        if (changed.save() != t.save())
            m_editor->change(changed, QStringLiteral("Bant"));
        return;
    }
    m_editor->setBand(b, band);
}

// Stores orientation and margins together, starting from a copy of the current page setup so that
// its other settings survive.
void DesignPropertyPanel::applyPage()
{
    if (m_loading)
        return;
    PageSetup page = m_editor->reportTemplate().page;
    page.landscape = m_landscape->isChecked();
    // Pointers in the order of the margin boxes let one loop fill the four fields. A box showing
    // 12.36 gives 123.6 and is stored as 124.
    int* margins[4] = {&page.marginLeft, &page.marginTop, &page.marginRight, &page.marginBottom};
    for (int k = 0; k < 4; ++k)
        *margins[k] = int(std::lround(m_margins[k]->value() * 10));
    m_editor->setPage(page);
}

// Runs the editor's current template against fresh datasets and lists the errors, or one line
// saying there are none. Edits still standing in the widgets do not count, which is why both test
// buttons apply first.
void DesignPropertyPanel::testScript()
{
    const ReportTemplate& t = m_editor->reportTemplate();
    const ReportObject* o = m_editor->object(current());
    const int b = m_canvas->currentBand();
    // The selected object's name goes to the test run as the owner; the band's name takes its
    // place only when no single object is selected.
    QString owner = o ? o->name : QString();
    if (!o && b >= 0 && b < t.bands.size())
        owner = t.bands[b].name;
    m_scriptErrors->clear();
    const QStringList errors = testRunErrors(t, m_datasets(), owner);
    m_scriptErrors->addItems(errors.isEmpty() ? QStringList{QStringLiteral("Hata yok.")} : errors);
}

// Selected text is replaced, as with typing. The apply that follows stores the whole object, not
// just its text.
void DesignPropertyPanel::insertExpression(const QString& expression)
{
    m_text->insertPlainText(expression);
    applyObject();
}

void DesignPropertyPanel::showFieldMenu()
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("fieldMenu"));
    QHash<QString, QMenu*> groups;
    for (const FieldChoice& c : fieldChoices(m_editor->reportTemplate(), m_datasets())) {
        // A missing key yields a null pointer in the hash, and the reference lets the new submenu
        // be stored in place. Submenus therefore appear in the order in which their groups first
        // occur among the choices.
        QMenu*& sub = groups[c.group];
        if (!sub)
            sub = menu.addMenu(c.group);
        const QString expression = c.expression;
        sub->addAction(c.label, this, [this, expression] { insertExpression(expression); });
    }
    menu.exec(QCursor::pos());
}

// Loads a file as the object's embedded picture and removes the field binding. A cancelled dialog
// or a file that cannot be opened leaves the object as it was.
void DesignPropertyPanel::choosePicture()
{
    const QString path = m_dialogs.openFileName(QStringLiteral("Resim"), {},
                                                QStringLiteral("Resimler (*.jpg *.jpeg *.png *.bmp)"));
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    m_picture = file.readAll();
    // Clearing a name that was set fires currentTextChanged and thus applyObject at once. The new
    // bytes are already in m_picture by then, so that call stores them as well.
    m_pictureDataset->setCurrentText(QString());
    m_pictureField->clear();
    applyObject();
}

// Serves both colour buttons. The dialog starts from the colour kept in the button's property and
// returns an invalid one when cancelled, in which case nothing changes.
void DesignPropertyPanel::chooseColor(QPushButton* button)
{
    const QColor c = QColorDialog::getColor(button->property("color").value<QColor>(), this, {},
                                            QColorDialog::DontUseNativeDialog);
    if (!c.isValid())
        return;
    // Must come before the apply, which reads the colour back from the property that showColor
    // sets.
    showColor(button, c);
    applyObject();
}
