// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BandRenderer.h"

#include "Code128.h"
#include "ValueFormatter.h"

#include <QCryptographicHash>

#include <algorithm>
#include <memory>

namespace report {

// Turns a template band into primitives ready to be placed. render() compiles the band on first
// use, runs its script and then each object's script on shared JS proxies, fills a primitive per
// visible object, and last lets grown texts push the others down. Texts that cannot be evaluated
// yet go into m_deferred and are linked by index. resolve() evaluates them later and finish()
// writes them into the pages, so it must run once the bands are on their pages. Deferred entries
// point into the compiled bands, which in turn point into the template, so both must outlive them.
struct BandRenderer::CompiledObject {
    const ReportObject* object = nullptr;
    QString owner;
    CompiledText text;
    // Shared pointers keep each text at its address when the hash grows, which deferred texts rely
    // on.
    QHash<QString, std::shared_ptr<CompiledText>> scriptTexts; // texts set by scripts, compiled once
    int script = -1;
    QFont font;
    qreal lineHeight = 0; // of the font, measured once
    // A field index below 0 makes pictureOf() fall back to the embedded image.
    FieldRef picture;
    int embedded = -1;
};

struct BandRenderer::CompiledBand {
    // Sized once in compiled() and not resized later, since deferred texts keep pointers to the
    // texts in these entries.
    QVector<CompiledObject> objects;
    int script = -1;
    // True when the band or one of its objects has a script; the proxies are built only then.
    bool scripted = false;
    QJSValue proxies;  // one JS object per template object: what scripts change
    QJSValue designed; // the designed values the proxies return to before every instance
};

namespace {

const char* const kProxyKeys[] = {"text", "left", "top", "width", "height", "visible", "color"};

// The keys must match the ones applyChanges() compares. The colour goes in by name, as it is
// parsed from a string on the way back.
QJSValue designedValues(QJSEngine& js, const ReportObject& o)
{
    QJSValue v = js.newObject();
    v.setProperty(QStringLiteral("text"), o.text);
    v.setProperty(QStringLiteral("left"), o.geometry.x());
    v.setProperty(QStringLiteral("top"), o.geometry.y());
    v.setProperty(QStringLiteral("width"), o.geometry.width());
    v.setProperty(QStringLiteral("height"), o.geometry.height());
    v.setProperty(QStringLiteral("visible"), o.visible);
    v.setProperty(QStringLiteral("color"), o.color.name());
    return v;
}

// A check box is ticked by true, a number other than 0, or a text other than "", "0" and "false".
bool isTicked(const QVariant& v)
{
    double number = 0;
    // A string skips the number test, so the number 0.0 is not ticked but the text "0.0" is.
    if (v.typeId() != QMetaType::QString && numberOf(v, &number))
        return number != 0;
    const QString s = v.toString().trimmed();
    // compare() gives 0 on a match, so a result other than 0 means the text is not "false" in any
    // letter case.
    return !s.isEmpty() && s != QLatin1String("0") && s.compare(QLatin1String("false"), Qt::CaseInsensitive);
}

} // namespace

BandRenderer::BandRenderer(const ReportTemplate& t, QVector<ReportDataset>* datasets,
                           ExpressionEngine* engine, ReportDocument* doc)
    : m_template(t)
    , m_datasets(datasets)
    , m_engine(engine)
    , m_doc(doc)
{
}

// Defined here because CompiledBand is complete only in this file; the map holds plain pointers
// and owns what they point to.
BandRenderer::~BandRenderer()
{
    qDeleteAll(m_bands);
}

// Builds the band on first use and finds it again by its address, so the template's bands must not
// move or change while the renderer lives.
BandRenderer::CompiledBand& BandRenderer::compiled(const Band& band)
{
    if (CompiledBand* cb = m_bands.value(&band))
        return *cb;
    auto* cb = new CompiledBand;
    m_bands.insert(&band, cb);
    cb->script = m_engine->compileScript(band.beforePrint, band.name);
    cb->scripted = cb->script >= 0;
    cb->objects.resize(band.objects.size());
    for (int i = 0; i < band.objects.size(); ++i) {
        const ReportObject& o = band.objects[i];
        CompiledObject& co = cb->objects[i];
        co.object = &o;
        // An unnamed object is reported by its band and its position counted from 1, such as
        // "Detail object 3".
        co.owner = o.name.isEmpty() ? QStringLiteral("%1 object %2").arg(band.name).arg(i + 1) : o.name;
        co.script = m_engine->compileScript(o.beforePrint, co.owner);
        cb->scripted = cb->scripted || co.script >= 0;
        if (o.kind == ObjectKind::Text || o.kind == ObjectKind::Barcode || o.kind == ObjectKind::CheckBox) {
            co.text = m_engine->compileText(o.text, co.owner);
            co.font = TextMeasurer::fontOf(o.font);
            co.lineHeight = m_measurer.lineHeight(co.font);
        } else if (o.kind == ObjectKind::Picture) {
            if (!o.dataset.isEmpty()) {
                for (int d = 0; d < m_datasets->size(); ++d)
                    if ((*m_datasets)[d].name() == o.dataset)
                        co.picture = {d, (*m_datasets)[d].fieldIndex(o.field)};
                // Reported once, while compiling, and not for each row. The object then prints
                // nothing, because its embedded index is still -1.
                if (co.picture.field < 0)
                    m_doc->addError(co.owner,
                                    QStringLiteral("unknown field %1.\"%2\"").arg(o.dataset, o.field));
            } else if (!o.picture.isEmpty()) {
                // Decoded once and added under the hash of its bytes. If it cannot be read, the
                // index stays -1 and the object prints nothing.
                const QImage img = QImage::fromData(o.picture);
                if (img.isNull())
                    m_doc->addError(co.owner, QStringLiteral("the embedded picture cannot be read"));
                else
                    co.embedded =
                        m_doc->addImage(QCryptographicHash::hash(o.picture, QCryptographicHash::Sha1), img);
            }
        }
    }
    if (cb->scripted) {
        QJSEngine& js = m_engine->js();
        cb->proxies = js.newArray(uint(band.objects.size()));
        cb->designed = js.newArray(uint(band.objects.size()));
        // Both arrays follow the order of the band's objects, because applyChanges() uses the
        // position as an object index.
        for (int i = 0; i < band.objects.size(); ++i) {
            const QJSValue designed = designedValues(js, band.objects[i]);
            QJSValue proxy = js.newObject();
            cb->proxies.setProperty(quint32(i), proxy);
            cb->designed.setProperty(quint32(i), designed);
            if (!band.objects[i].name.isEmpty())
                js.globalObject().setProperty(band.objects[i].name, proxy);
        }
    }
    return *cb;
}

// Keeps one literal text per distinct string, so repeated values share an entry and the reference
// stays valid for deferred texts.
const CompiledText& BandRenderer::textFor(CompiledObject& co, const QString& overridden)
{
    // What a script sets is printed as it stands: a value read from the data ("Ali [6*7]") must
    // never become an expression.
    auto it = co.scriptTexts.find(overridden);
    if (it == co.scriptTexts.end()) {
        auto plain = std::make_shared<CompiledText>();
        plain->parts.append({overridden, {}, false});
        it = co.scriptTexts.insert(overridden, plain);
    }
    return **it;
}

int BandRenderer::pictureOf(const CompiledObject& co)
{
    if (co.picture.field < 0)
        return co.embedded;
    const QByteArray bytes = (*m_datasets)[co.picture.dataset].value(co.picture.field).toByteArray();
    if (bytes.isEmpty())
        return -1;
    const QByteArray key = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
    if (const auto it = m_pictureCache.constFind(key); it != m_pictureCache.constEnd())
        return *it;
    const QImage img = QImage::fromData(bytes);
    const int index = img.isNull() ? -1 : m_doc->addImage(key, img);
    if (img.isNull())
        m_doc->addError(co.owner, QStringLiteral("the picture of this row cannot be read"));
    // Failures are kept as -1 too, so the same unreadable bytes are decoded and reported only
    // once.
    m_pictureCache.insert(key, index);
    return index;
}

namespace {

// An object of a band as its scripts left it.
struct ObjectState {
    QRectF rect;
    bool visible;
    QColor color;
    // Tells an empty text set by a script from no text set at all.
    bool textSet = false;
    QString text;
};

// What a script changed on the objects' proxies, as the "__diff" helper lists it.
void applyChanges(const QJSValue& changes, QVector<ObjectState>& st)
{
    const int count = changes.property(QStringLiteral("length")).toInt();
    for (int c = 0; c < count; ++c) {
        const QJSValue change = changes.property(quint32(c));
        // A change is a triple of object index, key and value, such as [2, "left", 150]. Moving an
        // edge with left or top keeps the size, while width and height keep the top left corner
        // and count as 0 when negative.
        const int i = change.property(0).toInt();
        const QString key = change.property(1).toString();
        const QJSValue v = change.property(2);
        if (key == QLatin1String("text"))
            st[i].textSet = true, st[i].text = v.toString();
        else if (key == QLatin1String("left"))
            st[i].rect.moveLeft(v.toNumber());
        else if (key == QLatin1String("top"))
            st[i].rect.moveTop(v.toNumber());
        else if (key == QLatin1String("width"))
            st[i].rect.setWidth(std::max(0.0, v.toNumber()));
        else if (key == QLatin1String("height"))
            st[i].rect.setHeight(std::max(0.0, v.toNumber()));
        else if (key == QLatin1String("visible"))
            st[i].visible = v.toBool();
        else if (key == QLatin1String("color"))
            st[i].color = QColor::fromString(v.toString());
    }
}

// Grown texts push down every object that starts below them and overlaps them sideways; the band
// grows by what its lowest object grew.
void pushDownBelowGrown(const Band& band, const QVector<ObjectState>& st, const QVector<qreal>& grow,
                        const QVector<int>& primitiveOf, BandInstance& inst)
{
    const int n = int(band.objects.size());
    // Objects without a primitive, because they are hidden or print nothing, neither push nor get
    // pushed.
    QVector<int> order;
    for (int i = 0; i < n; ++i)
        if (primitiveOf[i] >= 0)
            order << i;
    // Going from top to bottom makes shift[i] final before an object below reads it, so pushes add
    // up along a chain.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return st[a].rect.top() < st[b].rect.top(); });
    QVector<qreal> shift(n, 0.0);
    qreal designBottom = 0, grownBottom = 0;
    for (int a = 0; a < order.size(); ++a) {
        const int j = order[a];
        const QRectF& rj = st[j].rect;
        for (int b = 0; b < a; ++b) {
            const int i = order[b];
            const QRectF& ri = st[i].rect;
            // Take A from 0 to 50 growing by 30, B from 50 to 100 growing by 20, and C starting at
            // 100, all in one column. B moves by 30 and C by 30 + 20 = 50. Of several objects
            // above, the largest push counts, not their sum. The half unit lets edges that nearly
            // meet count as one below the other.
            if (ri.bottom() <= rj.top() + 0.5 && ri.left() < rj.right() && rj.left() < ri.right())
                shift[j] = std::max(shift[j], shift[i] + grow[i]);
        }
        designBottom = std::max(designBottom, rj.bottom());
        grownBottom = std::max(grownBottom, rj.bottom() + shift[j] + grow[j]);
    }
    // Free space beside a taller object is used up first. A text that grows from a bottom of 50 to
    // 80 next to an object ending at 120 leaves the band's height as it is.
    inst.height = band.height + std::max(0.0, grownBottom - designBottom);
    for (int j : std::as_const(order)) {
        Primitive& p = inst.items[primitiveOf[j]];
        p.rect.translate(0, shift[j]);
        p.rect.setHeight(p.rect.height() + grow[j]);
        // A stretched object keeps its designed distance from the band's lower edge: with its
        // bottom at 180 in a band of 200 that grew to 230, it now ends at 210. The maximum keeps
        // its own growth from being cut.
        if (band.objects[j].stretch && inst.height > band.height)
            p.rect.setBottom(std::max(p.rect.bottom(), inst.height - (band.height - st[j].rect.bottom())));
    }
}

} // namespace

BandInstance BandRenderer::render(const Band& band)
{
    CompiledBand& cb = compiled(band);
    const int n = int(band.objects.size());
    QVector<ObjectState> st(n);
    for (int i = 0; i < n; ++i)
        st[i] = {QRectF(band.objects[i].geometry), band.objects[i].visible, band.objects[i].color, false, {}};
    // Applies the changes of all objects, not just those of the one whose script ran, so a script
    // can alter its neighbours. Objects filled earlier already have their primitive and no longer
    // follow.
    const auto applyScriptChanges = [&] {
        applyChanges(m_engine->callHelper("__diff", {cb.proxies, cb.designed}), st);
    };
    if (cb.scripted) {
        // Every instance starts from the design: what a script set for one row is gone at the next.
        m_engine->callHelper("__reset", {cb.proxies, cb.designed});
        // The band's script goes first, so its changes are in place before any object is filled.
        if (cb.script >= 0) {
            m_engine->runScript(cb.script, band.name);
            applyScriptChanges();
        }
    }

    BandInstance inst;
    inst.band = &band;
    QVector<qreal> grow(n, 0.0);
    QVector<int> primitiveOf(n, -1);
    for (int i = 0; i < n; ++i) {
        CompiledObject& co = cb.objects[i];
        const ReportObject& o = *co.object;
        // The hook can alter the datasets, so it comes before the object's script and text are
        // evaluated. It runs for hidden objects too.
        if (m_beforeObject)
            m_beforeObject(o.name, *m_datasets);
        // Runs before the visibility test, so an object hidden by the band's script can still show
        // itself.
        if (co.script >= 0) {
            m_engine->runScript(co.script, co.owner);
            applyScriptChanges();
        }
        if (!st[i].visible)
            continue;
        Primitive p = objectPrimitive(o, st[i].rect, st[i].color, co.font, co.lineHeight);
        p.object = co.owner;
        if (!fillPrimitive(co, st[i].textSet ? &st[i].text : nullptr, p, grow[i]))
            continue;
        primitiveOf[i] = int(inst.items.size());
        inst.items << p;
    }
    pushDownBelowGrown(band, st, grow, primitiveOf, inst);
    return inst;
}

bool BandRenderer::fillPrimitive(CompiledObject& co, const QString* scriptText, Primitive& p, qreal& grow)
{
    const ReportObject& o = *co.object;
    switch (o.kind) {
    case ObjectKind::Text: {
        const CompiledText& text = scriptText ? textFor(co, *scriptText) : co.text;
        // A deferred text returns with grow still 0: the band is placed before the text is known,
        // so the object keeps its designed height.
        if (o.evaluate != EvalTime::Now || text.usesPageNumbers) {
            DeferredText d;
            d.text = &text;
            d.format = o.format;
            d.owner = co.owner;
            d.wrap = o.wordWrap;
            d.shrink = o.shrink;
            // Page numbers outrank the evaluation time the object asks for, because the page count
            // is known only in finish().
            d.when = text.usesPageNumbers ? EvalTime::Report : o.evaluate;
            if (d.when == EvalTime::Group)
                d.groupLevel = o.evaluateGroup.isEmpty() ? int(m_template.groups.size()) - 1
                                                         : m_template.groupIndex(o.evaluateGroup);
            // An index and not a pointer, since the entries move when m_deferred grows.
            p.deferred = int(m_deferred.size());
            m_deferred << d;
            return true;
        }
        const QString s = m_engine->evalText(text, o.format, co.owner, &p.value);
        // At a quarter turn the lines run along the height and stack across the width, so a taller
        // box would not make room for more of them.
        const bool rotated = o.rotation == 90 || o.rotation == 270;
        layText(m_measurer, p, s, o.wordWrap, o.shrink, o.grow && !rotated);
        // Three lines of 40 in a box 90 high need 30 more, plus the padding above and below. A box
        // that is already tall enough gives 0, so it never shrinks.
        if (o.grow && !rotated)
            grow = std::max(0.0, p.lines.size() * p.lineHeight + 2 * TextMeasurer::padY - p.rect.height());
        return true;
    }
    case ObjectKind::Picture:
        p.image = pictureOf(co);
        return p.image >= 0;
    case ObjectKind::Line:
    case ObjectKind::Rect:
        return true;
    case ObjectKind::Barcode: {
        // Evaluated at once: a bar code shows the row it belongs to.
        const CompiledText& text = scriptText ? textFor(co, *scriptText) : co.text;
        const QString s = m_engine->evalText(text, o.format, co.owner, &p.value);
        QString problem;
        if (!encodeBars(p, s, o.showText, &problem)) {
            m_doc->addError(co.owner, problem);
            return false;
        }
        return true;
    }
    case ObjectKind::CheckBox: {
        const CompiledText& text = scriptText ? textFor(co, *scriptText) : co.text;
        QVariant value;
        const QString s = m_engine->evalText(text, {}, co.owner, &value);
        // When single() holds, the typed value decides, so a number 0.0 leaves the box empty.
        // Otherwise the evaluated string is judged as text.
        p.checked = isTicked(text.single() ? value : QVariant(s));
        return true;
    }
    }
    return true;
}

void BandRenderer::resolve(int index)
{
    DeferredText& d = m_deferred[index];
    // An entry can be evaluated more than once, so the value of the previous time is cleared
    // first.
    d.value = QVariant();
    d.result = m_engine->evalText(*d.text, d.format, d.owner, &d.value);
    d.resolved = true;
}

void BandRenderer::finish(ReportDocument* doc, int totalPages)
{
    // Set before the loop, because the texts evaluated in it may print the page count.
    m_engine->totalPages = totalPages;
    for (int p = 0; p < doc->pages.size(); ++p) {
        for (Primitive& item : doc->pages[p].items) {
            if (item.deferred < 0)
                continue;
            DeferredText& d = m_deferred[item.deferred];
            // Texts resolved earlier keep the result of that moment. One on page numbers is
            // evaluated again for each primitive that carries it, so the same entry can read
            // differently on two pages. The page, counted from 1, must be set before resolve().
            if (!d.resolved || d.text->usesPageNumbers) {
                m_engine->page = p + 1;
                m_engine->markDirty();
                resolve(item.deferred);
            }
            // The box can no longer grow here, so a long text either shrinks or is marked as
            // overflowing.
            layText(m_measurer, item, d.result, d.wrap, d.shrink, false);
            item.value = d.value;
        }
    }
}

Primitive objectPrimitive(const ReportObject& o, const QRectF& rect, const QColor& color, const QFont& font,
                          qreal lineHeight)
{
    Primitive p;
    p.rect = rect;
    p.color = color;
    p.background = o.background;
    p.frameSides = o.frameSides;
    p.frameColor = o.frameColor;
    p.frameWidth = o.frameWidth;
    switch (o.kind) {
    case ObjectKind::Text:
        p.kind = Primitive::Kind::Text;
        p.font = font;
        p.lineHeight = lineHeight;
        p.align = o.align;
        p.rotation = o.rotation;
        // Only a number format passes its decimals on; -1 stands for every other format.
        p.decimals = o.format.kind == QLatin1String("number") ? o.format.decimals : -1;
        break;
    case ObjectKind::Picture:
        p.kind = Primitive::Kind::Image;
        p.scale = o.scale;
        p.center = o.center;
        break;
    case ObjectKind::Line:
        p.kind = Primitive::Kind::Line;
        break;
    case ObjectKind::Barcode:
        p.kind = Primitive::Kind::Barcode;
        p.font = font;
        p.lineHeight = lineHeight;
        break;
    case ObjectKind::CheckBox:
        p.kind = Primitive::Kind::Check;
        break;
    case ObjectKind::Rect:
        p.kind = Primitive::Kind::Box;
        break;
    }
    return p;
}

bool encodeBars(Primitive& p, const QString& text, bool showText, QString* problem)
{
    QVector<int> symbols;
    // A failure returns before the primitive's bars and lines are touched.
    if (!code128::encode(text, &symbols, problem))
        return false;
    p.bars = code128::widths(symbols);
    p.lines = showText ? QStringList{text} : QStringList();
    return true;
}

void layText(TextMeasurer& measurer, Primitive& p, const QString& text, bool wrap, bool shrink, bool grows)
{
    const bool rotated = p.rotation == 90 || p.rotation == 270;
    const qreal across = (rotated ? p.rect.height() : p.rect.width()) + 1; // a tenth of a millimetre to spare
    const qreal along = (rotated ? p.rect.width() : p.rect.height()) + 1;
    // The width is tested for each line that is not empty. The height counts only for two lines or
    // more in a box that does not grow, since a growing one is made taller afterwards.
    const auto fits = [&] {
        for (const QString& line : std::as_const(p.lines))
            if (!line.isEmpty() && measurer.width(p.font, line) + 2 * TextMeasurer::padX > across)
                return false;
        // A single line is drawn whole even in a box a little lower than the font's line.
        return grows || p.lines.size() <= 1 || measurer.heightFor(int(p.lines.size()), p.font) <= along;
    };
    // Lines are broken at the real width; the spare unit is left to the test alone, so a line that
    // just fits does not count as too wide.
    p.lines = measurer.breakLines(text, p.font, across - 1, wrap);
    // Goes down in half points and stops at 5: from 5.3 the next size is 5.0, not 4.8. A font
    // sized in pixels reports -1 here and is not shrunk. The lines are broken again each time, as
    // a smaller font fits more words on a line.
    while (shrink && !fits() && p.font.pointSizeF() > 5.0) {
        p.font.setPointSizeF(std::max(5.0, p.font.pointSizeF() - 0.5));
        p.lineHeight = measurer.lineHeight(p.font);
        p.lines = measurer.breakLines(text, p.font, across - 1, wrap);
    }
    p.overflows = !fits();
}

} // namespace report
