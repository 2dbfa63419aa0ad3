// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QColor>
#include <QJsonObject>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>

// The in-memory form of a report template: page, datasets, groups, variables, script, bands and
// their objects. Stored as one JSON blob; keys this version does not know are kept in `extra` and
// written back, so a template made by a newer program survives a round trip through this one.
// Lengths are in tenths of a millimetre, font sizes in points.
namespace report {

enum class BandKind { ReportTitle, PageHeader, GroupHeader, Data, GroupFooter, PageFooter, ReportSummary };
enum class ObjectKind { Text, Picture, Line, Rect, Barcode, CheckBox };
enum class ResetScope { Report, Page, Group, Never };
enum class EvalTime { Now, Group, Page, Report };
enum class AggregateKind { None, Sum, Avg, Count, Min, Max };
enum class PictureScale { Stretch, KeepAspect, None };

struct FontStyle {
    QString family = QStringLiteral("Arial");
    double size = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const FontStyle&) const = default;
};

// How an expression's value is shown: "number" with a fixed count of decimals, or "date" with a
// pattern. Separators default to those of the Turkish locale; the reports ask for "." as decimal.
struct ValueFormat {
    QString kind; // "", "number", "date"
    int decimals = 2;
    QString decimalSeparator = QStringLiteral(",");
    QString thousandSeparator; // empty: no grouping
    QString pattern = QStringLiteral("dd.MM.yyyy");
    bool operator==(const ValueFormat&) const = default;
};

struct ReportObject {
    ObjectKind kind = ObjectKind::Text;
    QString name;
    QRect geometry; // relative to the band's top left
    bool visible = true;
    QString beforePrint; // script body run before the object prints
    // Text; a bar code's text is what it encodes, a check box is ticked when its text's value is true
    QString text;
    ValueFormat format;
    FontStyle font;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    bool wordWrap = false;
    bool shrink = false;  // the font shrinks (to 5 points at least) until the text fits the object
    bool grow = false;    // grows downwards to show every line; objects below shift
    bool stretch = false; // takes the height of the grown band instance
    int rotation = 0;     // 0, 90 or 270
    EvalTime evaluate = EvalTime::Now;
    QString evaluateGroup;
    bool showText = true; // Barcode: the encoded text printed under the bars
    // Text, Rect and Line
    QColor color = Qt::black;
    QColor background;  // invalid: transparent
    int frameSides = 0; // 1 left, 2 top, 4 right, 8 bottom
    QColor frameColor = Qt::black;
    int frameWidth = 2;
    // Picture
    QString dataset; // the picture comes from this dataset's blob field...
    QString field;
    QByteArray picture; // ...or is embedded
    PictureScale scale = PictureScale::KeepAspect;
    bool center = false;
    QJsonObject extra;
};

struct Band {
    BandKind kind = BandKind::Data;
    QString name;
    int height = 50;
    QString dataset; // data band: the dataset it runs over
    QString group;   // group header and footer: the group they belong to
    QString beforePrint;
    bool printOnFirstPage = true; // page header and footer
    QVector<ReportObject> objects;
    QJsonObject extra;
};

struct Group {
    QString name;
    QString key; // expression; a new group starts when its value changes
    bool newPage = false;
    bool keepTogether = false;
    bool reprintHeader = false;
    bool resetLine = true; // the data band's Line counter restarts in each group
    // A text with [expressions]; when set, each group's header becomes an entry of the document's
    // outline under that text.
    QString outline;
    QJsonObject extra;
};

// A report variable: a plain value that scripts may set, or an aggregate computed by the engine.
struct Variable {
    QString name;
    AggregateKind aggregate = AggregateKind::None;
    QString expression;
    ResetScope reset = ResetScope::Report;
    QString group; // for ResetScope::Group
    double initial = 0;
    QJsonObject extra;
};

struct DatasetDef {
    QString name;
    QStringList fields;
    QJsonObject extra;
};

struct PageSetup {
    bool landscape = false;
    int paperWidth = 2100, paperHeight = 2970; // the paper held upright (A4 unless set)
    int marginLeft = 100, marginTop = 100, marginRight = 100, marginBottom = 100;
    QJsonObject extra;
    int width() const { return landscape ? paperHeight : paperWidth; }
    int height() const { return landscape ? paperWidth : paperHeight; }
    bool operator==(const PageSetup&) const = default;
};

class ReportTemplate {
public:
    static constexpr int schemaVersion = 1;

    QString name;
    PageSetup page;
    QVector<DatasetDef> datasets;
    QVector<Group> groups; // outermost first
    QVector<Variable> variables;
    QString script;
    QVector<Band> bands;
    QJsonObject extra;

    // Loads a stored template. On failure returns false and sets *error.
    bool load(const QByteArray& json, QString* error);
    QByteArray save() const;

    const Band* findBand(BandKind kind, const QString& group = {}) const;
    const Group* findGroup(const QString& name) const;
    int groupIndex(const QString& name) const;
};

QString bandKindName(BandKind kind);

} // namespace report
