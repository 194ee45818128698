// "Stampa Codice " writing the label sheet into the label table, against its floor: the same 24 updates
// made with one prepared statement in one transaction on a connection that stays open.
#include "labels/Unit14.h"
#include "tools/tablemaker/TableMaker.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <sqlite3.h>

namespace {

using Clock = std::chrono::steady_clock;
using Chosen = std::array<bool, LabelPositions + 1>;

const QString Code = QStringLiteral("*B1*");

// Four positions chosen, spread over the three columns. Each print writes the other of two sheets, so
// that every write changes what the file holds (a record set to what it holds is not written).
Chosen sheet(int n) {
    constexpr int positions[2][4] = {{1, 6, 11, 24}, {2, 7, 12, 23}};
    Chosen chosen{};
    for (int position : positions[n % 2])
        chosen[position] = true;
    return chosen;
}

// codice.db with 24 blank labels, made once per run, and a copy of it for the floor: a write by
// another connection would make the table component open its file again, as after another program's.
QTemporaryDir &labelsFolder() {
    static QTemporaryDir dir;
    static const bool made = [] {
        for (const char *folder : {"sheet", "floor"})
            tablemaker::makeLabels(dir.filePath(QLatin1String(folder)),
                                   QStringList(LabelPositions, QStringLiteral(" ")));
        return true;
    }();
    (void)made;
    return dir;
}

struct InLabelsFolder {
    InLabelsFolder() : previous(QDir::currentPath()) {
        QDir::setCurrent(labelsFolder().filePath(QStringLiteral("sheet")));
    }
    ~InLabelsFolder() { QDir::setCurrent(previous); }
    QString previous;
};

// The floor: its own connection, synced as the table component syncs.
class RawSheet {
public:
    RawSheet() {
        const QByteArray file = QFile::encodeName(labelsFolder().filePath(QStringLiteral("floor/codice.db")));
        sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db, "PRAGMA synchronous=EXTRA", nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db, "UPDATE codice SET cod = ?1 WHERE rowid = ?2", -1, &update, nullptr);
    }
    ~RawSheet() {
        sqlite3_finalize(update);
        sqlite3_close(db);
    }
    RawSheet(const RawSheet &) = delete;
    RawSheet &operator=(const RawSheet &) = delete;
    const char *error() const { return update ? nullptr : sqlite3_errmsg(db); }

    void write(const Chosen &chosen, const QByteArray &code) {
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

private:
    sqlite3 *db = nullptr;
    sqlite3_stmt *update = nullptr;
};

// The sheet and its floor take turns in one loop, so that both meet the disk as it is at that moment:
// on a disk shared with other writers a sync swings tenfold within a minute, which two benchmarks run
// apart would show as a difference between them. The time is the sheet's; the counters give the
// floor's and the ratio of the two.
void BM_LabelSheetWrite(benchmark::State &state) {
    InLabelsFolder in;
    TForm14 form;
    form.Label4->SetCaption(Code);
    RawSheet raw;
    if (raw.error())
        state.SkipWithError(raw.error());
    const QByteArray code = Code.toUtf8();
    Clock::duration sheetTime{}, floorTime{};
    int n = 0;
    for (auto _ : state) {
        posizioni = sheet(n);
        const Clock::time_point start = Clock::now();
        form.writeSheet();
        const Clock::time_point written = Clock::now();
        raw.write(sheet(n++), code);
        const Clock::time_point floorWritten = Clock::now();
        sheetTime += written - start;
        floorTime += floorWritten - written;
        state.SetIterationTime(std::chrono::duration<double>(written - start).count());
    }
    posizioni.fill(false);
    const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    state.counters["floor_ms"] = benchmark::Counter(ms(floorTime), benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = ms(sheetTime) / ms(floorTime);
}

} // namespace

BENCHMARK(BM_LabelSheetWrite)->UseManualTime()->Unit(benchmark::kMillisecond);
