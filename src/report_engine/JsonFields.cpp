// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "JsonFields.h"

namespace report {

// Reads typed values out of a JSON object and writes them back without losing keys nobody asked
// for. The readers go through take, which removes a key only when its type fits, so unknown and
// wrongly typed values stay in m_rest. Parent and children share one error text, in which the
// first failure wins. A child's leftovers return through putBack, once its known keys are taken.
QJsonValue JsonFields::take(const char* key, QJsonValue::Type type)
{
    const QString k = QLatin1String(key);
    const auto it = m_rest.constFind(k);
    if (it == m_rest.constEnd())
        return QJsonValue(QJsonValue::Undefined);
    const QJsonValue v = *it;
    if (v.type() != type) {
        fail(QStringLiteral("\"%1\" has the wrong type").arg(k));
        return QJsonValue(QJsonValue::Undefined);
    }
    m_rest.remove(k);
    return v;
}

void JsonFields::fail(const QString& text)
{
    if (m_error->isEmpty())
        *m_error = text;
}

QString JsonFields::string(const char* key, const QString& def)
{
    const QJsonValue v = take(key, QJsonValue::String);
    return v.isUndefined() ? def : v.toString();
}

int JsonFields::integer(const char* key, int def)
{
    const QJsonValue v = take(key, QJsonValue::Double);
    // A number that is not whole, such as 2.5, gives def as well, without an error.
    return v.isUndefined() ? def : v.toInt(def);
}

double JsonFields::number(const char* key, double def)
{
    const QJsonValue v = take(key, QJsonValue::Double);
    return v.isUndefined() ? def : v.toDouble(def);
}

bool JsonFields::boolean(const char* key, bool def)
{
    const QJsonValue v = take(key, QJsonValue::Bool);
    return v.isUndefined() ? def : v.toBool(def);
}

QColor JsonFields::color(const char* key, const QColor& def)
{
    const QJsonValue v = take(key, QJsonValue::String);
    if (v.isUndefined())
        return def;
    const QString text = v.toString();
    // An empty string stands for no colour and gives an invalid QColor; def is only for a missing
    // key or a wrong type.
    if (text.isEmpty())
        return QColor();
    QColor c = QColor::fromString(text);
    if (!c.isValid())
        fail(QStringLiteral("\"%1\" is not a colour").arg(text));
    return c;
}

QStringList JsonFields::strings(const char* key)
{
    QStringList list;
    for (const QJsonValue& v : take(key, QJsonValue::Array).toArray())
        list << v.toString();
    return list;
}

QVector<QJsonObject> JsonFields::objects(const char* key)
{
    QVector<QJsonObject> list;
    for (const QJsonValue& v : take(key, QJsonValue::Array).toArray()) {
        // The bad entry is reported but still added as an empty object, so later entries keep
        // their positions.
        if (!v.isObject())
            fail(QStringLiteral("\"%1\" holds a value that is not an object").arg(QLatin1String(key)));
        list << v.toObject();
    }
    return list;
}

QJsonObject JsonFields::object(const char* key)
{
    return take(key, QJsonValue::Object).toObject();
}

void JsonFields::putBack(const char* key, const JsonFields& child)
{
    // If the key had the wrong type, the child is empty and the original value is still in m_rest;
    // the test keeps it from being overwritten.
    if (!child.m_rest.isEmpty())
        m_rest.insert(QLatin1String(key), child.m_rest);
}

void putColor(QJsonObject& o, const char* key, const QColor& value, const QColor& def)
{
    if (value == def)
        return;
    // An invalid colour becomes an empty string, which color() reads back as no colour. Red with
    // alpha 128 is written as #80ff0000, with alpha 255 as #ff0000.
    o.insert(QLatin1String(key), value.isValid()
                                     ? value.name(value.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb)
                                     : QString());
}

// The kept keys must be in o before the call, as written ones replace those of the same name. An
// empty result removes the key.
void putNested(QJsonObject& o, const char* key, const QJsonObject& written)
{
    const QString k = QLatin1String(key);
    QJsonObject merged = o.value(k).toObject();
    for (auto it = written.begin(); it != written.end(); ++it)
        merged.insert(it.key(), it.value());
    if (merged.isEmpty())
        o.remove(k);
    else
        o.insert(k, merged);
}

} // namespace report
