// The plan entry, opened with "Inserisci Nuovo Pagamento": the records of a plan, its failures with
// nothing stored, "Inserisci" and "Stampa Riepilogo Rate", and the printed summary.
#include "PaymentsTestSupport.h"
#include "db/OrdinaryUser.h"
#include "fixtures/LockedFile.h"
#include "platform/forms/Dialogs.h"
#include "platform/printing/SystemPrintDevice.h"

#include <sqlite3.h>

namespace {

// The texts the clerk types into the plan entry's fields, kept as strings because they are typed.
// The defaults make a plan of four instalments of 300 on 1000, which leaves residues of 700, 400,
// 100 and -200.
struct Plan {
    QString surname = QStringLiteral("Rossi");
    QString name = QStringLiteral("Mario");
    QString article = QStringLiteral("Pianoforte Yamaha");
    QString purchase = QString(); // digits typed into the date field; empty keeps today's date
    QString firstDue = QString(); // empty keeps today one month on
    QString total = QStringLiteral("1000");
    QString instalment = QStringLiteral("300");
    QString data = QStringLiteral("Via Po 3 Torino");
    QString count = QStringLiteral("4");
};

// Fills the plan entry as the clerk does, field by field with the mouse.
void FillPlan(const Plan &plan) {
    // The Tab after the surname runs the field's exit handler, and only that handler makes
    // "Inserisci" visible (see InsertIsShownOnlyAfterLeavingAFilledSurname). So the surname must
    // come first and must be left, or Button1 cannot be clicked later.
    Retype(Form15->Edit1, plan.surname);
    PressTab(Form15->Edit1);
    Retype(Form15->Edit2, plan.name);
    Retype(Form15->Edit3, plan.article);
    // The date fields are touched only when a date is given, so an empty Plan date keeps the date
    // the window put there.
    if (!plan.purchase.isEmpty())
        Retype(Form15->MaskEdit1, plan.purchase);
    if (!plan.firstDue.isEmpty())
        Retype(Form15->MaskEdit2, plan.firstDue);
    Retype(Form15->MaskEdit3, plan.total);
    // A null instalment skips the field, while an empty one is retyped as empty through Retype's
    // Delete branch. AmountsCarryTheBlanksOfTheirMasks depends on this difference.
    if (!plan.instalment.isNull()) // a null text leaves the field as the window put it
        Retype(Form15->MaskEdit4, plan.instalment);
    Retype(Form15->Edit4, plan.data);
    Retype(Form15->SpinEdit1, plan.count);
}

// Opens the plan entry from the archive, runs the actions in it and closes it with "Esci".
void InPlanEntry(const std::function<void()> &actions) {
    // The actions run while Form15 is shown modally from the archive's Button4. The closing click
    // on Button2 must come last, because it is what ends the modal showing and returns control to
    // the test.
    ShowModalFrom(Form8->Button4, Form15, [&] {
        actions();
        Click(Form15->Button2);
    });
}

// Stored dates are compared as text, so the expected dates are turned into the same ISO form.
QString Iso(const QDate &date) {
    return date.toString(Qt::ISODate);
}

// Each date is IncMonth of the one before it, not of the first date. A day cut short by a short
// month therefore stays short: from 31 January it goes to the 28th and stays there, as
// TheTwentyEighthAfterJanuary31 expects. A count of one or less still yields the first date.
QList<QDate> Chain(QDate first, int count) {
    QList<QDate> dates{first};
    while (dates.size() < count)
        dates << IncMonth(dates.last());
    return dates;
}

// 31 January 2027, then the 28th of every month up to December 2028.
QList<QDate> TheTwentyEighthAfterJanuary31() {
    // month/12 gives the year offset and month%12+1 the month. For example, 1 gives February 2027,
    // 12 gives January 2028 and 23 gives December 2028, which makes 24 dates in all with the
    // first.
    QList<QDate> dates{QDate(2027, 1, 31)};
    for (int month = 1; month < 24; ++month)
        dates << QDate(2027 + month / 12, month % 12 + 1, 28);
    return dates;
}

} // namespace

// The plan entry is opened only from the archive, so every test starts with the archive active.
// The instalment table starts empty because Instalments() is not overridden here.
class PlanEntry : public PaymentsFixture {
protected:
    void SetUp() override {
        PaymentsFixture::SetUp();
        OpenArchive();
    }
};

// dueDates and residues are matched by index with the stored records, in the order Stored()
// returns them.
struct PlanCase {
    const char *name;
    Plan plan;
    QList<QDate> dueDates;
    QList<double> residues;
};

// Makes gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const PlanCase &c, std::ostream *os) {
    *os << c.name;
}

class PlanRecords : public PlanEntry, public ::testing::WithParamInterface<PlanCase> {};

TEST_P(PlanRecords, OneRecordPerInstalmentWithChainedDueDatesAndFallingResidues) {
    const PlanCase &c = GetParam();
    BoxAnswer none(QStringList{});
    InPlanEntry([&] {
        FillPlan(c.plan);
        Click(Form15->Button1);
        // The window is ready for the next plan, and its summary can be printed.
        EXPECT_EQ(Form15->Edit1->Text(), QString());
        EXPECT_EQ(Form15->SpinEdit1->Text(), QStringLiteral("1"));
        EXPECT_EQ(Form15->MaskEdit1->Text(), DateToStr(Date()));
        EXPECT_EQ(Form15->MaskEdit2->Text(), DateToStr(IncMonth(Date())));
        EXPECT_FALSE(Form15->Button1->Visible());
        EXPECT_TRUE(Form15->Button4->Visible());
        EXPECT_FALSE(Form15->Table1->Active());
    });
    EXPECT_EQ(none.Count(), 0);

    const QList<QVariantMap> stored = Stored();
    ASSERT_EQ(stored.size(), c.dueDates.size());
    for (int k = 0; k < stored.size(); ++k) {
        SCOPED_TRACE(k + 1);
        const QVariantMap &r = stored[k];
        EXPECT_EQ(r.value("Cognome").toString(), c.plan.surname);
        EXPECT_EQ(r.value("Nome").toString(), c.plan.name);
        EXPECT_EQ(r.value("Articolo").toString(), c.plan.article);
        EXPECT_EQ(r.value("Dati").toString(), c.plan.data);
        // Every case leaves the purchase date empty, so Idata is always today's date.
        EXPECT_EQ(r.value("Idata").toString(), Iso(Date()));
        EXPECT_EQ(r.value("Fdata").toString(), Iso(c.dueDates[k]));
        EXPECT_EQ(r.value("Importo").toDouble(), c.plan.total.toDouble());
        EXPECT_EQ(r.value("Irata").toDouble(), c.plan.instalment.toDouble());
        // The residue is the total less the instalments paid up to and including this one. It is
        // not clamped at zero: 1000 - 4 x 300 = -200.
        EXPECT_EQ(r.value("Residuo").toDouble(), c.residues[k]);
    }
    // pianorate holds the last stored plan; its due dates are indexed from 1, hence k + 1.
    EXPECT_EQ(pianorate.numrate, c.dueDates.size());
    EXPECT_EQ(pianorate.cognome, c.plan.surname);
    for (int k = 0; k < c.dueDates.size(); ++k)
        EXPECT_EQ(pianorate.scadenze[k + 1], c.dueDates[k]);
    // The archive reopened its table when the plan entry closed.
    EXPECT_EQ(Form8->Table1->RecordCount(), c.dueDates.size());
}

// The cases show that a typed count above 24 is stored as 24, that an emptied count becomes 1, and
// that a first due date of 31 January chains on the 28th.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlanRecords,
    ::testing::Values(PlanCase{"one instalment owes nothing after it",
                               Plan{.total = "1500", .instalment = "200", .count = "1"},
                               {IncMonth(Date())},
                               {0}},
                      PlanCase{"four of 300 on 1000", Plan{}, Chain(IncMonth(Date()), 4), {700, 400, 100, -200}},
                      PlanCase{"thirty typed counts as twenty-four",
                               Plan{.total = "2400", .instalment = "100", .count = "30"},
                               Chain(IncMonth(Date()), 24),
                               {2300, 2200, 2100, 2000, 1900, 1800, 1700, 1600, 1500, 1400, 1300, 1200,
                                1100, 1000, 900,  800,  700,  600,  500,  400,  300,  200,  100,  0}},
                      PlanCase{"an emptied count is one", Plan{.count = ""}, {IncMonth(Date())}, {0}},
                      PlanCase{"twenty-four from the last of January",
                               Plan{.firstDue = "31/01/27", .total = "2400", .instalment = "100", .count = "24"},
                               TheTwentyEighthAfterJanuary31(),
                               {2300, 2200, 2100, 2000, 1900, 1800, 1700, 1600, 1500, 1400, 1300, 1200,
                                1100, 1000, 900,  800,  700,  600,  500,  400,  300,  200,  100,  0}}));

// message is the text of the one box the failing insertion must raise.
struct FailureCase {
    const char *name;
    Plan plan;
    QString message;
};

void PrintTo(const FailureCase &c, std::ostream *os) {
    *os << c.name;
}

class PlanFailure : public PlanEntry, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(PlanFailure, NothingOfThePlanIsStoredAndTheTextsStay) {
    const FailureCase &c = GetParam();
    // BoxAnswer with no list answers the box, so the modal plan entry is not left blocked behind
    // it.
    BoxAnswer ok;
    InPlanEntry([&] {
        FillPlan(c.plan);
        Click(Form15->Button1);
        ASSERT_TRUE(ok.WaitAnswered());
        // After the failure the typed texts stay and "Inserisci" stays, so the clerk can correct
        // the fields and retry. The summary button stays hidden and pianorate stays empty.
        EXPECT_EQ(Form15->Edit1->Text(), c.plan.surname);
        EXPECT_EQ(Form15->Edit4->Text(), c.plan.data);
        EXPECT_TRUE(Form15->Button1->Visible());
        EXPECT_FALSE(Form15->Button4->Visible());
        EXPECT_EQ(pianorate.numrate, 0);
        // The record left half filled is not stored by the next plan either.
        Retype(Form15->Edit1, "Gialli");
        PressTab(Form15->Edit1);
        // Both dates are retyped to today so that the invalid date from the case no longer blocks
        // the insertion.
        Retype(Form15->MaskEdit1, DateToStr(Date()));
        Retype(Form15->MaskEdit2, DateToStr(Date()));
        Retype(Form15->MaskEdit3, "500");
        Retype(Form15->SpinEdit1, "1");
        Click(Form15->Button1);
    });
    // Only the first insertion raises a box, so a single box is expected.
    EXPECT_EQ(ok.Count(), 1);
    EXPECT_EQ(ok.Last().text, c.message);
    EXPECT_EQ(StoredSurnames(), QStringList({"Gialli"}));
}

// 2027 is not a leap year, so 29/02/27 is invalid as well. The emptied total's message quotes the
// blanks of its mask field.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlanFailure,
    ::testing::Values(FailureCase{"purchase date of one instalment", Plan{.purchase = "31/02/27", .count = "1"},
                                  "'31/02/27' is not a valid date."},
                      FailureCase{"first due date of three", Plan{.firstDue = "30/02/27", .count = "3"},
                                  "'30/02/27' is not a valid date."},
                      FailureCase{"purchase date of three", Plan{.purchase = "29/02/27", .count = "3"},
                                  "'29/02/27' is not a valid date."},
                      FailureCase{"an emptied total", Plan{.total = "", .count = "2"},
                                  "'          ' is not a valid floating point value."}));

// Another program's statement on the instalment file.
void OnInstalmentFile(const QByteArray &sql) {
    // The path is relative, so this works on the paga1.db in the current directory. A failed open
    // stops the helper through ASSERT before exec runs.
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open_v2("paga1.db", &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// The disk fills up at the ninth record; the first eight are posted when it does.
class PlanFailingPartWay : public PlanEntry, public ::testing::WithParamInterface<const char *> {};

TEST_P(PlanFailingPartWay, StoresNothingAndTheNextInsertStoresThePlanOnce) {
    // The trigger fails the ninth insertion, when the table already holds 8 rows. GetParam() picks
    // the RAISE kind, and the box shows the raised text followed by a period.
    OnInstalmentFile(QByteArray("CREATE TRIGGER full BEFORE INSERT ON paga1 WHEN (SELECT count(*) FROM paga1) = 8 "
                                "BEGIN SELECT RAISE(") +
                     GetParam() + ", 'disk I/O error'); END");
    const Plan plan{.total = "2400", .instalment = "100", .count = "24"};
    BoxAnswer ok;
    InPlanEntry([&] {
        FillPlan(plan);
        Click(Form15->Button1);
        ASSERT_TRUE(ok.WaitAnswered());
        // Right after the box the table is empty, so the eight rows posted before the failure were
        // not kept.
        EXPECT_TRUE(Stored().isEmpty());
        EXPECT_EQ(Form15->Edit1->Text(), plan.surname);
        EXPECT_EQ(Form15->Edit4->Text(), plan.data);
        EXPECT_EQ(Form15->SpinEdit1->Text(), plan.count);
        EXPECT_TRUE(Form15->Button1->Visible());
        EXPECT_FALSE(Form15->Button4->Visible());
        EXPECT_EQ(pianorate.numrate, 0);
        // Once the trigger is gone, the same filled fields are inserted again without retyping.
        OnInstalmentFile("DROP TRIGGER full"); // room on the disk again
        Click(Form15->Button1);
        EXPECT_TRUE(Form15->Button4->Visible());
    });
    ASSERT_EQ(ok.Count(), 1);
    EXPECT_EQ(ok.Last().text, QStringLiteral("disk I/O error."));
    const QList<QVariantMap> stored = Stored();
    ASSERT_EQ(stored.size(), 24);
    const QList<QDate> due = Chain(IncMonth(Date()), 24);
    for (int k = 0; k < 24; ++k) {
        EXPECT_EQ(stored[k].value("Fdata").toString(), Iso(due[k]));
        // The residues fall from 2300 by 100 per instalment, exactly as if the failed attempt had
        // never happened.
        EXPECT_EQ(stored[k].value("Residuo").toDouble(), 2300 - 100 * k);
    }
    EXPECT_EQ(pianorate.numrate, 24);
    EXPECT_EQ(Form8->Table1->RecordCount(), 24);
}

// A statement undone alone, and one that ends the whole transaction.
INSTANTIATE_TEST_SUITE_P(Cases, PlanFailingPartWay, ::testing::Values("ABORT", "ROLLBACK"));

TEST_F(PlanEntry, InsertStoresThePlanOnceTheInstalmentFileIsWritableAgain) {
    BoxAnswer ok;
    InPlanEntry([&] {
        FillPlan(Plan{.surname = "Primo", .count = "2"});
        Click(Form15->Button1); // the table is closed after it, and opened again by the next
        // AsOrdinaryUser is held for the rest of the actions, around both changes to the file's
        // writability.
        AsOrdinaryUser user(QDir::currentPath());
        AsOrdinaryUser::SetWritable(QStringLiteral("paga1.db"), false);
        FillPlan(Plan{.surname = "Secondo", .count = "3"});
        Click(Form15->Button1);
        ASSERT_TRUE(ok.WaitAnswered());
        AsOrdinaryUser::SetWritable(QStringLiteral("paga1.db"), true);
        Click(Form15->Button1);
    });
    ASSERT_EQ(ok.Count(), 1);
    EXPECT_EQ(ok.Last().text, QStringLiteral("attempt to write a readonly database."));
    // The two "Primo" records are kept, the failed "Secondo" adds nothing, and the retry stores
    // "Secondo" exactly once, three times.
    EXPECT_EQ(StoredSurnames(), (QStringList{"Primo", "Primo", "Secondo", "Secondo", "Secondo"}));
}

// Another program holds the instalment file locked (the sqlite3 tool after "BEGIN EXCLUSIVE;"): the plan
// entry opens over the archive's grid without waiting; "Inserisci" waits once, says so once and stores
// nothing; once the file is free the same plan is stored once.
class PlanEntryOverALockedArchive : public PlanEntry {
protected:
    // Two records already in the file, so that the archive's grid has rows to show while the file
    // is locked.
    QList<tablemaker::Record> Instalments() const override {
        return {Instalment("Rossi", QDate(2027, 3, 5)), Instalment("Bianchi", QDate(2027, 4, 5))};
    }
};

TEST_F(PlanEntryOverALockedArchive, OpensWithoutWaitingAndAPlanWaitsOnceAndIsStoredOnceTheFileIsFree) {
    OtherProgramLocking other(folder->FilePath(QStringLiteral("paga1.db")));
    const LockWaits waits;
    BoxAnswer ok;
    InPlanEntry([&] {
        // Opening the plan entry must not start a lock wait; only the insertion may start one.
        EXPECT_EQ(waits.started, 0);
        FillPlan(Plan{.surname = "Verdi", .count = "3"});
        Click(Form15->Button1);
        EXPECT_EQ(ok.Count(), 1);
        EXPECT_EQ(waits.started, 1);
        other.release();
        Click(Form15->Button1);
    });
    // No wait started during a paint, so the windows keep drawing while the lock is held.
    EXPECT_EQ(waits.insidePaint, 0);
    ASSERT_EQ(ok.Count(), 1);
    EXPECT_EQ(ok.Last().text, QStringLiteral("database is locked."));
    EXPECT_EQ(StoredSurnames(), (QStringList{"Rossi", "Bianchi", "Verdi", "Verdi", "Verdi"}));
}

TEST_F(PlanEntry, InsertIsShownOnlyAfterLeavingAFilledSurname) {
    InPlanEntry([] {
        EXPECT_FALSE(Form15->Button1->Visible());
        Retype(Form15->Edit1, "Neri");
        EXPECT_FALSE(Form15->Button1->Visible());
        PressTab(Form15->Edit1);
        EXPECT_TRUE(Form15->Button1->Visible());
        // Emptying the surname and leaving it hides "Inserisci" again, so the button follows the
        // surname's content on each exit.
        Retype(Form15->Edit1, "");
        PressTab(Form15->Edit1);
        EXPECT_FALSE(Form15->Button1->Visible());
        Retype(Form15->Edit1, "Neri");
        PressTab(Form15->Edit1);
        // "Cancella Tutto" empties the surname but leaves the button.
        Click(Form15->Button3);
        EXPECT_EQ(Form15->Edit1->Text(), QString());
        EXPECT_TRUE(Form15->Button1->Visible());
    });
    // Shown again, the window keeps the button as the clerk left it.
    InPlanEntry([] { EXPECT_TRUE(Form15->Button1->Visible()); });
}

TEST_F(PlanEntry, SummaryButtonLastsUntilTheWindowCloses) {
    InPlanEntry([] {
        FillPlan(Plan{.count = "2"});
        Click(Form15->Button1);
        EXPECT_TRUE(Form15->Button4->Visible());
    });
    // A fresh showing hides the summary button that the previous insertion had shown.
    InPlanEntry([] { EXPECT_FALSE(Form15->Button4->Visible()); });
}

TEST_F(PlanEntry, ClosingInTheDueDateViewShowsTheWholeArchiveAgain) {
    // The archive's Button1 switches to the due-date view; Button2 being visible confirms the view
    // before the plan entry opens.
    Click(Form8->Button1);
    ASSERT_TRUE(Form8->Button2->Visible());
    InPlanEntry([] {
        FillPlan(Plan{.count = "3"});
        Click(Form15->Button1);
    });
    EXPECT_TRUE(WaitForActive(Form8));
    // Back in the archive, the three new records are all in the table, the date field holds today
    // and Button2 is still shown.
    EXPECT_EQ(Form8->Table1->RecordCount(), 3);
    EXPECT_EQ(Form8->MaskEdit1->Text(), DateToStr(Date()));
    EXPECT_TRUE(Form8->Button2->Visible());
}

// paga1.db gone while the archive shows a plan: the insertion says so, once; closing the window leaves
// the archive as it was.
TEST_F(PlanEntry, AnInsertionIntoAMissingFileSaysSoOnceAndTheArchiveStaysAsItWas) {
    InPlanEntry([] {
        FillPlan(Plan{.surname = "Primo", .count = "2"});
        Click(Form15->Button1);
    });
    ASSERT_EQ(StoredSurnames(), (QStringList{"Primo", "Primo"}));
    // The file is removed while the archive still shows the two "Primo" records.
    folder->Remove("paga1.db");
    BoxAnswer ok;
    InPlanEntry([&] {
        FillPlan(Plan{.surname = "Secondo", .count = "3"});
        Click(Form15->Button1);
        EXPECT_TRUE(ok.WaitAnswered());
    });
    EXPECT_TRUE(WaitForActive(Form8));
    EXPECT_EQ(ok.Count(), 1);
    EXPECT_EQ(ok.Last().text, QStringLiteral("Table does not exist: paga1.DB."));
    // The failed insertion leaves the archive's table open, and its grid still shows the rows it
    // held before.
    EXPECT_TRUE(Form8->Table1->Active());
    EXPECT_EQ(Form8->DBGrid1->CellText(0, 0), QStringLiteral("Primo"));
    EXPECT_EQ(Form8->DBGrid1->CellText(1, 0), QStringLiteral("Primo"));
}

// The window's frame is fixed, so the window manager offers no resizing and draws no handle under it.
TEST_F(PlanEntry, ShowsTheLayoutsClientAreaInAFixedFrameOwnedByTheArchive) {
    InPlanEntry([] {
        ExpectLayoutClientAreaOnly(Form15, QSize(649, 479));
        // Equal minimum and maximum sizes are what make the frame fixed.
        EXPECT_EQ(Form15->minimumSize(), Form15->maximumSize());
    });
}

// --- the printed summary ---

class PlanSummary : public PlanEntry {
protected:
    // Enters a plan and prints its summary, both in one showing of the plan entry.
    void EnterAndPrint(const Plan &plan) {
        InPlanEntry([&] {
            FillPlan(plan);
            Click(Form15->Button1);
            Click(Form15->Button4);
            // Read before Button2 closes the window, because it records whether printing hid the
            // summary button.
            buttonAfterPrinting = Form15->Button4->Visible();
        });
    }
    TPrintCaptureScope capture;
    // Starts true so that the test's EXPECT_FALSE fails if this line never runs.
    bool buttonAfterPrinting = true;
};

TEST_F(PlanSummary, LinesAtMultiplesOfTheUnitWithOneDueDateEach) {
    BoxAnswer none(QStringList{});
    EnterAndPrint(Plan{.count = "3"});
    EXPECT_EQ(none.Count(), 0);
    EXPECT_FALSE(buttonAfterPrinting);
    ASSERT_EQ(capture->PrintedJobs().size(), 1);
    ASSERT_EQ(capture->PrintedJobs()[0].Pages.size(), 1);
    const TCapturedPage page = capture->PrintedJobs()[0].Pages[0];

    // The unit is the height of "Aa" plus one fifth of it, in integer pixels. A height of 16 gives
    // 16 + 3 = 19, so row 27 lies at y = 513.
    const int u = UnitFor(TFont());
    const QList<QDate> due = Chain(IncMonth(Date()), 3);
    const struct {
        int row;
        QString text;
        int size;
        TColor color;
    } lines[] = {
        {16, "Oggetto: Riepilogo Pagamenti Rate", 18, clBlue},
        {19, "Sig. Rossi Mario", 12, clBlack},
        {21, "Articolo acquistato: Pianoforte Yamaha", 12, clBlack},
        {23, "Importo Totale dell`Articolo acquistato: " + pianorate.importototale, 12, clBlack},
        {25, "Importo della rata: " + pianorate.importorata, 12, clBlack},
        {27, "Rata: " + DateToStr(due[0]), 12, clBlue},
        {28, "Rata: " + DateToStr(due[1]), 12, clBlue},
        {29, "Rata: " + DateToStr(due[2]), 12, clBlue},
    };
    const QList<TCapturedItem> texts = page.Texts();
    // Five fixed lines, then one due date per instalment: 5 + 3.
    ASSERT_EQ(texts.size(), std::size(lines));
    for (qsizetype i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(lines[i].text.toStdString());
        EXPECT_EQ(texts[i].Text, lines[i].text);
        EXPECT_EQ(texts[i].Pos(), QPoint(30, lines[i].row * u));
        EXPECT_EQ(texts[i].Font.Size, lines[i].size);
        EXPECT_EQ(texts[i].Font.Color, lines[i].color);
        EXPECT_EQ(texts[i].Font.Name, QStringLiteral("MS Sans Serif"));
    }
    ASSERT_EQ(page.Pictures().size(), 1);
    // The picture is drawn into the rectangle from (1,1) to (799,399), while its image keeps its
    // own size of 794 x 412.
    EXPECT_EQ(page.Pictures()[0].Rect, QRect(QPoint(1, 1), QPoint(799, 399)));
    EXPECT_EQ(page.Pictures()[0].Image.size(), QSize(794, 412));
    // The canvas keeps the summary's last font for the next page.
    EXPECT_EQ(Printer().Canvas().Font.Size, 12);
    EXPECT_EQ(Printer().Canvas().Font.Color, clBlue);
}

TEST_F(PlanSummary, UnitFollowsTheFontAnEarlierJobLeftOnTheCanvas) {
    for (const int points : {12, 14}) {
        SCOPED_TRACE(points);
        Printer().Canvas().Font = TFont::Points(QStringLiteral("Arial"), points, fsBold);
        capture->Clear();
        EnterAndPrint(Plan{.count = "24"});
        ASSERT_EQ(capture->PrintedJobs().size(), 1);
        const TCapturedPage page = capture->PrintedJobs()[0].Pages[0];
        const int u = UnitFor(TFont::Points(QStringLiteral("Arial"), points, fsBold));
        ASSERT_EQ(page.Texts().size(), 5 + 24);
        // The dates take consecutive rows from 27, so the 24th lies at row 27 + 23 = 50.
        EXPECT_EQ(page.Texts()[0].Pos().y(), 16 * u);
        EXPECT_EQ(page.Texts().last().Pos().y(), 50 * u);
        // Only size and colour change: the name and style stay what the earlier job left.
        EXPECT_EQ(page.Texts().last().Font.Name, QStringLiteral("Arial"));
        EXPECT_EQ(page.Texts().last().Font.Style, TFontStyles(fsBold));
    }
}

TEST_F(PlanSummary, WithoutAPrinterTheErrorShowsAndTheButtonStays) {
    auto previous = SetPrintDevice(std::make_unique<TSystemPrintDevice>([] { return QPrinterInfo(); }));
    BoxAnswer ok;
    InPlanEntry([&] {
        FillPlan(Plan{.count = "2"});
        Click(Form15->Button1);
        Click(Form15->Button4);
        ASSERT_TRUE(ok.WaitAnswered());
        EXPECT_TRUE(Form15->Button4->Visible());
    });
    SetPrintDevice(std::move(previous));
    EXPECT_EQ(ok.Last().text, QStringLiteral("There is no default printer currently selected."));
    // The failed print does not undo the insertion, so the plan's two records stay stored.
    EXPECT_EQ(Stored().size(), 2);
}

TEST_F(PlanSummary, AmountsCarryTheBlanksOfTheirMasks) {
    // The instalment field is left as the window put it, so the summary prints the mask's own
    // content for it.
    EnterAndPrint(Plan{.total = "1500", .instalment = QString(), .count = "1"});
    ASSERT_EQ(capture->PrintedJobs().size(), 1);
    const QStringList texts = capture->PrintedJobs()[0].Pages[0].TextStrings();
    // On failure, the texts are joined with '|' so that each line's trailing blanks stay visible.
    EXPECT_TRUE(texts.contains("Importo Totale dell`Articolo acquistato: 1500      ")) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains("Importo della rata: 0          ")) << texts.join('|').toStdString();
}
