#pragma once
// A fresh working folder per test, table components declared as the windows declare them, and a
// reader that looks into a table file without the table component.
#include "platform/db/DB.h"
#include "platform/rtl/Exceptions.h"
#include "tools/tablemaker/TableMaker.h"

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

using tablemaker::Record;

class WorkingFolder : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(folder.path()));
    }
    void TearDown() override { QDir::setCurrent(previous); }

    QString path() const { return folder.path(); }

    QTemporaryDir folder;
    QString previous;
};

// The books table with every field, in layout order.
struct Books {
    explicit Books(QObject *owner = nullptr, const QString &name = QStringLiteral("Table1"),
                   const QString &file = QStringLiteral("LIBRI.db"))
        : table(new TTable(owner, name)) {
        table->SetTableName(file);
        CODICE = new TStringField(table, name + QStringLiteral("CODICE"), QStringLiteral("CODICE"), 20);
        TITOLO = new TStringField(table, name + QStringLiteral("TITOLO"), QStringLiteral("TITOLO"), 50);
        AUTORE = new TStringField(table, name + QStringLiteral("AUTORE"), QStringLiteral("AUTORE"), 40);
        QUANTITA = new TFloatField(table, name + QStringLiteral("QUANTITA"), QStringLiteral("QUANTITA"));
        CPREZZO = new TFloatField(table, name + QStringLiteral("CPREZZO"), QStringLiteral("CPREZZO"));
        NOVITA = new TFloatField(table, name + QStringLiteral("NOVITA"), QStringLiteral("NOVITA"));
    }
    ~Books() { delete table; }
    Books(const Books &) = delete;
    Books &operator=(const Books &) = delete;
    TTable *operator->() const { return table; }

    // The records holding low to high pieces, both included, as a warehouse list ranges them.
    void piecesFrom(double low, double high) const {
        table->SetRangeStart();
        QUANTITA->SetAsFloat(low);
        table->SetRangeEnd();
        QUANTITA->SetAsFloat(high);
        table->ApplyRange();
    }

    // Codes of the records of the view from the current one to the end.
    QStringList walk() const {
        QStringList codes;
        while (!table->Eof()) {
            codes << CODICE->AsString();
            table->Next();
        }
        return codes;
    }

    TTable *table;
    TStringField *CODICE, *TITOLO, *AUTORE;
    TFloatField *QUANTITA, *CPREZZO, *NOVITA;
};

// The instalment table as the archive declares it.
struct Instalments {
    Instalments() : table(new TTable(nullptr, QStringLiteral("Table1"))) {
        table->SetTableName(QStringLiteral("paga1.db"));
        Cognome = new TStringField(table, QStringLiteral("Table1Cognome"), QStringLiteral("Cognome"), 50);
        Fdata = new TDateField(table, QStringLiteral("Table1Fdata"), QStringLiteral("Fdata"));
        Irata = new TFloatField(table, QStringLiteral("Table1Irata"), QStringLiteral("Irata"));
    }
    ~Instalments() { delete table; }
    Instalments(const Instalments &) = delete;
    Instalments &operator=(const Instalments &) = delete;
    TTable *operator->() const { return table; }

    TTable *table;
    TStringField *Cognome;
    TDateField *Fdata;
    TFloatField *Irata;
};

inline Record book(const QString &code, const QVariant &quantity = {}, const QString &title = {},
                   const QString &author = {}) {
    return Record{{QStringLiteral("CODICE"), code},
                  {QStringLiteral("QUANTITA"), quantity},
                  {QStringLiteral("TITOLO"), title},
                  {QStringLiteral("AUTORE"), author}};
}

// What the file holds, read straight from it: one text per row, columns joined by "|", NULL as "<null>".
inline QStringList fileRows(const QString &file, const char *sql) {
    sqlite3 *db = nullptr;
    QStringList rows;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        ADD_FAILURE() << "cannot open " << file.toStdString();
        return rows;
    }
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(db);
    } else {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            QStringList columns;
            for (int i = 0; i < sqlite3_column_count(stmt); ++i)
                columns << (sqlite3_column_type(stmt, i) == SQLITE_NULL
                                ? QStringLiteral("<null>")
                                : QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, i))));
            rows << columns.join(QLatin1Char('|'));
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

inline void execOnFile(const QString &file, const char *sql) {
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// The message of the database error that action raises; empty when it raises none.
inline QString databaseError(const std::function<void()> &action) {
    try {
        action();
    } catch (const EDatabaseError &e) {
        return e.Message;
    }
    return {};
}
