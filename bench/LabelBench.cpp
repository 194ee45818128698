// "Stampa Codice " writing the label sheet into the label table, against the same 24 updates made with
// one prepared statement in one transaction on a connection that stays open.
#include "labels/Unit14.h"
#include "tools/tablemaker/TableMaker.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// Four positions chosen, spread over the three columns; the sheets alternate so that every print
// changes what the file holds.
constexpr int Chosen[2][4] = {{1, 6, 11, 24}, {2, 7, 12, 23}};
const QString Code = QStringLiteral("*B1*");

std::array<bool, LabelPositions + 1> sheet(int n) {
    std::array<bool, LabelPositions + 1> chosen{};
    for (int position : Chosen[n % 2])
        chosen[position] = true;
    return chosen;
}

// codice.db with 24 blank labels, made once per run.
struct InLabelsFolder {
    InLabelsFolder() : previous(QDir::currentPath()) {
        static QTemporaryDir dir;
        static const bool made =
            (tablemaker::makeLabels(dir.path(), QStringList(LabelPositions, QStringLiteral(" "))), true);
        (void)made;
        QDir::setCurrent(dir.path());
    }
    ~InLabelsFolder() { QDir::setCurrent(previous); }
    QString previous;
};

void BM_LabelSheetWrite(benchmark::State &state) {
    InLabelsFolder in;
    TForm14 form;
    form.Label4->SetCaption(Code);
    int n = 0;
    for (auto _ : state) {
        posizioni = sheet(n++);
        form.writeSheet();
    }
    posizioni.fill(false);
}

void BM_LabelSheetWrite_Raw(benchmark::State &state) {
    InLabelsFolder in;
    sqlite3 *db = nullptr;
    sqlite3_stmt *update = nullptr;
    sqlite3_open_v2("codice.db", &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous=EXTRA", nullptr, nullptr, nullptr); // as the table component syncs
    if (sqlite3_prepare_v2(db, "UPDATE codice SET cod = ?1 WHERE rowid = ?2", -1, &update, nullptr) != SQLITE_OK)
        state.SkipWithError(sqlite3_errmsg(db));
    const QByteArray code = Code.toUtf8();
    int n = 0;
    for (auto _ : state) {
        const std::array<bool, LabelPositions + 1> chosen = sheet(n++);
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (int record = 1; record <= LabelPositions; ++record) {
            if (chosen[PositionOfRecord(record)])
                sqlite3_bind_text(update, 1, code.constData(), int(code.size()), SQLITE_STATIC);
            else
                sqlite3_bind_text(update, 1, " ", 1, SQLITE_STATIC);
            sqlite3_bind_int(update, 2, record);
            sqlite3_step(update);
            sqlite3_reset(update);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(update);
    sqlite3_close(db);
}

} // namespace

BENCHMARK(BM_LabelSheetWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LabelSheetWrite_Raw)->Unit(benchmark::kMillisecond);
