// The tablemaker's files hold what the windows expect: fields, sizes, indexes and records.
#include "DbTestSupport.h"

using tablemaker::FieldKind;
using tablemaker::Table;

namespace {

class TableMakerTest : public WorkingFolder {};

// A table component with every field of the layout as a persistent field.
std::unique_ptr<TTable> componentFor(Table table) {
    // Builds a table component with no owner, named after the layout's file. One field is added
    // per layout field, in layout order, so the first field of the component is the layout's first
    // field. Text fields take the layout's size and the other kinds take none.
    const tablemaker::TableLayout &layout = tablemaker::layout(table);
    auto t = std::make_unique<TTable>(nullptr, QStringLiteral("Table1"));
    t->SetTableName(layout.fileName);
    for (const tablemaker::FieldLayout &f : layout.fields) {
        switch (f.kind) {
        case FieldKind::Text:
            // The field is created against the table and its pointer is not kept. The table
            // reaches it by name.
            new TStringField(t.get(), QString(), f.name, f.size);
            break;
        case FieldKind::Number:
            new TFloatField(t.get(), QString(), f.name);
            break;
        case FieldKind::Date:
            new TDateField(t.get(), QString(), f.name);
            break;
        }
    }
    return t;
}

TEST_F(TableMakerTest, EveryIndexTheWindowsChooseExists) {
    tablemaker::makeEmptyTables(path());
    // Each table is listed with the index names its windows set, spelled in several cases. Every
    // spelling must open, so index names must match regardless of case.
    const std::pair<Table, QStringList> choices[] = {
        {Table::Books,
         {"Codice", "codice", "CODICE", "TITOLO", "autore", "genere", "edizione", "quantita", "QUANTITA", "NOVITA"}},
        {Table::Instruments, {"Codice", "codice", "CODICE", "MARCA", "STRUMENTO", "MODELLO", "VARIE", "quantita"}},
        {Table::Accessories,
         {"Codice", "codice", "CODICE", "MARCA", "ARTICOLO", "VARIE1", "VARIE2", "VARIE3", "quantita"}},
        {Table::Instalments, {"fdata", "cognome"}},
    };
    for (const auto &[table, names] : choices) {
        for (const QString &name : names) {
            // This labels any failure with the index name and the table's file, because the loops
            // test many names against one expectation.
            SCOPED_TRACE(name.toStdString() + " in " + tablemaker::layout(table).fileName.toStdString());
            // A fresh component for each name means one index setting never carries over into the
            // next open.
            auto t = componentFor(table);
            t->SetIndexFieldNames(name);
            EXPECT_NO_THROW(t->Open());
        }
    }
    // Even the empty tables come with 24 label records, each checked here through a Cod of a
    // single space.
    auto labels = componentFor(Table::Labels);
    labels->Open();
    EXPECT_EQ(labels->RecordCount(), 24);
    EXPECT_EQ(labels->FieldByName(QStringLiteral("Cod"))->AsString(), QStringLiteral(" "));
}

TEST_F(TableMakerTest, DemoTablesHoldAShopsData) {
    tablemaker::makeDemoTables(path());
    // One row of six aggregates comes back with its values joined by '|'. The aggregates are the
    // row count, zero quantities, missing quantities, new titles, distinct codes and distinct
    // editions.
    const QStringList books = fileRows(QStringLiteral("LIBRI.db"),
                                       "SELECT count(*), sum(QUANTITA = 0), sum(QUANTITA IS NULL), sum(NOVITA = 1), "
                                       "count(DISTINCT CODICE), count(DISTINCT EDIZIONE) FROM LIBRI");
    const QStringList counts = books.value(0).split(QLatin1Char('|'));
    // This stops before indexing if the row did not split into six values, for example when the
    // query failed and the row is empty.
    ASSERT_EQ(counts.size(), 6);
    // The demo shop needs at least 200 books. Some must have none in stock, some a missing
    // quantity and some marked new, across at least four editions.
    EXPECT_GE(counts[0].toInt(), 200);
    EXPECT_GT(counts[1].toInt(), 0);
    EXPECT_GT(counts[2].toInt(), 0);
    EXPECT_GT(counts[3].toInt(), 0);
    EXPECT_EQ(counts[4], counts[0]); // one record per code
    EXPECT_GE(counts[5].toInt(), 4);
    // Instruments and accessories are counted through the component rather than by SQL, so the
    // layouts must also open them.
    for (const Table table : {Table::Instruments, Table::Accessories}) {
        auto t = componentFor(table);
        t->Open();
        EXPECT_GE(t->RecordCount(), 40);
    }
    // yyyy-MM-dd text sorts in date order, so the query's string comparisons split the instalments
    // into those due by today and those still to come.
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    const QStringList due = fileRows(QStringLiteral("paga1.db"),
                                     QByteArray("SELECT sum(Fdata <= '") + today.toLatin1() + "'), sum(Fdata > '" +
                                         today.toLatin1() + "'), count(DISTINCT Cognome) FROM paga1");
    const QStringList dueCounts = due.value(0).split(QLatin1Char('|'));
    // At least one instalment must already be due and one not yet due, spread over at least three
    // surnames.
    EXPECT_GT(dueCounts.value(0).toInt(), 0);
    EXPECT_GT(dueCounts.value(1).toInt(), 0);
    EXPECT_GE(dueCounts.value(2).toInt(), 3);

    // The same records every time.
    QTemporaryDir again;
    // A second, independent build in another folder must give row-for-row the same books.
    tablemaker::makeDemoTables(again.path());
    EXPECT_EQ(fileRows(QStringLiteral("LIBRI.db"), "SELECT * FROM LIBRI"),
              fileRows(again.filePath(QStringLiteral("LIBRI.db")), "SELECT * FROM LIBRI"));
}

TEST_F(TableMakerTest, LargeTablesAreFoundByCode) {
    // Each of the three coded tables is built with 2000 records.
    tablemaker::makeLargeTables(path(), 2000);
    for (const Table table : {Table::Books, Table::Instruments, Table::Accessories}) {
        auto t = componentFor(table);
        t->SetIndexFieldNames(QStringLiteral("codice"));
        t->Open();
        EXPECT_EQ(t->RecordCount(), 2000);
        // In key mode the code goes into the first field, and GotoKey must then find the record
        // made for number 1234 through the codice index.
        t->SetKey();
        t->Fields().first()->SetAsString(tablemaker::largeCode(table, 1234));
        EXPECT_TRUE(t->GotoKey());
    }
}

} // namespace
