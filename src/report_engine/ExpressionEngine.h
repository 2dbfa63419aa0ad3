// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ReportData.h"
#include "ReportDocument.h"
#include "ScriptWatchdog.h"

#include <QJSEngine>

#include <memory>

namespace report {

struct FieldRef {
    int dataset = -1;
    int field = -1;
    bool operator==(const FieldRef&) const = default;
};

// A compiled expression. The common cases (one field, Line, Page, an aggregate) are read in C++;
// anything else is a JavaScript function compiled once, whose field values arrive as arguments.
struct Expr {
    enum class Kind { Empty, Field, Line, Page, TotalPages, Aggregate, Script, Invalid };
    Kind kind = Kind::Empty;
    FieldRef field;
    int aggregate = -1;
    int function = -1;
    QVector<FieldRef> args;
};

// A text with expressions in brackets: "Ad: [Sorgu."Ad"]".
struct CompiledText {
    struct Part {
        QString literal;
        Expr expr;
        bool isExpr = false;
    };
    QVector<Part> parts;
    bool usesPageNumbers = false; // Page or TotalPages: resolved when the pages are known
    bool single() const { return parts.size() == 1 && parts[0].isExpr; }
};

// The JavaScript side of one run: a fresh QJSEngine, the report script, compiled expressions and
// before-print scripts. Template text becomes program text once, when compiled; data only ever
// reaches scripts as values. Errors are collected in the document under the owner's name.
class ExpressionEngine {
public:
    ExpressionEngine(QVector<ReportDataset>* datasets, ReportDocument* doc, int timeoutMs);
    ~ExpressionEngine();

    void setAggregates(const QStringList& names, const QVector<double>* values);
    bool runReportScript(const QString& source);
    void defineVariable(const QString& name, double initial);

    Expr compileExpr(const QString& source, const QString& owner);
    CompiledText compileText(const QString& text, const QString& owner);
    // A before-print script body; -1 when empty or failed.
    int compileScript(const QString& body, const QString& owner);

    QVariant eval(const Expr& expr, const QString& owner);
    // Evaluates a text; *single gets the raw value when the text is one expression.
    QString evalText(const CompiledText& text, const ValueFormat& format, const QString& owner,
                     QVariant* single = nullptr);
    bool runScript(int function, const QString& owner);
    // Calls a helper function of our own with values (used for the object proxies).
    QJSValue callHelper(const char* name, const QJSValueList& args);

    QJSEngine& js() { return *m_js; }
    int line = 0;
    int page = 1;
    int totalPages = 0;
    void markDirty() { m_dirty = true; }

private:
    QString translate(const QString& source, bool asArguments, QVector<FieldRef>* refs, QString* error) const;
    QJSValue makeFunction(const QStringList& params, const QString& body, const QString& owner);
    QJSValue call(int function, const QJSValueList& args, const QString& owner, bool* ok);
    void syncGlobals();
    QJSValue toJs(const QVariant& v);

    QVector<ReportDataset>* m_datasets;
    ReportDocument* m_doc;
    std::unique_ptr<QJSEngine> m_js;
    std::unique_ptr<ScriptWatchdog> m_watchdog;
    QJSValue m_functionCtor;
    QVector<QJSValue> m_functions;
    QVector<bool> m_disabled; // a function that ran away is not called again in this run
    QVector<bool> m_reported; // a function whose error is already in the document
    QStringList m_aggregateNames;
    const QVector<double>* m_aggregateValues = nullptr;
    QObject* m_data = nullptr;
    bool m_dirty = true;
};

} // namespace report
