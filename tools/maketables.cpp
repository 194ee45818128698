// qv-maketables FOLDER [--empty|--demo|--large N]: makes the program's five table files in FOLDER.
#include "tools/tablemaker/TableMaker.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <exception>

namespace {

// Prints the accepted forms and returns 2, the exit code every malformed command line ends with.
int usage() {
    std::fprintf(stderr, "usage: qv-maketables FOLDER [--empty|--demo|--large N]\n"
                         "  --empty    article and instalment tables without records, 24 blank labels (default)\n"
                         "  --demo     a music shop's catalogue, stock and instalment plans\n"
                         "  --large N  N articles in each article table (for benchmarks)\n");
    return 2;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    // The arguments after the program's name: the folder, then at most a mode and, for --large,
    // its count.
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.size() > 3)
        return usage();
    const QString folder = args[0];
    enum class Mode { Empty, Demo, Large } mode = Mode::Empty;
    int articles = 0;
    // A mode must be the last argument, except --large, which needs exactly one count after it. So
    // "--demo x" or a bare "--large" falls through to usage, while "--large 0" is accepted.
    if (args.size() >= 2) {
        if (args[1] == QLatin1String("--empty") && args.size() == 2) {
            mode = Mode::Empty;
        } else if (args[1] == QLatin1String("--demo") && args.size() == 2) {
            mode = Mode::Demo;
        } else if (args[1] == QLatin1String("--large") && args.size() == 3) {
            bool ok = false;
            articles = args[2].toInt(&ok);
            // toInt rejects non-numeric counts such as "ten", and negative counts are refused as
            // well.
            if (!ok || articles < 0)
                return usage();
            mode = Mode::Large;
        } else {
            return usage();
        }
    }

    // Never overwrite a shop's tables: the files must not exist yet, in any letter case.
    const QDir dir(folder);
    // For each table file the folder is listed and compared without regard to case, so "libri.DB"
    // blocks LIBRI.db. A folder that does not exist lists nothing and passes; the writers create
    // it.
    for (const tablemaker::Table table : tablemaker::allTables()) {
        const QString name = tablemaker::layout(table).fileName;
        const QStringList present = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QString &entry : present) {
            if (entry.compare(name, Qt::CaseInsensitive) == 0) {
                std::fprintf(stderr, "qv-maketables: %s already exists; nothing was written\n",
                             qPrintable(QDir::toNativeSeparators(dir.filePath(entry))));
                return 1;
            }
        }
    }

    // A failure while writing ends with code 1, and files already finished for earlier tables
    // remain in the folder.
    try {
        switch (mode) {
        case Mode::Empty:
            tablemaker::makeEmptyTables(folder);
            break;
        case Mode::Demo:
            tablemaker::makeDemoTables(folder);
            break;
        case Mode::Large:
            tablemaker::makeLargeTables(folder, articles);
            break;
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "qv-maketables: %s\n", e.what());
        return 1;
    }
    std::printf("table files made in %s\n", qPrintable(QDir::toNativeSeparators(QFileInfo(folder).absoluteFilePath())));
    return 0;
}
