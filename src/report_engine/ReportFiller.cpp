// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ReportFiller.h"

#include "Aggregates.h"
#include "BandRenderer.h"
#include "Paginator.h"
#include "ValueFormatter.h"

#include <cmath>

namespace report {

ReportFiller::ReportFiller(const ReportTemplate& t, QVector<ReportDataset> datasets, FillOptions options)
    : m_template(t)
    , m_datasets(std::move(datasets))
    , m_options(options)
{
}

namespace {

int datasetIndex(const QVector<ReportDataset>& ds, const QString& name)
{
    for (int i = 0; i < ds.size(); ++i)
        if (ds[i].name() == name)
            return i;
    return -1;
}

int firstChange(const QVector<QStringList>& keys, int a, int b)
{
    for (int g = 0; g < keys[a].size(); ++g)
        if (keys[a][g] != keys[b][g])
            return g;
    return int(keys[a].size());
}

} // namespace

namespace {

// The share a design wider than its paper's printable width must shrink to: 1 when it fits.
qreal fitFactor(const ReportTemplate& t)
{
    int designWidth = 0;
    for (const Band& band : t.bands)
        for (const ReportObject& o : band.objects)
            designWidth = std::max(designWidth, o.geometry.right() + 1);
    const int printable = t.page.width() - t.page.marginLeft - t.page.marginRight;
    return designWidth > printable + 5 && printable > 0 ? qreal(printable) / designWidth : 1.0;
}

// The page a design is filled on when it must shrink by `factor`: the paper and margins as large as
// they are at the design's own scale.
PageSetup enlarged(PageSetup page, qreal factor)
{
    const auto grow = [factor](int length) { return int(std::floor(length / factor)); };
    page.paperWidth = grow(page.paperWidth);
    page.paperHeight = grow(page.paperHeight);
    page.marginLeft = grow(page.marginLeft);
    page.marginTop = grow(page.marginTop);
    page.marginRight = grow(page.marginRight);
    page.marginBottom = grow(page.marginBottom);
    return page;
}

// Brings a document filled on an enlarged page down to the paper: every position, size, font and
// line by the same factor, so texts keep the lines they were broken into.
void shrinkDocument(ReportDocument& doc, qreal factor, QSizeF paper)
{
    for (DocPage& page : doc.pages) {
        page.size = paper;
        for (Primitive& p : page.items) {
            p.rect = QRectF(p.rect.topLeft() * factor, p.rect.size() * factor);
            if (p.font.pointSizeF() > 0)
                p.font.setPointSizeF(p.font.pointSizeF() * factor);
            p.lineHeight *= factor;
            p.frameWidth *= factor;
        }
    }
    for (BandRun& run : doc.runs) {
        run.top *= factor;
        run.height *= factor;
    }
    for (OutlineEntry& entry : doc.outline)
        entry.top *= factor;
}

} // namespace

ReportDocument ReportFiller::fill()
{
    // A design wider than the paper set for it (an A4 list on A5) is printed smaller, whole.
    const qreal factor = fitFactor(m_template);
    if (factor < 1.0) {
        ReportTemplate enlargedPage = m_template;
        enlargedPage.page = enlarged(m_template.page, factor);
        ReportDocument doc = fillOn(enlargedPage);
        shrinkDocument(doc, factor, QSizeF(m_template.page.width(), m_template.page.height()));
        return doc;
    }
    return fillOn(m_template);
}

ReportDocument ReportFiller::fillOn(const ReportTemplate& t)
{
    ReportDocument doc;
    doc.title = t.name;
    for (const DatasetDef& def : t.datasets)
        if (datasetIndex(m_datasets, def.name) < 0) {
            doc.addError(def.name, QStringLiteral("the dataset \"%1\" is not available").arg(def.name));
            m_datasets << ReportDataset(def.name, def.fields);
        }

    ExpressionEngine engine(&m_datasets, &doc, m_options.scriptTimeoutMs);
    Aggregates aggs;
    aggs.setup(t);
    engine.setAggregates(aggs.names(), &aggs.values());
    for (const Variable& v : t.variables)
        if (v.aggregate == AggregateKind::None)
            engine.defineVariable(v.name, v.initial);
    engine.runReportScript(t.script);
    BandRenderer renderer(t, &m_datasets, &engine, &doc);
    renderer.setBeforeObject(m_options.beforeObject);

    QVector<Expr> aggExprs;
    for (int a = 0; a < aggs.size(); ++a)
        aggExprs << engine.compileExpr(aggs.definition(a).expression, aggs.definition(a).name);

    const Band* dataBand = t.findBand(BandKind::Data);
    int dataDs = -1;
    if (dataBand) {
        dataDs = datasetIndex(m_datasets, dataBand->dataset);
        if (dataDs < 0)
            doc.addError(dataBand->name,
                         QStringLiteral("the dataset \"%1\" is not available").arg(dataBand->dataset));
    }
    const int rows = dataDs >= 0 ? m_datasets[dataDs].rowCount() : 0;
    const int levels = int(t.groups.size());

    // Group keys of every row, read once, so that a group footer still sees its own last row.
    QVector<QStringList> keys(rows);
    {
        QVector<Expr> keyExprs;
        for (const Group& g : t.groups)
            keyExprs << engine.compileExpr(g.key, g.name);
        for (int r = 0; r < rows; ++r) {
            m_datasets[dataDs].setCurrent(r);
            for (int g = 0; g < levels; ++g)
                keys[r] << formatValue(engine.eval(keyExprs[g], t.groups[g].name), {});
        }
        if (dataDs >= 0)
            m_datasets[dataDs].setCurrent(0);
    }

    // Outline texts of the groups marked as outline entries; a nested entry sits one level below
    // the nearest marked group around it.
    QVector<CompiledText> outlineTexts(levels);
    QVector<int> outlineLevel(levels, -1);
    for (int g = 0, marked = 0; g < levels; ++g)
        if (!t.groups[g].outline.isEmpty()) {
            outlineTexts[g] = engine.compileText(t.groups[g].outline, t.groups[g].name);
            outlineLevel[g] = marked++;
        }
    QVector<OutlineEntry> pendingOutline;
    QVector<int> outlineWaiting; // entries of groups without a header, waiting for the next band

    const Band* pageHeader = t.findBand(BandKind::PageHeader);
    const Band* pageFooter = t.findBand(BandKind::PageFooter);
    const Band* title = t.findBand(BandKind::ReportTitle);
    QVector<BandInstance> lastHeader(levels);
    QVector<bool> headerPlaced(levels, false), groupOpen(levels, false);
    QVector<int> groupDeferredFrom(levels, 0);
    QVector<int> pageDeferred;

    Paginator* pagPtr = nullptr;
    Paginator::Hooks hooks;
    hooks.pageStarted = [&](bool first, int nextRow) {
        engine.page = pagPtr->pageIndex() + 1;
        aggs.resetPage();
        engine.markDirty();
        // Bands may have been filled ahead (a group kept together): the header reads the row that
        // opens the page, not the row the filler has reached.
        const int current = dataDs >= 0 ? m_datasets[dataDs].current() : -1;
        const bool moved = nextRow >= 0 && dataDs >= 0 && nextRow != current;
        if (moved)
            m_datasets[dataDs].setCurrent(nextRow), engine.markDirty();
        if (first && title)
            pagPtr->placeDirect(renderer.render(*title));
        if (pageHeader && (!first || pageHeader->printOnFirstPage))
            pagPtr->placeDirect(renderer.render(*pageHeader));
        if (moved)
            m_datasets[dataDs].setCurrent(current), engine.markDirty();
        for (int g = 0; g < levels; ++g)
            if (!first && groupOpen[g] && headerPlaced[g] && t.groups[g].reprintHeader) {
                BandInstance copy = lastHeader[g];
                copy.reprint = true;
                pagPtr->placeDirect(copy);
            }
    };
    hooks.pageEnding = [&] {
        if (pageFooter && (pagPtr->pageIndex() > 0 || pageFooter->printOnFirstPage))
            pagPtr->placeFooter(renderer.render(*pageFooter));
        for (int d : std::as_const(pageDeferred))
            renderer.resolve(d);
        pageDeferred.clear();
    };
    hooks.placed = [&](const BandInstance& inst) {
        for (const auto& [a, v] : inst.pageValues)
            aggs.add(a, v);
        if (!inst.pageValues.isEmpty())
            engine.markDirty();
        if (inst.band && inst.band->kind == BandKind::GroupHeader && !inst.reprint && inst.groupLevel >= 0) {
            headerPlaced[inst.groupLevel] = true;
            lastHeader[inst.groupLevel] = inst;
        }
        // An entry lands where the first piece of its band lands.
        for (int e : inst.outlines)
            if (pendingOutline[e].page < 0) {
                pendingOutline[e].page = pagPtr->pageIndex();
                pendingOutline[e].top = doc.runs.isEmpty() ? 0 : doc.runs.last().top;
                doc.outline << pendingOutline[e];
            }
        for (const Primitive& p : inst.items)
            if (p.deferred >= 0 && renderer.deferred()[p.deferred].when == EvalTime::Page)
                pageDeferred << p.deferred;
    };

    Paginator pag(&doc, t.page, pageFooter ? pageFooter->height : 0, hooks);
    pagPtr = &pag;

    // Bands on their way to the page: a group header waits for the band after it (never orphaned),
    // a keep-together group waits until its footer.
    QVector<BandInstance> chain, buffer;
    int buffering = -1;
    auto submit = [&](BandInstance inst) {
        // Entries of groups without a header go with the first band after the group opened.
        if (!outlineWaiting.isEmpty())
            inst.outlines = std::exchange(outlineWaiting, {}) + inst.outlines;
        if (inst.dataRow < 0 && dataDs >= 0 && rows > 0)
            inst.dataRow = m_datasets[dataDs].current();
        if (buffering >= 0) {
            buffer << std::move(inst);
        } else if (inst.keepWithNext) {
            chain << std::move(inst);
        } else if (!chain.isEmpty()) {
            chain << std::move(inst);
            pag.placeChain(std::exchange(chain, {}));
        } else {
            pag.place(std::move(inst));
        }
    };

    auto openGroup = [&](int g) {
        const Group& group = t.groups[g];
        aggs.resetGroup(g);
        if (group.resetLine)
            engine.line = 0;
        engine.markDirty();
        groupOpen[g] = true;
        headerPlaced[g] = false;
        groupDeferredFrom[g] = int(renderer.deferred().size());
        if (group.newPage && buffering < 0 && pag.pageHasContent())
            pag.newPage();
        if (group.keepTogether && buffering < 0)
            buffering = g;
        const Band* header = t.findBand(BandKind::GroupHeader, group.name);
        if (outlineLevel[g] >= 0) {
            pendingOutline << OutlineEntry{
                engine.evalText(outlineTexts[g], ValueFormat(), group.name).simplified(), outlineLevel[g], -1,
                0};
            if (!header)
                outlineWaiting << int(pendingOutline.size()) - 1;
        }
        if (header) {
            BandInstance inst = renderer.render(*header);
            inst.groupLevel = g;
            inst.keepWithNext = true;
            if (outlineLevel[g] >= 0)
                inst.outlines << int(pendingOutline.size()) - 1;
            submit(std::move(inst));
        }
    };
    auto closeGroup = [&](int g) {
        for (int d = groupDeferredFrom[g]; d < renderer.deferred().size(); ++d) {
            DeferredText& text = renderer.deferred()[d];
            if (text.when == EvalTime::Group && text.groupLevel == g && !text.resolved)
                renderer.resolve(d);
        }
        if (const Band* footer = t.findBand(BandKind::GroupFooter, t.groups[g].name)) {
            BandInstance inst = renderer.render(*footer);
            inst.groupLevel = g;
            submit(std::move(inst));
        }
        groupOpen[g] = false;
        if (buffering == g) {
            buffering = -1;
            QVector<BandInstance> group = std::exchange(chain, {}) + std::exchange(buffer, {});
            qreal total = 0;
            for (const BandInstance& b : group)
                total += b.height;
            // Moved to a new page once; a group taller than a page flows from there.
            if (total > pag.remaining() + 0.01 && pag.pageHasContent() && total <= pag.bodyHeight() + 0.01)
                pag.newPage(Paginator::firstRow(group));
            for (BandInstance& b : group)
                submit(std::move(b));
        }
    };

    aggs.resetReport();
    pag.begin();
    for (int r = 0; r < rows; ++r) {
        m_datasets[dataDs].setCurrent(r);
        engine.markDirty();
        for (int g = r == 0 ? 0 : firstChange(keys, r - 1, r); g < levels; ++g)
            openGroup(g);
        ++engine.line;
        QVector<QPair<int, double>> pageValues;
        for (int a = 0; a < aggs.size(); ++a) {
            const QVariant v = engine.eval(aggExprs[a], aggs.definition(a).name);
            double x = 0;
            const bool counts = aggs.definition(a).aggregate == AggregateKind::Count
                                    ? (aggExprs[a].kind == Expr::Kind::Empty || !v.isNull())
                                    : numberOf(v, &x);
            if (!counts)
                continue;
            if (aggs.scope(a) == ResetScope::Page)
                pageValues.append({a, x});
            else
                aggs.add(a, x);
        }
        engine.markDirty();
        BandInstance inst = dataBand ? renderer.render(*dataBand) : BandInstance();
        inst.row = r;
        inst.pageValues = std::move(pageValues);
        submit(std::move(inst));
        for (int g = levels - 1, stop = r + 1 < rows ? firstChange(keys, r, r + 1) : 0; g >= stop; --g)
            closeGroup(g);
    }
    if (!chain.isEmpty())
        pag.placeChain(std::exchange(chain, {}));
    if (const Band* summary = t.findBand(BandKind::ReportSummary))
        pag.place(renderer.render(*summary));
    pag.finish();
    renderer.finish(&doc, doc.pageCount());
    return doc;
}

} // namespace report
