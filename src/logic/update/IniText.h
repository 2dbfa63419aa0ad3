// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// The sections and keys of an INI text, read the way the Windows profile functions read them:
// section and key names without regard to case, values without surrounding blanks, the first of
// repeated keys wins, lines that are neither a section nor "key=value" are ignored.
class IniText {
public:
    static IniText parse(const QByteArray& bytes);

    bool contains(const QString& section, const QString& key) const;
    QString value(const QString& section, const QString& key) const;
    // A decimal integer, or `fallback` when the key is missing or not a number.
    int integer(const QString& section, const QString& key, int fallback) const;

private:
    static QString id(const QString& section, const QString& key);
    QHash<QString, QString> m_values;
};
