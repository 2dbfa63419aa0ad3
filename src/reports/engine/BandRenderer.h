#pragma once

#include "reports/engine/BandInstance.h"
#include "reports/engine/ExpressionEngine.h"
#include "reports/engine/TextMeasurer.h"

#include <QJSValue>

#include <functional>

namespace report {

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
    // Breaks a text into the primitive's lines in its font; a shrinking object takes smaller fonts
    // until the text fits. Marks the primitive when the text still does not fit.
    void layText(Primitive& p, const QString& text, bool wrap, bool shrink, bool grows);

    struct CompiledObject;
    struct CompiledBand;
    CompiledBand& compiled(const Band& band);
    const CompiledText& textFor(CompiledObject& co, const QString& overridden);
    int pictureOf(const CompiledObject& co);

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
