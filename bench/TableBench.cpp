// Benchmarks of the table component against the raw SQLite floor: the same work done with prepared
// statements on an open connection.
//
//   qv_bench                      1,000 and 100,000 articles
//   qv_bench --million            also 1,000,000 articles (the files take a while to build)
//   qv_bench --benchmark_filter=Lookup   and the other Google Benchmark options
#include "platform/db/DB.h"
#include "tools/tablemaker/TableMaker.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace {

using tablemaker::Table;

constexpr int KeyCount = 1024;

// One folder per size holding LIBRI.db with that many books, built on first use.
QTemporaryDir &benchFolder() {
    static QTemporaryDir dir;
    return dir;
}

QString folderFor(int articles) {
    static std::map<int, QString> made;
    if (const auto it = made.find(articles); it != made.end())
        return it->second;
    const QString folder = benchFolder().filePath(QString::number(articles));
    tablemaker::makeLargeTable(folder, Table::Books, articles);
    made.emplace(articles, folder);
    return folder;
}

// The codes looked up, spread over the table, the same for every benchmark.
std::vector<QString> codes(int articles) {
    std::vector<QString> list;
    quint64 x = 88172645463325252ULL;
    for (int i = 0; i < KeyCount; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        list.push_back(tablemaker::largeCode(Table::Books, int(x % quint64(articles))));
    }
    return list;
}

std::vector<QByteArray> utf8(const std::vector<QString> &texts) {
    std::vector<QByteArray> list;
    for (const QString &t : texts)
        list.push_back(t.toUtf8());
    return list;
}

// A copy of the size's LIBRI.db, for a floor that writes while the table component works on the
// original: a write by another connection would make the component open its file again, as after
// another program's.
QByteArray floorCopy(int articles) {
    static std::map<int, QByteArray> made;
    if (const auto it = made.find(articles); it != made.end())
        return it->second;
    const QString folder = benchFolder().filePath(QString::number(articles) + QStringLiteral("-floor"));
    QDir().mkpath(folder);
    const QString file = QDir(folder).filePath(QStringLiteral("LIBRI.db"));
    QFile::copy(QDir(folderFor(articles)).filePath(QStringLiteral("LIBRI.db")), file);
    return made.emplace(articles, QFile::encodeName(file)).first->second;
}

// Enters the size's folder for the benchmark's run.
struct InFolder {
    explicit InFolder(int articles) : previous(QDir::currentPath()) { QDir::setCurrent(folderFor(articles)); }
    ~InFolder() { QDir::setCurrent(previous); }
    QString previous;
};

// The main window's books table component with its persistent fields.
struct Books {
    Books() : table(new TTable(nullptr, QStringLiteral("Table1"))) {
        table->SetTableName(QStringLiteral("LIBRI.db"));
        const char *texts[][2] = {{"CODICE", "20"},  {"TITOLO", "50"},   {"AUTORE", "40"},
                                  {"GENERE", "30"},  {"EDIZIONE", "20"}, {"CEDIZIONE", "15"},
                                  {"CORDINE", "15"}, {"VARIE", "50"},    {"SETTORE", "3"}};
        for (const auto &t : texts)
            new TStringField(table.get(), QString(), QString::fromLatin1(t[0]), std::atoi(t[1]));
        for (const char *n : {"QUANTITA", "CPREZZO", "NOVITA"})
            new TFloatField(table.get(), QString(), QString::fromLatin1(n));
        CODICE = table->FieldByName(QStringLiteral("CODICE"));
        TITOLO = table->FieldByName(QStringLiteral("TITOLO"));
        QUANTITA = table->FieldByName(QStringLiteral("QUANTITA"));
    }
    std::unique_ptr<TTable> table;
    TField *CODICE, *TITOLO, *QUANTITA;
};

// A raw connection with one prepared statement.
struct Raw {
    // EXTRA as the table component syncs; FULL leaves the journal's deletion unsynced.
    explicit Raw(const char *sql, const char *synchronous = "PRAGMA synchronous=EXTRA", const char *file = "LIBRI.db") {
        sqlite3_open_v2(file, &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db, synchronous, nullptr, nullptr, nullptr);
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
            std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
    }
    ~Raw() {
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }
    // Reads every column of the row, as the table component reads a record.
    void readRow() {
        const int n = sqlite3_column_count(stmt);
        for (int i = 0; i < n; ++i) {
            if (sqlite3_column_type(stmt, i) == SQLITE_TEXT)
                benchmark::DoNotOptimize(sqlite3_column_text(stmt, i));
            else
                benchmark::DoNotOptimize(sqlite3_column_double(stmt, i));
        }
    }
    sqlite3 *db = nullptr;
    sqlite3_stmt *stmt = nullptr;
};

const char *const rawSeek = "SELECT rowid, CODICE, * FROM LIBRI WHERE CODICE = ?1 ORDER BY rowid LIMIT 1";

// ----------------------------------------------------------------------------------------------- look-up

// The main window's look-up step on every Enter: close, name, index, open, key, exact seek.
void BM_LookupStep(benchmark::State &state) {
    const int articles = int(state.range(0));
    InFolder in(articles);
    const std::vector<QString> keys = codes(articles);
    Books books;
    TTable &t = *books.table;
    size_t i = 0;
    for (auto _ : state) {
        t.Close();
        t.SetTableName(QStringLiteral("LIBRI.db"));
        t.SetIndexFieldNames(QStringLiteral("Codice"));
        t.Open();
        t.SetKey();
        books.CODICE->SetAsString(keys[i++ % KeyCount]);
        benchmark::DoNotOptimize(t.GotoKey());
        benchmark::DoNotOptimize(books.TITOLO->AsString());
    }
}

void BM_LookupStep_Raw(benchmark::State &state) {
    const int articles = int(state.range(0));
    InFolder in(articles);
    const std::vector<QByteArray> keys = utf8(codes(articles));
    Raw raw(rawSeek);
    size_t i = 0;
    for (auto _ : state) {
        const QByteArray &key = keys[i++ % KeyCount];
        sqlite3_bind_text(raw.stmt, 1, key.constData(), int(key.size()), SQLITE_STATIC);
        if (sqlite3_step(raw.stmt) == SQLITE_ROW)
            raw.readRow();
        sqlite3_reset(raw.stmt);
    }
}

// An exact seek on a table that stays open.
void BM_SeekOpen(benchmark::State &state) {
    const int articles = int(state.range(0));
    InFolder in(articles);
    const std::vector<QString> keys = codes(articles);
    Books books;
    TTable &t = *books.table;
    t.SetIndexFieldNames(QStringLiteral("Codice"));
    t.Open();
    size_t i = 0;
    for (auto _ : state) {
        t.SetKey();
        books.CODICE->SetAsString(keys[i++ % KeyCount]);
        benchmark::DoNotOptimize(t.GotoKey());
        benchmark::DoNotOptimize(books.TITOLO->AsString());
    }
}

// A nearest seek with the first letters of a code.
void BM_NearestSeek(benchmark::State &state) {
    const int articles = int(state.range(0));
    InFolder in(articles);
    std::vector<QString> keys = codes(articles);
    for (QString &k : keys)
        k.chop(2);
    Books books;
    TTable &t = *books.table;
    t.SetIndexFieldNames(QStringLiteral("Codice"));
    t.Open();
    size_t i = 0;
    for (auto _ : state) {
        t.SetKey();
        books.CODICE->SetAsString(keys[i++ % KeyCount]);
        t.GotoNearest();
        benchmark::DoNotOptimize(books.TITOLO->AsString());
    }
}

void BM_NearestSeek_Raw(benchmark::State &state) {
    const int articles = int(state.range(0));
    InFolder in(articles);
    std::vector<QByteArray> keys = utf8(codes(articles));
    for (QByteArray &k : keys)
        k.chop(2);
    Raw raw("SELECT rowid, CODICE, * FROM LIBRI WHERE CODICE >= ?1 ORDER BY CODICE, rowid LIMIT 1");
    size_t i = 0;
    for (auto _ : state) {
        const QByteArray &key = keys[i++ % KeyCount];
        sqlite3_bind_text(raw.stmt, 1, key.constData(), int(key.size()), SQLITE_STATIC);
        if (sqlite3_step(raw.stmt) == SQLITE_ROW)
            raw.readRow();
        sqlite3_reset(raw.stmt);
    }
}

// ----------------------------------------------------------------------------------------------- walk

// The warehouse list "Libri": range 1 to 1000000 on the pieces index, walked to its end.
void BM_RangeWalk(benchmark::State &state) {
    const int articles = int(state.range(0));
    InFolder in(articles);
    Books books;
    TTable &t = *books.table;
    t.Open();
    qint64 records = 0;
    for (auto _ : state) {
        t.SetIndexFieldNames(QStringLiteral("quantita"));
        t.SetRangeStart();
        books.QUANTITA->SetAsFloat(1);
        t.SetRangeEnd();
        books.QUANTITA->SetAsFloat(1000000);
        t.ApplyRange();
        t.First();
        for (; !t.Eof(); t.Next()) {
            benchmark::DoNotOptimize(books.CODICE->AsString());
            benchmark::DoNotOptimize(books.QUANTITA->AsFloat());
            ++records;
        }
    }
    state.SetItemsProcessed(records);
}

void BM_RangeWalk_Raw(benchmark::State &state) {
    const int articles = int(state.range(0));
    InFolder in(articles);
    Raw raw("SELECT rowid, QUANTITA, * FROM LIBRI WHERE QUANTITA >= ?1 AND QUANTITA <= ?2 ORDER BY QUANTITA, rowid");
    qint64 records = 0;
    for (auto _ : state) {
        sqlite3_bind_double(raw.stmt, 1, 1);
        sqlite3_bind_double(raw.stmt, 2, 1000000);
        while (sqlite3_step(raw.stmt) == SQLITE_ROW) {
            raw.readRow();
            ++records;
        }
        sqlite3_reset(raw.stmt);
    }
    state.SetItemsProcessed(records);
}

// ----------------------------------------------------------------------------------------------- writing

const char *const rawInsert =
    "INSERT INTO LIBRI (CODICE, TITOLO, AUTORE, GENERE, EDIZIONE, QUANTITA, CEDIZIONE, CORDINE, VARIE, SETTORE, "
    "CPREZZO, NOVITA) VALUES (?1, ?2, NULL, NULL, NULL, ?3, NULL, NULL, NULL, NULL, NULL, NULL)";

void insertRaw(Raw &raw, int n) {
    const QByteArray code = QStringLiteral("RAW%1").arg(n).toUtf8();
    sqlite3_bind_text(raw.stmt, 1, code.constData(), int(code.size()), SQLITE_STATIC);
    sqlite3_bind_text(raw.stmt, 2, "Nuovo titolo", -1, SQLITE_STATIC);
    sqlite3_bind_double(raw.stmt, 3, 3);
    sqlite3_step(raw.stmt);
    sqlite3_reset(raw.stmt);
}

// Append and post one book: one transaction, synced to disk. It takes turns in one loop with its floor,
// the same insert made raw into a copy of the file, so that both meet the disk as it is at that moment: a sync on a
// disk shared with other writers swings tenfold within a minute. The time is the post's; the counters give the floor's
// and the ratio of the two.
void BM_AppendPost(benchmark::State &state) {
    using Clock = std::chrono::steady_clock;
    const int articles = int(state.range(0));
    InFolder in(articles);
    Books books;
    TTable &t = *books.table;
    t.Open();
    const QByteArray floorFile = floorCopy(articles);
    Raw raw(rawInsert, "PRAGMA synchronous=EXTRA", floorFile.constData());
    Clock::duration postTime{}, floorTime{};
    int n = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        t.Append();
        books.CODICE->SetAsString(QStringLiteral("NEW%1").arg(n));
        books.TITOLO->SetAsString(QStringLiteral("Nuovo titolo"));
        books.QUANTITA->SetAsFloat(3);
        t.Post();
        const Clock::time_point posted = Clock::now();
        insertRaw(raw, n++);
        const Clock::time_point inserted = Clock::now();
        postTime += posted - start;
        floorTime += inserted - posted;
        state.SetIterationTime(std::chrono::duration<double>(posted - start).count());
    }
    const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    state.counters["floor_ms"] = benchmark::Counter(ms(floorTime), benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = ms(postTime) / ms(floorTime);
}

void appendRaw(benchmark::State &state, const char *synchronous) {
    const int articles = int(state.range(0));
    InFolder in(articles);
    Raw raw(rawInsert, synchronous);
    int n = 0;
    for (auto _ : state)
        insertRaw(raw, n++);
}

void BM_AppendPost_Raw(benchmark::State &state) {
    appendRaw(state, "PRAGMA synchronous=EXTRA");
}

// The setting the table files had before: the same post, the journal's deletion left unsynced.
void BM_AppendPost_RawFull(benchmark::State &state) {
    appendRaw(state, "PRAGMA synchronous=FULL");
}

void sizes(benchmark::internal::Benchmark *b, bool million) {
    b->Arg(1000)->Arg(100000);
    if (million)
        b->Arg(1000000);
}

} // namespace

int main(int argc, char **argv) {
    // The grid benchmarks need widgets, drawn nowhere.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bool million = false;
    std::vector<char *> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--million") == 0)
            million = true;
        else
            args.push_back(argv[i]);
    }
    int count = int(args.size());

    for (auto [name, fn] : {std::pair{"BM_LookupStep", &BM_LookupStep},
                            {"BM_LookupStep_Raw", &BM_LookupStep_Raw},
                            {"BM_SeekOpen", &BM_SeekOpen},
                            {"BM_NearestSeek", &BM_NearestSeek},
                            {"BM_NearestSeek_Raw", &BM_NearestSeek_Raw}})
        sizes(benchmark::RegisterBenchmark(name, fn), million);
    // The walk reads every record of the range: a million-article table is left to --million.
    for (auto [name, fn] : {std::pair{"BM_RangeWalk", &BM_RangeWalk}, {"BM_RangeWalk_Raw", &BM_RangeWalk_Raw}})
        sizes(benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMillisecond), million);
    benchmark::RegisterBenchmark("BM_AppendPost", BM_AppendPost)
        ->Arg(100000)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    for (auto [name, fn] :
         {std::pair{"BM_AppendPost_Raw", &BM_AppendPost_Raw}, {"BM_AppendPost_RawFull", &BM_AppendPost_RawFull}})
        benchmark::RegisterBenchmark(name, fn)->Arg(100000)->Unit(benchmark::kMicrosecond);

    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
