// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ReportDocument.h"

#include <QHash>
#include <QStringList>

#include <functional>

namespace report {

// The automatic styles of an OpenDocument spreadsheet: one per distinct look of a cell, column,
// row or drawing, named as they are first needed. Each function returns the style's name and
// adds its definition to xml() the first time.
class OdsStyles {
public:
    QString cell(const Primitive& p, bool number);
    QString column(qreal width);
    QString row(qreal height, bool pageBreak);
    QString graphic(const Primitive& p);
    QString font(const QString& family); // the family as a font name
    QString fontDeclarations() const;
    const QString& xml() const { return m_xml; }

private:
    QString named(const QString& key, const QString& prefix,
                  const std::function<QString(const QString&)>& make);

    QHash<QString, QString> m_names;
    QHash<QString, int> m_counts;
    QList<int> m_numberStyles;
    QStringList m_fonts;
    QString m_xml;
};

} // namespace report
