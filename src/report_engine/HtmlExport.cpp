// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Exporters.h"

#include "Code128.h"

#include <QBuffer>
#include <QSaveFile>

namespace report {

namespace {

// Turns a laid-out document into one self-contained HTML page and writes it to disk. exportHtml
// builds the whole text in memory: a style sheet with one class per picture, then a box per page
// and an absolutely placed div per primitive, with small helpers for lengths, borders and bar
// codes. Items keep their document order, so a later one covers an earlier one where they overlap.
QString mm(qreal units)
{
    // Units are tenths of a millimetre: 2100 becomes 210.00mm. QString::number writes a decimal
    // point in any locale, as CSS needs.
    return QString::number(units / 10.0, 'f', 2) + QLatin1String("mm");
}

QString cssColor(const QColor& c)
{
    return c.name();
}

// frameSides is a bit set: 1 left, 2 top, 4 right, 8 bottom, so 10 gives a top and a bottom line.
// The names in sides must keep that order.
QString border(const Primitive& p)
{
    if (!p.frameSides)
        return {};
    const QString line = QStringLiteral("%1 solid %2").arg(mm(p.frameWidth), cssColor(p.frameColor));
    QString css;
    const char* sides[] = {"left", "top", "right", "bottom"};
    for (int i = 0; i < 4; ++i)
        if (p.frameSides & (1 << i))
            css += QStringLiteral("border-%1:%2;").arg(QLatin1String(sides[i]), line);
    return css;
}

// A bar code as an inline picture of its bars, stretched over its box; the text under it as a line.
QString barcodeSvg(const Primitive& p, const QString& box)
{
    const int modules = code128::totalModules(p.bars);
    QString rects;
    int x = code128::quietModules;
    for (int k = 0; k < p.bars.size(); ++k) {
        // Bars and spaces alternate, starting with a bar, so only even entries are drawn while x
        // moves past both. For widths 2, 1, 3 the bars start 0 and 3 modules after the quiet zone.
        if (k % 2 == 0)
            rects += QStringLiteral("<rect x=\"%1\" width=\"%2\" height=\"1\"/>").arg(x).arg(int(p.bars[k]));
        x += p.bars[k];
    }
    // The text line takes at most half of the box, which leaves the bars at least the other half.
    const qreal textHeight = p.lines.isEmpty() ? 0 : std::min(p.lineHeight, p.rect.height() / 2);
    // One viewBox unit is one module wide; with the aspect ratio switched off, the drawing of
    // height 1 stretches over the space given to the bars.
    QString html = QStringLiteral("<div style=\"%1\"><svg xmlns=\"http://www.w3.org/2000/svg\" "
                                  "viewBox=\"0 0 %2 1\" preserveAspectRatio=\"none\" "
                                  "style=\"display:block;width:100%;height:%3\" fill=\"%4\">%5</svg>")
                       .arg(box)
                       .arg(modules)
                       .arg(mm(p.rect.height() - textHeight), cssColor(p.color), rects);
    if (textHeight > 0)
        html += QStringLiteral("<div style=\"text-align:center;font-family:'%1';font-size:%2pt\">%3</div>")
                    .arg(p.font.family())
                    .arg(p.font.pointSizeF())
                    .arg(p.lines.first().toHtmlEscaped());
    return html + QLatin1String("</div>\n");
}

} // namespace

// error has to point to a string, which is set only when the result is false.
bool exportHtml(const ReportDocument& doc, const QString& path, QString* error)
{
    // Fixed layout: every page a box of its paper size, every primitive placed absolutely in mm.
    // Pictures are written once, as classes, however many pages show them.
    QString html =
        QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Rapor</title>\n<style>\n"
                       ".page{position:relative;margin:0 0 8mm 0;background:#fff;overflow:hidden;"
                       "box-shadow:0 0 2mm #999}\n.page>div{position:absolute;box-sizing:border-box}\n"
                       ".t{white-space:pre;overflow:hidden}\nbody{background:#ddd}\n");
    for (int i = 0; i < doc.images.size(); ++i) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        doc.images[i].save(&buffer, "PNG");
        html += QStringLiteral(
                    ".img%1{background-image:url(data:image/png;base64,%2);background-repeat:no-repeat}\n")
                    .arg(i)
                    .arg(QString::fromLatin1(png.toBase64()));
    }
    html += QLatin1String("</style></head><body>\n");
    for (const DocPage& page : doc.pages) {
        html += QStringLiteral("<div class=\"page\" style=\"width:%1;height:%2\">\n")
                    .arg(mm(page.size.width()), mm(page.size.height()));
        for (const Primitive& p : page.items) {
            const QString box =
                QStringLiteral("left:%1;top:%2;width:%3;height:%4;")
                    .arg(mm(p.rect.left()), mm(p.rect.top()), mm(p.rect.width()), mm(p.rect.height()));
            switch (p.kind) {
            case Primitive::Kind::Text: {
                QString css = box + border(p);
                if (p.background.isValid())
                    css += QStringLiteral("background:%1;").arg(cssColor(p.background));
                css += QStringLiteral(
                           "font-family:'%1';font-size:%2pt;color:%3;line-height:%4;padding:0.3mm 0.5mm;")
                           .arg(p.font.family())
                           .arg(p.font.pointSizeF())
                           .arg(cssColor(p.color), mm(p.lineHeight));
                if (p.font.bold())
                    css += QLatin1String("font-weight:bold;");
                if (p.font.italic())
                    css += QLatin1String("font-style:italic;");
                // Right is tested before centre; with neither flag no rule is written and the
                // browser's default alignment applies.
                css += p.align & Qt::AlignRight     ? QLatin1String("text-align:right;")
                       : p.align & Qt::AlignHCenter ? QLatin1String("text-align:center;")
                                                    : QLatin1String("");
                // Vertical writing runs from top to bottom. A rotation of 90 turns it by 180
                // degrees so that it reads upwards; any other rotation except 0 leaves it running
                // downwards.
                if (p.rotation)
                    css += QStringLiteral("writing-mode:vertical-rl;transform:rotate(%1deg);")
                               .arg(p.rotation == 90 ? 180 : 0);
                // Both texts go into one arg call, so a %1 or %2 in the report's own text is not
                // taken for a placeholder. The line breaks survive through white-space:pre in
                // class t.
                html += QStringLiteral("<div class=\"t\" style=\"%1\">%2</div>\n")
                            .arg(css, p.lines.join(QLatin1Char('\n')).toHtmlEscaped());
                break;
            }
            case Primitive::Kind::Box:
                html += QStringLiteral("<div style=\"%1%2%3\"></div>\n")
                            .arg(box, border(p),
                                 p.background.isValid()
                                     ? QStringLiteral("background:%1;").arg(cssColor(p.background))
                                     : QString());
                break;
            case Primitive::Kind::Line:
                // The longer side decides the direction: 500 high and 0 wide draws a left border,
                // equal sides a top one. The width is at least 1 unit, 0.10mm, so a line of width
                // 0 still shows.
                html += QStringLiteral("<div style=\"%1%2:%3 solid %4\"></div>\n")
                            .arg(box,
                                 p.rect.height() > p.rect.width() ? QLatin1String("border-left")
                                                                  : QLatin1String("border-top"),
                                 mm(std::max<qreal>(1, p.frameWidth)), cssColor(p.color));
                break;
            case Primitive::Kind::Barcode:
                html += barcodeSvg(p, box);
                break;
            case Primitive::Kind::Check:
                html += QStringLiteral("<div style=\"%1border:%2 solid %3;text-align:center;\">%4</div>\n")
                            .arg(box, mm(std::max<qreal>(1, p.frameWidth)), cssColor(p.color),
                                 p.checked ? QStringLiteral("&#10003;") : QString());
                break;
            case Primitive::Kind::Image:
                // The class number is the picture's position in doc.images. Stretch may distort
                // the picture to fill the box; contain keeps its proportions and can leave part of
                // the box empty.
                html += QStringLiteral("<div class=\"img%1\" style=\"%2background-size:%3\"></div>\n")
                            .arg(p.image)
                            .arg(box, p.scale == PictureScale::Stretch ? QLatin1String("100% 100%")
                                                                       : QLatin1String("contain"));
                break;
            }
        }
        html += QLatin1String("</div>\n");
    }
    html += QLatin1String("</body></html>\n");
    // QSaveFile collects the bytes in a temporary file and replaces the one at path on commit, so
    // a failure before that leaves an existing file as it was. A short write counts as a failure
    // too.
    QSaveFile file(path);
    const QByteArray bytes = html.toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace report
