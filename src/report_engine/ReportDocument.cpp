// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ReportDocument.h"

#include <QSet>

namespace report {

// Keeps the filled report's pictures and errors free of repeats and searches its pages for texts.
// When adding a picture the key alone decides: a known key returns the stored index and the given
// image is ignored.
int ReportDocument::addImage(const QByteArray& key, const QImage& image)
{
    const auto it = m_imageKeys.constFind(key);
    if (it != m_imageKeys.constEnd())
        return *it;
    images << image;
    m_imageKeys.insert(key, int(images.size()) - 1);
    return int(images.size()) - 1;
}

void ReportDocument::addError(const QString& object, const QString& message)
{
    // A failing expression fails on every row; one entry says it.
    const ReportError e{object, message};
    if (!errors.contains(e))
        errors << e;
}

QVector<int> ReportDocument::find(const QString& needle) const
{
    QVector<int> hits;
    // Every string contains the empty one, so without this each page with a text would be a hit.
    if (needle.isEmpty())
        return hits;
    for (int p = 0; p < pages.size(); ++p)
        for (const Primitive& item : pages[p].items)
            if (item.kind == Primitive::Kind::Text && item.text().contains(needle, Qt::CaseInsensitive)) {
                hits << p;
                // One match settles the page, which keeps the result free of repeats and in
                // ascending order.
                break;
            }
    return hits;
}

QVector<TextOverflow> ReportDocument::overflowingTexts() const
{
    QVector<TextOverflow> out;
    for (int p = 0; p < pages.size(); ++p) {
        // Starts empty on each page: an object that overflows in three rows of page 1 and again on
        // page 2 gives two entries.
        QSet<QString> seen;
        for (const Primitive& item : pages[p].items)
            if (item.overflows && !seen.contains(item.object)) {
                seen.insert(item.object);
                out.push_back({item.object, p + 1});
            }
    }
    return out;
}

} // namespace report
