// The warehouse window printing its list "Libri" on a printer that keeps nothing, against a plain walk
// of the same table component that builds the same lines, and against that walk measuring every line
// with one font's metrics as a plain Qt program would.
#include "platform/printing/PrintDevice.h"
#include "tools/tablemaker/TableMaker.h"
#include "warehouse/Unit10.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <unistd.h>

namespace {

// A file just written goes to the disk and is read once, so that neither its writing back nor its
// first reading falls on the first benchmark that walks it.
void settle(const QString &fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    ::fsync(file.handle());
    while (!file.read(1 << 20).isEmpty()) {
    }
}

// LIBRI.db with that many books, one folder per size, built on first use.
QString booksFolder(int books) {
    static QTemporaryDir dir;
    static std::map<int, QString> made;
    if (const auto it = made.find(books); it != made.end())
        return it->second;
    const QString folder = dir.filePath(QString::number(books));
    tablemaker::makeLargeTable(folder, tablemaker::Table::Books, books);
    settle(QDir(folder).filePath(QStringLiteral("LIBRI.db")));
    made.emplace(books, folder);
    return folder;
}

struct InBooksFolder {
    explicit InBooksFolder(int books) : previous(QDir::currentPath()) { QDir::setCurrent(booksFolder(books)); }
    ~InBooksFolder() { QDir::setCurrent(previous); }
    QString previous;
};

double residentMegabytes() {
    long pages = 0;
    long resident = 0;
    if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// An A4 printer at 600 dots per inch, the capture's, that counts what it is given and keeps nothing:
// what is timed is the work before the printer's own. It samples the resident memory now and then.
class DiscardingPrinter : public TPrintDevice {
public:
    int Dpi() const override { return 600; }
    QSize PaperSize() const override { return {MmToPixels(210.0, 600), MmToPixels(297.0, 600)}; }
    QRect PrintableRect() const override { return QRect(QPoint(0, 0), PaperSize()); }
    void BeginDoc(const TPrintJobSettings &) override {
        printing = true;
        pages = 1;
        texts = 0;
        peakMegabytes = residentMegabytes();
    }
    void NewPage() override {
        if (++pages % 64 == 0)
            peakMegabytes = std::max(peakMegabytes, residentMegabytes());
    }
    void EndDoc() override {
        printing = false;
        peakMegabytes = std::max(peakMegabytes, residentMegabytes());
    }
    void Abort() override { printing = false; }
    bool Printing() const override { return printing; }
    TPrintSurface &Surface() override { return surface; }

    int pages = 0;
    qint64 texts = 0;
    double peakMegabytes = 0;

private:
    class Counter : public TPrintSurface {
    public:
        explicit Counter(DiscardingPrinter &printer) : printer(printer) {}
        int Dpi() const override { return 600; }
        void DrawText(const QPoint &, const TFont &, const QString &, const std::optional<QRect> &) override {
            ++printer.texts;
        }
        void DrawPicture(const QRect &, const QImage &) override {}
        void FillRect(const QRect &, const TColor &) override {}
        void FrameRect(const QRect &, const TColor &, int) override {}

    private:
        DiscardingPrinter &printer;
    };
    bool printing = false;
    Counter surface{*this};
};

struct DiscardingPrinterScope {
    DiscardingPrinterScope() {
        auto owned = std::make_unique<DiscardingPrinter>();
        printer = owned.get();
        previous = SetPrintDevice(std::move(owned));
    }
    ~DiscardingPrinterScope() { SetPrintDevice(std::move(previous)); }
    DiscardingPrinter *printer;
    std::unique_ptr<TPrintDevice> previous;
};

// The books' item line of the list, put together as the window does.
QString bookLine(const TForm10 &form) {
    const std::pair<const char *, const TField *> parts[] = {{" COD:", form.Table1CODICE},
                                                             {" ART:", form.Table1TITOLO},
                                                             {", ", form.Table1AUTORE},
                                                             {", ", form.Table1EDIZIONE},
                                                             {" QUANTITA`:", form.Table1QUANTITA}};
    QString line;
    for (const auto &[literal, field] : parts)
        line += QString::fromUtf8(literal) + field->AsString();
    return line;
}

// The walk of the printout on the window's own table component: the whole table in the order of the
// pieces, every book in stock turned into its line, handed to use().
template <typename Use> qint64 walkBooksInStock(TForm10 &form, Use use) {
    qint64 lines = 0;
    form.Table1->Close();
    form.Table1->SetIndexFieldNames(QStringLiteral("quantita"));
    form.Table1->Open();
    while (!form.Table1->Eof()) {
        if (form.Table1QUANTITA->AsFloat() > 0) {
            use(bookLine(form));
            ++lines;
        }
        form.Table1->Next();
    }
    form.Table1->Close();
    return lines;
}

void BM_PrintLibri(benchmark::State &state) {
    InBooksFolder in(int(state.range(0)));
    DiscardingPrinterScope printer;
    TForm10 form;
    double before = residentMegabytes();
    for (auto _ : state) {
        state.PauseTiming();
        form.SpeedButton1Click(nullptr);
        before = residentMegabytes();
        state.ResumeTiming();
        form.Button1Click(nullptr);
    }
    state.counters["pages"] = printer.printer->pages;
    state.counters["texts"] = double(printer.printer->texts);
    state.counters["rss_MB"] = before;
    state.counters["rss_growth_MB"] = printer.printer->peakMegabytes - before;
}

void BM_PrintLibri_Walk(benchmark::State &state) {
    InBooksFolder in(int(state.range(0)));
    TForm10 form;
    qint64 lines = 0;
    for (auto _ : state)
        lines = walkBooksInStock(form, [](const QString &line) { benchmark::DoNotOptimize(line.size()); });
    state.counters["lines"] = double(lines);
}

void BM_PrintLibri_WalkMeasuringEach(benchmark::State &state) {
    InBooksFolder in(int(state.range(0)));
    TForm10 form;
    const QFontMetrics metrics(DeviceFont(form.Font(), 600));
    for (auto _ : state)
        walkBooksInStock(form, [&](const QString &line) { benchmark::DoNotOptimize(metrics.horizontalAdvance(line)); });
}

void printSizes(benchmark::internal::Benchmark *b) {
    b->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_PrintLibri)->Apply(printSizes);
BENCHMARK(BM_PrintLibri_Walk)->Apply(printSizes);
BENCHMARK(BM_PrintLibri_WalkMeasuringEach)->Apply(printSizes);
