/*
 * Builds the program's five SQLite table files from fixed layouts. `layout` maps each Table to its
 * file name, table name and field list. Writer turns one layout into a fresh file with a CREATE
 * TABLE, a prepared INSERT with one parameter per field, and the indexes. The make functions
 * either pass records through Writer::add, which binds values by field name, or bind fields by
 * position and call insert directly. Demo and large data come from Numbers, a seeded generator, so
 * the output repeats exactly as long as the order of draws stays the same.
 */
#include "tools/tablemaker/TableMaker.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <cstdio>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

namespace tablemaker {

namespace {

// Field builders for the layouts. For text, size is both the VARCHAR length and the most
// characters setText keeps; numbers and dates have no size.
FieldLayout text(const char *name, int size, Collation index = Collation::None) {
    return FieldLayout{QString::fromLatin1(name), FieldKind::Text, size, index};
}
FieldLayout number(const char *name, Collation index = Collation::None) {
    return FieldLayout{QString::fromLatin1(name), FieldKind::Number, 0, index};
}
FieldLayout date(const char *name, Collation index = Collation::None) {
    return FieldLayout{QString::fromLatin1(name), FieldKind::Date, 0, index};
}

// Short names so the layouts read as a table: Exact indexes with BINARY collation, AnyCase with
// NOCASE.
constexpr Collation Exact = Collation::Binary;
constexpr Collation AnyCase = Collation::NoCase;

// Double quotes inside a name are doubled, as SQL identifier quoting requires, so a"b becomes
// "a""b".
QByteArray quoted(const QString &name) {
    return '"' + name.toUtf8().replace('"', "\"\"") + '"';
}

// Throws with the connection's latest error message, prefixed by the caller's description of the
// failing statement or file.
[[noreturn]] void fail(sqlite3 *db, const QString &what) {
    throw std::runtime_error(QStringLiteral("%1: %2").arg(what, QString::fromUtf8(sqlite3_errmsg(db))).toStdString());
}

// Writes one table file: created afresh, filled in one transaction, indexed at the end.
class Writer {
public:
    // Any existing file and leftover -journal beside it are deleted first, so the table is built
    // into a new file; guarding existing data is the caller's job.
    Writer(const QString &folder, Table table) : tableLayout(layout(table)) {
        QDir().mkpath(folder);
        path = QDir(folder).filePath(tableLayout.fileName);
        QFile::remove(path);
        QFile::remove(path + QStringLiteral("-journal"));
        const QByteArray file = QFile::encodeName(path);
        if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
            // When opening fails, sqlite3_open_v2 may still hand back a handle that carries the
            // message and must be closed; a null handle means no memory was available for one.
            const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
            sqlite3_close(db);
            throw std::runtime_error("cannot create " + path.toStdString() + ": " + message);
        }
        // Building a file needs no journal; the program opens it with its own settings.
        exec("PRAGMA journal_mode=OFF");
        exec("PRAGMA synchronous=OFF");
        // Everything from CREATE TABLE to the indexes runs in one transaction, which only finish
        // commits.
        exec("BEGIN");
        QByteArray create = "CREATE TABLE " + quoted(tableLayout.tableName) + " (";
        QByteArray insert = "INSERT INTO " + quoted(tableLayout.tableName) + " VALUES (";
        // One pass builds both statements, so the CREATE column order and the INSERT parameter
        // order follow the layout; parameter i + 1 belongs to field i.
        for (int i = 0; i < tableLayout.fields.size(); ++i) {
            const FieldLayout &f = tableLayout.fields[i];
            create += (i ? ", " : "") + quoted(f.name) + ' ';
            switch (f.kind) {
            case FieldKind::Text:
                create += "VARCHAR(" + QByteArray::number(f.size) + ')';
                break;
            case FieldKind::Number:
                create += "DOUBLE";
                break;
            case FieldKind::Date:
                create += "DATE";
                break;
            }
            insert += i ? ", ?" : "?";
            // Names are stored lowercased so add finds "Codice" and "CODICE" alike.
            byName.insert(f.name.toLower(), i);
        }
        exec(create + ')');
        insert += ')';
        if (sqlite3_prepare_v2(db, insert.constData(), int(insert.size()), &stmt, nullptr) != SQLITE_OK)
            fail(db, QStringLiteral("cannot prepare the insert into %1").arg(path));
        // One byte buffer per field keeps the UTF-8 text bound to that field alive.
        texts.resize(tableLayout.fields.size());
    }

    // Only releases the statement and the connection; committing the rows is left to finish.
    ~Writer() {
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }

    void setText(int field, const QString &value) {
        // Empty text is stored as NULL, never as an empty string.
        if (value.isEmpty()) {
            sqlite3_bind_null(stmt, field + 1);
            return;
        }
        const FieldLayout &f = tableLayout.fields[field];
        // Only text fields are cut to their size, counted in QString units: with size 3, "A12X" is
        // stored as "A12". Date strings pass through unchanged.
        texts[field] = (f.kind == FieldKind::Text ? value.left(f.size) : value).toUtf8();
        // With SQLITE_STATIC, SQLite does not copy the bytes, so they must stay in texts[field]
        // until the row is stepped; the next setText on the field replaces the buffer and rebinds
        // at once.
        sqlite3_bind_text(stmt, field + 1, texts[field].constData(), int(texts[field].size()), SQLITE_STATIC);
    }
    void setNumber(int field, double value) { sqlite3_bind_double(stmt, field + 1, value); }
    void setDate(int field, const QDate &value) {
        // Dates are stored as ISO text in yyyy-MM-dd form. An invalid date becomes an empty string
        // and is therefore stored as NULL.
        setText(field, value.isValid() ? value.toString(Qt::ISODate) : QString());
    }
    void setBlank(int field) { sqlite3_bind_null(stmt, field + 1); }

    void setValue(int field, const QVariant &value) {
        // Missing, null and empty-string values all become NULL before the field's kind is looked
        // at.
        if (!value.isValid() || value.isNull() ||
            (value.typeId() == QMetaType::QString && value.toString().isEmpty())) {
            setBlank(field);
            return;
        }
        switch (tableLayout.fields[field].kind) {
        case FieldKind::Text:
            setText(field, value.toString());
            break;
        case FieldKind::Number: {
            bool ok = false;
            // Ints, doubles and numeric strings convert; text such as "abc" does not, and the
            // exception names the field and the value.
            const double n = value.toDouble(&ok);
            if (!ok)
                throw std::runtime_error("not a number for " + tableLayout.fields[field].name.toStdString() + ": " +
                                         value.toString().toStdString());
            setNumber(field, n);
            break;
        }
        case FieldKind::Date: {
            const QDate d =
                value.typeId() == QMetaType::QDate ? value.toDate() : QDate::fromString(value.toString(), Qt::ISODate);
            if (!d.isValid())
                throw std::runtime_error("not a date for " + tableLayout.fields[field].name.toStdString() + ": " +
                                         value.toString().toStdString());
            setDate(field, d);
            break;
        }
        }
    }

    void add(const Record &record) {
        // Every parameter is reset to NULL first, because sqlite3_reset keeps the previous row's
        // bindings. Any field the record leaves out is therefore stored as NULL.
        for (int i = 0; i < tableLayout.fields.size(); ++i)
            setBlank(i);
        for (auto it = record.constBegin(); it != record.constEnd(); ++it) {
            // Keys are matched without regard to case, and an unknown key throws instead of being
            // dropped.
            const int field = byName.value(it.key().toLower(), -1);
            if (field < 0)
                throw std::runtime_error("no field " + it.key().toStdString() + " in " + tableLayout.fileName.toStdString());
            setValue(field, it.value());
        }
        insert();
    }

    void insert() {
        // Any result other than SQLITE_DONE throws. After a good step the reset readies the
        // statement for the next row, keeping its bindings.
        if (sqlite3_step(stmt) != SQLITE_DONE)
            fail(db, QStringLiteral("cannot insert into %1").arg(path));
        sqlite3_reset(stmt);
    }

    void finish() {
        // The indexes are built only after all rows are in, each named table_field (e.g.
        // LIBRI_CODICE) and using the field's collation.
        for (const FieldLayout &f : tableLayout.fields) {
            if (f.index == Collation::None)
                continue;
            const QByteArray collation = f.index == Collation::NoCase ? "NOCASE" : "BINARY";
            exec("CREATE INDEX " + quoted(tableLayout.tableName + QLatin1Char('_') + f.name) + " ON " +
                 quoted(tableLayout.tableName) + " (" + quoted(f.name) + " COLLATE " + collation + ')');
        }
        exec("COMMIT");
    }

    // Public so callers can see the layout being written; it refers to the function-static list in
    // `layout`, which outlives every Writer.
    const TableLayout &tableLayout;

private:
    // Runs SQL that returns no rows and throws on any error, naming the statement and the file.
    void exec(const QByteArray &sql) {
        if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            fail(db, QStringLiteral("%1 (%2)").arg(QString::fromUtf8(sql), path));
    }

    QString path;
    sqlite3 *db = nullptr;
    sqlite3_stmt *stmt = nullptr;
    QHash<QString, int> byName;
    // Indexed by field number and sized in the constructor.
    std::vector<QByteArray> texts;
};

// A small fixed generator, so the demo and large files hold the same records on every machine.
class Numbers {
public:
    explicit Numbers(quint64 start) : state(start) {}
    // Each call advances the state once, so adding or removing a draw anywhere changes every value
    // drawn after it.
    quint32 next() {
        // A 64-bit linear congruential step. Shifting by 33 keeps the top 31 bits, because the low
        // bits of such a step repeat over short periods.
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return quint32(state >> 33);
    }
    // n must be positive; the result lies in 0..n-1, so below(4) gives 0, 1, 2 or 3.
    int below(int n) { return int(next() % quint32(n)); }
    // Both ends are included: between(1, 15) is 1 + below(15), which gives 1 to 15.
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    // The list must not be empty.
    template <typename T> const T &pick(const QList<T> &list) { return list[below(int(list.size()))]; }
    // True for `percent` of the 100 possible draws: chance(3) holds when below(100) gives 0, 1 or
    // 2.
    bool chance(int percent) { return below(100) < percent; }

private:
    quint64 state;
};

// The demo seed. Instruments add 1, accessories add 2 and large tables add 7 plus the table's
// number, so each file draws its own sequence.
constexpr quint64 demoNumber = 19970412;

// Same day of the next month, or that month's last day; chained, so a shortened day stays short.
QDate nextMonth(const QDate &d) {
    // With day 31 and a 30-day next month, min(31, 30) gives the 30th. The next call starts from
    // day 30, so later months keep the 30th even when they have 31 days.
    const QDate first = QDate(d.year(), d.month(), 1).addMonths(1);
    return QDate(first.year(), first.month(), std::min(d.day(), first.daysInMonth()));
}

QStringList words(const char *list) {
    // Lists are written as "|"-separated UTF-8 strings; an empty string yields a single empty
    // word.
    return QString::fromUtf8(list).split(QLatin1Char('|'));
}

void makeDemoBooks(const QString &folder) {
    Writer w(folder, Table::Books);
    Numbers n(demoNumber);
    const QStringList instruments = words("pianoforte|chitarra|violino|flauto|clarinetto|violoncello|"
                                          "sassofono|tromba|fisarmonica|batteria|canto|organo");
    const QStringList methods = words("Metodo per %1|Il nuovo metodo per %1|Studi melodici per %1|"
                                      "Esercizi giornalieri per %1|Scale e arpeggi per %1|"
                                      "Primi passi con il %1|Antologia di brani per %1|Tecnica superiore del %1|"
                                      "Letture a prima vista per %1|Repertorio facile per %1");
    const QStringList theory = words("Teoria musicale|Solfeggi parlati e cantati|Armonia complementare|"
                                     "Manuale di armonia|Dettati ritmici|Lezioni di solfeggio|"
                                     "Storia della musica|Guida all'ascolto|Il contrappunto|"
                                     "Elementi di composizione|Forme musicali|Teoria e pratica del ritmo");
    const QStringList composers = words("Bach J.S.|Mozart W.A.|Beethoven L. van|Chopin F.|Verdi G.|"
                                        "Puccini G.|Vivaldi A.|Clementi M.|Czerny C.|Schubert F.|"
                                        "Debussy C.|Satie E.|Rossini G.|Paganini N.|Tarrega F.|Carulli F.");
    const QStringList scores = words("Sonate|Preludi|Notturni|Valzer|Studi|Sonatine|Arie scelte|Suite|"
                                     "Invenzioni a due voci|Danze|Capricci|Romanze senza parole");
    const QStringList authors = words("Bianchini L.|Ferraresi A.|Galli M.|Marchetti R.|Colombo P.|"
                                      "De Santis G.|Fontana E.|Lombardi C.|Moretti S.|Rinaldi F.|"
                                      "Barbieri A.|Sartori V.|Testa L.|Valentini M.|Zanetti G.");
    const QStringList publishers = words("Ricordi|Carisch|Curci|Suvini Zerboni|Zanibon|Berben|Rugginenti|"
                                         "Volonte & Co");
    const QStringList prefixes = words("ER|CA|EC|SZ|GZ|EB|RU|VO");
    // Counts the books added so far, which feeds each one's code.
    int book = 0;
    const auto add = [&](const QString &title, const QString &author, const QString &genre) {
        // The same index p chooses both the publisher and its code prefix, so the two lists must
        // keep the same length and order.
        const int p = n.below(int(publishers.size()));
        Record r;
        // book × 7919 taken modulo 8,999,999 and added to 10,000,000 always gives 8 digits, so
        // every code has 13 characters: book 0 gets 9788810000000 and book 1 gets 9788810007919.
        r[QStringLiteral("CODICE")] =
            QStringLiteral("97888%1").arg(10000000 + book * 7919 % 8999999, 8, 10, QLatin1Char('0'));
        r[QStringLiteral("TITOLO")] = title;
        r[QStringLiteral("AUTORE")] = author;
        r[QStringLiteral("GENERE")] = genre;
        r[QStringLiteral("EDIZIONE")] = publishers[p];
        // 3% of books get no quantity at all (NULL); of the rest, 12% have 0 in stock and the
        // others 1 to 15.
        if (!n.chance(3))
            r[QStringLiteral("QUANTITA")] = n.chance(12) ? 0 : n.between(1, 15);
        r[QStringLiteral("CEDIZIONE")] = QStringLiteral("%1 %2").arg(prefixes[p]).arg(n.between(1000, 39999));
        if (n.chance(70))
            r[QStringLiteral("CORDINE")] = QStringLiteral("ORD-%1").arg(n.between(100, 9999));
        if (n.chance(25))
            r[QStringLiteral("VARIE")] = n.pick(words("con CD allegato|edizione riveduta|revisione di "
                                                      "Casella|diteggiatura originale|con audio online|"
                                                      "copertina rigida"));
        // The sector is a letter A–D followed by a digit 1–9, which fits the 3-character field.
        r[QStringLiteral("SETTORE")] = QStringLiteral("%1%2").arg(QChar(u'A' + n.below(4))).arg(n.between(1, 9));
        r[QStringLiteral("CPREZZO")] = n.between(6, 65);
        r[QStringLiteral("NOVITA")] = n.chance(10) ? 1 : 0;
        w.add(r);
        ++book;
    };
    // Each instrument–method pair is kept with a 55% chance, so the number of books depends on the
    // draws; every theory title comes in two volumes.
    for (const QString &instrument : instruments) {
        for (const QString &method : methods) {
            if (n.chance(55))
                add(method.arg(instrument), n.pick(authors), QStringLiteral("Didattica"));
        }
    }
    for (const QString &title : theory) {
        add(title, n.pick(authors), QStringLiteral("Teoria"));
        add(title + QStringLiteral(" vol. 2"), n.pick(authors), QStringLiteral("Teoria"));
    }
    for (const QString &composer : composers) {
        for (const QString &score : scores) {
            if (n.chance(50))
                add(score + QStringLiteral(" per ") + n.pick(instruments), composer, QStringLiteral("Spartiti"));
        }
    }
    // 20 songbooks, with volumes cycling 1 to 4.
    for (int i = 0; i < 20; ++i)
        add(QStringLiteral("Canzoni italiane per %1 vol. %2").arg(n.pick(instruments)).arg(i % 4 + 1),
            QStringLiteral("AA.VV."), QStringLiteral("Pop e canzone"));
    w.finish();
}

void makeDemoInstruments(const QString &folder) {
    Writer w(folder, Table::Instruments);
    Numbers n(demoNumber + 1);
    struct Kind {
        const char *name;
        const char *brands;
        int price;
    };
    const QList<Kind> kinds = {
        {"Chitarra classica", "Eko|Yamaha|Alhambra|Admira", 180},
        {"Chitarra acustica", "Eko|Yamaha|Fender|Takamine", 320},
        {"Chitarra elettrica", "Fender|Gibson|Ibanez|Eko", 650},
        {"Basso elettrico", "Fender|Ibanez|Yamaha", 560},
        {"Pianoforte digitale", "Yamaha|Roland|Kawai|Casio", 890},
        {"Tastiera", "Yamaha|Casio|Roland|Bontempi", 240},
        {"Violino 4/4", "Stentor|Gliga|Yamaha", 260},
        {"Flauto traverso", "Yamaha|Pearl|Jupiter", 540},
        {"Clarinetto in Sib", "Buffet|Yamaha|Jupiter", 720},
        {"Sax contralto", "Yamaha|Selmer|Jupiter", 1150},
        {"Tromba in Sib", "Yamaha|Bach|Jupiter", 610},
        {"Batteria acustica", "Pearl|Tama|Mapex", 830},
        {"Fisarmonica", "Paolo Soprani|Scandalli|Hohner|Bugari", 2400},
        {"Ukulele soprano", "Kala|Eko|Stagg", 60},
        {"Mandolino", "Eko|Stagg|Calace", 210},
    };
    const QStringList dealers = words("Ingrosso Strumenti Bianchi|Distribuzione Musicale Rossi|"
                                      "Musica & Suono Srl|Centro Strumenti Adriatico|Importazioni Sonore Spa");
    int article = 0;
    for (const Kind &kind : kinds) {
        const QStringList brands = words(kind.brands);
        const int models = n.between(3, 5);
        for (int m = 0; m < models; ++m) {
            const QString brand = n.pick(brands);
            // The list price is the kind's price scaled by 80–140% with integer division. For
            // example, 180 at 100% lists at 180, with Cprezzo 162 and Fprezzo 108.
            const int list = kind.price * n.between(80, 140) / 100;
            Record r;
            // Codes run STR1001, STR1002, … across all kinds in one sequence.
            r[QStringLiteral("Codice")] = QStringLiteral("STR%1").arg(1001 + article++);
            r[QStringLiteral("Marca")] = brand;
            r[QStringLiteral("Strumento")] = QString::fromUtf8(kind.name);
            // The model is the brand's initial plus a number from 10 to 990, so the same model can
            // occur twice.
            r[QStringLiteral("Modello")] = QStringLiteral("%1%2").arg(brand.left(1).toUpper()).arg(n.between(10, 990));
            if (n.chance(40))
                r[QStringLiteral("Varie")] = n.pick(words("con custodia|finitura naturale|colore nero|"
                                                          "mancino|con borsa imbottita|usato garantito"));
            r[QStringLiteral("Lprezzo")] = list;
            r[QStringLiteral("Cprezzo")] = list * 90 / 100;
            r[QStringLiteral("Fprezzo")] = list * 60 / 100;
            r[QStringLiteral("Rivenditore")] = n.pick(dealers);
            if (!n.chance(4))
                r[QStringLiteral("Quantita")] = n.chance(15) ? 0 : n.between(1, 6);
            w.add(r);
        }
    }
    w.finish();
}

void makeDemoAccessories(const QString &folder) {
    Writer w(folder, Table::Accessories);
    Numbers n(demoNumber + 2);
    struct Kind {
        const char *name;
        const char *brands;
        const char *notes;
        int price;
    };
    const QList<Kind> kinds = {
        {"Corde chitarra classica", "Savarez|D'Addario|Augustine", "tensione normale|tensione forte", 12},
        {"Corde chitarra elettrica", "Ernie Ball|D'Addario|Elixir", "010-046|009-042|011-049", 9},
        {"Corde basso", "D'Addario|Ernie Ball|Rotosound", "045-100|050-105", 28},
        {"Plettri", "Dunlop|Fender", "0,60 mm|0,73 mm|0,88 mm", 1},
        {"Ance sax contralto", "Vandoren|Rico", "forza 2|forza 2,5|forza 3", 29},
        {"Ance clarinetto", "Vandoren|Rico", "forza 2|forza 3", 24},
        {"Leggio pieghevole", "K&M|Proel|Stagg", "nero|cromato", 18},
        {"Capotasto", "Kyser|Dunlop|Shubb", "chitarra acustica|chitarra classica", 16},
        {"Accordatore cromatico", "Korg|Boss|Fzone", "a pinza|da tavolo", 22},
        {"Metronomo", "Wittner|Korg", "meccanico|digitale", 35},
        {"Custodia chitarra", "Proel|Gewa|Stagg", "imbottita 10 mm|rigida", 45},
        {"Cavo jack", "Proel|Fender|Planet Waves", "3 m|6 m", 14},
        {"Tracolla", "Fender|Levy's|Proel", "pelle|cotone", 19},
        {"Bacchette batteria", "Vic Firth|Pro-Mark|Zildjian", "5A|7A|5B", 13},
        {"Pelle rullante", "Remo|Evans", "14 pollici sabbiata|13 pollici", 21},
    };
    const QStringList dealers = words("Ingrosso Strumenti Bianchi|Distribuzione Musicale Rossi|"
                                      "Musica & Suono Srl|Accessori Musicali Nord");
    int article = 0;
    for (const Kind &kind : kinds) {
        const QStringList brands = words(kind.brands);
        const QStringList notes = words(kind.notes);
        for (const QString &brand : brands) {
            for (const QString &note : notes) {
                // Each brand–note combination is kept with a 75% chance.
                if (!n.chance(75))
                    continue;
                // The +1 keeps every price above zero: a price of 1 at 85% is 0 by integer
                // division and then becomes 1. A price of 12 at 130% becomes 16, with Fprezzo 8.
                const int price = kind.price * n.between(85, 130) / 100 + 1;
                Record r;
                r[QStringLiteral("Codice")] = QStringLiteral("ACC%1").arg(2001 + article++);
                r[QStringLiteral("Marca")] = brand;
                r[QStringLiteral("Articolo")] = QString::fromUtf8(kind.name);
                r[QStringLiteral("Varie1")] = note;
                if (n.chance(30))
                    r[QStringLiteral("Varie2")] = n.pick(words("confezione singola|confezione da 3|"
                                                               "confezione da 12|offerta"));
                if (n.chance(10))
                    r[QStringLiteral("Varie3")] = QStringLiteral("ordinare a fine mese");
                r[QStringLiteral("Cprezzo")] = price;
                r[QStringLiteral("Fprezzo")] = price * 55 / 100;
                r[QStringLiteral("Rivenditore")] = n.pick(dealers);
                if (!n.chance(4))
                    r[QStringLiteral("Quantita")] = n.chance(12) ? 0 : n.between(1, 40);
                w.add(r);
            }
        }
    }
    w.finish();
}

void makeDemoInstalments(const QString &folder) {
    Writer w(folder, Table::Instalments);
    struct Plan {
        const char *surname, *name, *article, *data;
        int total, instalment, count, startMonthsAgo, day;
    };
    const QList<Plan> plans = {
        {"Rossi", "Mario", "Pianoforte digitale Yamaha", "Via Roma 12 Ancona tel. 071 204511 CI AB1234567", 1200, 100,
         12, 7, 10},
        {"Bianchi", "Giulia", "Chitarra classica Alhambra", "Corso Mazzini 3 Pesaro tel. 0721 33120 CI AC7654321", 450,
         150, 3, 1, 31},
        {"Esposito", "Luca", "Sax contralto Selmer", "Via Garibaldi 45 Fano tel. 0721 80990 CI AD1122334", 2400, 200,
         12, 2, 5},
        {"Colombo", "Anna", "Batteria acustica Pearl", "Piazza Cavour 7 Jesi tel. 0731 21877 CI AE5566778", 900, 150, 6,
         0, 20},
        {"Ricci", "Francesca", "Fisarmonica Paolo Soprani",
         "Via XX Settembre 88 Castelfidardo tel. 071 780022 CI AF9988776", 3000, 250, 12, -1, 15},
    };
    // Plans are dated from today, so the file differs from one day to the next. A startMonthsAgo
    // of -1 starts a plan next month.
    const QDate today = QDate::currentDate();
    for (const Plan &p : plans) {
        // month is the first day of the start month. The due day is capped at that month's length,
        // so day 31 becomes the 30th in a 30-day month.
        const QDate month = QDate(today.year(), today.month(), 1).addMonths(-p.startMonthsAgo);
        QDate due(month.year(), month.month(), std::min(p.day, month.daysInMonth()));
        // The purchase is dated on the first of the month before the first instalment falls due.
        const QDate bought = QDate(month.year(), month.month(), 1).addMonths(-1);
        for (int k = 1; k <= p.count; ++k) {
            Record r;
            r[QStringLiteral("Cognome")] = QString::fromUtf8(p.surname);
            r[QStringLiteral("Nome")] = QString::fromUtf8(p.name);
            r[QStringLiteral("Articolo")] = QString::fromUtf8(p.article);
            r[QStringLiteral("Importo")] = p.total;
            r[QStringLiteral("Idata")] = bought;
            r[QStringLiteral("Fdata")] = due;
            r[QStringLiteral("Dati")] = QString::fromUtf8(p.data);
            r[QStringLiteral("Irata")] = p.instalment;
            // Residuo is what remains after instalment k. For 1200 in 12 instalments of 100, that
            // is 1100 after the first and 0 after the last; a single-instalment plan shows 0.
            r[QStringLiteral("Residuo")] = p.count == 1 ? 0 : p.total - p.instalment * k;
            w.add(r);
            due = nextMonth(due);
        }
    }
    w.finish();
}

} // namespace

// Looked up by the Table's numeric value, so this list must stay in the enum's order. The field
// order is also the column order that the positional setters in makeLargeTable and makeLabels
// depend on.
const TableLayout &layout(Table table) {
    static const QList<TableLayout> layouts = {
        {Table::Books,
         QStringLiteral("LIBRI.db"),
         QStringLiteral("LIBRI"),
         {text("CODICE", 20, Exact), text("TITOLO", 50, AnyCase), text("AUTORE", 40, AnyCase),
          text("GENERE", 30, AnyCase), text("EDIZIONE", 20, AnyCase), number("QUANTITA", Exact), text("CEDIZIONE", 15),
          text("CORDINE", 15), text("VARIE", 50), text("SETTORE", 3), number("CPREZZO"), number("NOVITA", Exact)}},
        {Table::Instruments,
         QStringLiteral("strum.db"),
         QStringLiteral("strum"),
         {text("Codice", 20, Exact), text("Marca", 50, AnyCase), text("Strumento", 50, AnyCase),
          text("Modello", 50, AnyCase), text("Varie", 50, AnyCase), number("Fprezzo"), number("Cprezzo"),
          text("Rivenditore", 50), number("Quantita", Exact), number("Lprezzo")}},
        {Table::Accessories,
         QStringLiteral("artic.db"),
         QStringLiteral("artic"),
         {text("Codice", 20, Exact), text("Marca", 50, AnyCase), text("Articolo", 50, AnyCase),
          text("Varie1", 50, AnyCase), text("Varie2", 50, AnyCase), text("Varie3", 50, AnyCase), number("Cprezzo"),
          number("Fprezzo"), text("Rivenditore", 50), number("Quantita", Exact)}},
        {Table::Instalments,
         QStringLiteral("paga1.db"),
         QStringLiteral("paga1"),
         {text("Cognome", 50, AnyCase), text("Nome", 50), text("Articolo", 50), number("Importo"), date("Idata"),
          date("Fdata", Exact), text("Dati", 60), number("Irata"), number("Residuo")}},
        {Table::Labels, QStringLiteral("codice.db"), QStringLiteral("codice"), {text("cod", 10)}},
    };
    return layouts[int(table)];
}

const QList<Table> &allTables() {
    static const QList<Table> tables = {Table::Books, Table::Instruments, Table::Accessories, Table::Instalments,
                                        Table::Labels};
    return tables;
}

// Each record is a name-to-value map passed through Writer::add. An empty list still yields the
// table and its indexes, with no rows.
void makeTable(const QString &folder, Table table, const QList<Record> &records) {
    Writer w(folder, table);
    for (const Record &record : records)
        w.add(record);
    w.finish();
}

void makeBooks(const QString &folder, const QList<Record> &records) {
    makeTable(folder, Table::Books, records);
}
void makeInstruments(const QString &folder, const QList<Record> &records) {
    makeTable(folder, Table::Instruments, records);
}
void makeAccessories(const QString &folder, const QList<Record> &records) {
    makeTable(folder, Table::Accessories, records);
}
void makeInstalments(const QString &folder, const QList<Record> &records) {
    makeTable(folder, Table::Instalments, records);
}

// Labels bind their single field directly: an empty code becomes NULL, while " " is kept as text.
void makeLabels(const QString &folder, const QStringList &codes) {
    Writer w(folder, Table::Labels);
    for (const QString &code : codes) {
        w.setText(0, code);
        w.insert();
    }
    w.finish();
}

void makeEmptyTables(const QString &folder) {
    makeBooks(folder);
    makeInstruments(folder);
    makeAccessories(folder);
    makeInstalments(folder);
    makeLabels(folder);
}

void makeDemoTables(const QString &folder) {
    makeDemoBooks(folder);
    makeDemoInstruments(folder);
    makeDemoAccessories(folder);
    makeDemoInstalments(folder);
    // The 24 label slots hold a single space rather than empty text, so they are stored as " " and
    // not NULL; slots 0, 8 and 16 get the code.
    QStringList labels(24, QStringLiteral(" "));
    labels[0] = labels[8] = labels[16] = QStringLiteral("*1234*");
    makeLabels(folder, labels);
}

QString largeCode(Table table, int n) {
    // Books get L, instruments S and everything else A, followed by n padded to 8 digits, so book
    // 42 is L00000042.
    const char prefix = table == Table::Books ? 'L' : table == Table::Instruments ? 'S' : 'A';
    char code[24];
    std::snprintf(code, sizeof code, "%c%08d", prefix, n);
    return QString::fromLatin1(code);
}

void makeLargeTable(const QString &folder, Table table, int articles) {
    // Only the three article tables have generated rows below.
    if (table == Table::Instalments || table == Table::Labels)
        throw std::runtime_error("large tables are article tables");
    Writer w(folder, table);
    // Seeded per table so the three files differ from each other but repeat across runs.
    Numbers n(demoNumber + 7 + quint64(table));
    const QStringList names = words("Metodo|Studi|Sonate|Preludi|Teoria|Solfeggi|Antologia|Scale|Esercizi|Danze");
    const QStringList subjects = words("pianoforte|chitarra|violino|flauto|clarinetto|canto|batteria|organo");
    const QStringList brands = words("Yamaha|Eko|Fender|Roland|Savarez|D'Addario|Vandoren|Proel|Korg|Pearl");
    // Rows are bound field by field in layout order; the quantity is blank now and then.
    for (int i = 0; i < articles; ++i) {
        // Quantity, blankness and price are drawn for every row before the switch, even where one
        // goes unused, so each row takes the same draws up front.
        const QString code = largeCode(table, i);
        // 10% of rows get zero stock and the rest 1 to 60; independently, about 2% of rows then
        // leave the quantity blank.
        const double quantity = n.chance(10) ? 0 : n.between(1, 60);
        const bool blankQuantity = n.chance(2);
        const double price = n.between(5, 900);
        // Every field of the layout is bound on every row. sqlite3_reset keeps old bindings, so a
        // field left out would repeat the previous row's value.
        switch (table) {
        case Table::Books:
            w.setText(0, code);
            w.setText(1, n.pick(names) + QStringLiteral(" per ") + n.pick(subjects) + QStringLiteral(" n. %1").arg(i));
            w.setText(2, QStringLiteral("Autore %1").arg(n.below(5000)));
            w.setText(3, QStringLiteral("Didattica"));
            w.setText(4, n.pick(words("Ricordi|Carisch|Curci|Suvini Zerboni")));
            blankQuantity ? w.setBlank(5) : w.setNumber(5, quantity);
            w.setText(6, QStringLiteral("ED %1").arg(i));
            w.setText(7, QStringLiteral("ORD %1").arg(i));
            w.setBlank(8);
            w.setText(9, QStringLiteral("A1"));
            w.setNumber(10, price);
            w.setNumber(11, n.chance(5) ? 1 : 0);
            break;
        case Table::Instruments:
            w.setText(0, code);
            w.setText(1, n.pick(brands));
            w.setText(2, n.pick(subjects));
            w.setText(3, QStringLiteral("M%1").arg(n.below(100000)));
            w.setBlank(4);
            // Instrument prices: Fprezzo is 60% of price, Cprezzo is the price and Lprezzo is
            // 110%, so a price of 100 gives 60, 100 and 110.
            w.setNumber(5, price * 0.6);
            w.setNumber(6, price);
            w.setText(7, QStringLiteral("Ingrosso %1").arg(n.below(50)));
            blankQuantity ? w.setBlank(8) : w.setNumber(8, quantity);
            w.setNumber(9, price * 1.1);
            break;
        default:
            w.setText(0, code);
            w.setText(1, n.pick(brands));
            w.setText(2, QStringLiteral("Articolo %1").arg(n.below(1000)));
            w.setText(3, QStringLiteral("Varie %1").arg(n.below(100)));
            w.setBlank(4);
            w.setBlank(5);
            w.setNumber(6, price);
            // Accessory Fprezzo is 55% of Cprezzo.
            w.setNumber(7, price * 0.55);
            w.setText(8, QStringLiteral("Ingrosso %1").arg(n.below(50)));
            blankQuantity ? w.setBlank(9) : w.setNumber(9, quantity);
            break;
        }
        w.insert();
    }
    w.finish();
}

void makeLargeTables(const QString &folder, int articles) {
    makeLargeTable(folder, Table::Books, articles);
    makeLargeTable(folder, Table::Instruments, articles);
    makeLargeTable(folder, Table::Accessories, articles);
    // The instalment and label tables come from their default calls, so the folder still ends up
    // with all five files.
    makeInstalments(folder);
    makeLabels(folder);
}

} // namespace tablemaker
