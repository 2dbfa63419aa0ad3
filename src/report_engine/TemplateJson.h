// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "JsonFields.h"
#include "ReportTemplate.h"

// The names under which enum values are stored in templates, and the readers and writers of the
// template's objects (shared by the template's own reader and writer).
namespace report::templatejson {

template <typename E> struct EnumName {
    E value;
    const char* name;
};

inline const EnumName<BandKind> kBandKinds[] = {
    {BandKind::ReportTitle, "reportTitle"},    {BandKind::PageHeader, "pageHeader"},
    {BandKind::GroupHeader, "groupHeader"},    {BandKind::Data, "data"},
    {BandKind::GroupFooter, "groupFooter"},    {BandKind::PageFooter, "pageFooter"},
    {BandKind::ReportSummary, "reportSummary"}};
inline const EnumName<ObjectKind> kObjectKinds[] = {
    {ObjectKind::Text, "text"}, {ObjectKind::Picture, "picture"}, {ObjectKind::Line, "line"},
    {ObjectKind::Rect, "rect"}, {ObjectKind::Barcode, "barcode"}, {ObjectKind::CheckBox, "checkBox"}};
inline const EnumName<ResetScope> kResets[] = {{ResetScope::Report, "report"},
                                               {ResetScope::Page, "page"},
                                               {ResetScope::Group, "group"},
                                               {ResetScope::Never, "never"}};
inline const EnumName<EvalTime> kEvalTimes[] = {{EvalTime::Now, "now"},
                                                {EvalTime::Group, "group"},
                                                {EvalTime::Page, "page"},
                                                {EvalTime::Report, "report"}};
inline const EnumName<AggregateKind> kAggregates[] = {
    {AggregateKind::None, "none"},   {AggregateKind::Sum, "sum"}, {AggregateKind::Avg, "avg"},
    {AggregateKind::Count, "count"}, {AggregateKind::Min, "min"}, {AggregateKind::Max, "max"}};
inline const EnumName<PictureScale> kScales[] = {{PictureScale::Stretch, "stretch"},
                                                 {PictureScale::KeepAspect, "keepAspect"},
                                                 {PictureScale::None, "none"}};

template <typename E, size_t N> inline QString nameOf(const EnumName<E> (&table)[N], E value)
{
    for (const auto& entry : table)
        if (entry.value == value)
            return QLatin1String(entry.name);
    return {};
}

// Reads an enum key; an unknown name is an error rather than a silent default, because writing
// the default back would change the template.
template <typename E, size_t N>
E takeEnum(JsonFields& f, const EnumName<E> (&table)[N], const char* key, E def)
{
    const QString text = f.string(key, nameOf(table, def));
    for (const auto& entry : table)
        if (text == QLatin1String(entry.name))
            return entry.value;
    f.fail(QStringLiteral("unknown value \"%1\" of \"%2\"").arg(text, QLatin1String(key)));
    return def;
}

template <typename E, size_t N>
void putEnum(QJsonObject& o, const EnumName<E> (&table)[N], const char* key, E value, E def)
{
    if (value != def)
        o.insert(QLatin1String(key), nameOf(table, value));
}

ReportObject readObject(JsonFields& f);
QJsonObject writeObject(const ReportObject& ob);

} // namespace report::templatejson
