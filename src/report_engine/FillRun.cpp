// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FillRun.h"

#include "ValueFormatter.h"

namespace report {

namespace {

// Fills the report row by row: group headers open where a key changes, the data band follows, and
// footers close the groups that end. Finished bands go through submit, which may hold them in a
// chain or a buffer before the paginator places them. The paginator calls back through the hooks
// when a page starts or ends and when a band lands, and there page totals, page headers, outline
// entries and page-time texts are handled. Filling can therefore run ahead of placing, and values
// that depend on the page wait for the callbacks. The constructor prepares everything and run is
// called once.
int datasetIndex(const QVector<ReportDataset>& ds, const QString& name)
{
    for (int i = 0; i < ds.size(); ++i)
        if (ds[i].name() == name)
            return i;
    return -1;
}

// Gives the outermost group level whose key differs between two rows. From ("A","1") to ("A","2")
// it is 1 and to ("B","1") it is 0; equal keys give the number of levels, so no group opens or
// closes.
int firstChange(const QVector<QStringList>& keys, int a, int b)
{
    for (int g = 0; g < keys[a].size(); ++g)
        if (keys[a][g] != keys[b][g])
            return g;
    return int(keys[a].size());
}

} // namespace

// A missing dataset is reported and then added with the template's fields, so that expressions
// naming it can still be compiled.
ReportDocument FillRun::openDocument(const ReportTemplate& t, QVector<ReportDataset>& datasets)
{
    ReportDocument doc;
    doc.title = t.name;
    for (const DatasetDef& def : t.datasets)
        if (datasetIndex(datasets, def.name) < 0) {
            doc.addError(def.name, QStringLiteral("the dataset \"%1\" is not available").arg(def.name));
            datasets << ReportDataset(def.name, def.fields);
        }
    return doc;
}

FillRun::FillRun(const ReportTemplate& t, QVector<ReportDataset>& datasets, const FillOptions& options)
    : m_t(t)
    , m_datasets(datasets)
    , m_doc(openDocument(t, datasets))
    , m_engine(&m_datasets, &m_doc, options.scriptTimeoutMs)
    , m_renderer(t, &m_datasets, &m_engine, &m_doc)
    , m_dataBand(t.findBand(BandKind::Data))
    , m_pageHeader(t.findBand(BandKind::PageHeader))
    , m_pageFooter(t.findBand(BandKind::PageFooter))
    , m_title(t.findBand(BandKind::ReportTitle))
    , m_levels(int(t.groups.size()))
    , m_lastHeader(m_levels)
    , m_headerPlaced(m_levels, false)
    , m_groupOpen(m_levels, false)
    , m_groupDeferredFrom(m_levels, 0)
    , m_pag(&m_doc, t.page, m_pageFooter ? m_pageFooter->height : 0, hooks())
{
    m_aggs.setup(t);
    // Must come before the first compileExpr or script run, which look up aggregates by these
    // names.
    m_engine.setAggregates(m_aggs.names(), &m_aggs.values());
    for (const Variable& v : t.variables)
        if (v.aggregate == AggregateKind::None)
            m_engine.defineVariable(v.name, v.initial);
    // Runs after the variables exist, so it can use them, and before expressions are evaluated, so
    // they can call its functions.
    m_engine.runReportScript(t.script);
    m_renderer.setBeforeObject(options.beforeObject);

    for (int a = 0; a < m_aggs.size(); ++a)
        m_aggExprs << m_engine.compileExpr(m_aggs.definition(a).expression, m_aggs.definition(a).name);

    if (m_dataBand) {
        m_dataDs = datasetIndex(m_datasets, m_dataBand->dataset);
        if (m_dataDs < 0)
            m_doc.addError(m_dataBand->name,
                           QStringLiteral("the dataset \"%1\" is not available").arg(m_dataBand->dataset));
    }
    m_rows = m_dataDs >= 0 ? m_datasets[m_dataDs].rowCount() : 0;
    readGroupKeys();
    compileOutlines();
}

// Works out the keys of all rows in advance, because fillRow must look at the next row to know
// which groups end. Keys are compared as formatted text.
void FillRun::readGroupKeys()
{
    m_keys = QVector<QStringList>(m_rows);
    QVector<Expr> keyExprs;
    for (const Group& g : m_t.groups)
        keyExprs << m_engine.compileExpr(g.key, g.name);
    for (int r = 0; r < m_rows; ++r) {
        m_datasets[m_dataDs].setCurrent(r);
        for (int g = 0; g < m_levels; ++g)
            m_keys[r] << formatValue(m_engine.eval(keyExprs[g], m_t.groups[g].name), {});
    }
    // Back to the first row, so that bands rendered before the first fillRow do not read the last
    // one.
    if (m_dataDs >= 0)
        m_datasets[m_dataDs].setCurrent(0);
}

// Levels count only groups that have an outline text. If groups 0 and 2 have one, their levels are
// 0 and 1, and group 1 keeps -1.
void FillRun::compileOutlines()
{
    m_outlineTexts = QVector<CompiledText>(m_levels);
    m_outlineLevel = QVector<int>(m_levels, -1);
    for (int g = 0, marked = 0; g < m_levels; ++g)
        if (!m_t.groups[g].outline.isEmpty()) {
            m_outlineTexts[g] = m_engine.compileText(m_t.groups[g].outline, m_t.groups[g].name);
            m_outlineLevel[g] = marked++;
        }
}

// The lambdas hold this, so the object must stay at its address while the paginator can call them.
Paginator::Hooks FillRun::hooks()
{
    Paginator::Hooks hooks;
    hooks.pageStarted = [this](bool first, int nextRow) { startPage(first, nextRow); };
    hooks.pageEnding = [this] { endPage(); };
    hooks.placed = [this](const BandInstance& inst) { placed(inst); };
    return hooks;
}

void FillRun::startPage(bool first, int nextRow)
{
    m_engine.page = m_pag.pageIndex() + 1;
    // Page totals start again before any band of the new page is rendered.
    m_aggs.resetPage();
    m_engine.markDirty();
    // Bands may have been filled ahead (a group kept together): the header reads the row that
    // opens the page, not the row the filler has reached.
    const int current = m_dataDs >= 0 ? m_datasets[m_dataDs].current() : -1;
    const bool moved = nextRow >= 0 && m_dataDs >= 0 && nextRow != current;
    if (moved) {
        m_datasets[m_dataDs].setCurrent(nextRow);
        m_engine.markDirty();
    }
    if (first && m_title)
        m_pag.placeDirect(m_renderer.render(*m_title));
    if (m_pageHeader && (!first || m_pageHeader->printOnFirstPage))
        m_pag.placeDirect(m_renderer.render(*m_pageHeader));
    if (moved) {
        m_datasets[m_dataDs].setCurrent(current);
        m_engine.markDirty();
    }
    // Only headers already placed are repeated. The reprint mark keeps placed from taking the copy
    // for the group's own header.
    for (int g = 0; g < m_levels; ++g)
        if (!first && m_groupOpen[g] && m_headerPlaced[g] && m_t.groups[g].reprintHeader) {
            BandInstance copy = m_lastHeader[g];
            copy.reprint = true;
            m_pag.placeDirect(copy);
        }
}

void FillRun::endPage()
{
    if (m_pageFooter && (m_pag.pageIndex() > 0 || m_pageFooter->printOnFirstPage))
        m_pag.placeFooter(m_renderer.render(*m_pageFooter));
    // Page-time texts are resolved now, while the aggregates still hold this page's totals; the
    // next startPage clears them.
    for (int d : std::as_const(m_pageDeferred))
        m_renderer.resolve(d);
    m_pageDeferred.clear();
}

// Page-scope values are added when a band lands, not when it is filled, so each counts on the page
// that shows it.
void FillRun::placed(const BandInstance& inst)
{
    for (const auto& [a, v] : inst.pageValues)
        m_aggs.add(a, v);
    if (!inst.pageValues.isEmpty())
        m_engine.markDirty();
    if (inst.band && inst.band->kind == BandKind::GroupHeader && !inst.reprint && inst.groupLevel >= 0) {
        m_headerPlaced[inst.groupLevel] = true;
        m_lastHeader[inst.groupLevel] = inst;
    }
    // An entry lands where the first piece of its band lands.
    for (int e : inst.outlines)
        if (m_pendingOutline[e].page < 0) {
            m_pendingOutline[e].page = m_pag.pageIndex();
            m_pendingOutline[e].top = m_doc.runs.isEmpty() ? 0 : m_doc.runs.last().top;
            m_doc.outline << m_pendingOutline[e];
        }
    for (const Primitive& p : inst.items)
        if (p.deferred >= 0 && m_renderer.deferred()[p.deferred].when == EvalTime::Page)
            m_pageDeferred << p.deferred;
}

// Decides whether a band is placed now or waits. While a group is kept together it goes to the
// buffer. Otherwise two headers and the row after them form a chain of three, which is placed as
// soon as the row arrives.
void FillRun::submit(BandInstance inst)
{
    // Entries of groups without a header go with the first band after the group opened.
    if (!m_outlineWaiting.isEmpty())
        inst.outlines = std::exchange(m_outlineWaiting, {}) + inst.outlines;
    if (inst.dataRow < 0 && m_dataDs >= 0 && m_rows > 0)
        inst.dataRow = m_datasets[m_dataDs].current();
    if (m_buffering >= 0) {
        m_buffer << std::move(inst);
    } else if (inst.keepWithNext) {
        m_chain << std::move(inst);
    } else if (!m_chain.isEmpty()) {
        m_chain << std::move(inst);
        m_pag.placeChain(std::exchange(m_chain, {}));
    } else {
        m_pag.place(std::move(inst));
    }
}

void FillRun::openGroup(int g)
{
    const Group& group = m_t.groups[g];
    m_aggs.resetGroup(g);
    if (group.resetLine)
        m_engine.line = 0;
    m_engine.markDirty();
    m_groupOpen[g] = true;
    m_headerPlaced[g] = false;
    m_groupDeferredFrom[g] = int(m_renderer.deferred().size());
    // Skipped while buffering, since the earlier bands have no page yet, and on an empty page,
    // which would be left blank.
    if (group.newPage && m_buffering < 0 && m_pag.pageHasContent())
        m_pag.newPage();
    // The outermost group kept together owns the buffer; inner ones are simply part of it.
    if (group.keepTogether && m_buffering < 0)
        m_buffering = g;
    const Band* header = m_t.findBand(BandKind::GroupHeader, group.name);
    if (m_outlineLevel[g] >= 0) {
        // Page -1 marks an entry that has not landed; placed fills in the page and position.
        m_pendingOutline << OutlineEntry{
            m_engine.evalText(m_outlineTexts[g], ValueFormat(), group.name).simplified(), m_outlineLevel[g],
            -1, 0};
        if (!header)
            m_outlineWaiting << int(m_pendingOutline.size()) - 1;
    }
    if (header) {
        BandInstance inst = m_renderer.render(*header);
        inst.groupLevel = g;
        inst.keepWithNext = true;
        if (m_outlineLevel[g] >= 0)
            inst.outlines << int(m_pendingOutline.size()) - 1;
        submit(std::move(inst));
    }
}

// Runs before the next row is set, so the footer reads the group's last row and its full totals.
// Texts waiting for the group's end are resolved first.
void FillRun::closeGroup(int g)
{
    for (int d = m_groupDeferredFrom[g]; d < m_renderer.deferred().size(); ++d) {
        DeferredText& text = m_renderer.deferred()[d];
        if (text.when == EvalTime::Group && text.groupLevel == g && !text.resolved)
            m_renderer.resolve(d);
    }
    if (const Band* footer = m_t.findBand(BandKind::GroupFooter, m_t.groups[g].name)) {
        BandInstance inst = m_renderer.render(*footer);
        inst.groupLevel = g;
        submit(std::move(inst));
    }
    // Cleared only after the footer is submitted, so that a page started by the footer can still
    // repeat the header.
    m_groupOpen[g] = false;
    if (m_buffering == g) {
        // Turned off before the bands are submitted again, or they would go back into the buffer.
        // Headers chained before buffering began come first.
        m_buffering = -1;
        QVector<BandInstance> group = std::exchange(m_chain, {}) + std::exchange(m_buffer, {});
        // With 200 remaining and a body of 500, a total of 300 moves to a new page, while 600 fits
        // on no page and starts where it is. The 0.01 absorbs rounding.
        qreal total = 0;
        for (const BandInstance& b : group)
            total += b.height;
        // Moved to a new page once; a group taller than a page flows from there.
        if (total > m_pag.remaining() + 0.01 && m_pag.pageHasContent() && total <= m_pag.bodyHeight() + 0.01)
            m_pag.newPage(Paginator::firstRow(group));
        for (BandInstance& b : group)
            submit(std::move(b));
    }
}

// Adds the row to the report and group aggregates at once and returns the page-scope values for
// placed to add. A count without an expression counts every row; with one, only non-null values.
// Other aggregates skip what is not a number.
QVector<QPair<int, double>> FillRun::addRowValues()
{
    QVector<QPair<int, double>> pageValues;
    for (int a = 0; a < m_aggs.size(); ++a) {
        const QVariant v = m_engine.eval(m_aggExprs[a], m_aggs.definition(a).name);
        double x = 0;
        const bool counts = m_aggs.definition(a).aggregate == AggregateKind::Count
                                ? (m_aggExprs[a].kind == Expr::Kind::Empty || !v.isNull())
                                : numberOf(v, &x);
        if (!counts)
            continue;
        if (m_aggs.scope(a) == ResetScope::Page)
            pageValues.append({a, x});
        else
            m_aggs.add(a, x);
    }
    return pageValues;
}

void FillRun::fillRow(int r)
{
    m_datasets[m_dataDs].setCurrent(r);
    m_engine.markDirty();
    // The first row opens every group; later rows open from the changed level inwards.
    for (int g = r == 0 ? 0 : firstChange(m_keys, r - 1, r); g < m_levels; ++g)
        openGroup(g);
    ++m_engine.line;
    QVector<QPair<int, double>> pageValues = addRowValues();
    m_engine.markDirty();
    BandInstance inst = m_dataBand ? m_renderer.render(*m_dataBand) : BandInstance();
    inst.row = r;
    inst.pageValues = std::move(pageValues);
    submit(std::move(inst));
    // Closes from the innermost level out. With three levels and a change at level 1, levels 2 and
    // 1 close; after the last row all do.
    for (int g = m_levels - 1, stop = r + 1 < m_rows ? firstChange(m_keys, r, r + 1) : 0; g >= stop; --g)
        closeGroup(g);
}

ReportDocument FillRun::run()
{
    m_aggs.resetReport();
    m_pag.begin();
    for (int r = 0; r < m_rows; ++r)
        fillRow(r);
    // Bands still waiting for a following band would otherwise be lost.
    if (!m_chain.isEmpty())
        m_pag.placeChain(std::exchange(m_chain, {}));
    if (const Band* summary = m_t.findBand(BandKind::ReportSummary))
        m_pag.place(m_renderer.render(*summary));
    m_pag.finish();
    // The page count is final only after the paginator has finished.
    m_renderer.finish(&m_doc, m_doc.pageCount());
    // Moves the member out, so run cannot be called again.
    return std::move(m_doc);
}

} // namespace report
