// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DesignNames.h"

#include <QRegularExpression>

namespace report {

namespace {

// Decides whether a report object may carry a given name, finds free names for new objects and
// supplies the Turkish titles of band kinds. nameProblem() goes from the form of the name to
// reserved words and then to clashes within the template, and returns the message for the first
// obstacle, or an empty string when there is none. freshName() tries numbered candidates through
// that same check, so a generated name meets the same rules as a typed one. Nothing here changes
// the template.
bool reservedWord(const QString& name)
{
    // Words of the script language and globals of the script side of a run.
    static const QStringList words = {"break",      "case",       "catch",    "class",
                                      "const",      "continue",   "debugger", "default",
                                      "delete",     "do",         "else",     "export",
                                      "extends",    "false",      "finally",  "for",
                                      "function",   "if",         "import",   "in",
                                      "instanceof", "let",        "new",      "null",
                                      "return",     "super",      "switch",   "this",
                                      "throw",      "true",       "try",      "typeof",
                                      "var",        "void",       "while",    "with",
                                      "yield",      "await",      "enum",     "undefined",
                                      "NaN",        "Infinity",   "Math",     "Date",
                                      "String",     "Number",     "Object",   "Array",
                                      "JSON",       "Boolean",    "RegExp",   "Error",
                                      "parseInt",   "parseFloat", "isNaN",    "isFinite",
                                      "console",    "print",      "eval",     "Line",
                                      "Page",       "TotalPages", "Report",   "Engine",
                                      "Sorgu",      "Frekans",    "ayar",     "SinavKarsilartir"};
    // The comparison is case sensitive: "Line" is refused here while "line" passes. Names starting
    // with two underscores are refused as a whole group.
    return words.contains(name) || name.startsWith(QLatin1String("__"));
}

} // namespace

QString nameProblem(const ReportTemplate& t, const QString& name, ObjectRef self)
{
    // Letters and digits are matched by Unicode class, so Turkish letters such as ş or ğ are
    // accepted; a digit cannot come first.
    static const QRegularExpression identifier(QStringLiteral("^[\\p{L}_][\\p{L}\\p{N}_]*$"));
    if (name.isEmpty())
        return QStringLiteral("Nesnenin bir adı olmalı.");
    if (!identifier.match(name).hasMatch())
        return QStringLiteral("\"%1\" geçerli bir ad değil: harf ile başlamalı, yalnız harf, rakam ve _ "
                              "içermeli.")
            .arg(name);
    if (reservedWord(name))
        return QStringLiteral("\"%1\" betik dilinde ayrılmış bir addır.").arg(name);
    for (const DatasetDef& d : t.datasets)
        if (d.name == name)
            return QStringLiteral("\"%1\" bir veri kümesinin adıdır.").arg(name);
    for (const Variable& v : t.variables)
        if (v.name == name)
            return QStringLiteral("\"%1\" bir değişkenin adıdır.").arg(name);
    // Bands and objects share one set of names, so each band's own name is compared along with
    // those of its objects.
    for (int b = 0; b < t.bands.size(); ++b) {
        if (t.bands[b].name == name)
            return QStringLiteral("\"%1\" bir bandın adıdır.").arg(name);
        // The object at `self` is left out, so it can keep its own name. A default ref matches no
        // position, and then every object counts.
        for (int i = 0; i < t.bands[b].objects.size(); ++i)
            if (t.bands[b].objects[i].name == name && !(self.band == b && self.index == i))
                return QStringLiteral("\"%1\" adlı bir nesne zaten var.").arg(name);
    }
    return {};
}

QString freshName(const ReportTemplate& t, ObjectKind kind)
{
    // Kinds not listed here fall through to "Shape".
    const QString prefix = kind == ObjectKind::Text       ? QStringLiteral("Memo")
                           : kind == ObjectKind::Picture  ? QStringLiteral("Picture")
                           : kind == ObjectKind::Line     ? QStringLiteral("Line")
                           : kind == ObjectKind::Barcode  ? QStringLiteral("Barcode")
                           : kind == ObjectKind::CheckBox ? QStringLiteral("CheckBox")
                                                          : QStringLiteral("Shape");
    // Ends because a template holds a finite number of names. Counting starts at 1 each time, so
    // gaps are filled: with Memo1 and Memo3 taken, the result is Memo2. The bare word "Line" is
    // reserved, but "Line1" is not.
    for (int n = 1;; ++n) {
        const QString name = prefix + QString::number(n);
        if (nameProblem(t, name, {}).isEmpty())
            return name;
    }
}

QString bandKindTitle(BandKind kind)
{
    switch (kind) {
    case BandKind::ReportTitle:
        return QStringLiteral("Rapor Başlığı");
    case BandKind::PageHeader:
        return QStringLiteral("Sayfa Başlığı");
    case BandKind::GroupHeader:
        return QStringLiteral("Grup Başlığı");
    case BandKind::Data:
        return QStringLiteral("Veri");
    case BandKind::GroupFooter:
        return QStringLiteral("Grup Altlığı");
    case BandKind::PageFooter:
        return QStringLiteral("Sayfa Altlığı");
    case BandKind::ReportSummary:
        return QStringLiteral("Rapor Özeti");
    }
    // Reached only for a value outside the kinds above, which gets an empty title.
    return {};
}

} // namespace report
