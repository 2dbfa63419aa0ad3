// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Schema.h"

#include "DatabaseEngine.h"

#include <QStringList>

#include <array>

namespace Schema {

namespace {

using enum FieldType;

// Describes the database tables as constant data and builds the SQL for them from it. Small
// builder functions make one Field each, the arrays below list the columns of a table, and
// allTables joins each array to its table name, object names, index and unique key. The lookups
// and the SQL functions read these same entries, so a change to an array changes both what is
// found and what is created. Pointers handed out refer to this constant data and need no freeing.
constexpr Field S(const char* n, int size, const char* label = nullptr, int width = 0, bool hidden = false)
{
    return {n, String, size, label, width, hidden};
}
// The size stays 0 for a number; only text fields carry a length here.
constexpr Field I(const char* n, const char* label = nullptr, int width = 0, bool hidden = false)
{
    return {n, Integer, 0, label, width, hidden};
}
constexpr Field SI(const char* n, bool hidden = false)
{
    return {n, SmallInt, 0, nullptr, 0, hidden};
}
constexpr Field F(const char* n)
{
    return {n, Float};
}
constexpr Field D(const char* n, bool hidden = false)
{
    return {n, Date, 0, nullptr, 0, hidden};
}
// The row number is hidden in every table that has one. Table::rowKey finds the field by this
// type, not by its name, which is spelled REF, Ref or ref.
constexpr Field A(const char* n)
{
    return {n, AutoInc, 0, nullptr, 0, true};
}
constexpr Field B(const char* n, bool hidden = false)
{
    return {n, Blob, 0, nullptr, 0, hidden};
}
// Names the last argument of the builders, so that the lists do not end in a bare true.
constexpr bool Hidden = true;

// Has no AutoInc field, so rowKey returns null for this table and createTableSql adds a rowid
// column on the server.
constexpr std::array ayar{
    S("OKUL", 50),
    S("OGRETMEN", 50),
    S("SINIF", 10),
    S("SUBE", 10),
    I("MinOkuma"),
    I("Ciftark"),
    S("OgrKayit", 10),
    S("Sesuyari", 10),
    B("kotu"),
    B("orta"),
    B("iyi"),
    B("pekiyi"),
    S("Sehir", 20),
    S("ilce", 20),
    S("CepTel", 15),
    S("GSMTel", 15),
    S("EPosta1", 50),
    S("Eposta2", 50),
    S("Adres1", 100),
    B("logo"),
    S("Brans", 50),
    S("ZumreB", 10),
    S("KTT1", 150),
    S("KTT2", 150),
    S("SBS1", 150),
    S("SBS2", 150),
    S("ACK3", PasswordVerifierSize),
    // Version 3: how sheets are read ("Standart" or "Gelişmiş") and how many steps in a row must
    // read a sheet alike before it is stored; empty means the program's default.
    S("OkumaModu", 10),
    SI("OkumaOnayi"),
};

// The order of an array is the column order of a newly created table; the row number need not come
// first.
constexpr std::array dersler{
    S("DersAdi", 30, nullptr, 30),
    A("REF"),
    S("Derskd", 10, nullptr, 0, Hidden),
};

constexpr std::array ogrenci{
    S("Sinif", 10, "SINIF", 10),
    S("Sube", 10, "ŞUBE", 10),
    I("OgrNo", "Numara", 11), // wide enough for a ten-digit number
    S("Ad", 20, "AD", 20),
    S("Soyad", 20, "SOYAD", 20),
    S("TCkimlik", 11, "T.C Kimlik No", 15),
    S("Ders", 50, nullptr, 20),
    A("REF"),
    S("Tel1", 15, nullptr, 0, Hidden),
    S("CepTel", 15, nullptr, 0, Hidden),
    S("VeliAdi", 20, nullptr, 0, Hidden),
    S("VeliTel", 15, nullptr, 0, Hidden),
    S("Adres1", 30, nullptr, 0, Hidden),
    S("Adres2", 30, nullptr, 0, Hidden),
    S("Adres3", 30, nullptr, 0, Hidden),
    B("RESIMJPG", Hidden),
};

constexpr std::array snvTanim{
    A("REF"),         S("SinavKd", 30),   S("SinavAdi", 50),   D("SinavTar"),    S("Ders", 50),
    S("CevapA", 100), S("CevapB", 100),   S("CevapC", 100),    S("CevapD", 100), F("MaxPuan"),
    SI("DY"),         S("OptikForm", 10), S("OptikFormS", 20), S("Sinif", 10),
};

// Repeats the pupil's name, class, phone and address columns next to OgrRef, so a result row holds
// them itself. The lengths match those in ogrenci; a longer field there needs the same change here
// to take the whole text.
constexpr std::array snvSonuc{
    A("REF"),         S("SinavKd", 30), S("SinavAd", 50),  D("SinavTar"),   S("Ders", 50, nullptr, 20),
    I("OgrRef"),      I("OgrNo"),       S("TcKimlik", 11), S("Ad", 20),     S("Soyad", 20),
    S("Sinif", 10),   S("Sube", 10),    S("Tel1", 15),     S("CepTel", 15), S("VeliAdi", 20),
    S("VeliTel", 15), S("Adres1", 30),  S("Adres2", 30),   S("Adres3", 30), S("KT", 10),
    S("Cevap", 100),  S("DCevap", 100), S("Kontrol", 100), SI("SS"),        SI("D"),
    SI("Y"),          F("N"),           F("Puan"),         F("Yuzde"),      I("SnfSira"),
    F("SnfOrt"),
};

// Serves both the Frekans table and the QFrekans query, so an edit here changes the columns of one
// and the declared fields of the other.
constexpr std::array frekans{
    A("Ref"),          S("KT", 1),   I("SoruNo"),    S("DogruCevap", 1), I("DogruToplam"),
    I("YanlisToplam"), I("AToplam"), I("BToplam"),   I("Ctoplam"),       I("DToplam"),
    I("EToplam"),      I("Toplam"),  I("BosToplam"),
};

constexpr std::array rapor{A("REF"), S("AD", 45), B("DESIGN"), S("FLAG", 10)};

constexpr std::array ilkod{
    S("ilceadi", 20, nullptr, 20),
    S("ilKd", 10, nullptr, 0, Hidden),
    S("ilcekd", 10, nullptr, 0, Hidden),
    S("ilAdi", 20, nullptr, 0, Hidden),
};

constexpr std::array brans{
    S("ACK", 100, nullptr, 100),
    S("KOD", 10, nullptr, 0, Hidden),
};

// Shared by YGSFORMUL and YGSSNVFORMUL: the two tables have the same columns, and a new field
// reaches both.
constexpr std::array ygsFormul{
    A("REF"),    S("Sinavkd", 30), SI("sira"),  SI("Sinif"), S("Ad", 10),
    F("Taban"),  F("TK"),          F("SK"),     F("MK"),     F("FK"),
    SI("TSS"),   SI("SSS"),        SI("MSS"),   SI("FSS"),   SI("DilAnlatimSS"),
    SI("EdSS"),  SI("MatSS"),      SI("GeoSS"), SI("FizSS"), SI("KimSS"),
    SI("BioSS"), SI("TarihSS"),    SI("CogSS"), SI("FelSS"), F("MaxPuan"),
};

constexpr std::array ygsSnv{
    S("SinavKD", 30, "SinavKd", 30),
    S("SinavAd", 50, nullptr, 50),
    A("Ref"),
    D("SnvTar", Hidden),
    SI("Sinif", Hidden),
    S("TACevap", 40, nullptr, 0, Hidden),
    S("TBCevap", 40, nullptr, 0, Hidden),
    S("SACevap", 40, nullptr, 0, Hidden),
    S("SBCevap", 40, nullptr, 0, Hidden),
    S("MACevap", 40, nullptr, 0, Hidden),
    S("MBCevap", 40, nullptr, 0, Hidden),
    S("FACevap", 40, nullptr, 0, Hidden),
    S("FBCevap", 40, nullptr, 0, Hidden),
    SI("DilAnlatimSS", Hidden),
    SI("EdebiyatSS", Hidden),
    SI("TarihSS", Hidden),
    SI("CogSS", Hidden),
    SI("FelsefeSS", Hidden),
    SI("MatSS", Hidden),
    SI("GeoSS", Hidden),
    SI("FizSS", Hidden),
    SI("KimSS", Hidden),
    SI("BioSS", Hidden),
    SI("DY", Hidden),
};

// Neither engine tells unquoted column names apart by case, so a new name must differ from the
// others by more than capitals: "matn" would clash with MATN.
constexpr std::array ygsSonuc{
    A("ref"),          S("SinavKd", 30),  S("Sinavad", 50),  I("OgrNo"),       S("AD", 20),
    S("Soyad", 20),    SI("Sinif"),       S("Sube", 10),     S("Brans", 10),   S("Bol", 10),
    S("KT", 1),        S("TCevap", 40),   S("SCevap", 40),   S("MCevap", 40),  S("FCevap", 40),
    S("TDCevap", 40),  S("SDCevap", 40),  S("MDCevap", 40),  S("FDCevap", 40), S("TKontrol", 40),
    S("SKontrol", 40), S("MKontrol", 40), S("FKontrol", 40), SI("TSS"),        SI("TD"),
    SI("TY"),          F("TN"),           SI("SSS"),         SI("SD"),         SI("SY"),
    F("SN"),           SI("MSS"),         SI("MD"),          SI("MY"),         F("MN"),
    SI("FSS"),         SI("FD"),          SI("FY"),          F("FN"),          SI("DilSS"),
    SI("DilD"),        SI("DilY"),        F("DilN"),         SI("EDSS"),       SI("EDD"),
    SI("EDY"),         F("EDN"),          SI("MATSS"),       SI("MATD"),       SI("MATY"),
    F("MATN"),         SI("GEOSS"),       SI("GEOD"),        SI("GEOY"),       F("GEON"),
    SI("FizSS"),       SI("FizD"),        SI("FizY"),        F("FizN"),        SI("KimSS"),
    SI("KimD"),        SI("KimY"),        F("KimN"),         SI("BioSS"),      SI("BioD"),
    SI("BioY"),        F("BioN"),         SI("TarSS"),       SI("TarD"),       SI("TarY"),
    F("TarN"),         SI("CogSS"),       SI("CogD"),        SI("CogY"),       F("CogN"),
    SI("FelSS"),       SI("FelD"),        SI("FelY"),        F("FelN"),        SI("TopSS"),
    SI("TopD"),        F("TopN"),         SI("TopY"),        F("YGS1"),        F("YGS2"),
    F("YGS3"),         F("YGS4"),         F("YGS5"),         F("YGS6"),        I("YGS1GS"),
    I("YGS1SS"),       I("YGS2GS"),       I("YGS2SS"),       I("YGS3GS"),      I("YGS3SS"),
    I("YGS4GS"),       I("YGS4SS"),       I("YGS5GS"),       I("YGS5SS"),      I("YGS6GS"),
    I("YGS6SS"),
};

// Tables in the order the data module opens them at start.
const std::array<Table, 13> allTables{{
    {"Ayar", "TAyar", "DTAyar", nullptr, nullptr, ayar},
    {"Dersler", "TDers", "DTDers", nullptr, nullptr, dersler},
    {"Ogrenci", "Togrenci", "DTOgrenci", "IDXRef", "REF", ogrenci},
    {"RAPOR", "TRapor", "DTRapor", nullptr, nullptr, rapor},
    {"Brans", "TBrans", "DTBrans", "DBISAMTable1DBISA1", nullptr, brans},
    {"YGSFORMUL", "TYGSFORMUL", "DTYGSFORMUL", nullptr, nullptr, ygsFormul},
    {"Frekans", "TFrekans", "DTFrekans", "IDXFr", "KT, SoruNo, Ref", frekans},
    {"ilkod", "Tilkod", "DTilkod", nullptr, nullptr, ilkod},
    {"SnvTanim", "TSnvTanim", "DTSnvTanim", "IDXSinavKD", "SinavKd, REF", snvTanim},
    {"SnvSonuc", "TSnvSonuc", "DTSnvSonuc", "IDXRef", "REF", snvSonuc, "IDXSonuc", "Ders, SinavKd, OgrNo"},
    {"YGSSNV", "TYGSSNV", "DTYGSSNV", nullptr, nullptr, ygsSnv},
    {"YGSSNVFORMUL", "TYGSSNVFORMUL", "DTYGSSNVFORMUL", nullptr, nullptr, ygsFormul},
    {"YGSSONUC", "TYGSSONUC", "DTYGSSONUC", nullptr, nullptr, ygsSonuc},
}};

// The ilkod table hides these two columns or gives them no heading. Query looks at its declared
// fields before the schema, so here the name column is shown under its own label.
constexpr std::array qilkodFields{
    S("iladi", 20, "Şehir", 20),
    S("ilkd", 10, nullptr, 0, Hidden),
};

// Query keeps a reference to its definition, so these entries must live as long as the objects
// built from them. The last two declare no fields; their columns take the type of a schema field
// of the same name or the one the engine reports.
const std::array<Query, 4> allQueries{{
    {"Qilkod", "DQilkod", "Select distinct(ilkd),iladi  from ilkod ", qilkodFields},
    {"QFrekans", nullptr, "select * from Frekans", frekans},
    {"Query1", "DQuery1", "", {}},
    {"QCompare", nullptr, "", {}},
}};

} // namespace

QString Field::label() const
{
    // Labels hold Turkish letters such as the one in "ŞUBE", hence UTF-8. Without a label the
    // column name serves as heading.
    return QString::fromUtf8(gridLabel ? gridLabel : name);
}

int Field::displayWidth() const
{
    // A declared width wins and is not capped: ACK in brans keeps its 100. Without one, text takes
    // its size up to 40, so CevapA with size 100 gets 40 and SinavKd with size 30 gets 30.
    if (gridWidth > 0)
        return gridWidth;
    switch (type) {
    case String:
        return qMin(size, 40);
    case Date:
        return 10;
    default:
        return 10;
    }
}

// Null when the table has no such column, so callers must test the result before using it.
const Field* Table::field(QStringView fieldName) const
{
    const int i = fieldIndex(fieldName);
    return i < 0 ? nullptr : &fields[std::size_t(i)];
}

int Table::fieldIndex(QStringView fieldName) const
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // Case is ignored because the spelling varies between tables and engines: "ogrno" finds
        // OgrNo.
        if (fieldName.compare(QLatin1String(fields[i].name), Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

// Returns the first AutoInc field. Null for Ayar, Brans and ilkod, which have none.
const Field* Table::rowKey() const
{
    for (const Field& f : fields) {
        if (f.type == AutoInc)
            return &f;
    }
    return nullptr;
}

std::span<const Table> tables()
{
    return allTables;
}
std::span<const Query> queries()
{
    return allQueries;
}

const Table* table(QStringView name)
{
    for (const Table& t : allTables) {
        // Accepts the table name or the object name, so both "Ogrenci" and "Togrenci" lead to the
        // same entry. The first match in the order of allTables is returned.
        if (name.compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0 ||
            name.compare(QLatin1String(t.object), Qt::CaseInsensitive) == 0)
            return &t;
    }
    return nullptr;
}

QString createTableSql(const Table& t)
{
    return createTableSql(t, DatabaseEngine::Kind::Sqlite);
}

QString createTableSql(const Table& t, DatabaseEngine::Kind engine)
{
    QStringList columns;
    for (const Field& f : t.fields)
        columns << QLatin1String(f.name) + QLatin1Char(' ') + DatabaseEngine::sqlType(f, engine);
    // The server has no row identifier of its own: a table without an autoinc field gets one.
    if (engine == DatabaseEngine::Kind::Postgres && !t.rowKey())
        columns << QStringLiteral("rowid BIGSERIAL PRIMARY KEY");
    // Both values go into one arg call, which fills the places in a single pass, so nothing in the
    // column list can be taken for a placeholder. On the server Brans ends with "rowid BIGSERIAL
    // PRIMARY KEY", a column Query::open leaves out of its fields.
    return QStringLiteral("CREATE TABLE %1 (%2)")
        .arg(QLatin1String(t.name), columns.join(QStringLiteral(", ")));
}

QString createIndexSql(const Table& t)
{
    // Brans names an index but no columns for it, so it gets an empty string, as do tables without
    // an index. Callers must skip an empty statement.
    if (!t.indexName || !t.orderBy)
        return {};
    // The table name goes in front because Ogrenci and SnvSonuc both call their index IDXRef, and
    // index names must be unique across a database. Frekans gives "CREATE INDEX Frekans_IDXFr ON
    // Frekans (KT, SoruNo, Ref)".
    return QStringLiteral("CREATE INDEX %1_%2 ON %1 (%3)")
        .arg(QLatin1String(t.name), QLatin1String(t.indexName), QLatin1String(t.orderBy));
}

QString dropIndexSql(const Table& t)
{
    // The name alone is enough to drop an index. Brans therefore yields a statement although none
    // is created for it, and IF EXISTS keeps that from failing.
    if (!t.indexName)
        return {};
    return QStringLiteral("DROP INDEX IF EXISTS %1_%2")
        .arg(QLatin1String(t.name), QLatin1String(t.indexName));
}

// Only SnvSonuc declares a unique key: one result per lesson, exam and pupil number. The engine
// refuses to create the index while the table holds rows with equal keys, so duplicates must be
// gone first.
QString createUniqueIndexSql(const Table& t)
{
    if (!t.uniqueIndexName || !t.uniqueKey)
        return {};
    return QStringLiteral("CREATE UNIQUE INDEX %1_%2 ON %1 (%3)")
        .arg(QLatin1String(t.name), QLatin1String(t.uniqueIndexName), QLatin1String(t.uniqueKey));
}

QString dropUniqueIndexSql(const Table& t)
{
    if (!t.uniqueIndexName)
        return {};
    // Must build the name exactly as createUniqueIndexSql does; with IF EXISTS a mismatch would
    // pass silently and leave the old index in place.
    return QStringLiteral("DROP INDEX IF EXISTS %1_%2")
        .arg(QLatin1String(t.name), QLatin1String(t.uniqueIndexName));
}

QStringList uniqueKeyFields(const Table& t)
{
    QStringList fields;
    if (!t.uniqueKey)
        return fields;
    // "Ders, SinavKd, OgrNo" splits into parts with a leading blank, which trimming removes so
    // that they match field names. A table without a unique key gives an empty list.
    for (const QString& part : QString::fromLatin1(t.uniqueKey).split(QLatin1Char(',')))
        fields << part.trimmed();
    return fields;
}

QString addColumnSql(const Table& t, const Field& f, DatabaseEngine::Kind engine)
{
    // The engine puts the new column last, wherever the field stands in its array, so an upgraded
    // table can have another column order than a new one. Adding a column that already exists is
    // an error, so the caller has to check first.
    return QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
        .arg(QLatin1String(t.name), QLatin1String(f.name), DatabaseEngine::sqlType(f, engine));
}

QString cutToSize(const Field& field, const QString& text)
{
    // Sizes count QString characters, not bytes: "Ş" is one although it takes two bytes in UTF-8.
    // A name of 23 letters for Ad, size 20, keeps its first 20; other field types pass unchanged,
    // as their size of 0 would empty the text.
    if (field.type != String || text.size() <= field.size)
        return text;
    return text.left(field.size);
}

} // namespace Schema
