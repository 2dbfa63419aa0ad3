// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ExpressionEngine.h"

#include "ScriptData.h"
#include "ValueFormatter.h"

#include <QRegularExpression>

#include <algorithm>
#include <numeric>

namespace report {

namespace {

// Turns the template's bracketed texts, expressions and scripts into a compiled form once, then
// evaluates that form row after row. Source text goes through translate, which replaces each
// dataset."field" reference, and what is not a plain value becomes a JavaScript function known by
// its index. Field values are read from the current row of their dataset, so the caller moves the
// datasets first. Script runs and compiling are timed by the watchdog, and failures go into the
// document instead of being thrown. Aggregate names must be set before compiling, and markDirty
// must follow a change to values that scripts see as globals.
bool isIdentChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Helpers of our own for the object proxies of before-print scripts: reset every proxy to its
// designed values, and list what a script changed.
const char kHelpers[] = R"JS(
(function (g) {
    g.UpperCase = function (s) { return s === null || s === undefined ? "" : __data.upper(String(s)); };
    g.LowerCase = function (s) { return s === null || s === undefined ? "" : __data.lower(String(s)); };
    g.__reset = function (objs, designed) {
        for (var i = 0; i < objs.length; ++i)
            for (var k in designed[i]) objs[i][k] = designed[i][k];
    };
    g.__diff = function (objs, designed) {
        var out = [];
        for (var i = 0; i < objs.length; ++i)
            for (var k in designed[i]) if (objs[i][k] !== designed[i][k]) out.push([i, k, objs[i][k]]);
        return out;
    };
})(this);
)JS";

} // namespace

// Builds the script environment in a fixed order: the watchdog and the __data object first, then
// the helpers, and last the saved Function constructor that makeFunction uses.
ExpressionEngine::ExpressionEngine(QVector<ReportDataset>* datasets, ReportDocument* doc, int timeoutMs)
    : m_datasets(datasets)
    , m_doc(doc)
    , m_js(std::make_unique<QJSEngine>())
{
    m_js->installExtensions(QJSEngine::ConsoleExtension);
    m_watchdog = std::make_unique<ScriptWatchdog>(m_js.get(), timeoutMs);
    // The engine is the parent and deletes this object. Scripts translated without arguments read
    // their fields through it.
    m_data = new ScriptData(datasets, m_js.get());
    m_js->globalObject().setProperty(QStringLiteral("__data"), m_js->newQObject(m_data));
    m_js->evaluate(QString::fromLatin1(kHelpers));
    // Kept before any script runs, so that a report script cannot replace it.
    m_functionCtor = m_js->globalObject().property(QStringLiteral("Function"));
}

ExpressionEngine::~ExpressionEngine()
{
    m_watchdog.reset(); // stop watching before the engine goes
}

// Keeps the pointer, not a copy, so the vector must outlive its use here and later changes to it
// are seen. Both lists share one index. compileExpr recognises an aggregate only by a name set
// here.
void ExpressionEngine::setAggregates(const QStringList& names, const QVector<double>* values)
{
    m_aggregateNames = names;
    m_aggregateValues = values;
}

// The variable becomes a plain global, so scripts can read it and assign to it. It is not touched
// by syncGlobals unless an aggregate or page value has the same name.
void ExpressionEngine::defineVariable(const QString& name, double initial)
{
    m_js->globalObject().setProperty(name, initial);
}

// Evaluates the script in the global scope, so the functions and variables it declares are visible
// to expressions and scripts called later. An empty script counts as success.
bool ExpressionEngine::runReportScript(const QString& source)
{
    if (source.trimmed().isEmpty())
        return true;
    QVector<FieldRef> refs;
    QString error;
    // Without arguments, a field reference becomes a call to __data, which is made each time the
    // code runs.
    const QString code = translate(source, false, &refs, &error);
    if (!error.isEmpty()) {
        m_doc->addError(QStringLiteral("Report script"), error);
        return false;
    }
    m_watchdog->arm();
    const QJSValue r = m_js->evaluate(code, QStringLiteral("Report script"));
    const bool interrupted = m_watchdog->disarm();
    if (r.isError() || interrupted) {
        m_doc->addError(
            QStringLiteral("Report script"),
            interrupted ? QStringLiteral("stopped after running longer than %1 ms").arg(m_watchdog->limitMs())
                        : r.toString());
        return false;
    }
    return true;
}

// Copies the source character by character, replacing field references. As arguments, Sorgu."A" +
// Sorgu."B" * Sorgu."A" becomes __a0 + __a1 * __a0, with two entries in refs. On failure the
// result is empty and *error is set, so callers test the error and not the text.
QString ExpressionEngine::translate(const QString& source, bool asArguments, QVector<FieldRef>* refs,
                                    QString* error) const
{
    // Longest names first, so that "Sınav Tanımları" wins over a dataset called "Sınav".
    QVector<int> order(m_datasets->size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return (*m_datasets)[a].name().size() > (*m_datasets)[b].name().size(); });
    QString out;
    qsizetype i = 0;
    const qsizetype n = source.size();
    while (i < n) {
        const QChar c = source[i];
        bool matched = false;
        // A name counts only where an identifier could begin, so a dataset called "Ad" is not
        // found at the end of "SoyAd".
        if (i == 0 || !isIdentChar(source[i - 1])) {
            for (int d : order) {
                const QString prefix = (*m_datasets)[d].name() + QLatin1String(".\"");
                if (!QStringView(source).mid(i).startsWith(prefix))
                    continue;
                const qsizetype start = i + prefix.size();
                const qsizetype end = source.indexOf(QLatin1Char('"'), start);
                if (end < 0) {
                    *error = QStringLiteral("unterminated field name after %1").arg(prefix);
                    return {};
                }
                const QString fieldName = source.mid(start, end - start);
                const int f = (*m_datasets)[d].fieldIndex(fieldName);
                if (f < 0) {
                    *error =
                        QStringLiteral("unknown field %1.\"%2\"").arg((*m_datasets)[d].name(), fieldName);
                    return {};
                }
                const FieldRef ref{d, f};
                if (asArguments) {
                    // A field used twice shares one argument, and k is both its number in the name
                    // and its place in refs. eval relies on that order when it builds the call.
                    qsizetype k = refs->indexOf(ref);
                    if (k < 0)
                        k = refs->size(), refs->append(ref);
                    out += QStringLiteral("__a%1").arg(k);
                } else {
                    refs->append(ref);
                    out += QStringLiteral("__data.value(%1,%2)").arg(d).arg(f);
                }
                i = end + 1;
                matched = true;
                break;
            }
        }
        if (matched)
            continue;
        // Reached only when no reference starts here. Skipping the whole literal keeps a dataset
        // name inside it from being replaced.
        if (c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QLatin1Char('`')) {
            // A string literal of the script: copied as it stands.
            qsizetype j = i + 1;
            // A backslash steps over the character after it, so an escaped quote does not end the
            // literal. If the literal never closes, the rest of the source is copied and the
            // parser reports it.
            while (j < n && source[j] != c)
                j += source[j] == QLatin1Char('\\') ? 2 : 1;
            out += source.mid(i, j + 1 - i);
            i = j + 1;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

// Tries the cheap kinds first and makes a function only for the rest. Blank source gives Empty and
// a failure gives Invalid; both evaluate to an invalid QVariant, and the failure is reported once,
// here.
Expr ExpressionEngine::compileExpr(const QString& source, const QString& owner)
{
    Expr e;
    const QString src = source.trimmed();
    if (src.isEmpty())
        return e;
    // Only the bare word matches. "Page + 1" becomes a script and reads the global that
    // syncGlobals sets.
    if (src == QLatin1String("Line") || src == QLatin1String("Page") || src == QLatin1String("TotalPages")) {
        e.kind = src == QLatin1String("Line")   ? Expr::Kind::Line
                 : src == QLatin1String("Page") ? Expr::Kind::Page
                                                : Expr::Kind::TotalPages;
        return e;
    }
    if (const int a = int(m_aggregateNames.indexOf(src)); a >= 0) {
        e.kind = Expr::Kind::Aggregate;
        e.aggregate = a;
        return e;
    }
    QString error;
    const QString code = translate(src, true, &e.args, &error);
    if (!error.isEmpty()) {
        m_doc->addError(owner, error);
        e.kind = Expr::Kind::Invalid;
        return e;
    }
    // The whole expression was one field reference, so eval can read the field without entering
    // JavaScript.
    if (code == QLatin1String("__a0") && e.args.size() == 1) {
        e.kind = Expr::Kind::Field;
        e.field = e.args[0];
        return e;
    }
    QStringList params;
    for (int k = 0; k < e.args.size(); ++k)
        params << QStringLiteral("__a%1").arg(k);
    // The line break before the closing parenthesis ends a trailing // comment in the expression,
    // which would otherwise swallow the parenthesis.
    const QJSValue fn = makeFunction(params, QStringLiteral("return (%1\n);").arg(code), owner);
    if (!fn.isCallable()) {
        e.kind = Expr::Kind::Invalid;
        return e;
    }
    e.kind = Expr::Kind::Script;
    // The index is taken before the append. m_functions, m_disabled and m_reported must grow
    // together, since call uses one index for all three.
    e.function = int(m_functions.size());
    m_functions << fn;
    m_disabled << false;
    m_reported << false;
    return e;
}

// Splits the text into literal and expression parts in reading order. For "[a[0]]" the depth goes
// 1, 2, 1, 0, so the expression is a[0].
CompiledText ExpressionEngine::compileText(const QString& text, const QString& owner)
{
    static const QRegularExpression pageWords(QStringLiteral("\\b(Page|TotalPages)\\b"));
    CompiledText out;
    QString literal;
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] != QLatin1Char('[')) {
            literal += text[i++];
            continue;
        }
        // Find the matching bracket; brackets inside quoted names and strings do not count.
        int depth = 0;
        qsizetype j = i;
        QChar quote;
        for (; j < text.size(); ++j) {
            const QChar c = text[j];
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                quote = c;
            } else if (c == QLatin1Char('[')) {
                ++depth;
            } else if (c == QLatin1Char(']') && --depth == 0) {
                break;
            }
        }
        if (j >= text.size()) { // no closing bracket: the rest is plain text
            literal += text.mid(i);
            break;
        }
        if (!literal.isEmpty())
            out.parts.append({literal, {}, false}), literal.clear();
        const QString source = text.mid(i + 1, j - i - 1);
        // Searches the source and not the compiled kind, so a script such as Page + 1 is marked
        // too.
        out.usesPageNumbers = out.usesPageNumbers || source.contains(pageWords);
        out.parts.append({QString(), compileExpr(source, owner), true});
        i = j + 1;
    }
    if (!literal.isEmpty())
        out.parts.append({literal, {}, false});
    return out;
}

// Fields are read through __data when the script runs, so it takes no arguments. The -1 for an
// empty or failed body makes runScript do nothing and return true.
int ExpressionEngine::compileScript(const QString& body, const QString& owner)
{
    if (body.trimmed().isEmpty())
        return -1;
    QVector<FieldRef> refs;
    QString error;
    const QString code = translate(body, false, &refs, &error);
    if (!error.isEmpty()) {
        m_doc->addError(owner, error);
        return -1;
    }
    const QJSValue fn = makeFunction({}, code, owner);
    if (!fn.isCallable())
        return -1;
    m_functions << fn;
    m_disabled << false;
    m_reported << false;
    return int(m_functions.size()) - 1;
}

// Returns an undefined value on failure, after reporting it, so callers need only ask isCallable.
QJSValue ExpressionEngine::makeFunction(const QStringList& params, const QString& body, const QString& owner)
{
    // The Function constructor parses the body on its own, so a body cannot close the function
    // early and run code of its own while being compiled; the watchdog covers compiling too.
    QJSValueList args;
    for (const QString& p : params)
        args << QJSValue(p);
    // The Function constructor takes its last argument as the body and those before it as
    // parameter names.
    args << QJSValue(body);
    m_watchdog->arm();
    const QJSValue fn = m_functionCtor.callAsConstructor(args);
    const bool interrupted = m_watchdog->disarm();
    if (interrupted || fn.isError() || !fn.isCallable()) {
        m_doc->addError(
            owner, interrupted
                       ? QStringLiteral("stopped after running longer than %1 ms").arg(m_watchdog->limitMs())
                       : fn.toString());
        return {};
    }
    return fn;
}

// Missing values reach scripts as null, never as undefined.
QJSValue ExpressionEngine::toJs(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QJSValue(QJSValue::NullValue);
    return m_js->toScriptValue(v);
}

// Copies the counters and aggregates to the script globals only when something has changed.
// Without markDirty after a change, scripts would go on seeing the old values.
void ExpressionEngine::syncGlobals()
{
    if (!m_dirty)
        return;
    QJSValue g = m_js->globalObject();
    g.setProperty(QStringLiteral("Line"), line);
    g.setProperty(QStringLiteral("Page"), page);
    g.setProperty(QStringLiteral("TotalPages"), totalPages);
    for (int a = 0; a < m_aggregateNames.size(); ++a)
        g.setProperty(m_aggregateNames[a], (*m_aggregateValues)[a]);
    m_dirty = false;
}

// Runs one function under the watchdog. *ok tells a failure from a function that returned
// undefined, as both give an undefined value.
QJSValue ExpressionEngine::call(int function, const QJSValueList& args, const QString& owner, bool* ok)
{
    *ok = false;
    if (m_disabled[function])
        return {};
    syncGlobals();
    m_watchdog->arm();
    QJSValue r = m_functions[function].call(args);
    const bool interrupted = m_watchdog->disarm();
    // A function that ran too long is disabled, so the time limit is paid once and not on every
    // row. One that merely throws stays enabled, as it may succeed on another row.
    if (interrupted) {
        m_disabled[function] = true;
        m_doc->addError(owner,
                        QStringLiteral("stopped after running longer than %1 ms").arg(m_watchdog->limitMs()));
        return {};
    }
    if (r.isError()) {
        // One entry per failing function: it fails the same way on every row (the engine's line
        // numbers of a repeated failure may differ).
        if (std::exchange(m_reported[function], true))
            return {};
        const int lineNo = r.property(QStringLiteral("lineNumber")).toInt();
        m_doc->addError(owner, lineNo > 0 ? QStringLiteral("%1 (line %2)").arg(r.toString()).arg(lineNo)
                                          : r.toString());
        return {};
    }
    *ok = true;
    return r;
}

// Gives an invalid QVariant for a failed script and for one that returns null or undefined, so
// callers see one form of "no value".
QVariant ExpressionEngine::eval(const Expr& e, const QString& owner)
{
    switch (e.kind) {
    case Expr::Kind::Field:
        return (*m_datasets)[e.field.dataset].value(e.field.field);
    case Expr::Kind::Line:
        return line;
    case Expr::Kind::Page:
        return page;
    case Expr::Kind::TotalPages:
        return totalPages;
    case Expr::Kind::Aggregate:
        return (*m_aggregateValues)[e.aggregate];
    case Expr::Kind::Script: {
        QJSValueList args;
        args.reserve(e.args.size());
        // The arguments follow the order of e.args, which matches __a0, __a1 and so on in the
        // compiled body.
        for (const FieldRef& r : e.args)
            args << toJs((*m_datasets)[r.dataset].value(r.field));
        bool ok = false;
        const QJSValue v = call(e.function, args, owner, &ok);
        return ok && !v.isUndefined() && !v.isNull() ? v.toVariant() : QVariant();
    }
    case Expr::Kind::Empty:
    case Expr::Kind::Invalid:
        break;
    }
    return {};
}

// Joins the literals and the formatted values. *single is left untouched when the text has more
// than one part or is only a literal.
QString ExpressionEngine::evalText(const CompiledText& text, const ValueFormat& format, const QString& owner,
                                   QVariant* single)
{
    QString out;
    for (const CompiledText::Part& part : text.parts) {
        if (!part.isExpr) {
            out += part.literal;
            continue;
        }
        const QVariant v = eval(part.expr, owner);
        if (single && text.single())
            *single = v;
        out += formatValue(v, format);
    }
    return out;
}

bool ExpressionEngine::runScript(int function, const QString& owner)
{
    if (function < 0)
        return true;
    bool ok = false;
    call(function, {}, owner, &ok);
    return ok;
}

// The result is handed back as it is, an error value included, for the caller to check.
QJSValue ExpressionEngine::callHelper(const char* name, const QJSValueList& args)
{
    return m_js->globalObject().property(QLatin1String(name)).call(args);
}

} // namespace report
