// The grid on a table of a million books: opening it and showing its first page, and a Page Down
// there, against the table component reading the same rows by itself.
#include "platform/db/DB.h"
#include "platform/forms/DBGrids.h"
#include "tools/tablemaker/TableMaker.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int Articles = 1000000;

// LIBRI.db with a million books, built on first use.
QString millionFolder() {
    static QTemporaryDir dir;
    static bool made = false;
    if (!made) {
        tablemaker::makeLargeTable(dir.path(), tablemaker::Table::Books, Articles);
        made = true;
    }
    return dir.path();
}

struct InMillionFolder {
    InMillionFolder() : previous(QDir::currentPath()) { QDir::setCurrent(millionFolder()); }
    ~InMillionFolder() { QDir::setCurrent(previous); }
    QString previous;
};

// A books window's grid (785 x 209, as the browse windows have it) on the books table in code order.
struct GridOnBooks {
    GridOnBooks() : table(new TTable(nullptr, QStringLiteral("Table1"))) {
        table->SetTableName(QStringLiteral("LIBRI.db"));
        const char *texts[][2] = {{"TITOLO", "50"},   {"AUTORE", "40"}, {"GENERE", "30"},
                                  {"EDIZIONE", "20"}, {"CODICE", "20"}, {"CEDIZIONE", "15"},
                                  {"CORDINE", "15"},  {"VARIE", "50"},  {"SETTORE", "3"}};
        for (const auto &t : texts)
            new TStringField(table.get(), QString(), QString::fromLatin1(t[0]), std::atoi(t[1]));
        for (const char *n : {"CPREZZO", "QUANTITA", "NOVITA"})
            new TFloatField(table.get(), QString(), QString::fromLatin1(n));
        table->SetIndexFieldNames(QStringLiteral("CODICE"));
        source.SetDataSet(table.get());
        grid.SetDataSource(&source);
        grid.resize(785, 209);
        grid.show();
    }
    // Every cell the grid shows, read as it draws them.
    int readShown() {
        int cells = 0;
        for (int row = 0; row < grid.VisibleRowCount(); ++row)
            for (int column = 0; column < grid.ColumnCount(); ++column) {
                benchmark::DoNotOptimize(grid.CellText(row, column));
                ++cells;
            }
        return cells;
    }
    std::unique_ptr<TTable> table;
    TDataSource source{nullptr, QStringLiteral("DataSource1")};
    TDBGrid grid{nullptr, QStringLiteral("DBGrid1")};
};

// The table component alone: the same records read with First and Next, every field as text.
int readWithTheTable(TTable &t, int records) {
    int cells = 0;
    for (int i = 0; i < records && !t.Eof(); ++i) {
        for (const TField *field : t.Fields()) {
            benchmark::DoNotOptimize(field->AsString());
            ++cells;
        }
        t.Next();
    }
    return cells;
}

int rowsShown() {
    InMillionFolder in;
    GridOnBooks g;
    g.table->Open();
    return g.grid.VisibleRowCount();
}

void BM_GridOpenFirstPage(benchmark::State &state) {
    InMillionFolder in;
    GridOnBooks g;
    for (auto _ : state) {
        g.table->Close();
        g.table->Open();
        g.readShown();
    }
}

void BM_GridOpenFirstPage_Table(benchmark::State &state) {
    InMillionFolder in;
    GridOnBooks g;
    g.source.SetDataSet(nullptr);
    const int rows = rowsShown();
    for (auto _ : state) {
        g.table->Close();
        g.table->Open();
        readWithTheTable(*g.table, rows);
    }
}

// The warehouse list "Libri": the table opened, indexed on the pieces, restricted to 1 to 1000000
// pieces, and the grid's first page shown; against BM_GridOpenFirstPage.
void BM_GridStockRange(benchmark::State &state) {
    InMillionFolder in;
    GridOnBooks g;
    TField *pieces = g.table->FieldByName(QStringLiteral("QUANTITA"));
    for (auto _ : state) {
        g.table->Close();
        g.table->Open();
        g.table->SetIndexFieldNames(QStringLiteral("quantita"));
        g.table->SetRangeStart();
        pieces->SetAsFloat(1);
        g.table->SetRangeEnd();
        pieces->SetAsFloat(1000000);
        g.table->ApplyRange();
        g.readShown();
        // The window's table component starts every press from the order it was opened in.
        state.PauseTiming();
        g.table->Close();
        g.table->SetIndexFieldNames(QStringLiteral("CODICE"));
        state.ResumeTiming();
    }
}

void BM_GridPageDown(benchmark::State &state) {
    InMillionFolder in;
    GridOnBooks g;
    g.table->Open();
    g.grid.setFocus();
    for (auto _ : state) {
        g.table->First();
        g.readShown();
        QKeyEvent pageDown(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
        QApplication::sendEvent(&g.grid, &pageDown);
        g.readShown();
    }
}

void BM_GridPageDown_Table(benchmark::State &state) {
    InMillionFolder in;
    GridOnBooks g;
    g.source.SetDataSet(nullptr);
    const int rows = rowsShown();
    g.table->Open();
    for (auto _ : state) {
        g.table->First();
        readWithTheTable(*g.table, 2 * rows);
    }
}

} // namespace

BENCHMARK(BM_GridOpenFirstPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridOpenFirstPage_Table)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridStockRange)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridPageDown)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridPageDown_Table)->Unit(benchmark::kMicrosecond);
