// The table component against real table files made by the tablemaker.
#include "DbTestSupport.h"
#include "OrdinaryUser.h"
#include "OtherProgram.h"
#include "fixtures/LockedFile.h"

#include <QFile>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class TTableTest : public WorkingFolder {};

// Returns the codes in the file in rowid order, read from the file rather than through a table.
// where filters the rows; the default 1 takes them all.
QStringList fileCodes(const char *where = "1") {
    return fileRows(QStringLiteral("LIBRI.db"),
                    QByteArray("SELECT CODICE FROM LIBRI WHERE ") + where + " ORDER BY rowid");
}

// --------------------------------------------------------------------------------------------- seeks

TEST_F(TTableTest, ExactAndNearestSeekOnTheChosenIndex) {
    // There are two B2 records, with Secondo first in table order, and one with a blank code,
    // which comes first on the code index.
    tablemaker::makeBooks(path(), {book("B2", 1, "Secondo"), book("A1", 1, "Il Flauto Magico"),
                                   book("B2", 1, "Doppione"), book("C3", 1, "Ultimo"), book("", 1, "Senza codice")});
    enum Start { AtFirst, AtLast };
    struct Case {
        const char *index, *key;
        bool nearest;
        Start start;
        bool found;
        const char *title; // current record afterwards
    } cases[] = {
        {"Codice", "B2", false, AtLast, true, "Secondo"},        // equal keys: the first in table order
        {"codice", "B", false, AtLast, false, "Ultimo"},         // only the start of a key: not found, no move
        {"CODICE", "b2", false, AtFirst, false, "Senza codice"}, // the code index tells case apart
        {"Codice", "", false, AtLast, true, "Senza codice"},     // a blank key finds a blank field
        {"TITOLO", "il flauto magico", false, AtFirst, true, "Il Flauto Magico"}, // title index ignores case
        {"Codice", "B", true, AtFirst, true, "Secondo"},
        {"Codice", "B2", true, AtLast, true, "Secondo"},
        {"Codice", "B3", true, AtFirst, true, "Ultimo"},
        {"Codice", "Z", true, AtFirst, true, "Ultimo"}, // beyond every key: the last record
        {"Codice", "", true, AtLast, true, "Senza codice"},
    };
    // Each case starts on a new table at its first or last record, which is where a failed seek
    // must leave it.
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.index) + " '" + c.key + (c.nearest ? "' nearest" : "' exact"));
        Books t;
        t->SetIndexFieldNames(QString::fromLatin1(c.index));
        t->Open();
        c.start == AtFirst ? t->First() : t->Last();
        // SetKey makes the next field write set the search key rather than the record. FieldByName
        // takes the index name as the field name, whatever its case.
        t->SetKey();
        t->FieldByName(QString::fromLatin1(c.index))->SetAsString(QString::fromLatin1(c.key));
        // GotoNearest gives no result here, so found stays true and only the record it lands on is
        // checked. B lands on B2, B3 on C3, and Z, past every key, on the last record.
        bool found = true;
        if (c.nearest)
            t->GotoNearest();
        else
            found = t->GotoKey();
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(t.TITOLO->AsString(), QString::fromLatin1(c.title));
        // Every seek, found or not, leaves the table browsing.
        EXPECT_EQ(t->State(), TDataSetState::dsBrowse);
    }
}

TEST_F(TTableTest, KeyOfMoreCharactersThanTheFieldIsCutToTheFieldSize) {
    // The table holds a 20-character code and its first ten characters. The 25-character key is
    // cut to 20, so it matches the long code exactly rather than the shorter one by prefix.
    tablemaker::makeBooks(path(), {book("12345678901234567890", 3, "Lungo"), book("1234567890", 1, "Corto")});
    Books t;
    t->SetIndexFieldNames(QStringLiteral("Codice"));
    t->Open();
    t->SetKey();
    t.CODICE->SetAsString(QStringLiteral("1234567890123456789012345"));
    EXPECT_EQ(t.CODICE->AsString(), QStringLiteral("12345678901234567890"));
    ASSERT_TRUE(t->GotoKey());
    EXPECT_EQ(t.TITOLO->AsString(), QStringLiteral("Lungo"));

    // The same cut when a record is written.
    t->Append();
    t.CODICE->SetAsString(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY"));
    t->Post();
    // The appended record is the only one with no title, so this filter picks it out.
    EXPECT_EQ(fileCodes("TITOLO IS NULL"), QStringList{QStringLiteral("ABCDEFGHIJKLMNOPQRST")});
}

TEST_F(TTableTest, NearestSeekOnAnEmptyTableLeavesNoCurrentRecord) {
    tablemaker::makeBooks(path());
    Books t;
    t->SetIndexFieldNames(QStringLiteral("Codice"));
    t->Open();
    t->SetKey();
    t.CODICE->SetAsString(QStringLiteral("X"));
    // The empty table has no record to land on, so Eof holds and the fields read blank and 0.
    t->GotoNearest();
    EXPECT_TRUE(t->IsEmpty());
    EXPECT_TRUE(t->Eof());
    EXPECT_EQ(t.CODICE->AsString(), QString());
    EXPECT_EQ(t.QUANTITA->AsFloat(), 0);
}

// --------------------------------------------------------------------------------------------- ranges

TEST_F(TTableTest, NumberRangesIncludeBothBoundsAndNoBlank) {
    // Ten books: bounds at 1 and 1000000 with neighbours just outside them, a negative, a blank,
    // and two pairs of equal keys.
    tablemaker::makeBooks(path(),
                          {book("Q0", 0), book("Qhalf", 0.5), book("Q1", 1), book("Q5", 5), book("Qmax", 1000000),
                           book("Qover", 1000001), book("Qneg", -1), book("Qnull"), book("Q1b", 1), book("Q0b", 0)});
    struct Case {
        const char *index;
        std::optional<double> low, high; // none: a blank bound, the lowest key
        QStringList codes;
    } cases[] = {
        {"quantita", 1, 1000000, {"Q1", "Q1b", "Q5", "Qmax"}},
        {"QUANTITA", 0, 0, {"Q0", "Q0b"}},
        {"quantita", 2, 3, {}},
        {"quantita", std::nullopt, 0, {"Qnull", "Qneg", "Q0", "Q0b"}},
        {"quantita", std::nullopt, std::nullopt, {"Qnull"}},
    };
    Books t;
    t->Open();
    // One table serves every case, since each ApplyRange replaces the range before it. Both bounds
    // are kept: 1 to 1000000 shows Q1, Q1b, Q5 and Qmax, in key then table order, and drops Qhalf
    // and Qover. A blank low bound starts at the blank key, so Qnull comes before Qneg, and two
    // blank bounds keep only Qnull.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.codes.join(QLatin1Char(' ')).toStdString());
        t->SetIndexFieldNames(QString::fromLatin1(c.index));
        t->SetRangeStart();
        c.low ? t.QUANTITA->SetAsFloat(*c.low) : t.QUANTITA->Clear();
        t->SetRangeEnd();
        c.high ? t.QUANTITA->SetAsFloat(*c.high) : t.QUANTITA->Clear();
        t->ApplyRange();
        // RecordCount counts the range, not the whole table.
        EXPECT_EQ(t->RecordCount(), c.codes.size());
        EXPECT_EQ(t.walk(), c.codes);
    }
    t->CancelRange();
    EXPECT_EQ(t->RecordCount(), 10);
    // Close drops the range.
    t->ApplyRange();
    t->Close();
    t->Open();
    EXPECT_EQ(t->RecordCount(), 10);
}

TEST_F(TTableTest, DateRangesIncludeBothBoundsAndNoBlank) {
    // Builds a record holding only a surname and a due date.
    const auto plan = [](const char *surname, const QVariant &due) {
        return Record{{QStringLiteral("Cognome"), QString::fromLatin1(surname)}, {QStringLiteral("Fdata"), due}};
    };
    tablemaker::makeInstalments(path(), {plan("Dopo", QDate(2024, 3, 16)), plan("Uguale", QDate(2024, 3, 15)),
                                         plan("Prima", QDate(1984, 12, 31)), plan("Inizio", QDate(1985, 1, 1)),
                                         plan("Vuota", QVariant()), plan("Mezzo", QDate(2000, 6, 1))});
    Instalments t;
    t->Open();
    t->SetIndexFieldNames(QStringLiteral("fdata"));
    t->SetRangeStart();
    t.Fdata->SetAsDate(QDate(1985, 1, 1));
    t->SetRangeEnd();
    // The upper bound is typed as short-date text, 15/03/24, meaning 2024-03-15. Uguale, due that
    // day, is in; Dopo, a day later, is out, as are Prima and the blank Vuota.
    t.Fdata->SetAsString(QStringLiteral("15/03/24"));
    t->ApplyRange();
    QStringList surnames;
    for (; !t->Eof(); t->Next())
        surnames << t.Cognome->AsString();
    EXPECT_EQ(surnames, (QStringList{"Inizio", "Mezzo", "Uguale"}));

    // A date before the lower bound gives an empty view.
    t->SetRangeStart();
    t.Fdata->SetAsDate(QDate(1985, 1, 1));
    t->SetRangeEnd();
    t.Fdata->SetAsDate(QDate(1984, 1, 1));
    t->ApplyRange();
    EXPECT_TRUE(t->IsEmpty());
    EXPECT_EQ(t.Cognome->AsString(), QString());

    // Choosing another index drops the range.
    t->SetIndexFieldNames(QStringLiteral("cognome"));
    // All six records come back, the blank one too.
    EXPECT_EQ(t->RecordCount(), 6);
}

TEST_F(TTableTest, TheSameRangeReappliedKeepsTheCurrentRecord) {
    // Quantities are A 3, B 1, C 2, D 0 and E 1, so the range 1 to 1000000 shows B, E, C, A on the
    // quantity index.
    tablemaker::makeBooks(path(), {book("A", 3), book("B", 1), book("C", 2), book("D", 0), book("E", 1)});
    Books t;
    const auto showList = [&t](double low, double high) { // as a list button does it
        t->Open();
        t->SetIndexFieldNames(QStringLiteral("quantita"));
        t.piecesFrom(low, high);
    };
    showList(1, 1000000);
    t->Next();
    t->Next();
    EXPECT_EQ(t.CODICE->AsString(), QStringLiteral("C"));
    showList(1, 1000000);
    EXPECT_EQ(t.CODICE->AsString(), QStringLiteral("C"));
    showList(0, 0);
    EXPECT_EQ(t.CODICE->AsString(), QStringLiteral("D"));
    // D, current after the 0 to 0 range, lies outside 1 to 1000000, so the new range starts on its
    // first record, B.
    showList(1, 1000000);
    EXPECT_EQ(t.CODICE->AsString(), QStringLiteral("B"));
}

// A change of index or range that fails leaves the view and the record as they were.
TEST_F(TTableTest, AFailedChangeOfIndexOrRangeLeavesTheViewAndTheRecord) {
    const struct {
        const char *name;
        std::function<QString(Books &)> change;
        QString error;
    } changes[] = {
        {"an index dropped by another program",
         [](Books &t) {
             // Another program drops the title index behind the open table, so choosing it fails.
             execOnFile(QStringLiteral("LIBRI.db"), "DROP INDEX LIBRI_TITOLO");
             return databaseError([&] { t->SetIndexFieldNames(QStringLiteral("titolo")); });
         },
         "No index for fields 'titolo'"},
        {"another range while another program holds the file",
         [](Books &t) {
             // The lock lasts while other lives, so the range is asked for while the file is held.
             OtherProgramLocking other(QStringLiteral("LIBRI.db"));
             return databaseError([&] { t.piecesFrom(0, 0); });
         },
         "database is locked"},
    };
    for (const auto &c : changes) {
        SCOPED_TRACE(c.name);
        // The range 1 to 2 shows B, E, C. Next makes E current, the record a failed change must
        // keep.
        tablemaker::makeBooks(path(), {book("A", 3), book("B", 1), book("C", 2), book("D", 0), book("E", 1)});
        Books t;
        t->SetIndexFieldNames(QStringLiteral("quantita"));
        t->Open();
        t.piecesFrom(1, 2);
        t->Next();
        ASSERT_EQ(t.CODICE->AsString(), QStringLiteral("E"));

        // After the failure, the old index and a count of three remain. E is still current with C
        // after it and B before it.
        EXPECT_EQ(c.change(t), c.error);
        EXPECT_EQ(t->IndexFieldNames(), QStringLiteral("quantita"));
        EXPECT_EQ(t->RecordCount(), 3);
        EXPECT_EQ(t.walk(), (QStringList{"E", "C"}));
        t->First();
        EXPECT_EQ(t.walk(), (QStringList{"B", "E", "C"}));
    }
}

// --------------------------------------------------------------------------------------------- order

TEST_F(TTableTest, EqualKeysKeepTableOrderBothWays) {
    QList<Record> records;
    QList<std::pair<int, QString>> expected; // (key, code); blank keys first
    // Three hundred records with keys 0 to 6 from i % 7. The test i % 50 == 7 blanks six keys: 7,
    // 57, 107, 157, 207 and 257.
    for (int i = 0; i < 300; ++i) {
        const QString code = QStringLiteral("R%1").arg(i, 3, 10, QLatin1Char('0'));
        const bool blank = i % 50 == 7;
        records << book(code, blank ? QVariant() : QVariant(i % 7));
        expected.append({blank ? -1 : i % 7, code});
    }
    // Blank keys count as -1, so they sort first. stable_sort keeps table order within equal keys,
    // which is the order the table must give forwards, reversed when walking backwards.
    std::stable_sort(expected.begin(), expected.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList forward;
    for (const auto &e : expected)
        forward << e.second;
    QStringList backward(forward.rbegin(), forward.rend());
    tablemaker::makeBooks(path(), records);

    Books t;
    t->SetIndexFieldNames(QStringLiteral("quantita"));
    t->Open();
    EXPECT_EQ(t.walk(), forward);
    EXPECT_EQ(t.CODICE->AsString(), forward.last()); // Next at the end stays on the last record
    EXPECT_TRUE(t->Eof());
    t->Last();
    QStringList codes;
    for (; !t->Bof(); t->Prior())
        codes << t.CODICE->AsString();
    EXPECT_EQ(codes, backward);
}

TEST_F(TTableTest, IndexChosenOnAClosedOrAnOpenTable) {
    // Table order is 3, 1, 2. By author (Bianchi, Rossi, Verdi) the order is 2, 3, 1, and by title
    // (Alfa, Beta, Gamma) it is 1, 2, 3.
    tablemaker::makeBooks(
        path(), {book("3", 1, "Gamma", "Rossi"), book("1", 2, "Alfa", "Verdi"), book("2", 3, "Beta", "Bianchi")});
    Books t;
    // A closed table walks to nothing.
    EXPECT_EQ(t.walk(), QStringList());
    t->SetIndexFieldNames(QStringLiteral("autore"));
    t->Open();
    EXPECT_EQ(t.walk(), (QStringList{"2", "3", "1"}));

    // On an open table: the new order at once, the current record kept.
    t->First();
    t->Next(); // "3"
    t->SetIndexFieldNames(QStringLiteral("TITOLO"));
    EXPECT_EQ(t.CODICE->AsString(), QStringLiteral("3"));
    // Gamma is last by title, so walking on from 3 yields 3 alone.
    EXPECT_EQ(t.walk(), QStringList{"3"});
    t->First();
    EXPECT_EQ(t.walk(), (QStringList{"1", "2", "3"}));
    // No index: table order.
    t->SetIndexFieldNames(QString());
    t->First();
    EXPECT_EQ(t.walk(), (QStringList{"3", "1", "2"}));
}

TEST_F(TTableTest, ReopeningTakesTheIndexChosenAtThatMoment) {
    tablemaker::makeBooks(path(), {book("B2", 1, "Alfa"), book("A1", 2, "Zeta")});
    // Each case names the index for the first open, the one set while open, and the one set after
    // Close; the reopen must use the last of these.
    struct Case {
        const char *first, *whileOpen, *atReopen;
        bool seekable; // false: the seek must fail for want of an index
    } cases[] = {
        {"codice", "TITOLO", "codice", true},
        {"codice", "", "codice", true},
        {"", "codice", "", false},
        {"TITOLO", "codice", "TITOLO", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.first) + " -> " + c.whileOpen + " -> " + c.atReopen);
        Books t;
        t->SetIndexFieldNames(QString::fromLatin1(c.first));
        t->Open();
        t->SetIndexFieldNames(QString::fromLatin1(c.whileOpen));
        t->Close();
        t->SetIndexFieldNames(QString::fromLatin1(c.atReopen));
        t->Open();
        t->SetKey();
        // The key goes into the field of the index in use: Alfa is B2's title, and B2 is its code.
        const bool byTitle = QString::fromLatin1(c.atReopen) == QLatin1String("TITOLO");
        (byTitle ? t.TITOLO : t.CODICE)->SetAsString(byTitle ? QStringLiteral("Alfa") : QStringLiteral("B2"));
        if (!c.seekable) {
            EXPECT_EQ(databaseError([&] { t->GotoKey(); }), QStringLiteral("Table1: No index currently active"));
            continue;
        }
        EXPECT_TRUE(t->GotoKey());
        EXPECT_EQ(t.CODICE->AsString(), QStringLiteral("B2"));
        t->First();
        // By title, Alfa (B2) comes before Zeta (A1); by code, A1 comes before B2.
        EXPECT_EQ(t.walk(), byTitle ? (QStringList{"B2", "A1"}) : (QStringList{"A1", "B2"}));
    }
}

// --------------------------------------------------------------------------------------------- errors

TEST_F(TTableTest, ErrorMessages) {
    tablemaker::makeBooks(path(), {book("A", 1)});
    // 4096 bytes of x make a file that is no database, used below to get the engine's own error.
    QFile broken(QStringLiteral("rotto.db"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write(QByteArray(4096, 'x'));
    broken.close();

    const QString closed = QStringLiteral("Table1: Cannot perform this operation on a closed dataset");
    const QString notEditing = QStringLiteral("Table1: Dataset not in edit or insert mode");
    // Makes an action that builds a Table9 on libri.db with one declared field and opens it. The
    // open fails when the file has no such column, or the column has another type or size. CODICE
    // is a string of 20, so a size of 10 mismatches, and a float field on it mismatches in type.
    const auto withField = [](TFieldType type, const char *name, int size) {
        return [=] {
            TTable t(nullptr, QStringLiteral("Table9"));
            t.SetTableName(QStringLiteral("libri.db"));
            if (type == TFieldType::ftString)
                new TStringField(&t, QString(), QString::fromLatin1(name), size);
            else
                new TFloatField(&t, QString(), QString::fromLatin1(name));
            t.Open();
        };
    };
    struct Case {
        const char *what;
        std::function<void(Books &)> action;
        QString message;
    } cases[] = {
        {"First closed", [](Books &t) { t->First(); }, closed},
        {"Next closed", [](Books &t) { t->Next(); }, closed},
        {"Edit closed", [](Books &t) { t->Edit(); }, closed},
        {"Append closed", [](Books &t) { t->Append(); }, closed},
        {"Post closed", [](Books &t) { t->Post(); }, closed},
        {"Delete closed", [](Books &t) { t->Delete(); }, closed},
        {"SetKey closed", [](Books &t) { t->SetKey(); }, closed},
        {"GotoKey closed", [](Books &t) { t->GotoKey(); }, closed},
        {"ApplyRange closed", [](Books &t) { t->ApplyRange(); }, closed},
        {"write closed", [](Books &t) { t.CODICE->SetAsString(QStringLiteral("X")); }, notEditing},
        {"write browsing",
         [](Books &t) {
             t->Open();
             t.QUANTITA->SetAsFloat(2);
         },
         notEditing},
        {"Post browsing",
         [](Books &t) {
             t->Open();
             t->Post();
         },
         notEditing},
        {"name while open",
         [](Books &t) {
             t->Open();
             t->SetTableName(QStringLiteral("strum.db"));
         },
         QStringLiteral("Table1: Cannot perform this operation on an open dataset")},
        {"Delete on an empty view",
         [](Books &t) {
             t->SetIndexFieldNames(QStringLiteral("quantita"));
             t->Open();
             t.piecesFrom(5, 6);
             t->Delete();
         },
         QStringLiteral("Table1: Cannot perform this operation on an empty dataset")},
        {"missing file",
         [](Books &t) {
             t->SetTableName(QStringLiteral("NESSUNO.db"));
             t->Open();
         },
         QStringLiteral("Table does not exist: NESSUNO.db")},
        {"index on a closed table",
         [](Books &t) {
             t->SetIndexFieldNames(QStringLiteral("CEDIZIONE"));
             t->Open();
         },
         QStringLiteral("No index for fields 'CEDIZIONE'")},
        {"index on an open table",
         [](Books &t) {
             t->Open();
             t->SetIndexFieldNames(QStringLiteral("Cordine"));
         },
         QStringLiteral("No index for fields 'Cordine'")},
        {"seek without an index",
         [](Books &t) {
             t->Open();
             t->SetKey();
             t->GotoKey();
         },
         QStringLiteral("Table1: No index currently active")},
        {"FieldByName", [](Books &t) { t->FieldByName(QStringLiteral("ISBN")); },
         QStringLiteral("Field 'ISBN' not found")},
        {"missing field", [&](Books &) { withField(TFieldType::ftString, "ISBN", 13)(); },
         QStringLiteral("Field 'ISBN' not found")},
        {"type mismatch", [&](Books &) { withField(TFieldType::ftFloat, "codice", 0)(); },
         QStringLiteral("Type mismatch for field 'codice', expecting: Float actual: String")},
        {"size mismatch", [&](Books &) { withField(TFieldType::ftString, "CODICE", 10)(); },
         QStringLiteral("Size mismatch for field 'CODICE', expecting: 10 actual: 20")},
    };
    // Each case runs on a new, closed table, and only the message is compared.
    for (Case &c : cases) {
        SCOPED_TRACE(c.what);
        Books t;
        EXPECT_EQ(databaseError([&] { c.action(t); }), c.message);
    }

    // A failed open leaves the table closed; a failed index choice leaves it open in its index.
    Books t;
    t->SetIndexFieldNames(QStringLiteral("CEDIZIONE"));
    EXPECT_THROW(t->Open(), EDatabaseError);
    EXPECT_FALSE(t->Active());
    t->SetIndexFieldNames(QStringLiteral("codice"));
    t->Open();
    // Choosing a missing index on the open table throws and keeps codice, which a seek still uses.
    EXPECT_THROW(t->SetIndexFieldNames(QStringLiteral("VARIE")), EDatabaseError);
    EXPECT_EQ(t->IndexFieldNames(), QStringLiteral("codice"));
    t->SetKey();
    t.CODICE->SetAsString(QStringLiteral("A"));
    EXPECT_TRUE(t->GotoKey());

    // SQLite's own failures are engine errors with its message.
    Books engine;
    engine->SetTableName(QStringLiteral("rotto.db"));
    try {
        engine->Open();
        ADD_FAILURE() << "opened a file that is no database";
    } catch (const EDBEngineError &e) {
        EXPECT_EQ(e.Message, QStringLiteral("file is not a database"));
    }
}

TEST_F(TTableTest, ReadingWithoutARecordGivesBlanks) {
    // Both files are empty. Each pass checks for blanks, first on closed tables and then on open
    // ones.
    tablemaker::makeBooks(path());
    Books t;
    Instalments p;
    tablemaker::makeInstalments(path());
    for (int open = 0; open < 2; ++open) {
        SCOPED_TRACE(open ? "open and empty" : "closed");
        if (open) {
            t->Open();
            p->Open();
        }
        EXPECT_EQ(t.CODICE->AsString(), QString());
        EXPECT_EQ(t.QUANTITA->AsString(), QString());
        EXPECT_EQ(t.QUANTITA->AsFloat(), 0);
        EXPECT_TRUE(t.QUANTITA->IsNull());
        EXPECT_EQ(p.Fdata->AsString(), QString());
        EXPECT_FALSE(p.Fdata->AsDate().isValid());
        EXPECT_TRUE(t->Eof());
        EXPECT_TRUE(t->IsEmpty());
        EXPECT_EQ(t->RecNo(), 0);
    }
}

TEST_F(TTableTest, NamesMatchWithoutRegardToCase) {
    // The file's column is Codice, while the field is declared CODICE and the index codice; all of
    // them match.
    tablemaker::makeAccessories(path(), {Record{{QStringLiteral("Codice"), QStringLiteral("X1")}}});
    TTable t(nullptr, QStringLiteral("Table1"));
    t.SetTableName(QStringLiteral("ARTIC.db"));
    auto *code = new TStringField(&t, QStringLiteral("Table1Codice"), QStringLiteral("CODICE"), 20);
    t.SetIndexFieldNames(QStringLiteral("codice"));
    t.Open();
    EXPECT_EQ(code->AsString(), QStringLiteral("X1"));
    // FieldByName returns the same field object whatever the case of the name.
    EXPECT_EQ(t.FieldByName(QStringLiteral("codice")), code);
}

TEST_F(TTableTest, ReopeningSeesAFileChangedOrReplaced) {
    tablemaker::makeBooks(path(), {book("OLD")});
    Books t;
    t->SetIndexFieldNames(QStringLiteral("TITOLO"));
    t->Open();
    // Closed, so the next Open reads the file's indexes again.
    t->Close();
    // The index dropped by another program: the next open no longer finds it.
    execOnFile(QStringLiteral("LIBRI.db"), "DROP INDEX LIBRI_TITOLO");
    EXPECT_EQ(databaseError([&] { t->Open(); }), QStringLiteral("No index for fields 'TITOLO'"));
    // The file made anew: the next open reads the new one.
    tablemaker::makeBooks(path(), {book("NEW")});
    t->Open();
    EXPECT_EQ(t.CODICE->AsString(), QStringLiteral("NEW"));
}

// --------------------------------------------------------------------------------------------- writing

TEST_F(TTableTest, UnpostedRecordsAreNeverStored) {
    tablemaker::makeBooks(path(), {book("A", 1)});
    Books t;
    // A second component with the code index, used to seek what the file really holds.
    Books other(nullptr, QStringLiteral("Table2"));
    t->Open();
    other->SetIndexFieldNames(QStringLiteral("Codice"));
    other->Open();

    // Appended, filled, then a conversion error ends the filling: the record is pending only.
    t->Append();
    t.CODICE->SetAsString(QStringLiteral("PENDING"));
    // The conversion error leaves the table inserting, with PENDING only in its buffer.
    EXPECT_THROW(t.QUANTITA->SetAsString(QStringLiteral("12a")), EConvertError);
    other->SetKey();
    other.CODICE->SetAsString(QStringLiteral("PENDING"));
    EXPECT_FALSE(other->GotoKey());

    // A later append drops it; only what is posted reaches the file.
    t->Append();
    // The new insert starts blank, so PENDING is gone.
    EXPECT_EQ(t.CODICE->AsString(), QString());
    t.CODICE->SetAsString(QStringLiteral("POSTED"));
    t->Post();
    // Closing drops an unposted insert and an unposted edit.
    t->Append();
    t.CODICE->SetAsString(QStringLiteral("CLOSED"));
    t->Close();
    t->Open();
    t->Edit();
    t.CODICE->SetAsString(QStringLiteral("EDITED"));
    t->Close();
    // Only A and POSTED reach the file; neither close posted anything.
    EXPECT_EQ(fileCodes(), (QStringList{"A", "POSTED"}));
    other->SetKey();
    other.CODICE->SetAsString(QStringLiteral("PENDING"));
    EXPECT_FALSE(other->GotoKey());
}

TEST_F(TTableTest, AppendedRecordIsCurrentAfterPost) {
    tablemaker::makeBooks(path(), {book("A", 1), book("C", 1)});
    Books t;
    t->SetIndexFieldNames(QStringLiteral("Codice"));
    t->Open();
    t->Append();
    EXPECT_EQ(t->State(), TDataSetState::dsInsert);
    t.CODICE->SetAsString(QStringLiteral("B"));
    t.QUANTITA->SetAsString(QStringLiteral("7"));
    t.CPREZZO->SetAsFloat(12.5);
    t->Post();
    EXPECT_EQ(t->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(t.CODICE->AsString(), QStringLiteral("B"));
    // Under the code index B sits between A and C, so walking from it gives B, C.
    EXPECT_EQ(t.walk(), (QStringList{"B", "C"}));
    // The text 7 is stored as the number 7.0, and the unset TITOLO stays null.
    EXPECT_EQ(fileRows(QStringLiteral("LIBRI.db"), "SELECT CODICE, QUANTITA, CPREZZO, TITOLO FROM LIBRI WHERE "
                                                   "CODICE = 'B'"),
              QStringList{QStringLiteral("B|7.0|12.5|<null>")});
}

TEST_F(TTableTest, MovingPostsAChangedRecord) {
    tablemaker::makeBooks(path(), {book("A", 1, "Uno"), book("B", 2, "Due")});
    Books t;
    t->Open();
    t->Edit();
    t.TITOLO->SetAsString(QStringLiteral("Primo"));
    t.QUANTITA->SetAsString(QString()); // "" writes a blank
    // Next posts the edit before moving, the blank quantity included.
    t->Next();
    EXPECT_EQ(t->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(t.CODICE->AsString(), QStringLiteral("B"));
    // Next on the last record, in edit state: posted, and the record stays current.
    t->Edit();
    t.TITOLO->SetAsString(QStringLiteral("Secondo"));
    t->Next();
    // Next from the last record posts the edit and sets Eof, but the record stays current with its
    // posted title.
    EXPECT_TRUE(t->Eof());
    EXPECT_EQ(t.TITOLO->AsString(), QStringLiteral("Secondo"));
    // An edit left unchanged writes nothing and is let go by a move.
    t->Edit();
    t->First();
    EXPECT_EQ(t->State(), TDataSetState::dsBrowse);
    // A's quantity was written blank, while B's 2.0 is untouched.
    EXPECT_EQ(fileRows(QStringLiteral("LIBRI.db"), "SELECT CODICE, TITOLO, QUANTITA FROM LIBRI ORDER BY rowid"),
              (QStringList{"A|Primo|<null>", "B|Secondo|2.0"}));
}

TEST_F(TTableTest, DeleteMakesTheNextRecordCurrent) {
    tablemaker::makeBooks(path(), {book("A"), book("B"), book("C")});
    Books t;
    t->Open();
    t->Next();
    // B is deleted from the middle, so C, the record after it, becomes current.
    t->Delete();
    EXPECT_EQ(t.CODICE->AsString(), QStringLiteral("C"));
    t->Delete(); // the last: the one before becomes current
    EXPECT_EQ(t.CODICE->AsString(), QStringLiteral("A"));
    t->Edit();
    t->Delete(); // deleting discards the edit
    EXPECT_TRUE(t->IsEmpty());
    EXPECT_EQ(fileCodes(), QStringList());
    t->Append();
    t->Delete(); // an insert is only cancelled
    EXPECT_EQ(t->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(fileCodes(), QStringList());
}

// The label sheet's print action: Edit on each record, Next writes it, Post the last.
void writeLabels(TTable &table, int count) {
    table.Open();
    table.First();
    for (int i = 1; i <= count; ++i) {
        table.Edit();
        table.FieldByName(QStringLiteral("cod"))->SetAsString(QStringLiteral("*%1*").arg(i));
        // Next posts the edit and moves on. On the last record it stays put, so on a table with
        // fewer records than count each later edit overwrites that record and the last text wins.
        if (i < count)
            table.Next();
        else
            table.Post();
    }
    table.Close();
}

TEST_F(TTableTest, TwoComponentsOnOneFileAreIndependentCursors) {
    tablemaker::makeLabels(path());
    // Two components on codice.db, naming it in different case. The master sits on the last
    // record, whose Cod is a single blank.
    TTable master(nullptr, QStringLiteral("MasterTable"));
    master.SetTableName(QStringLiteral("codice.db"));
    master.Open();
    master.Last();
    EXPECT_EQ(master.FieldByName(QStringLiteral("Cod"))->AsString(), QStringLiteral(" "));

    TTable sheet(nullptr, QStringLiteral("Table1"));
    sheet.SetTableName(QStringLiteral("CODICE.DB"));
    // Writes *1* to *24*, one per record, through the other component, which closes at the end.
    writeLabels(sheet, 24);
    // The other cursor kept its place and sees the records when it moves.
    EXPECT_EQ(master.FieldByName(QStringLiteral("Cod"))->AsString(), QStringLiteral(" "));
    master.First();
    QStringList seen;
    for (; !master.Eof(); master.Next())
        seen << master.FieldByName(QStringLiteral("cod"))->AsString();
    // Moving rereads the file: all 24 records show the texts the sheet wrote.
    EXPECT_EQ(seen.size(), 24);
    EXPECT_EQ(seen.first(), QStringLiteral("*1*"));
    EXPECT_EQ(seen.last(), QStringLiteral("*24*"));

    // Deleting through one cursor: the other steps over the record.
    master.First();
    // Master is on *1* and the sheet deletes *2*, so master's Next lands on *3*.
    sheet.Open();
    sheet.Next();
    sheet.Delete();
    master.Next();
    EXPECT_EQ(master.FieldByName(QStringLiteral("cod"))->AsString(), QStringLiteral("*3*"));
}

TEST_F(TTableTest, EditOnAnEmptyTableStartsAnInsert) {
    tablemaker::makeLabels(path(), {});
    TTable sheet(nullptr, QStringLiteral("Table1"));
    sheet.SetTableName(QStringLiteral("codice.db"));
    sheet.Open();
    sheet.Edit();
    EXPECT_EQ(sheet.State(), TDataSetState::dsInsert);
    sheet.Cancel();
    // The whole print action on an empty table: one record, holding the last text.
    writeLabels(sheet, 24);
    EXPECT_EQ(fileRows(QStringLiteral("codice.db"), "SELECT cod FROM codice"), QStringList{QStringLiteral("*24*")});
}

TEST_F(TTableTest, GridAccessByRecordNumber) {
    QList<Record> records;
    // 150 records with quantity i % 3. The range 1 to 1 keeps i = 1, 4, ... 148, fifty records in
    // table order.
    for (int i = 0; i < 150; ++i)
        records << book(QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0')), i % 3);
    tablemaker::makeBooks(path(), records);
    Books t;
    t->SetIndexFieldNames(QStringLiteral("quantita"));
    t->Open();
    t.piecesFrom(1, 1);
    EXPECT_EQ(t->RecordCount(), 50);
    EXPECT_EQ(t->RecNo(), 1);
    // RecordValues counts from 1 within the range, so the 50th is C148 and 51 gives an empty list.
    EXPECT_EQ(t->RecordValues(50).first().toString(), QStringLiteral("C148"));
    EXPECT_EQ(t->RecordValues(51), QList<QVariant>());
    // Record 40 is i = 1 + 3 * 39 = 118.
    t->SetRecNo(40);
    EXPECT_EQ(t.CODICE->AsString(), QStringLiteral("C118"));
    EXPECT_EQ(t->RecNo(), 40);
    t->Next();
    EXPECT_EQ(t->RecNo(), 41);

    // What another component posts shows in the counts and values.
    Books other(nullptr, QStringLiteral("Table2"));
    other->Open();
    other->Append();
    other.CODICE->SetAsString(QStringLiteral("C000a"));
    other.QUANTITA->SetAsFloat(1);
    // C000a has quantity 1 and is the newest record, so it comes last among the equal keys. It
    // becomes record 51, counted without a refresh.
    other->Post();
    EXPECT_EQ(t->RecordCount(), 51);
    EXPECT_EQ(t->RecordValues(51).first().toString(), QStringLiteral("C000a"));
}

TEST_F(TTableTest, RecordsAroundTheCurrentOneAndBookmarks) {
    QList<Record> records;
    // Forty records with quantity i % 4, except blank where i % 9 == 4 (i = 4, 13, 22, 31).
    for (int i = 0; i < 40; ++i)
        records << book(QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0')),
                        i % 9 == 4 ? QVariant() : QVariant(i % 4));
    tablemaker::makeBooks(path(), records);
    const struct {
        const char *what, *index;
        bool ranged;
    } views[] = {
        {"table order", "", false},
        {"pieces: equal and blank keys", "quantita", false},
        {"pieces from 1 to 2", "quantita", true},
    };
    const auto codesOf = [](const QList<TRecordRow> &rows) {
        QStringList codes;
        for (const TRecordRow &row : rows)
            codes << row.Values.first().toString();
        return codes;
    };
    // For each view, one walk collects codes and bookmarks. Then every bookmark is visited and the
    // rows around it are compared with that walk.
    for (const auto &v : views) {
        SCOPED_TRACE(v.what);
        Books t;
        t->SetIndexFieldNames(QString::fromLatin1(v.index));
        t->Open();
        if (v.ranged) {
            t.piecesFrom(1, 2);
        }
        QStringList codes;
        QList<qint64> marks;
        for (t->First(); !t->Eof(); t->Next()) {
            codes << t.CODICE->AsString();
            marks << t->Bookmark();
        }
        ASSERT_FALSE(codes.isEmpty());
        for (int i = 0; i < codes.size(); ++i) {
            ASSERT_TRUE(t->GotoBookmark(marks[i]));
            EXPECT_EQ(t.CODICE->AsString(), codes[i]);
            EXPECT_EQ(codesOf(t->RecordsAfter(5)), codes.mid(i + 1, 5));
            // Up to five records before i, nearest first: for i = 2 that is codes 1 then 0.
            const QStringList before = codes.mid(std::max(0, i - 5), std::min(5, i));
            EXPECT_EQ(codesOf(t->RecordsBefore(5)), QStringList(before.rbegin(), before.rend()));
            const QList<TRecordRow> next = t->RecordsAfter(1);
            // The next row's bookmark matches the one the walk took, except after the last record.
            if (!next.isEmpty()) {
                EXPECT_EQ(next.first().Bookmark, marks[i + 1]);
            }
        }
        if (v.ranged) {
            // A record outside the range is no bookmark of this view: the record stays.
            Books all(nullptr, QStringLiteral("Table2"));
            all->Open();
            // In table order the first record, C000, has quantity 0, outside the range 1 to 2.
            ASSERT_EQ(all.QUANTITA->AsFloat(), 0);
            EXPECT_FALSE(t->GotoBookmark(all->Bookmark()));
            // The table is still on the last record the loop visited.
            EXPECT_EQ(t.CODICE->AsString(), codes.last());
        }
        t->Close();
        // A closed table has bookmark 0 and no rows.
        EXPECT_EQ(t->Bookmark(), 0);
        EXPECT_TRUE(t->RecordsAfter(5).isEmpty());
    }
}

TEST_F(TTableTest, GotoBookmarkPostsFirstAndRefreshReadsAgain) {
    tablemaker::makeBooks(path(), {book("A", 1, "Uno"), book("B", 1, "Due")});
    Books t;
    t->Open();
    const qint64 first = t->Bookmark();
    t->Next();
    t->Edit();
    // Modified turns true only when a field changes, not on Edit alone.
    EXPECT_FALSE(t->Modified());
    t.TITOLO->SetAsString(QStringLiteral("Nuovo"));
    EXPECT_TRUE(t->Modified());
    // GotoBookmark posts the pending edit before it moves.
    ASSERT_TRUE(t->GotoBookmark(first));
    EXPECT_EQ(t->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(fileRows(QStringLiteral("LIBRI.db"), "SELECT TITOLO FROM LIBRI WHERE CODICE = 'B'"),
              QStringList(QStringLiteral("Nuovo")));
    // An unknown bookmark fails and leaves A current.
    EXPECT_FALSE(t->GotoBookmark(12345));
    EXPECT_EQ(t.CODICE->AsString(), QStringLiteral("A"));
    t->Append(); // the record current before stays readable for a grid's rows
    EXPECT_EQ(t->CurrentRecord().Bookmark, first);
    EXPECT_EQ(t->CurrentRecord().Values.first().toString(), QStringLiteral("A"));
    t->Cancel();

    // The row is changed behind the table, and Refresh rereads the current record.
    execOnFile(QStringLiteral("LIBRI.db"), "UPDATE LIBRI SET TITOLO = 'Cambiato' WHERE CODICE = 'A'");
    t->Refresh();
    EXPECT_EQ(t.TITOLO->AsString(), QStringLiteral("Cambiato"));
    execOnFile(QStringLiteral("LIBRI.db"), "DELETE FROM LIBRI WHERE CODICE = 'A'");
    t->Refresh(); // gone: the first record instead
    EXPECT_EQ(t.CODICE->AsString(), QStringLiteral("B"));
}

// --------------------------------------------------------------------------------------------- file access

TEST_F(TTableTest, EachOpenSeesTheFileAccessAsItIsThen) {
    const QString readOnly = QStringLiteral("attempt to write a readonly database");
    // Two rounds: read-only first and then write access given, or writable first and then write
    // access taken away.
    for (const bool writableFirst : {false, true}) {
        SCOPED_TRACE(writableFirst ? "made read-only after its first use" : "write access restored");
        tablemaker::makeBooks(path(), {book("A", 1)});
        AsOrdinaryUser user(path());
        const auto setWritable = [](bool writable) { EXPECT_EQ(chmod("LIBRI.db", writable ? 0666 : 0444), 0); };
        // Raises the pieces of "A" by one; the engine's message when it cannot.
        const auto load = [] {
            // Each load uses a new table, so every load opens the file with its mode as it is
            // then.
            Books t;
            t->SetIndexFieldNames(QStringLiteral("codice"));
            t->Open();
            t->SetKey();
            t.CODICE->SetAsString(QStringLiteral("A"));
            EXPECT_TRUE(t->GotoKey());
            t->Edit();
            t.QUANTITA->SetAsFloat(t.QUANTITA->AsFloat() + 1);
            return databaseError([&] { t->Post(); });
        };

        setWritable(writableFirst);
        EXPECT_EQ(load(), writableFirst ? QString() : readOnly);
        setWritable(!writableFirst);
        EXPECT_EQ(load(), writableFirst ? readOnly : QString());
        // Exactly one of the two loads succeeded, raising the quantity from 1 to 2.
        EXPECT_EQ(fileRows(QStringLiteral("LIBRI.db"), "SELECT QUANTITA FROM LIBRI"), QStringList{"2.0"});
        // Write access is given back before the next round, and before user's destructor returns
        // the process to root.
        setWritable(true);
    }
}

// The writes a window makes: each leaves the table in browse state, failed or not.
struct Write {
    const char *name;
    std::function<void(Books &)> write;
    QStringList stored; // the codes the file holds after it
};

void appendB(Books &t) {
    t->Append();
    t.CODICE->SetAsString(QStringLiteral("B"));
    t->Post();
}

// Each write starts on record A and lists the codes the file must hold when it succeeds.
const Write Writes[] = {
    {"append", appendB, {"A", "B"}},
    {"edit",
     [](Books &t) {
         t->Edit();
         t.CODICE->SetAsString(QStringLiteral("Z"));
         t->Post();
     },
     {"Z"}},
    {"delete", [](Books &t) { t->Delete(); }, {}},
    {"transaction",
     [](Books &t) {
         TDatabase *database = t->Database();
         database->StartTransaction();
         try {
             appendB(t);
             database->Commit();
         } catch (...) {
             // On any failure, roll back and then rethrow, so the caller still gets the message.
             database->Rollback();
             throw;
         }
     },
     {"A", "B"}},
};

// Runs the write; a failed one leaves its record unposted.
QString failureOf(Books &t, const std::function<void(Books &)> &write) {
    const QString error = databaseError([&] { write(t); });
    // Cancel drops the insert or edit a failed write left behind, so it is not posted later.
    t->Cancel();
    return error;
}

TEST_F(TTableTest, AWriteFailedOnAReadOnlyFileSucceedsOnTheSameTableOnceTheFileIsWritable) {
    for (const Write &w : Writes) {
        SCOPED_TRACE(w.name);
        tablemaker::makeBooks(path(), {book("A", 1)});
        AsOrdinaryUser user(path());
        AsOrdinaryUser::SetWritable(QStringLiteral("LIBRI.db"), false);
        Books t;
        Books reader(nullptr, QStringLiteral("Table2")); // another component on the same file, reading
        t->Open();
        reader->Open();
        EXPECT_EQ(failureOf(t, w.write), QStringLiteral("attempt to write a readonly database"));
        // The failed transaction write left no transaction open, because its catch rolled back.
        EXPECT_FALSE(t->Database()->InTransaction());
        AsOrdinaryUser::SetWritable(QStringLiteral("LIBRI.db"), true);
        // The same component, not reopened, now writes.
        EXPECT_EQ(failureOf(t, w.write), QString());
        EXPECT_EQ(fileCodes(), w.stored);
        reader->First();
        // The reader sees the same codes once it reads from the start again.
        EXPECT_EQ(reader.walk(), w.stored);
    }
}

TEST_F(TTableTest, AWriteToADeletedFileSaysTheTableIsMissingAsAnOpenDoes) {
    const QString missing = QStringLiteral("Table does not exist: LIBRI.db");
    for (const bool readOnly : {false, true}) {
        for (const Write &w : Writes) {
            SCOPED_TRACE(std::string(w.name) + (readOnly ? ", opened read-only" : ""));
            tablemaker::makeBooks(path(), {book("A", 1)});
            AsOrdinaryUser user(path());
            AsOrdinaryUser::SetWritable(QStringLiteral("LIBRI.db"), !readOnly);
            Books t;
            t->Open();
            // Reads the current record while the file is still there.
            t.CODICE->AsString();
            ASSERT_TRUE(QFile::remove(QStringLiteral("LIBRI.db")));
            // Every write, from a writable or a read-only open, reports the table missing, just as
            // a new component's open does.
            EXPECT_EQ(failureOf(t, w.write), missing);
            Books other;
            EXPECT_EQ(databaseError([&] { other->Open(); }), missing);
        }
    }
}

// Another program puts a file in the table's place while it is open: copied over it in place (the same
// file, as cp does, with the same change counter and page count in its header, so that the engine
// would believe what it read before), moved over it (another file under the name), or the file made
// read-only. The next write lands in the file as it is now or fails with a message saying why; the
// file stays sound and what was copied in stays.
TEST_F(TTableTest, AFileReplacedWhileOpenIsWrittenAsItIsNowAndNeverDamaged) {
    const QList<Record> before = {book("A1", 1, "Alfa"), book("A2", 2, "Beta"), book("A3", 3, "Gamma")};
    const QList<Record> copied = {book("C1", 4, "Delta"), book("C2", 5, "Sigma"), book("C3", 6, "Omega")};
    // Emplaced by the read-only change and reset at the end of each pass, so the test returns to
    // root.
    std::optional<AsOrdinaryUser> user;
    const QList<ChangeByAnotherProgram> changes = ChangesByAnotherProgram(
        path(), QStringLiteral("LIBRI.db"), [&](const QString &other) { tablemaker::makeBooks(other, copied); }, user);
    // What each write leaves in a replaced file; the current record is the second.
    const QStringList copiedRows = {"C1:Delta", "C2:Sigma", "C3:Omega"};
    const QString changedRecord = QStringLiteral("Table1: Record changed by another program");
    const struct {
        const char *name;
        bool editFirst; // the edit began before the file changed
        std::function<void(Books &)> write;
        QStringList stored;
        QString error;
    } writes[] = {
        {"append", false, appendB, copiedRows + QStringList{"B:"}, {}},
        {"edit",
         false,
         [](Books &t) {
             t->Edit();
             t.TITOLO->SetAsString(QStringLiteral("Nuovo"));
             t->Post();
         },
         {"C1:Delta", "C2:Nuovo", "C3:Omega"},
         {}},
        {"post of an edit begun before", true,
         [](Books &t) {
             t.TITOLO->SetAsString(QStringLiteral("Nuovo"));
             t->Post();
         },
         copiedRows, changedRecord},
        {"delete", false, [](Books &t) { t->Delete(); }, copiedRows, changedRecord},
        {"transaction",
         false,
         [](Books &t) {
             t->Database()->StartTransaction();
             appendB(t);
             t->Database()->Commit();
         },
         copiedRows + QStringList{"B:"},
         {}},
    };
    // Every change is paired with every write. The file is remade with A1 to A3, the code index is
    // chosen, and A2, the second record, is made current.
    for (const auto &change : changes) {
        for (const auto &w : writes) {
            SCOPED_TRACE(std::string(change.name) + ", " + w.name);
            tablemaker::makeBooks(path(), before);
            Books t;
            Books reader(nullptr, QStringLiteral("Table2"));
            t->SetIndexFieldNames(QStringLiteral("codice"));
            t->Open();
            reader->Open();
            t->Next();
            // The reader has read the old file before the change.
            EXPECT_EQ(reader.walk(), (QStringList{"A1", "A2", "A3"}));
            if (w.editFirst)
                t->Edit();
            // With editFirst, the edit began on A2 as it was read before the change. Otherwise the
            // write starts after the change and takes the file as it is now, where the second
            // record is C2.
            change.change();
            const QString error = failureOf(t, w.write);
            // Rows come as code:title, with a blank title shown as nothing after the colon.
            const QStringList stored =
                fileRows(QStringLiteral("LIBRI.db"), "SELECT CODICE || ':' || ifnull(TITOLO, '') FROM LIBRI");
            // Whatever happened, the file must pass SQLite's integrity check.
            EXPECT_EQ(fileRows(QStringLiteral("LIBRI.db"), "PRAGMA integrity_check"), QStringList{"ok"});
            if (change.readOnly) {
                EXPECT_EQ(error, QStringLiteral("attempt to write a readonly database"));
                // The read-only change replaces nothing, so the file keeps its first rows.
                EXPECT_EQ(stored, (QStringList{"A1:Alfa", "A2:Beta", "A3:Gamma"}));
            } else {
                EXPECT_EQ(error, w.error);
                EXPECT_EQ(stored, w.stored);
                // Refused, the table shows the record as the file holds it now; the next delete takes it.
                if (!w.error.isEmpty()) {
                    // After a refusal, the table shows C2's title, Sigma, and a delete of it now
                    // succeeds.
                    EXPECT_EQ(t.TITOLO->AsString(), QStringLiteral("Sigma"));
                    EXPECT_EQ(failureOf(t, [](Books &b) { b->Delete(); }), QString());
                    EXPECT_EQ(fileCodes(), (QStringList{"C1", "C3"}));
                }
                reader->First();
                EXPECT_EQ(reader.walk(), fileCodes());
            }
            // Back to root first, then write access is given for the next file.
            user.reset();
            AsOrdinaryUser::SetWritable(QStringLiteral("LIBRI.db"), true);
        }
    }
}

TEST_F(TTableTest, ATransactionStoresItsPostsTogetherOrNone) {
    enum End { Commit, Rollback };
    struct Case {
        const char *name;
        const char *failAtThird; // how a trigger fails the third post, if it does
        End end;
        QStringList stored;
        QString error;
    } cases[] = {
        {"committed", nullptr, Commit, {"A", "N1", "N2", "N3"}, {}},
        {"rolled back", nullptr, Rollback, {"A"}, {}},
        {"failed post, its statement undone", "ABORT", Rollback, {"A"}, "disk I/O error"},
        {"failed post, the engine ends the transaction", "ROLLBACK", Rollback, {"A"}, "disk I/O error"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        tablemaker::makeBooks(path(), {book("A", 1)});
        Books t;
        Books other(nullptr, QStringLiteral("Table2"));
        // No database object exists before the table opens.
        EXPECT_EQ(t->Database(), nullptr);
        t->Open();
        other->Open();
        if (c.failAtThird) // made while the tables are open: their statements are prepared again
            execOnFile(QStringLiteral("LIBRI.db"),
                       QByteArray("CREATE TRIGGER third BEFORE INSERT ON LIBRI WHEN (SELECT count(*) FROM LIBRI) = 3 "
                                  "BEGIN SELECT RAISE(") +
                           c.failAtThird + ", 'disk I/O error'); END");
        TDatabase *database = t->Database();
        ASSERT_NE(database, nullptr);
        // The two tables on one file share a single database object.
        EXPECT_EQ(other->Database(), database);

        database->StartTransaction();
        EXPECT_TRUE(database->InTransaction());
        // The trigger fires when the file already holds three rows (A, N1 and N2), so the third
        // post, N3, fails. ABORT undoes that statement alone, while ROLLBACK ends the whole
        // transaction; either way nothing is left after the Rollback.
        const QString error = databaseError([&] {
            for (int n = 1; n <= 3; ++n) {
                t->Append();
                t.CODICE->SetAsString(QStringLiteral("N%1").arg(n));
                t->Post();
            }
        });
        // Drops the insert left behind by a failed third post.
        t->Cancel();
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(fileCodes(), QStringList{"A"}); // nothing reaches the file before the end
        c.end == Commit ? database->Commit() : database->Rollback();
        EXPECT_FALSE(database->InTransaction());
        EXPECT_EQ(fileCodes(), c.stored);

        // Posts after it are transactions of their own again.
        appendB(t);
        EXPECT_EQ(fileCodes(), c.stored + QStringList{"B"});
        t->First();
        EXPECT_EQ(t.walk(), c.stored + QStringList{"B"});
    }
}

// A table cannot show or write a field its file no longer holds: the first action that reads the file
// finds it gone and the table closes, as an open of that file fails; its values are never shown again.
TEST_F(TTableTest, AFieldDroppedByAnotherProgramIsNotFoundAndClosesTheTableAsAnOpenFails) {
    // Adds a VARIE field to the table, for a column the file holds until it is dropped.
    const auto withVarie = [](Books &b) {
        return new TStringField(b.table, QStringLiteral("Table1VARIE"), QStringLiteral("VARIE"), 50);
    };
    const QString notFound = QStringLiteral("Field 'VARIE' not found");
    const struct {
        const char *name;
        std::function<void(Books &)> action;
    } actions[] = {
        {"Next", [](Books &t) { t->Next(); }},
        {"First", [](Books &t) { t->First(); }},
        {"GotoKey",
         [](Books &t) {
             t->SetKey();
             t.CODICE->SetAsString(QStringLiteral("B"));
             t->GotoKey();
         }},
        {"RecordValues", [](Books &t) { t->RecordValues(1); }},
        {"RecordsAfter", [](Books &t) { t->RecordsAfter(2); }},
        {"Edit", [](Books &t) { t->Edit(); }},
        {"the same range again",
         [](Books &t) {
             t->SetRangeStart();
             t->SetRangeEnd();
             t->ApplyRange();
         }},
    };
    for (const auto &a : actions) {
        SCOPED_TRACE(a.name);
        tablemaker::makeBooks(path(), {book("A", 1), book("B", 2)});
        execOnFile(QStringLiteral("LIBRI.db"), "UPDATE LIBRI SET VARIE = 'nota'");
        Books t;
        TStringField *VARIE = withVarie(t);
        t->SetIndexFieldNames(QStringLiteral("codice"));
        t->Open();
        // A range with no bound set, applied so that the last action can apply it again.
        t->SetRangeStart();
        t->SetRangeEnd();
        t->ApplyRange();
        EXPECT_EQ(VARIE->AsString(), QStringLiteral("nota"));
        // Another program drops the column under the open table.
        execOnFile(QStringLiteral("LIBRI.db"), "ALTER TABLE LIBRI DROP COLUMN VARIE");

        // Each action reads the file, fails with the open's message and closes the table. VARIE
        // then reads blank, and reopening fails the same way.
        EXPECT_EQ(databaseError([&] { a.action(t); }), notFound);
        EXPECT_FALSE(t->Active());
        EXPECT_EQ(VARIE->AsString(), QString());
        EXPECT_EQ(databaseError([&] { t->Open(); }), notFound);
    }
}

TEST_F(TTableTest, AColumnNoFieldTakesDroppedByAnotherProgramLeavesTheTableWorking) {
    tablemaker::makeBooks(path(), {book("A", 1), book("B", 2)});
    execOnFile(QStringLiteral("LIBRI.db"), "UPDATE LIBRI SET VARIE = 'nota', CPREZZO = QUANTITA * 10");
    Books t; // its fields after VARIE sit one column earlier once it is gone
    t->SetIndexFieldNames(QStringLiteral("codice"));
    t->Open();
    // CPREZZO holds QUANTITA * 10, which is 10 for A and 20 for B.
    EXPECT_EQ(t.CPREZZO->AsFloat(), 10);
    execOnFile(QStringLiteral("LIBRI.db"), "ALTER TABLE LIBRI DROP COLUMN VARIE");
    t->Next();
    EXPECT_EQ(t.CODICE->AsString(), QStringLiteral("B"));
    // After the drop, B's CPREZZO still reads 20, so the fields still find their columns, now one
    // place earlier.
    EXPECT_EQ(t.CPREZZO->AsFloat(), 20);
    t->Append();
    t.CODICE->SetAsString(QStringLiteral("C"));
    t.CPREZZO->SetAsFloat(30);
    t->Post();
    t->Edit();
    t.NOVITA->SetAsFloat(1);
    t->Post();
    // The new row and the edit land in the right columns.
    EXPECT_EQ(fileRows(QStringLiteral("LIBRI.db"), "SELECT CODICE, CPREZZO, NOVITA FROM LIBRI ORDER BY rowid"),
              (QStringList{"A|10.0|<null>", "B|20.0|<null>", "C|30.0|1.0"}));
    t->First();
    EXPECT_EQ(t.walk(), (QStringList{"A", "B", "C"}));
}

// --------------------------------------------------------------------------------------------- damaged files

TEST_F(TTableTest, TextInANumberFieldFailsToReadAndIsNeverOverwritten) {
    tablemaker::makeBooks(path(), {book("A", 4), book("B", 7)});
    // Another program puts text into A's number column.
    execOnFile(QStringLiteral("LIBRI.db"), "UPDATE LIBRI SET QUANTITA = 'tanti' WHERE CODICE = 'A'");
    const QStringList before = fileRows(QStringLiteral("LIBRI.db"), "SELECT CODICE, QUANTITA FROM LIBRI");
    ASSERT_EQ(before, (QStringList{"A|tanti", "B|7.0"}));
    const QString notANumber = QStringLiteral("'tanti' is not a valid floating point value");

    Books t;
    t->SetIndexFieldNames(QStringLiteral("codice"));
    t->Open();
    struct Read {
        const char *how;
        std::function<void()> read;
    } reads[] = {
        {"AsFloat", [&] { t.QUANTITA->AsFloat(); }},
        {"AsString", [&] { t.QUANTITA->AsString(); }},
        {"Value", [&] { t.QUANTITA->Value(); }},
    };
    // Each way of reading the field throws the conversion error quoting the stored text.
    for (const Read &r : reads) {
        SCOPED_TRACE(r.how);
        try {
            r.read();
            ADD_FAILURE() << "read text as a number";
        } catch (const EConvertError &e) {
            EXPECT_EQ(e.Message, notANumber);
        }
    }
    // The stored text is no blank, so the field is not null. TextOf shows a raw value as stored:
    // the fourth value of record 1, which is A on the code index, holds the quantity.
    EXPECT_FALSE(t.QUANTITA->IsNull());
    // Shown as stored where no number is read from it.
    EXPECT_EQ(t.QUANTITA->TextOf(t->RecordValues(1).at(3)), QStringLiteral("tanti"));

    // A stock movement on it: the read fails, so nothing is written, then or by a later move.
    t->SetKey();
    t.CODICE->SetAsString(QStringLiteral("A"));
    ASSERT_TRUE(t->GotoKey());
    t->Edit();
    // AsFloat throws before SetAsFloat runs, so the edit holds no change.
    EXPECT_THROW(t.QUANTITA->SetAsFloat(t.QUANTITA->AsFloat() + 3), EConvertError);
    // Next lets the unchanged edit go and shows B's 7.
    t->Next();
    EXPECT_EQ(t.QUANTITA->AsFloat(), 7);
    t->Close();
    EXPECT_EQ(fileRows(QStringLiteral("LIBRI.db"), "SELECT CODICE, QUANTITA FROM LIBRI"), before);
}

// --------------------------------------------------------------------------------------------- locks

TEST_F(TTableTest, WaitOnALockedFileIsToldAndEndsInTheRecordOrTheEngineMessage) {
    using namespace std::chrono;
    for (const bool releasedWhileWaiting : {true, false}) {
        SCOPED_TRACE(releasedWhileWaiting ? "released while waiting" : "held beyond the wait");
        tablemaker::makeBooks(path(), {book("A", 1)});
        Books t;
        t->Open();
        OtherProgramLocking other(QStringLiteral("LIBRI.db"), "BEGIN IMMEDIATE"); // in the middle of a write
        QList<TLockWait> told;
        // The hook is told when a wait starts and when it ends. Releasing at the start lets the
        // waiting post through, and the previous hook is restored afterwards.
        const TLockWaitHook previous = SetLockWaitHook([&](TLockWait event) {
            told << event;
            if (event == TLockWait::Started && releasedWhileWaiting)
                other.release();
        });
        t->Append();
        t.CODICE->SetAsString(QStringLiteral("B"));
        const auto start = steady_clock::now();
        const QString error = databaseError([&] { t->Post(); });
        const auto waited = steady_clock::now() - start;
        SetLockWaitHook(previous);

        // Both rounds are told one start and one end.
        EXPECT_EQ(told, (QList<TLockWait>{TLockWait::Started, TLockWait::Ended}));
        if (releasedWhileWaiting) {
            EXPECT_EQ(error, QString());
            EXPECT_LT(waited, seconds(1));
            EXPECT_EQ(fileCodes(), (QStringList{"A", "B"}));
        } else {
            EXPECT_EQ(error, QStringLiteral("database is locked"));
            // When the lock is held, the wait runs its full time, about five seconds, before the
            // engine's message.
            EXPECT_GE(waited, milliseconds(4900));
            // Cancel drops the failed insert before the release, so B never reaches the file.
            t->Cancel();
            other.release();
            EXPECT_EQ(fileCodes(), QStringList{"A"});
        }
    }
}

// The windows start an action at each input of the clerk: in one action a locked file is waited for
// once, and what only shows the data is never made to wait.
TEST_F(TTableTest, ALockedFileIsWaitedForOncePerActionAndNeverWhereTheDataIsOnlyShown) {
    using namespace std::chrono;
    tablemaker::makeBooks(path(), {book("A", 1)});
    Books t;
    t->Open();
    // Holds the file for the whole test; only the last step's hook releases it.
    OtherProgramLocking other(QStringLiteral("LIBRI.db"));
    int told = 0;
    bool releaseWhenTold = false;
    const TLockWaitHook previous = SetLockWaitHook([&](TLockWait event) {
        if (event != TLockWait::Started)
            return;
        ++told;
        if (releaseWhenTold)
            other.release();
    });
    struct Step {
        const char *what;
        // Each step refreshes the table while the file is locked. newAction starts a new action
        // first. onlyShown wraps the refresh in a TNoLockWait, which must fail at once without
        // telling the hook, yet record that it found the file locked.
        bool newAction, onlyShown, releaseWhenTold;
        QString error;
        int told;
        bool waits;
    } steps[] = {
        {"only shown", true, true, false, QStringLiteral("database is locked"), 0, false},
        {"the action's wait", false, false, false, QStringLiteral("database is locked"), 1, true},
        {"the same action again", false, false, false, QStringLiteral("database is locked"), 1, false},
        {"only shown, later in the action", false, true, false, QStringLiteral("database is locked"), 1, false},
        {"the next action, released while it waits", true, false, true, QString(), 2, false},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        if (step.newAction)
            StartLockWaitAction();
        releaseWhenTold = step.releaseWhenTold;
        const auto start = steady_clock::now();
        std::optional<TNoLockWait> onlyShown;
        if (step.onlyShown)
            onlyShown.emplace();
        EXPECT_EQ(databaseError([&] { t->Refresh(); }), step.error);
        const auto took = steady_clock::now() - start;
        EXPECT_TRUE(!onlyShown || onlyShown->FoundLocked());
        // told counts the starts: 0 while only shown, 1 after the action's one wait, and 2 once
        // the next action waits.
        EXPECT_EQ(told, step.told);
        EXPECT_EQ(took >= milliseconds(4900), step.waits);
        EXPECT_LT(took, seconds(step.waits ? 9 : 1)); // two waits would take 10 s
    }
    SetLockWaitHook(previous);
    // The failed refreshes left A current.
    EXPECT_EQ(t.CODICE->AsString(), QStringLiteral("A"));
}

// --------------------------------------------------------------------------------------------- crash

TEST_F(TTableTest, PostedRecordSurvivesAKillRightAfterPost) {
    tablemaker::makeBooks(path(), {book("A", 1)});
    // A child posts KILLED, starts an unposted insert and kills itself with SIGKILL, which no
    // handler can catch, so nothing after the post runs. Exit code 3 marks a throw, or a kill that
    // returned.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        try {
            Books t;
            t->Open();
            t->Append();
            t.CODICE->SetAsString(QStringLiteral("KILLED"));
            t.QUANTITA->SetAsFloat(4);
            t->Post();
            t->Append();
            t.CODICE->SetAsString(QStringLiteral("UNPOSTED"));
            ::kill(::getpid(), SIGKILL);
        } catch (...) {
        }
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    EXPECT_EQ(fileCodes(), (QStringList{"A", "KILLED"}));
    Books t;
    t->SetIndexFieldNames(QStringLiteral("Codice"));
    t->Open();
    t->SetKey();
    t.CODICE->SetAsString(QStringLiteral("KILLED"));
    ASSERT_TRUE(t->GotoKey());
    // The stored 4.0 reads as the text 4.
    EXPECT_EQ(t.QUANTITA->AsString(), QStringLiteral("4"));
    t->SetKey();
    t.CODICE->SetAsString(QStringLiteral("UNPOSTED"));
    EXPECT_FALSE(t->GotoKey());
}

} // namespace
