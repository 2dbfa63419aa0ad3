// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "report_engine/ReportTemplate.h"

#include <QObject>
#include <QUndoStack>

namespace report {

// One object of a template: the band's index and the object's index within the band.
struct ObjectRef {
    int band = -1;
    int index = -1;
    bool operator==(const ObjectRef&) const = default;
    bool isValid() const { return band >= 0 && index >= 0; }
};

enum class AlignMode { Left, HCenter, Right, Top, VCenter, Bottom };

// The editing side of the report designer, free of widgets: holds the template being edited and
// the selection, and makes every change as a command on its undo stack, so that each change and
// its undo restore the exact template. The designer's canvas and panels only call these.
class DesignEditor : public QObject {
    Q_OBJECT
public:
    explicit DesignEditor(ReportTemplate t, QObject* parent = nullptr);

    const ReportTemplate& reportTemplate() const { return m_template; }
    const ReportObject* object(ObjectRef ref) const;
    QUndoStack* undoStack() { return &m_undo; }

    const QVector<ObjectRef>& selection() const { return m_selection; }
    void setSelection(QVector<ObjectRef> refs);

    // Adds an object to a band; an empty or taken name is replaced by a fresh one of its kind
    // ("Memo3", "Picture2"). The new object becomes the selection.
    ObjectRef addObject(int band, ReportObject o);
    void removeObjects(const QVector<ObjectRef>& refs);
    void moveObjects(const QVector<ObjectRef>& refs, QPoint delta, const QString& text = {});
    void setGeometry(ObjectRef ref, QRect geometry);
    // Moves objects into `band` at the given geometries (relative to that band) as one step; they
    // go after the band's own objects, in the order given, and become the selection.
    QVector<ObjectRef> moveToBand(const QVector<ObjectRef>& refs, int band, const QVector<QRect>& geometries);
    // Replaces an object's properties; false with *problem when its new name cannot be used.
    bool setObject(ObjectRef ref, const ReportObject& o, QString* problem = nullptr);
    // Replaces a band's own properties (its objects stay as they are).
    void setBand(int band, const Band& properties);
    void setGroup(int group, const Group& properties);
    void setPage(const PageSetup& page);

    void align(const QVector<ObjectRef>& refs, AlignMode mode);
    void distribute(const QVector<ObjectRef>& refs, Qt::Orientation orientation);

    // The objects as a clipboard text, and their paste into a band (names made unique, placed
    // 2 mm lower and to the right when the originals are still there).
    QByteArray copy(const QVector<ObjectRef>& refs) const;
    QVector<ObjectRef> paste(int band, const QByteArray& clip);

    // Applies a whole changed template as one undoable step (used by the commands above).
    void change(const ReportTemplate& after, const QString& text);

signals:
    void changed();
    void selectionChanged();

private:
    friend class TemplateCommand;
    void restore(const ReportTemplate& t);

    ReportTemplate m_template;
    QVector<ObjectRef> m_selection;
    QUndoStack m_undo;
};

// Geometry helpers of the designer, exposed for tests.
QVector<QRect> alignedRects(const QVector<QRect>& rects, AlignMode mode);
QVector<QRect> distributedRects(const QVector<QRect>& rects, Qt::Orientation orientation);

} // namespace report
