// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TemplateJson.h"

namespace report::templatejson {

namespace {

// Converts a single report object between ReportObject and its JSON form. Reading takes each known
// key with a default to fall back on and keeps what rest() returns in extra; writing starts from
// extra and hands each value over beside its default. The two directions therefore have to agree
// on key names and defaults, or an object changes when it is read and written again. Alignment is
// stored as words, and the table here serves both directions.
const struct {
    Qt::Alignment flag;
    const char* name;
} kAligns[] = {{Qt::AlignLeft, "left"},       {Qt::AlignHCenter, "center"}, {Qt::AlignRight, "right"},
               {Qt::AlignJustify, "justify"}, {Qt::AlignTop, "top"},        {Qt::AlignVCenter, "middle"},
               {Qt::AlignBottom, "bottom"}};

// Tests the flags in table order, so equal alignments give equal texts, which writeObject relies
// on when it compares them. Right plus vertical centre becomes "right middle". A flag without a
// table entry leaves no word.
QString alignName(Qt::Alignment a)
{
    QStringList parts;
    for (const auto& entry : kAligns)
        if (a & entry.flag)
            parts << QLatin1String(entry.name);
    return parts.join(QLatin1Char(' '));
}

// Combines the flags of the words found, in whatever order they stand; repeated spaces are
// skipped. A word that is not in the table adds no flag, and an empty text gives no flags.
Qt::Alignment parseAlign(const QString& text)
{
    Qt::Alignment a;
    for (const QString& part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        for (const auto& entry : kAligns)
            if (part == QLatin1String(entry.name))
                a |= entry.flag;
    return a;
}

FontStyle readFont(JsonFields& f)
{
    // A fresh FontStyle supplies the fallback family and size, the same values writeFont compares
    // with.
    FontStyle font;
    JsonFields sub = f.child("font");
    font.family = sub.string("family", font.family);
    font.size = sub.number("size", font.size);
    font.bold = sub.boolean("bold", false);
    font.italic = sub.boolean("italic", false);
    font.underline = sub.boolean("underline", false);
    // The sub-object goes back to the parent after its own keys have been read and before
    // readObject calls rest().
    f.putBack("font", sub);
    return font;
}

// Begins with an empty object and passes each value beside its default; the result is nested under
// "font" by writeObject.
QJsonObject writeFont(const FontStyle& font)
{
    const FontStyle def;
    QJsonObject o;
    putIf(o, "family", font.family, def.family);
    putIf(o, "size", font.size, def.size);
    putIf(o, "bold", font.bold, false);
    putIf(o, "italic", font.italic, false);
    putIf(o, "underline", font.underline, false);
    return o;
}

} // namespace

ReportObject readObject(JsonFields& f)
{
    ReportObject ob;
    const ReportObject def;
    // The fallback has to equal the default kind of ReportObject: writeObject leaves the key out
    // for that kind, and this value then fills the gap.
    ob.kind = takeEnum(f, kObjectKinds, "kind", ObjectKind::Text);
    ob.name = f.string("name");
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
    // The default flags pass through their words, so a missing key is parsed by the same route as
    // a stored one.
    ob.align = parseAlign(f.string("align", alignName(def.align)));
    ob.wordWrap = f.boolean("wordWrap", false);
    ob.grow = f.boolean("grow", false);
    ob.shrink = f.boolean("shrink", false);
    ob.stretch = f.boolean("stretch", false);
    ob.rotation = f.integer("rotation", 0);
    ob.evaluate = takeEnum(f, kEvalTimes, "evaluate", EvalTime::Now);
    ob.evaluateGroup = f.string("evaluateGroup");
    ob.showText = f.boolean("showText", true);
    ob.color = f.color("color", def.color);
    ob.background = f.color("background", QColor());
    ob.frameSides = f.integer("frame", 0);
    ob.frameColor = f.color("frameColor", def.frameColor);
    ob.frameWidth = f.integer("frameWidth", def.frameWidth);
    ob.dataset = f.string("dataset");
    ob.field = f.string("field");
    ob.picture = QByteArray::fromBase64(f.string("picture").toLatin1());
    ob.scale = takeEnum(f, kScales, "scale", PictureScale::KeepAspect);
    ob.center = f.boolean("center", false);
    // Has to follow the reads of the named keys and the return of both sub-objects, since
    // writeObject uses this remainder as its starting point.
    ob.extra = f.rest();
    return ob;
}

QJsonObject writeObject(const ReportObject& ob)
{
    const ReportObject def;
    // Starting from extra carries its keys over; a known key inserted later replaces one of the
    // same name.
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
    // Compares words instead of flags, so a difference in flags that have no word does not count.
    putIf(o, "align", alignName(ob.align), alignName(def.align));
    putIf(o, "wordWrap", ob.wordWrap, false);
    putIf(o, "grow", ob.grow, false);
    putIf(o, "shrink", ob.shrink, false);
    putIf(o, "stretch", ob.stretch, false);
    putIf(o, "rotation", ob.rotation, 0);
    putEnum(o, kEvalTimes, "evaluate", ob.evaluate, EvalTime::Now);
    putIf(o, "evaluateGroup", ob.evaluateGroup, QString());
    putIf(o, "showText", ob.showText, true);
    putColor(o, "color", ob.color, def.color);
    putColor(o, "background", ob.background, QColor());
    putIf(o, "frame", ob.frameSides, 0);
    putColor(o, "frameColor", ob.frameColor, def.frameColor);
    putIf(o, "frameWidth", ob.frameWidth, def.frameWidth);
    putIf(o, "dataset", ob.dataset, QString());
    putIf(o, "field", ob.field, QString());
    // Empty picture bytes encode to an empty text, which equals the default given here.
    putIf(o, "picture", QString::fromLatin1(ob.picture.toBase64()), QString());
    putEnum(o, kScales, "scale", ob.scale, def.scale);
    putIf(o, "center", ob.center, false);
    return o;
}

} // namespace report::templatejson
