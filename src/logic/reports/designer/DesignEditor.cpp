// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DesignEditor.h"

#include "DesignNames.h"
#include "report_engine/TemplateJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUndoCommand>

#include <algorithm>
#include <numeric>

namespace report {

// A change of the template, kept as the template before and after: undo and redo put back the
// exact state, whatever the change was.
class TemplateCommand : public QUndoCommand {
public:
    // Takes two full copies of the template, so later edits cannot alter what this step puts back.
    // The editor is not owned; it outlives the command because the command lives on the editor's
    // own undo stack.
    TemplateCommand(DesignEditor* editor, ReportTemplate before, ReportTemplate after, const QString& text)
        : QUndoCommand(text)
        , m_editor(editor)
        , m_before(std::move(before))
        , m_after(std::move(after))
    {
    }
    void undo() override { m_editor->restore(m_before); }
    // QUndoStack::push() calls redo() at once, so this also applies the change the first time, not
    // only after an undo.
    void redo() override { m_editor->restore(m_after); }

private:
    DesignEditor* m_editor;
    ReportTemplate m_before;
    ReportTemplate m_after;
};

DesignEditor::DesignEditor(ReportTemplate t, QObject* parent)
    : QObject(parent)
    , m_template(std::move(t))
{
}

// Gives null for a ref outside the template, which the other methods use to screen their refs. The
// pointer leads into m_template, so do not hold it across change(), which replaces the template.
const ReportObject* DesignEditor::object(ObjectRef ref) const
{
    if (ref.band < 0 || ref.band >= m_template.bands.size())
        return nullptr;
    const Band& b = m_template.bands[ref.band];
    return ref.index >= 0 && ref.index < b.objects.size() ? &b.objects[ref.index] : nullptr;
}

// Takes the refs by value because restore() passes m_selection itself. Refs that no longer resolve
// are dropped; order counts in the comparison, so the same refs in another order are a new
// selection and emit the signal.
void DesignEditor::setSelection(QVector<ObjectRef> refs)
{
    refs.erase(std::remove_if(refs.begin(), refs.end(), [this](ObjectRef r) { return !object(r); }),
               refs.end());
    if (refs == m_selection)
        return;
    m_selection = std::move(refs);
    emit selectionChanged();
}

void DesignEditor::restore(const ReportTemplate& t)
{
    // The template must be replaced first, since setSelection() checks the refs against
    // m_template. Slots on changed() run before that check, so they may still meet selected refs
    // for which object() gives null.
    m_template = t;
    emit changed();
    setSelection(m_selection); // drops objects that are gone
}

void DesignEditor::change(const ReportTemplate& after, const QString& text)
{
    // The stack takes ownership and runs redo() inside push(), so m_template already equals
    // `after` when this returns. Callers build a modified copy and leave m_template alone, because
    // it is captured here as the state to go back to.
    m_undo.push(new TemplateCommand(this, m_template, after, text));
}

ObjectRef DesignEditor::addObject(int band, ReportObject o)
{
    if (band < 0 || band >= m_template.bands.size())
        return {};
    // The default ref {-1, -1} matches no object, so an equal name anywhere in the template counts
    // as taken.
    if (!nameProblem(m_template, o.name, {}).isEmpty())
        o.name = freshName(m_template, o.kind);
    ReportTemplate t = m_template;
    t.bands[band].objects << o;
    change(t, tr("Nesne ekle"));
    // Read after change(), when the object is already in the band: a band that had 3 objects now
    // has 4, and the new one is at index 3.
    const ObjectRef ref{band, int(m_template.bands[band].objects.size()) - 1};
    setSelection({ref});
    return ref;
}

void DesignEditor::removeObjects(const QVector<ObjectRef>& refs)
{
    // A ref given twice must be kept once, or the second removeAt() would take out the neighbour
    // that moved into the freed place.
    QVector<ObjectRef> sorted;
    for (ObjectRef r : refs)
        if (object(r) && !sorted.contains(r))
            sorted << r;
    if (sorted.isEmpty())
        return;
    // Highest index first, so earlier removals do not shift the later ones.
    std::sort(sorted.begin(), sorted.end(), [](ObjectRef a, ObjectRef b) {
        return a.band != b.band ? a.band > b.band : a.index > b.index;
    });
    ReportTemplate t = m_template;
    for (ObjectRef r : sorted)
        t.bands[r.band].objects.removeAt(r.index);
    // Refs are positions, not identities. Without clearing them first, restore() would keep any
    // still in range: after removing index 0 of three objects, a selected 0 would mean the former
    // object 1.
    m_selection.clear();
    change(t, tr("Sil"));
    // Emitted by hand because m_selection was cleared directly, so restore() sees no difference
    // and stays silent.
    emit selectionChanged();
}

void DesignEditor::moveObjects(const QVector<ObjectRef>& refs, QPoint delta, const QString& text)
{
    if (delta.isNull())
        return;
    // All objects are moved in one copy and pushed together, so a single undo takes the whole
    // group back. Each ref should come once, as every entry shifts its object by `delta` again.
    ReportTemplate t = m_template;
    bool any = false;
    for (ObjectRef r : refs)
        if (object(r)) {
            t.bands[r.band].objects[r.index].geometry.translate(delta);
            any = true;
        }
    if (any)
        change(t, text.isEmpty() ? tr("Taşı") : text);
}

void DesignEditor::setGeometry(ObjectRef ref, QRect geometry)
{
    const ReportObject* o = object(ref);
    // An unchanged geometry returns here so that it leaves no empty step on the undo stack.
    if (!o || o->geometry == geometry)
        return;
    ReportTemplate t = m_template;
    t.bands[ref.band].objects[ref.index].geometry = geometry;
    change(t, tr("Boyutlandır"));
}

QVector<ObjectRef> DesignEditor::moveToBand(const QVector<ObjectRef>& refs, int band,
                                            const QVector<QRect>& geometries)
{
    if (band < 0 || band >= m_template.bands.size() || refs.size() != geometries.size())
        return {};
    QVector<ObjectRef> sorted;
    for (ObjectRef r : refs) {
        // Geometries are paired with refs by position, so one missing or repeated ref rejects the
        // whole move instead of being skipped.
        if (!object(r) || sorted.contains(r))
            return {};
        sorted << r;
    }
    ReportTemplate t = m_template;
    // Copies are appended before anything is removed: appending leaves the existing indices valid,
    // so the refs still point to the originals.
    for (int k = 0; k < refs.size(); ++k) {
        ReportObject o = *object(refs[k]);
        o.geometry = geometries[k];
        t.bands[band].objects << o;
    }
    // Take the originals out highest index first, then count where the moved ones ended up.
    std::sort(sorted.begin(), sorted.end(), [](ObjectRef a, ObjectRef b) {
        return a.band != b.band ? a.band > b.band : a.index > b.index;
    });
    int removedFromTarget = 0;
    for (ObjectRef r : sorted) {
        t.bands[r.band].objects.removeAt(r.index);
        removedFromTarget += r.band == band;
    }
    // m_template still has the old sizes here. If the target band holds 4 objects and 2 of them
    // are being moved, 2 stay, so the moved ones land at indices 2 and 3.
    const int first = int(m_template.bands[band].objects.size()) - removedFromTarget;
    QVector<ObjectRef> moved;
    for (int k = 0; k < refs.size(); ++k)
        moved << ObjectRef{band, first + k};
    // Cleared so that restore() does not keep old positions that now mean other objects;
    // setSelection() then announces the new refs.
    m_selection.clear();
    change(t, tr("Banda taşı"));
    setSelection(moved);
    return moved;
}

bool DesignEditor::setObject(ObjectRef ref, const ReportObject& o, QString* problem)
{
    const ReportObject* old = object(ref);
    if (!old)
        return false;
    // The name is checked only when it changes, so an object whose present name breaks the rules
    // can still have its other properties edited.
    if (o.name != old->name) {
        const QString why = nameProblem(m_template, o.name, ref);
        if (!why.isEmpty()) {
            if (problem)
                *problem = why;
            return false;
        }
    }
    ReportTemplate t = m_template;
    t.bands[ref.band].objects[ref.index] = o;
    // Comparing the saved forms means an edit that leaves them equal adds no undo step, yet still
    // returns true.
    if (t.save() != m_template.save())
        change(t, tr("Özellik"));
    return true;
}

void DesignEditor::setBand(int band, const Band& properties)
{
    if (band < 0 || band >= m_template.bands.size())
        return;
    ReportTemplate t = m_template;
    // The objects are taken out first because the assignment below overwrites the whole band;
    // whatever objects `properties` carries are discarded.
    QVector<ReportObject> objects = std::move(t.bands[band].objects);
    t.bands[band] = properties;
    t.bands[band].objects = std::move(objects);
    t.bands[band].height = std::max(0, t.bands[band].height);
    if (t.save() != m_template.save())
        change(t, tr("Bant"));
}

void DesignEditor::setGroup(int group, const Group& properties)
{
    if (group < 0 || group >= m_template.groups.size())
        return;
    ReportTemplate t = m_template;
    t.groups[group] = properties;
    if (t.save() != m_template.save())
        change(t, tr("Grup"));
}

void DesignEditor::setPage(const PageSetup& page)
{
    ReportTemplate t = m_template;
    t.page = page;
    if (t.save() != m_template.save())
        change(t, tr("Sayfa"));
}

void DesignEditor::align(const QVector<ObjectRef>& refs, AlignMode mode)
{
    QVector<QRect> rects;
    for (ObjectRef r : refs)
        if (const ReportObject* o = object(r))
            rects << o->geometry;
    if (rects.size() < 2)
        return;
    const QVector<QRect> out = alignedRects(rects, mode);
    // The loop below repeats the object() test of the first one, so k stays in step with `rects`
    // when some refs do not resolve. m_template does not change until change(), so both loops get
    // the same answers.
    ReportTemplate t = m_template;
    int k = 0;
    for (ObjectRef r : refs)
        if (object(r))
            t.bands[r.band].objects[r.index].geometry = out[k++];
    change(t, tr("Hizala"));
}

void DesignEditor::distribute(const QVector<ObjectRef>& refs, Qt::Orientation orientation)
{
    QVector<QRect> rects;
    for (ObjectRef r : refs)
        if (const ReportObject* o = object(r))
            rects << o->geometry;
    // Two rectangles have no neighbour between them to move, so at least three are needed.
    if (rects.size() < 3)
        return;
    const QVector<QRect> out = distributedRects(rects, orientation);
    ReportTemplate t = m_template;
    int k = 0;
    for (ObjectRef r : refs)
        if (object(r))
            t.bands[r.band].objects[r.index].geometry = out[k++];
    change(t, tr("Dağıt"));
}

QByteArray DesignEditor::copy(const QVector<ObjectRef>& refs) const
{
    QJsonArray list;
    for (ObjectRef r : refs)
        if (const ReportObject* o = object(r))
            list << templatejson::writeObject(*o);
    // paste() looks for this same key, so the two must change together.
    return QJsonDocument(QJsonObject{{QStringLiteral("designObjects"), list}}).toJson(QJsonDocument::Compact);
}

QVector<ObjectRef> DesignEditor::paste(int band, const QByteArray& clip)
{
    if (band < 0 || band >= m_template.bands.size())
        return {};
    // Text that is not JSON, or lacks the key, yields an empty array here, so nothing is added and
    // no undo step is made.
    const QJsonArray list =
        QJsonDocument::fromJson(clip).object().value(QStringLiteral("designObjects")).toArray();
    ReportTemplate t = m_template;
    QVector<ObjectRef> added;
    for (const QJsonValue& v : list) {
        JsonFields f(v.toObject());
        ReportObject o = templatejson::readObject(f);
        // An entry that cannot be read is skipped and the rest are still pasted.
        if (!f.error().isEmpty())
            continue;
        // Looks in the working copy `t`, so objects added earlier in this loop count as well as
        // those already in the band.
        const bool shifted = std::any_of(t.bands[band].objects.cbegin(), t.bands[band].objects.cend(),
                                         [&](const ReportObject& x) { return x.geometry == o.geometry; });
        if (shifted)
            o.geometry.translate(20, 20);
        // Checked against `t` too, so two pasted objects with the same name do not both keep it.
        if (!nameProblem(t, o.name, {}).isEmpty())
            o.name = freshName(t, o.kind);
        t.bands[band].objects << o;
        added << ObjectRef{band, int(t.bands[band].objects.size()) - 1};
    }
    if (added.isEmpty())
        return {};
    change(t, tr("Yapıştır"));
    setSelection(added);
    return added;
}

QVector<QRect> alignedRects(const QVector<QRect>& rects, AlignMode mode)
{
    if (rects.isEmpty())
        return rects;
    // The first rectangle is the anchor the others line up with.
    const QRect a = rects.first();
    QVector<QRect> out = rects;
    for (QRect& r : out) {
        switch (mode) {
        case AlignMode::Left:
            r.moveLeft(a.left());
            break;
        case AlignMode::Right:
            // Uses left + width because QRect::right() is one less. With an anchor at 10 of width
            // 100, a rectangle of width 40 goes to 70 and both end at 110.
            r.moveLeft(a.left() + a.width() - r.width());
            break;
        case AlignMode::HCenter:
            // With the same numbers the spare 60 is halved, which puts the rectangle at 40.
            r.moveLeft(a.left() + (a.width() - r.width()) / 2);
            break;
        case AlignMode::Top:
            r.moveTop(a.top());
            break;
        case AlignMode::Bottom:
            r.moveTop(a.top() + a.height() - r.height());
            break;
        case AlignMode::VCenter:
            r.moveTop(a.top() + (a.height() - r.height()) / 2);
            break;
        }
    }
    return out;
}

QVector<QRect> distributedRects(const QVector<QRect>& rects, Qt::Orientation orientation)
{
    if (rects.size() < 3)
        return rects;
    const bool h = orientation == Qt::Horizontal;
    // Sorts indices instead of the rectangles, so `out` keeps the caller's order and results can
    // be matched back by position. The stable sort keeps ties in input order.
    QVector<int> order(rects.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
        return h ? rects[x].left() < rects[y].left() : rects[x].top() < rects[y].top();
    });
    // Equal gaps between neighbours; the first and last stay where they are.
    const QRect& first = rects[order.first()];
    const QRect& last = rects[order.last()];
    // Starts as the full extent and, once all sizes are subtracted, is the free space to share. It
    // goes negative when the rectangles need more room than there is, and they then overlap
    // evenly.
    int span = h ? last.left() + last.width() - first.left() : last.top() + last.height() - first.top();
    for (const QRect& r : rects)
        span -= h ? r.width() : r.height();
    const int gaps = int(rects.size()) - 1;
    QVector<QRect> out = rects;
    int pos = h ? first.left() : first.top();
    for (int k = 0; k < order.size(); ++k) {
        QRect& r = out[order[k]];
        // Differences of running totals spread the rounding so the gaps add up to `span` exactly:
        // 10 units over 3 gaps give 3, 3 and 4. Rounding each gap alone would shift the last
        // rectangle.
        const int gap = span * (k + 1) / gaps - span * k / gaps;
        if (h)
            r.moveLeft(pos);
        else
            r.moveTop(pos);
        pos += (h ? r.width() : r.height()) + gap;
    }
    return out;
}

} // namespace report
