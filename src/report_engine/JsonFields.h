// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <QVector>

#include <memory>

namespace report {

// Takes the known keys out of a JSON object one by one, so that what remains (rest()) are the keys
// this version does not know and must keep. Type errors are collected, not thrown; children share
// their parent's error text.
class JsonFields {
public:
    explicit JsonFields(QJsonObject object)
        : m_rest(std::move(object))
        , m_error(std::make_shared<QString>())
    {
    }
    JsonFields(QJsonObject object, const JsonFields& parent)
        : m_rest(std::move(object))
        , m_error(parent.m_error)
    {
    }

    QString string(const char* key, const QString& def = {});
    int integer(const char* key, int def = 0);
    double number(const char* key, double def);
    bool boolean(const char* key, bool def);
    QColor color(const char* key, const QColor& def);
    QStringList strings(const char* key);
    QVector<QJsonObject> objects(const char* key);
    QJsonObject object(const char* key);

    // A nested object whose unknown keys go back into this one under the same key.
    JsonFields child(const char* key) { return JsonFields(object(key), *this); }
    void putBack(const char* key, const JsonFields& child);

    QJsonObject rest() const { return m_rest; }
    void fail(const QString& text);
    QString error() const { return *m_error; }

private:
    QJsonValue take(const char* key, QJsonValue::Type type);

    QJsonObject m_rest;
    std::shared_ptr<QString> m_error;
};

// Writers leave out values equal to their default, which keeps stored templates short and their
// bytes stable across versions that add keys.
template <typename T> void putIf(QJsonObject& o, const char* key, const T& value, const T& def)
{
    if (!(value == def))
        o.insert(QLatin1String(key), value);
}
void putColor(QJsonObject& o, const char* key, const QColor& value, const QColor& def);
// Merges the written keys of a nested object over its kept unknown keys.
void putNested(QJsonObject& o, const char* key, const QJsonObject& written);

} // namespace report
