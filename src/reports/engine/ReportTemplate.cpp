/*
 * Reads a report template from JSON and writes it back, and answers lookups of its bands and
 * groups. load fills a fresh template through JsonFields readers and replaces the current one only
 * if the whole text was accepted; save builds the JSON from the fields. Both sides share the enum
 * tables and must agree on the defaults, since values equal to their default are left out of the
 * file. What the readers return from rest() is kept in each part's extra, and save starts from it.
 */
#include "reports/engine/ReportTemplate.h"

#include "reports/engine/JsonFields.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace report {

namespace {

const QLatin1String kSchema("velmora-report");

// One row of a table linking an enum value to its name in the file. The names are part of the file
// format: renaming one makes takeEnum refuse templates that use the old name.
template <typename E> struct EnumName {
    E value;
    const char* name;
};

const EnumName<BandKind> kBandKinds[] = {
    {BandKind::ReportTitle, "reportTitle"},    {BandKind::PageHeader, "pageHeader"},
    {BandKind::GroupHeader, "groupHeader"},    {BandKind::Data, "data"},
    {BandKind::GroupFooter, "groupFooter"},    {BandKind::PageFooter, "pageFooter"},
    {BandKind::ReportSummary, "reportSummary"}};
const EnumName<ObjectKind> kObjectKinds[] = {{ObjectKind::Text, "text"},
                                             {ObjectKind::Picture, "picture"},
                                             {ObjectKind::Line, "line"},
                                             {ObjectKind::Rect, "rect"}};
const EnumName<ResetScope> kResets[] = {{ResetScope::Report, "report"},
                                        {ResetScope::Page, "page"},
                                        {ResetScope::Group, "group"},
                                        {ResetScope::Never, "never"}};
const EnumName<EvalTime> kEvalTimes[] = {{EvalTime::Now, "now"},
                                         {EvalTime::Group, "group"},
                                         {EvalTime::Page, "page"},
                                         {EvalTime::Report, "report"}};
const EnumName<AggregateKind> kAggregates[] = {{AggregateKind::None, "none"}, {AggregateKind::Sum, "sum"},
                                               {AggregateKind::Avg, "avg"},   {AggregateKind::Count, "count"},
                                               {AggregateKind::Min, "min"},   {AggregateKind::Max, "max"}};
const EnumName<PictureScale> kScales[] = {{PictureScale::Stretch, "stretch"},
                                          {PictureScale::KeepAspect, "keepAspect"},
                                          {PictureScale::None, "none"}};

// Gives an empty string for a value without a table row. takeEnum finds no match for an empty
// name, so a new enumerator needs its row before it can be saved and loaded again.
template <typename E, size_t N> QString nameOf(const EnumName<E> (&table)[N], E value)
{
    for (const auto& entry : table)
        if (entry.value == value)
            return QLatin1String(entry.name);
    return {};
}

// Reads an enum key; an unknown name is an error rather than a silent default, because writing
// the default back would change the template.
template <typename E, size_t N>
E takeEnum(JsonFields& f, const EnumName<E> (&table)[N], const char* key, E def)
{
    // The default goes in as its name, so a missing key takes the same path as a written one and
    // matches the default's row. The comparison is case-sensitive: "Sum" is not "sum".
    const QString text = f.string(key, nameOf(table, def));
    for (const auto& entry : table)
        if (text == QLatin1String(entry.name))
            return entry.value;
    f.fail(QStringLiteral("unknown value \"%1\" of \"%2\"").arg(text, QLatin1String(key)));
    // The default only lets reading go on; load turns the whole template down once an error is
    // recorded.
    return def;
}

// The default must be the one takeEnum gets for the same key. If they differ, a value left out
// here comes back as another one.
template <typename E, size_t N>
void putEnum(QJsonObject& o, const EnumName<E> (&table)[N], const char* key, E value, E def)
{
    if (value != def)
        o.insert(QLatin1String(key), nameOf(table, value));
}

// Horizontal and vertical flags share one table, and its order is the order of the words in the
// file.
const struct {
    Qt::Alignment flag;
    const char* name;
} kAligns[] = {{Qt::AlignLeft, "left"},       {Qt::AlignHCenter, "center"}, {Qt::AlignRight, "right"},
               {Qt::AlignJustify, "justify"}, {Qt::AlignTop, "top"},        {Qt::AlignVCenter, "middle"},
               {Qt::AlignBottom, "bottom"}};

QString alignName(Qt::Alignment a)
{
    QStringList parts;
    // Each flag is tested on its own, so a combined alignment gives several words: Qt::AlignCenter
    // becomes "center middle". No flags give an empty string.
    for (const auto& entry : kAligns)
        if (a & entry.flag)
            parts << QLatin1String(entry.name);
    return parts.join(QLatin1Char(' '));
}

Qt::Alignment parseAlign(const QString& text)
{
    Qt::Alignment a;
    // Words may come in any order and with repeated spaces between them. A word that is not in the
    // table adds no flag.
    for (const QString& part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        for (const auto& entry : kAligns)
            if (part == QLatin1String(entry.name))
                a |= entry.flag;
    return a;
}

// Family and size default to those of a fresh FontSpec, here and in writeFont, so changing
// FontSpec's defaults changes the meaning of templates that leave the keys out.
FontSpec readFont(JsonFields& f)
{
    FontSpec font;
    JsonFields sub = f.child("font");
    font.family = sub.string("family", font.family);
    font.size = sub.number("size", font.size);
    font.bold = sub.boolean("bold", false);
    font.italic = sub.boolean("italic", false);
    font.underline = sub.boolean("underline", false);
    // Comes after the last read from sub and before readObject calls rest() on f, so the order of
    // these calls has to stay.
    f.putBack("font", sub);
    return font;
}

QJsonObject writeFont(const FontSpec& font)
{
    const FontSpec def;
    QJsonObject o;
    putIf(o, "family", font.family, def.family);
    putIf(o, "size", font.size, def.size);
    putIf(o, "bold", font.bold, false);
    putIf(o, "italic", font.italic, false);
    putIf(o, "underline", font.underline, false);
    return o;
}

// Reads one object of a band. Each key read here has its counterpart in writeObject, with the same
// name and default; a new property needs both, or it is lost or misread on the next round trip.
ReportObject readObject(JsonFields& f)
{
    ReportObject ob;
    const ReportObject def;
    ob.kind = takeEnum(f, kObjectKinds, "kind", ObjectKind::Text);
    ob.name = f.string("name");
    // Stored as position and size, not as corners; writeObject writes width() and height() to
    // match.
    ob.geometry = QRect(f.integer("x"), f.integer("y"), f.integer("w"), f.integer("h"));
    ob.visible = f.boolean("visible", true);
    ob.beforePrint = f.string("beforePrint");
    ob.text = f.string("text");
    {
        JsonFields fm = f.child("format");
        ob.format.kind = fm.string("kind");
        ob.format.decimals = fm.integer("decimals", def.format.decimals);
        ob.format.decimalSeparator = fm.string("decimalSeparator", def.format.decimalSeparator);
        ob.format.thousandSeparator = fm.string("thousandSeparator");
        ob.format.pattern = fm.string("pattern", def.format.pattern);
        f.putBack("format", fm);
    }
    ob.font = readFont(f);
    // The default makes a round trip through its text form, so it must consist of flags that
    // kAligns knows.
    ob.align = parseAlign(f.string("align", alignName(def.align)));
    ob.wordWrap = f.boolean("wordWrap", false);
    ob.grow = f.boolean("grow", false);
    ob.stretch = f.boolean("stretch", false);
    ob.rotation = f.integer("rotation", 0);
    ob.evaluate = takeEnum(f, kEvalTimes, "evaluate", EvalTime::Now);
    ob.evaluateGroup = f.string("evaluateGroup");
    ob.color = f.color("color", def.color);
    ob.background = f.color("background", QColor());
    ob.frameSides = f.integer("frame", 0);
    ob.frameColor = f.color("frameColor", def.frameColor);
    ob.frameWidth = f.integer("frameWidth", def.frameWidth);
    ob.dataset = f.string("dataset");
    ob.field = f.string("field");
    // The image bytes travel as Base64 text, whose characters are all Latin-1, so the conversions
    // here and in writeObject lose nothing.
    ob.picture = QByteArray::fromBase64(f.string("picture").toLatin1());
    ob.scale = takeEnum(f, kScales, "scale", PictureScale::KeepAspect);
    ob.center = f.boolean("center", false);
    // Taken after the last read above. New keys have to be read before this line.
    ob.extra = f.rest();
    return ob;
}

QJsonObject writeObject(const ReportObject& ob)
{
    const ReportObject def;
    // Starts from the keys kept at load and puts the known ones on top, so these win if both hold
    // the same key.
    QJsonObject o = ob.extra;
    putEnum(o, kObjectKinds, "kind", ob.kind, def.kind);
    putIf(o, "name", ob.name, QString());
    putIf(o, "x", ob.geometry.x(), 0);
    putIf(o, "y", ob.geometry.y(), 0);
    putIf(o, "w", ob.geometry.width(), 0);
    putIf(o, "h", ob.geometry.height(), 0);
    putIf(o, "visible", ob.visible, true);
    putIf(o, "beforePrint", ob.beforePrint, QString());
    putIf(o, "text", ob.text, QString());
    {
        QJsonObject fm;
        putIf(fm, "kind", ob.format.kind, QString());
        putIf(fm, "decimals", ob.format.decimals, def.format.decimals);
        putIf(fm, "decimalSeparator", ob.format.decimalSeparator, def.format.decimalSeparator);
        putIf(fm, "thousandSeparator", ob.format.thousandSeparator, QString());
        putIf(fm, "pattern", ob.format.pattern, def.format.pattern);
        putNested(o, "format", fm);
    }
    putNested(o, "font", writeFont(ob.font));
    // Compared as text, so alignments that differ only in flags outside kAligns count as equal.
    putIf(o, "align", alignName(ob.align), alignName(def.align));
    putIf(o, "wordWrap", ob.wordWrap, false);
    putIf(o, "grow", ob.grow, false);
    putIf(o, "stretch", ob.stretch, false);
    putIf(o, "rotation", ob.rotation, 0);
    putEnum(o, kEvalTimes, "evaluate", ob.evaluate, EvalTime::Now);
    putIf(o, "evaluateGroup", ob.evaluateGroup, QString());
    putColor(o, "color", ob.color, def.color);
    putColor(o, "background", ob.background, QColor());
    putIf(o, "frame", ob.frameSides, 0);
    putColor(o, "frameColor", ob.frameColor, def.frameColor);
    putIf(o, "frameWidth", ob.frameWidth, def.frameWidth);
    putIf(o, "dataset", ob.dataset, QString());
    putIf(o, "field", ob.field, QString());
    putIf(o, "picture", QString::fromLatin1(ob.picture.toBase64()), QString());
    putEnum(o, kScales, "scale", ob.scale, def.scale);
    putIf(o, "center", ob.center, false);
    return o;
}

} // namespace

QString bandKindName(BandKind kind)
{
    return nameOf(kBandKinds, kind);
}

// Returns false with a message in *error, which must not be null, and then leaves this template as
// it was. On success *error is not touched.
bool ReportTemplate::load(const QByteArray& json, QString* error)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    // Two cases end up here: text that does not parse, and valid JSON of another shape. For "[1]"
    // there is no parse error, so the second message is used.
    if (!doc.isObject()) {
        *error = parseError.error != QJsonParseError::NoError
                     ? parseError.errorString()
                     : QStringLiteral("the template is not a JSON object");
        return false;
    }
    JsonFields root(doc.object());
    // Checked before the version, so that a foreign JSON file is reported as such and not as an
    // unsupported version.
    if (root.string("schema") != kSchema) {
        *error = QStringLiteral("not a report template");
        return false;
    }
    // The default 0 lies below the lowest accepted version, so a template without a version is
    // refused. Newer versions than schemaVersion are refused too.
    const int version = root.integer("version", 0);
    if (version < 1 || version > schemaVersion) {
        *error = QStringLiteral("unsupported template version %1").arg(version);
        return false;
    }
    // Starts from a fresh template, so nothing of an earlier load shows through where the new file
    // leaves a key out.
    ReportTemplate t;
    t.name = root.string("name");
    t.script = root.string("script");
    {
        JsonFields p(root.object("page"), root);
        // Any value other than "landscape" counts as portrait, without an error.
        t.page.landscape = p.string("orientation", QStringLiteral("portrait")) == QLatin1String("landscape");
        t.page.marginLeft = p.integer("marginLeft", 100);
        t.page.marginTop = p.integer("marginTop", 100);
        t.page.marginRight = p.integer("marginRight", 100);
        t.page.marginBottom = p.integer("marginBottom", 100);
        t.page.extra = p.rest();
    }
    // The readers of nested parts are built with root as their second argument, and only root's
    // error is looked at in the end.
    for (const QJsonObject& o : root.objects("datasets")) {
        JsonFields f(o, root);
        DatasetDef d;
        d.name = f.string("name");
        d.fields = f.strings("fields");
        d.extra = f.rest();
        t.datasets << d;
    }
    for (const QJsonObject& o : root.objects("groups")) {
        JsonFields f(o, root);
        Group g;
        g.name = f.string("name");
        g.key = f.string("key");
        g.newPage = f.boolean("newPage", false);
        g.keepTogether = f.boolean("keepTogether", false);
        g.reprintHeader = f.boolean("reprintHeader", false);
        // The one group flag that is on when missing; save therefore writes it only when it is
        // off.
        g.resetLine = f.boolean("resetLine", true);
        g.extra = f.rest();
        t.groups << g;
    }
    for (const QJsonObject& o : root.objects("variables")) {
        JsonFields f(o, root);
        Variable v;
        v.name = f.string("name");
        v.aggregate = takeEnum(f, kAggregates, "aggregate", AggregateKind::None);
        v.expression = f.string("expression");
        v.reset = takeEnum(f, kResets, "reset", ResetScope::Report);
        v.group = f.string("group");
        v.initial = f.number("initial", 0);
        v.extra = f.rest();
        t.variables << v;
    }
    for (const QJsonObject& o : root.objects("bands")) {
        JsonFields f(o, root);
        Band b;
        b.kind = takeEnum(f, kBandKinds, "kind", BandKind::Data);
        b.name = f.string("name");
        // The defaults for height and printOnFirstPage are repeated in save, so both places must
        // change together.
        b.height = f.integer("height", 50);
        b.dataset = f.string("dataset");
        b.group = f.string("group");
        b.beforePrint = f.string("beforePrint");
        b.printOnFirstPage = f.boolean("printOnFirstPage", true);
        for (const QJsonObject& oo : f.objects("objects")) {
            JsonFields fo(oo, root);
            b.objects << readObject(fo);
        }
        b.extra = f.rest();
        t.bands << b;
    }
    // Taken after the four lists, the page and the top-level keys have been read.
    t.extra = root.rest();
    // One check serves the whole read, so a bad enum name deep in a band's object costs the
    // complete template, not just that object.
    if (!root.error().isEmpty()) {
        *error = root.error();
        return false;
    }
    *this = std::move(t);
    return true;
}

QByteArray ReportTemplate::save() const
{
    QJsonObject root = extra;
    // Set after copying extra, so the marks of this format win over anything kept there. The
    // version is the current one, so an older template moves up to it when saved.
    root.insert(QLatin1String("schema"), kSchema);
    root.insert(QLatin1String("version"), schemaVersion);
    putIf(root, "name", name, QString());
    putIf(root, "script", script, QString());
    QJsonObject p = page.extra;
    putIf(p, "orientation", QString::fromLatin1(page.landscape ? "landscape" : "portrait"),
          QStringLiteral("portrait"));
    putIf(p, "marginLeft", page.marginLeft, 100);
    putIf(p, "marginTop", page.marginTop, 100);
    putIf(p, "marginRight", page.marginRight, 100);
    putIf(p, "marginBottom", page.marginBottom, 100);
    // With portrait, margins of 100 and nothing in extra there is no "page" key; load then fills
    // in the same values.
    if (!p.isEmpty())
        root.insert(QLatin1String("page"), p);
    QJsonArray ds, gs, vs, bs;
    for (const DatasetDef& d : datasets) {
        QJsonObject o = d.extra;
        putIf(o, "name", d.name, QString());
        if (!d.fields.isEmpty())
            o.insert(QLatin1String("fields"), QJsonArray::fromStringList(d.fields));
        // Appended even when all of its values are defaults, here and in the other three lists,
        // since dropping the entry would change the number and order of the parts.
        ds << o;
    }
    for (const Group& g : groups) {
        QJsonObject o = g.extra;
        putIf(o, "name", g.name, QString());
        putIf(o, "key", g.key, QString());
        putIf(o, "newPage", g.newPage, false);
        putIf(o, "keepTogether", g.keepTogether, false);
        putIf(o, "reprintHeader", g.reprintHeader, false);
        putIf(o, "resetLine", g.resetLine, true);
        gs << o;
    }
    for (const Variable& v : variables) {
        QJsonObject o = v.extra;
        putIf(o, "name", v.name, QString());
        putEnum(o, kAggregates, "aggregate", v.aggregate, AggregateKind::None);
        putIf(o, "expression", v.expression, QString());
        putEnum(o, kResets, "reset", v.reset, ResetScope::Report);
        putIf(o, "group", v.group, QString());
        putIf(o, "initial", v.initial, 0.0);
        vs << o;
    }
    for (const Band& b : bands) {
        QJsonObject o = b.extra;
        putEnum(o, kBandKinds, "kind", b.kind, BandKind::Data);
        putIf(o, "name", b.name, QString());
        putIf(o, "height", b.height, 50);
        putIf(o, "dataset", b.dataset, QString());
        putIf(o, "group", b.group, QString());
        putIf(o, "beforePrint", b.beforePrint, QString());
        putIf(o, "printOnFirstPage", b.printOnFirstPage, true);
        QJsonArray objs;
        for (const ReportObject& ob : b.objects)
            objs << writeObject(ob);
        // A band without objects gets no "objects" key, and load reads that as none.
        if (!objs.isEmpty())
            o.insert(QLatin1String("objects"), objs);
        bs << o;
    }
    const std::pair<const char*, QJsonArray*> lists[] = {
        {"datasets", &ds}, {"groups", &gs}, {"variables", &vs}, {"bands", &bs}};
    // Top-level lists without entries are left out in the same way.
    for (const auto& [key, list] : lists)
        if (!list->isEmpty())
            root.insert(QLatin1String(key), *list);
    // QJsonObject keeps its keys sorted, so the order of the inserts above does not show in the
    // output and equal templates give equal text.
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// The first match in file order wins, and an empty group name accepts a band of any group. The
// pointer leads into bands, so it lasts only until bands changes or a new template is loaded;
// nullptr means there is none.
const Band* ReportTemplate::findBand(BandKind kind, const QString& group) const
{
    for (const Band& b : bands)
        if (b.kind == kind && (group.isEmpty() || b.group == group))
            return &b;
    return nullptr;
}

// The pointer leads into groups and is bound to its lifetime in the same way as that of findBand;
// an unknown name gives nullptr.
const Group* ReportTemplate::findGroup(const QString& groupName) const
{
    const int i = groupIndex(groupName);
    return i < 0 ? nullptr : &groups[i];
}

// Gives the position in groups, or -1. The comparison is case-sensitive, and of two groups with
// the same name only the first can be found.
int ReportTemplate::groupIndex(const QString& groupName) const
{
    for (int i = 0; i < groups.size(); ++i)
        if (groups[i].name == groupName)
            return i;
    return -1;
}

} // namespace report
