// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "BandInstance.h"
#include "ExpressionEngine.h"
#include "TextMeasurer.h"

#include <QJSValue>

#include <functional>

namespace report {

// The primitive an object makes at `rect` (tenths of a millimetre) in `color`: its kind, background,
// frame and the settings of its kind; `font` and `lineHeight` are its font as measured. What it
// shows (lines, bars, tick, picture) is up to the caller. The report designer draws its objects
// from these too, so a setting reaches the canvas and the page the same way.
Primitive objectPrimitive(const ReportObject& o, const QRectF& rect, const QColor& color, const QFont& font,
                          qreal lineHeight);

// Breaks a text into the primitive's lines in its font; a shrinking object takes smaller fonts
// until the text fits. Marks the primitive when the text still does not fit.
void layText(TextMeasurer& measurer, Primitive& p, const QString& text, bool wrap, bool shrink, bool grows);

// Gives a bar code primitive the bars of `text`, and the text itself under them when `showText`.
// False, with the reason in `problem`, for a text Code 128 cannot encode.
bool encodeBars(Primitive& p, const QString& text, bool showText, QString* problem);

// A text whose value is known only later: at the end of its group, its page or the report, or once
// the page count is known. Its primitive carries the entry's index.
struct DeferredText {
    const CompiledText* text = nullptr;
    ValueFormat format;
    QString owner;
    bool wrap = false;
    bool shrink = false;
    EvalTime when = EvalTime::Report;
    int groupLevel = -1;
    bool resolved = false;
    QString result;
    QVariant value;
};

// Fills one band: runs its before-print scripts on proxies of its objects, evaluates texts and
// pictures, grows texts and shifts the objects below them, and returns the band instance.
class BandRenderer {
public:
    BandRenderer(const ReportTemplate& t, QVector<ReportDataset>* datasets, ExpressionEngine* engine,
                 ReportDocument* doc);
    ~BandRenderer();

    BandInstance render(const Band& band);
    void setBeforeObject(std::function<void(const QString&, QVector<ReportDataset>&)> hook)
    {
        m_beforeObject = std::move(hook);
    }
    QVector<DeferredText>& deferred() { return m_deferred; }
    // Evaluates a deferred text now and keeps the result.
    void resolve(int index);
    // Writes resolved texts into the document; texts on page numbers are evaluated per page here.
    void finish(ReportDocument* doc, int totalPages);
    TextMeasurer& measurer() { return m_measurer; }

private:
    struct CompiledObject;
    struct CompiledBand;
    CompiledBand& compiled(const Band& band);
    const CompiledText& textFor(CompiledObject& co, const QString& overridden);
    int pictureOf(const CompiledObject& co);
    // Gives p what the object shows; a text evaluated later becomes a deferred text. scriptText
    // is the text a script set, or null; grow is how much taller a growing text needs the object.
    // False when the object prints nothing (no picture, a bar code that cannot be encoded).
    bool fillPrimitive(CompiledObject& co, const QString* scriptText, Primitive& p, qreal& grow);

    const ReportTemplate& m_template;
    QVector<ReportDataset>* m_datasets;
    ExpressionEngine* m_engine;
    ReportDocument* m_doc;
    TextMeasurer m_measurer;
    QHash<const Band*, CompiledBand*> m_bands;
    QVector<DeferredText> m_deferred;
    std::function<void(const QString&, QVector<ReportDataset>&)> m_beforeObject;
    QHash<QByteArray, int> m_pictureCache; // picture bytes -> document image, decoded once
};

} // namespace report
