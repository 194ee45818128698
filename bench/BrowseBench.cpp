// The books browse window's search on a table of 100,000 books: the whole "Ricerca" with the grid
// shown and refilled, by code (exact key) and by author (a prefix, found by the nearest seek).
#include "catalogue/Unit2.h"
#include "tools/tablemaker/TableMaker.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int Articles = 100000;

QString booksFolder() {
    static QTemporaryDir dir;
    static bool made = false;
    if (!made) {
        tablemaker::makeLargeTable(dir.path(), tablemaker::Table::Books, Articles);
        made = true;
    }
    return dir.path();
}

struct BooksWindow {
    BooksWindow() : previous(QDir::currentPath()) {
        QDir::setCurrent(booksFolder());
        form.resize(800, 550);
        form.show();
    }
    ~BooksWindow() { QDir::setCurrent(previous); }
    // As the clerk does it: a click into the edit empties every criterion, then the text and "Ricerca".
    void search(TEdit *criterion, const QString &text) {
        form.Edit1Click(nullptr);
        criterion->SetText(text);
        form.Button1Click(nullptr);
    }
    QString previous;
    TForm2 form;
};

void BM_BrowseSearchByCode(benchmark::State &state) {
    BooksWindow window;
    std::vector<QString> codes;
    for (int i = 0; i < 1024; ++i)
        codes.push_back(tablemaker::largeCode(tablemaker::Table::Books, int((i * 7919LL) % Articles)));
    size_t i = 0;
    for (auto _ : state) {
        window.search(window.form.Edit5, codes[i++ % codes.size()]);
        benchmark::DoNotOptimize(window.form.DBGrid1->CellText(0, 0));
    }
}

void BM_BrowseSearchByAuthorPrefix(benchmark::State &state) {
    BooksWindow window;
    size_t i = 0;
    for (auto _ : state) {
        window.search(window.form.Edit2, QStringLiteral("Autore %1").arg(i++ % 500));
        benchmark::DoNotOptimize(window.form.DBGrid1->CellText(0, 0));
    }
}

} // namespace

BENCHMARK(BM_BrowseSearchByCode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BrowseSearchByAuthorPrefix)->Unit(benchmark::kMicrosecond);
