// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ReportTemplate.h"

#include "TemplateJson.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace report {

namespace {

// Reads a report template from JSON and writes it back, and looks up bands and groups by name.
// load checks the schema and version, then takes each section field by field with a default and
// stores what rest() returns in that section's extra. save goes the other way: it starts each
// object from its extra and puts the known fields over it. The two are mirror images, so a new
// field needs an entry in both, with the same key and the same default.
const QLatin1String kSchema("velmora-report");

} // namespace

using namespace templatejson;

QString bandKindName(BandKind kind)
{
    return nameOf(kBandKinds, kind);
}

// Everything is read into a local template that replaces this one only at the end, so a failed
// load leaves the current template unchanged.
bool ReportTemplate::load(const QByteArray& json, QString* error)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    // Covers two cases: text that does not parse, and valid JSON whose top level is something
    // else, such as an array. Only the first has a parser message to pass on.
    if (!doc.isObject()) {
        *error = parseError.error != QJsonParseError::NoError
                     ? parseError.errorString()
                     : QStringLiteral("the template is not a JSON object");
        return false;
    }
    JsonFields root(doc.object());
    if (root.string("schema") != kSchema) {
        *error = QStringLiteral("not a report template");
        return false;
    }
    // A missing version reads as 0 and is refused along with any number above schemaVersion.
    const int version = root.integer("version", 0);
    if (version < 1 || version > schemaVersion) {
        *error = QStringLiteral("unsupported template version %1").arg(version);
        return false;
    }
    ReportTemplate t;
    t.name = root.string("name");
    t.script = root.string("script");
    {
        // Sub-objects are read with root passed along, and root's error is what the end of load
        // examines.
        JsonFields p(root.object("page"), root);
        t.page.landscape = p.string("orientation", QStringLiteral("portrait")) == QLatin1String("landscape");
        // Lengths are in tenths of a millimetre, so the defaults 2100 by 2970 are an A4 sheet and
        // a margin of 100 is one centimetre.
        t.page.paperWidth = p.integer("paperWidth", 2100);
        t.page.paperHeight = p.integer("paperHeight", 2970);
        // Only records the failure; reading continues and load returns false at the error check
        // near the end.
        if (t.page.paperWidth < 100 || t.page.paperHeight < 100)
            root.fail(QStringLiteral("the paper is smaller than a centimetre"));
        t.page.marginLeft = p.integer("marginLeft", 100);
        t.page.marginTop = p.integer("marginTop", 100);
        t.page.marginRight = p.integer("marginRight", 100);
        t.page.marginBottom = p.integer("marginBottom", 100);
        t.page.extra = p.rest();
    }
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
        // The one group flag that is on by default; save passes the same true to putIf.
        g.resetLine = f.boolean("resetLine", true);
        g.outline = f.string("outline");
        g.extra = f.rest();
        t.groups << g;
    }
    for (const QJsonObject& o : root.objects("variables")) {
        JsonFields f(o, root);
        Variable v;
        v.name = f.string("name");
        v.aggregate = takeEnum(f, kAggregates, "aggregate", AggregateKind::None);
        v.expression = f.string("expression");
        // An absent reset means the whole report, and an absent aggregate above means none.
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
        b.height = f.integer("height", 50);
        b.dataset = f.string("dataset");
        b.group = f.string("group");
        b.beforePrint = f.string("beforePrint");
        b.printOnFirstPage = f.boolean("printOnFirstPage", true);
        for (const QJsonObject& oo : f.objects("objects")) {
            JsonFields fo(oo, root);
            b.objects << readObject(fo);
        }
        // Taken after the objects have been read through f, as each rest() call here follows the
        // reads of its own section.
        b.extra = f.rest();
        t.bands << b;
    }
    t.extra = root.rest();
    // The single check for everything noted in root while reading; it has to stay ahead of the
    // assignment to this template.
    if (!root.error().isEmpty()) {
        *error = root.error();
        return false;
    }
    *this = std::move(t);
    return true;
}

QByteArray ReportTemplate::save() const
{
    // Beginning with extra carries along what load put there. Known keys are inserted afterwards,
    // so on a clash the template's own value wins.
    QJsonObject root = extra;
    // Schema and version are written unconditionally, because load refuses a file without them.
    root.insert(QLatin1String("schema"), kSchema);
    root.insert(QLatin1String("version"), schemaVersion);
    putIf(root, "name", name, QString());
    putIf(root, "script", script, QString());
    QJsonObject p = page.extra;
    // The flag is stored as a word; load treats any word other than "landscape" as portrait.
    putIf(p, "orientation", QString::fromLatin1(page.landscape ? "landscape" : "portrait"),
          QStringLiteral("portrait"));
    putIf(p, "paperWidth", page.paperWidth, 2100);
    putIf(p, "paperHeight", page.paperHeight, 2970);
    putIf(p, "marginLeft", page.marginLeft, 100);
    putIf(p, "marginTop", page.marginTop, 100);
    putIf(p, "marginRight", page.marginRight, 100);
    putIf(p, "marginBottom", page.marginBottom, 100);
    // A page with nothing to record gets no entry at all.
    if (!p.isEmpty())
        root.insert(QLatin1String("page"), p);
    QJsonArray ds, gs, vs, bs;
    for (const DatasetDef& d : datasets) {
        QJsonObject o = d.extra;
        putIf(o, "name", d.name, QString());
        if (!d.fields.isEmpty())
            o.insert(QLatin1String("fields"), QJsonArray::fromStringList(d.fields));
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
        putIf(o, "outline", g.outline, QString());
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
        if (!objs.isEmpty())
            o.insert(QLatin1String("objects"), objs);
        bs << o;
    }
    // Pairs each key with its array so that empty lists are left out in one place. The order here
    // does not shape the file, since QJsonObject keeps its keys sorted.
    const std::pair<const char*, QJsonArray*> lists[] = {
        {"datasets", &ds}, {"groups", &gs}, {"variables", &vs}, {"bands", &bs}};
    for (const auto& [key, list] : lists)
        if (!list->isEmpty())
            root.insert(QLatin1String(key), *list);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

const Band* ReportTemplate::findBand(BandKind kind, const QString& group) const
{
    // An empty group matches any band of the kind, whatever group it belongs to, and the first in
    // template order wins. To get the header of one particular group the caller must name it. The
    // pointer refers into bands and is good only until that list changes.
    for (const Band& b : bands)
        if (b.kind == kind && (group.isEmpty() || b.group == group))
            return &b;
    return nullptr;
}

const Group* ReportTemplate::findGroup(const QString& groupName) const
{
    // Goes through groupIndex so that both lookups agree on what matches; the pointer returned
    // refers into groups.
    const int i = groupIndex(groupName);
    return i < 0 ? nullptr : &groups[i];
}

int ReportTemplate::groupIndex(const QString& groupName) const
{
    // The comparison is exact, including case, and the first of several groups with the same name
    // is returned.
    for (int i = 0; i < groups.size(); ++i)
        if (groups[i].name == groupName)
            return i;
    return -1;
}

} // namespace report
