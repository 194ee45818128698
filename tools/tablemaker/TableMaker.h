#pragma once
// Makes the program's five table files in a folder: empty, with demo data, large ones for the
// benchmarks, or small ones holding exactly the records a test needs.
//
// Each file is an SQLite database with one table named after the file's base name, fields in layout
// order, declared VARCHAR(n), DOUBLE or DATE (ISO text); a blank field is NULL. Every listed index has
// one column. Code indexes and number and date indexes use BINARY collation (codes are exact); the
// other text indexes (titles, authors, brands, surnames ...) use NOCASE, so searches by name ignore
// letter case. No table has a unique key.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace tablemaker {

enum class Table { Books, Instruments, Accessories, Instalments, Labels };
enum class FieldKind { Text, Number, Date };
enum class Collation { None, Binary, NoCase }; // None: the field has no index

struct FieldLayout {
    QString name;
    FieldKind kind;
    int size = 0; // characters, text fields only
    Collation index = Collation::None;
};

struct TableLayout {
    Table table;
    QString fileName;  // "LIBRI.db"
    QString tableName; // "LIBRI"
    QList<FieldLayout> fields;
};

const TableLayout &layout(Table table);
const QList<Table> &allTables();

// One record: field name (any letter case) -> value (QString, a number, QDate or ISO date text).
// A missing field, an invalid QVariant or "" is blank. Text longer than the field is cut.
using Record = QVariantMap;

// Makes one table file in folder, replacing a file of the same name, holding the records in this
// (table) order. Throws std::runtime_error when SQLite fails or a record names an unknown field.
void makeTable(const QString &folder, Table table, const QList<Record> &records = {});
void makeBooks(const QString &folder, const QList<Record> &records = {});
void makeInstruments(const QString &folder, const QList<Record> &records = {});
void makeAccessories(const QString &folder, const QList<Record> &records = {});
void makeInstalments(const QString &folder, const QList<Record> &records = {});
// codice.db with one record per text, in this order (the label table needs 24 for a full sheet).
void makeLabels(const QString &folder, const QStringList &codes = QStringList(24, QStringLiteral(" ")));

// The five files: article and instalment tables without records, the label table with 24 records " ".
void makeEmptyTables(const QString &folder);
// The five files with a believable music shop's catalogue, stock and instalment plans; the same
// records every time (instalment dates follow today's date so that some are already due).
void makeDemoTables(const QString &folder);
// One article table with the given number of articles, or all five files (instalments empty, 24
// labels) with that many articles in each article table. Quick: one transaction, indexes built last.
void makeLargeTable(const QString &folder, Table table, int articles);
void makeLargeTables(const QString &folder, int articles);
// The code of article n (0-based) of a large article table.
QString largeCode(Table table, int n);

} // namespace tablemaker
