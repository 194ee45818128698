// The label sheet: typing the code, choosing positions, "Resetta", "Esci" and printing the sheet.
#include "labels/Unit14.h"
#include "LabelSheet.h"
#include "db/OrdinaryUser.h"
#include "fixtures/LockedFile.h"

#include <QProgressBar>
#include <QPushButton>
#include <csignal>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The text a label record holds when no code is written to it.
const QString Blank = QStringLiteral(" ");

// Builds the expected 24-record label table: text at each 1-based record listed, Blank elsewhere.
// Example: SheetWith("*7A*", {9}) gives 24 entries with only the ninth set to *7A*.
QStringList SheetWith(const QString &text, const QList<int> &records) {
    QStringList codes(LabelPositions, Blank);
    for (int record : records)
        codes[record - 1] = text;
    return codes;
}

class LabelSheet : public LabelSheetFixture {};

TEST_F(LabelSheet, CreaEtichetteShowsItModallyWithTheEditFocusedWhereEnterAndEscDoNothing) {
    // Proves the lambda ran, since expectations inside a body that never runs would pass silently.
    bool checked = false;
    OnTheSheet([&] {
        EXPECT_TRUE(Form14->IsModal());
        EXPECT_EQ(Form14->BorderStyle(), TFormBorderStyle::bsNone);
        EXPECT_EQ(Form14->WindowState(), TWindowState::wsMaximized);
        EXPECT_EQ(Form14->Left(), 0);
        EXPECT_EQ(Form14->Top(), 50);
        EXPECT_TRUE(WaitForFocus(Form14->Edit1));
        // With nothing typed, the preview already shows 1234 between asterisks, the Code 39 start
        // and stop characters.
        EXPECT_EQ(Form14->Label4->Caption(), QStringLiteral("*1234*"));
        EXPECT_EQ(Form14->Button1->Caption(), QStringLiteral("Stampa Codice "));
        PressEnter(Form14->Edit1);
        PressEscape(Form14->Edit1);
        EXPECT_TRUE(Form14->isVisible());
        EXPECT_EQ(Application->ActiveWindow(), Form14);
        checked = true;
        // Button4 is "Esci"; closing the sheet is what lets ShowModalFrom return.
        Click(Form14->Button4);
    });
    EXPECT_TRUE(checked);
    EXPECT_FALSE(Form14->isVisible());
    EXPECT_EQ(Application->ActiveWindow(), Form1);
}

// Each position's button, where it stands, and the record of the label table that carries it.
struct PositionCase {
    int position;
    const char *button;
    // record is the row of the label table the position fills; records run down the columns, eight
    // to a column, so position 2 (row 1, column 2) is record 9.
    int row, column, record;
};

// Prints only the position number, so gtest names a failing case briefly.
void PrintTo(const PositionCase &c, std::ostream *os) {
    *os << "position " << c.position;
}

class PositionRule : public LabelSheetFixture, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(PositionRule, APositionChosenAloneIsWrittenIntoItsRecordAndPrintedInItsPlace) {
    const PositionCase &c = GetParam();
    TSpeedButton *button = Find<TSpeedButton>(Form14, QString::fromLatin1(c.button));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Caption(), QString::number(c.position));
    // Buttons sit on a 40 by 24 step from (32, 32) and are one pixel larger than the step, so
    // neighbours overlap by one pixel. Example: position 6 (row 2, column 3) is at (112, 56).
    EXPECT_EQ(button->geometry(), QRect(32 + 40 * (c.column - 1), 32 + 24 * (c.row - 1), 41, 25));
    EXPECT_EQ(button->parentWidget(), Form14->Panel1);

    // The capture scope is opened before the sheet, so the print made inside OnTheSheet is
    // recorded.
    TPrintCaptureScope capture;
    OnTheSheet([&] {
        Type(Form14->Edit1, QStringLiteral("7A"));
        Click(button);
        PrintSheet();
    });

    // Every record other than the chosen one is reset to Blank, so a print rewrites the whole
    // sheet and not only the chosen record.
    EXPECT_EQ(LabelCodes(), SheetWith(QStringLiteral("*7A*"), {c.record}));
    ASSERT_EQ(capture->PrintedJobs().size(), 1);
    const TCapturedJob job = capture->PrintedJobs()[0];
    ASSERT_EQ(job.Pages.size(), 1);
    const QList<PrintedLabel> printed = PrintedLabels(job.Pages[0], capture->Dpi());
    ASSERT_EQ(printed.size(), LabelPositions);
    // printed is in record order, so the record's text must lie at the row and column of the
    // position's button.
    EXPECT_EQ(printed[c.record - 1], (PrintedLabel{QStringLiteral("*7A*"), c.row, c.column}));
}

// Positions count across rows and records down columns: record = (column - 1) * 8 + row. Example:
// position 14 is row 5, column 2, so record 13.
INSTANTIATE_TEST_SUITE_P(
    AllPositions, PositionRule,
    ::testing::Values(PositionCase{1, "SpeedButton2", 1, 1, 1}, PositionCase{2, "SpeedButton16", 1, 2, 9},
                      PositionCase{3, "SpeedButton25", 1, 3, 17}, PositionCase{4, "SpeedButton3", 2, 1, 2},
                      PositionCase{5, "SpeedButton18", 2, 2, 10}, PositionCase{6, "SpeedButton26", 2, 3, 18},
                      PositionCase{7, "SpeedButton6", 3, 1, 3}, PositionCase{8, "SpeedButton19", 3, 2, 11},
                      PositionCase{9, "SpeedButton27", 3, 3, 19}, PositionCase{10, "SpeedButton7", 4, 1, 4},
                      PositionCase{11, "SpeedButton20", 4, 2, 12}, PositionCase{12, "SpeedButton28", 4, 3, 20},
                      PositionCase{13, "SpeedButton10", 5, 1, 5}, PositionCase{14, "SpeedButton21", 5, 2, 13},
                      PositionCase{15, "SpeedButton29", 5, 3, 21}, PositionCase{16, "SpeedButton11", 6, 1, 6},
                      PositionCase{17, "SpeedButton22", 6, 2, 14}, PositionCase{18, "SpeedButton30", 6, 3, 22},
                      PositionCase{19, "SpeedButton14", 7, 1, 7}, PositionCase{20, "SpeedButton23", 7, 2, 15},
                      PositionCase{21, "SpeedButton31", 7, 3, 23}, PositionCase{22, "SpeedButton15", 8, 1, 8},
                      PositionCase{23, "SpeedButton24", 8, 2, 16}, PositionCase{24, "SpeedButton32", 8, 3, 24}),
    [](const ::testing::TestParamInfo<PositionCase> &info) {
        return "Position" + std::to_string(info.param.position);
    });

// What the clerk types, and what the preview shows and a print writes.
struct TypingCase {
    const char *name;
    QString typed;
    int backspaces;
    // edit is the edit's text after typing and backspaces.
    QString edit;
    QString label; // the preview's caption, written into the chosen records
};

void PrintTo(const TypingCase &c, std::ostream *os) {
    *os << c.name;
}

class Typing : public LabelSheetFixture, public ::testing::WithParamInterface<TypingCase> {};

// The edit starts empty, so NothingTyped leaves the default preview.
TEST_P(Typing, ThePreviewFollowsTheEditAndThePrintWritesThePreview) {
    const TypingCase &c = GetParam();
    TPrintCaptureScope capture;
    OnTheSheet([&] {
        if (!c.typed.isEmpty())
            Type(Form14->Edit1, c.typed);
        for (int i = 0; i < c.backspaces; ++i)
            PressKey(Form14->Edit1, Qt::Key_Backspace);
        EXPECT_EQ(Form14->Edit1->Text(), c.edit);
        EXPECT_EQ(Form14->Label4->Caption(), c.label);
        // Positions 1 and 24 fill records 1 and 24, the first and last of the table.
        Choose({1, 24});
        PrintSheet();
    });
    EXPECT_EQ(LabelCodes(), SheetWith(c.label, {1, 24}));
    ASSERT_EQ(capture->PrintedJobs().size(), 1);
    // Only checks that the page holds the preview text; where it lands is checked by PositionRule.
    EXPECT_NE(capture->PrintedJobs()[0].Pages[0].FindText(c.label), nullptr);
}

// Deleting every character gives **, not the default *1234*. The edit takes at most four
// characters, and lower case and symbols reach the preview unchanged.
INSTANTIATE_TEST_SUITE_P(Cases, Typing,
                         ::testing::Values(TypingCase{"NothingTyped", "", 0, "", "*1234*"},
                                           TypingCase{"EveryCharacterDeleted", "AB", 2, "", "**"},
                                           TypingCase{"TheFifthCharacterIsRefused", "ABCDE", 0, "ABCD", "*ABCD*"},
                                           TypingCase{"LowerCaseIsKept", "ab1", 0, "ab1", "*ab1*"},
                                           TypingCase{"Symbols", "-$/%", 0, "-$/%", "*-$/%*"}),
                         [](const ::testing::TestParamInfo<TypingCase> &info) { return std::string(info.param.name); });

// The label table holds other texts when the program starts.
class UsedLabelTable : public LabelSheetFixture {
protected:
    // Every record starts as *OLD*, so any record a print fails to rewrite shows up.
    UsedLabelTable() { startCodes = QStringList(LabelPositions, QStringLiteral("*OLD*")); }
};

// No position chosen still rewrites all 24 records with Blank and prints 24 blank texts.
TEST_F(UsedLabelTable, WithNoPositionChosenEveryLabelOfAFullSheetHoldsABlank) {
    TPrintCaptureScope capture;
    OnTheSheet([] { PrintSheet(); });
    EXPECT_EQ(LabelCodes(), QStringList(LabelPositions, Blank));
    ASSERT_EQ(capture->PrintedJobs().size(), 1);
    ASSERT_EQ(capture->PrintedJobs()[0].Pages.size(), 1);
    EXPECT_EQ(capture->PrintedJobs()[0].Pages[0].TextStrings(), QStringList(LabelPositions, Blank));
}

TEST_F(LabelSheet, AChosenButtonPressedAgainStaysChosenAndNoPositionCanBeUnchosenAlone) {
    OnTheSheet([] {
        // Position 5 is clicked twice. ChosenPositions reads the program's posizioni and
        // RaisedButtons reads the buttons, and both must agree afterwards.
        Choose({5, 5, 17});
        EXPECT_EQ(ChosenPositions(), (QList<int>{5, 17}));
        EXPECT_EQ(RaisedButtons(), (QList<int>{5, 17}));
        Click(Form14->Button4);
    });
}

TEST_F(LabelSheet, ResettaForgetsThePositionsAndKeepsTheCode) {
    TPrintCaptureScope capture;
    OnTheSheet([] {
        Type(Form14->Edit1, QStringLiteral("XY"));
        Choose({3, 20});
        // Button2 is "Resetta": it must clear posizioni and flatten the buttons while leaving the
        // edit, the preview and the open sheet as they were.
        Click(Form14->Button2);
        EXPECT_TRUE(ChosenPositions().isEmpty());
        EXPECT_TRUE(RaisedButtons().isEmpty());
        EXPECT_EQ(Form14->Edit1->Text(), QStringLiteral("XY"));
        EXPECT_EQ(Form14->Label4->Caption(), QStringLiteral("*XY*"));
        EXPECT_TRUE(Form14->isVisible());
        Choose({8});
        PrintSheet();
    });
    // Position 8 is row 3, column 2, so record 11; positions 3 and 20, chosen before Resetta, must
    // not appear.
    EXPECT_EQ(LabelCodes(), SheetWith(QStringLiteral("*XY*"), {11}));
}

// How the clerk leaves the sheet: by printing or by "Esci".
struct LeavingCase {
    const char *name;
    bool print;
    QStringList codes; // the label table afterwards
};

void PrintTo(const LeavingCase &c, std::ostream *os) {
    *os << c.name;
}

class Leaving : public LabelSheetFixture, public ::testing::WithParamInterface<LeavingCase> {};

// Both ways out clear the chosen positions, but only the print writes the table; either way, the
// next opening shows the typed code K9 again.
TEST_P(Leaving, TheNextOpeningShowsNoPositionChosenAndTheLastTypedCode) {
    const LeavingCase &c = GetParam();
    TPrintCaptureScope capture;
    OnTheSheet([&] {
        Type(Form14->Edit1, QStringLiteral("K9"));
        Choose({2, 7});
        Click(c.print ? Form14->Button1 : Form14->Button4);
    });
    EXPECT_FALSE(Form14->isVisible());
    EXPECT_EQ(Application->ActiveWindow(), Form1);
    // posizioni outlives the sheet, so it can be read after the sheet has closed.
    EXPECT_TRUE(ChosenPositions().isEmpty());
    EXPECT_EQ(LabelCodes(), c.codes);
    EXPECT_EQ(capture->PrintedJobs().size(), c.print ? 1 : 0);

    OnTheSheet([] {
        EXPECT_TRUE(RaisedButtons().isEmpty());
        EXPECT_TRUE(ChosenPositions().isEmpty());
        EXPECT_EQ(Form14->Edit1->Text(), QStringLiteral("K9"));
        EXPECT_EQ(Form14->Label4->Caption(), QStringLiteral("*K9*"));
        Click(Form14->Button4);
    });
}

// Positions 2 and 7 are records 9 and 3. After Esci, the table keeps the 24 blanks the fixture
// starts with.
INSTANTIATE_TEST_SUITE_P(Cases, Leaving,
                         ::testing::Values(LeavingCase{"AfterAPrint", true, SheetWith(QStringLiteral("*K9*"), {9, 3})},
                                           LeavingCase{"AfterEsci", false, QStringList(LabelPositions, Blank)}),
                         [](const ::testing::TestParamInfo<LeavingCase> &info) {
                             return std::string(info.param.name);
                         });

// A print leaves the focus on "Stampa Codice ", which Enter would press again. The clerk comes back,
// types the next code and presses Enter straight away, then chooses and prints: every key goes where the
// focus is, as on the screen.
TEST_F(LabelSheet, AfterAPrintTheNextOpeningTakesTheTypedCodeIntoTheEdit) {
    TPrintCaptureScope capture;
    OnTheSheet([] {
        Type(Form14->Edit1, QStringLiteral("K9"));
        Choose({2});
        PrintSheet();
    });
    ASSERT_EQ(capture->PrintedJobs().size(), 1);

    OnTheSheet([&] {
        // On opening, the edit must get the focus back, even though the print left it on "Stampa
        // Codice ".
        EXPECT_TRUE(WaitForFocus(Form14->Edit1));
        // A nullptr target sends keys to whatever has the focus; two backspaces clear K9.
        PressKey(nullptr, Qt::Key_Backspace);
        PressKey(nullptr, Qt::Key_Backspace);
        Type(nullptr, QStringLiteral("Q5"));
        // Enter in the edit must not print, so the job count stays at 1.
        PressEnter();
        EXPECT_EQ(capture->PrintedJobs().size(), 1);
        EXPECT_TRUE(Form14->isVisible());
        Choose({7});
        // Tab then Enter must press "Stampa Codice ", since the job count reaches 2 below.
        PressTab();
        PressEnter();
    });
    EXPECT_EQ(Form14->Edit1->Text(), QStringLiteral("Q5"));
    ASSERT_EQ(capture->PrintedJobs().size(), 2);
    const QList<PrintedLabel> printed = PrintedLabels(capture->PrintedJobs()[1].Pages[0], capture->Dpi());
    ASSERT_EQ(printed.size(), LabelPositions);
    // Position 7 is row 3, column 1, so record 3, index 2.
    EXPECT_EQ(printed[2], (PrintedLabel{QStringLiteral("*Q5*"), 3, 1}));
    EXPECT_EQ(LabelCodes(), SheetWith(QStringLiteral("*Q5*"), {3}));
}

// Thirty records: a sheet and six labels more.
class LongLabelTable : public LabelSheetFixture {
protected:
    // Records 25 to 30 hold *R25* to *R30*, beyond one sheet of 24.
    LongLabelTable() {
        QStringList codes(LabelPositions, QStringLiteral("*OLD*"));
        for (int record = 25; record <= 30; ++record)
            codes.append(QStringLiteral("*R%1*").arg(record));
        startCodes = codes;
    }
};

TEST_F(LongLabelTable, RecordsAfterTheTwentyFourthStayAsTheyAreAndPrintOnFurtherPages) {
    // Copied before the print rewrites the table.
    const QStringList codes = *startCodes;
    TPrintCaptureScope capture;
    OnTheSheet([] {
        Type(Form14->Edit1, QStringLiteral("P1"));
        Choose({24});
        PrintSheet();
    });

    QStringList expected = SheetWith(QStringLiteral("*P1*"), {24});
    // Only the first 24 records are rewritten; the tail must match the start codes.
    expected += codes.mid(LabelPositions);
    EXPECT_EQ(LabelCodes(), expected);
    ASSERT_EQ(capture->PrintedJobs().size(), 1);
    const TCapturedJob job = capture->PrintedJobs()[0];
    ASSERT_EQ(job.Pages.size(), 2);
    QList<PrintedLabel> further;
    for (int record = 25; record <= 30; ++record)
        further.append({QStringLiteral("*R%1*").arg(record), record - 24, 1});
    EXPECT_EQ(PrintedLabels(job.Pages[1], capture->Dpi()), further);
}

// A table short of 24 records gets the missing ones, so that the sheet still matches the positions.
class ShortTable : public LabelSheetFixture, public ::testing::WithParamInterface<int> {
protected:
    // GetParam can be called in the constructor because gtest sets the parameter before the
    // fixture is built.
    ShortTable() { startCodes = QStringList(GetParam(), QStringLiteral("*OLD*")); }
};

TEST_P(ShortTable, GainsTheMissingRecordsAndPrintsTheChosenPositionsInTheirPlaces) {
    TPrintCaptureScope capture;
    OnTheSheet([] {
        Type(Form14->Edit1, QStringLiteral("S2"));
        Choose({1, 6, 24});
        PrintSheet();
    });

    // Positions 1, 6 and 24 are records 1, 18 and 24, which must exist even when the table starts
    // with 0 records.
    EXPECT_EQ(LabelCodes(), SheetWith(QStringLiteral("*S2*"), {1, 18, 24}));
    ASSERT_EQ(capture->PrintedJobs().size(), 1);
    const TCapturedJob job = capture->PrintedJobs()[0];
    ASSERT_EQ(job.Pages.size(), 1);
    const QList<PrintedLabel> printed = PrintedLabels(job.Pages[0], capture->Dpi());
    ASSERT_EQ(printed.size(), LabelPositions);
    // Index 17 is record 18, the label of position 6: row 2, column 3.
    EXPECT_EQ(printed[17], (PrintedLabel{QStringLiteral("*S2*"), 2, 3}));
    EXPECT_EQ(printed[23], (PrintedLabel{QStringLiteral("*S2*"), 8, 3}));
}

// 0 is an empty table and 23 is one record short.
INSTANTIATE_TEST_SUITE_P(Counts, ShortTable, ::testing::Values(0, 1, 5, 23));

// The progress window takes the activation while the sheet prints, so the sheet closes as soon as the
// print returns. Two pages, so that the job can stop between them.
TEST_F(LongLabelTable, CancelInTheProgressWindowStopsThePrintAndKeepsWhatWasWritten) {
    TPrintCaptureScope capture;
    bool sheetDeactivated = false;
    // On each page counted, the handler records whether the progress window is active and the
    // positions already cleared; on page 1 it clicks Cancel, so the second page never prints.
    WhenShown progress(QStringLiteral("QRProgressForm"), [&](QWidget *window) {
        auto *bar = Find<QProgressBar>(window, QStringLiteral("ProgressBar"));
        auto *cancel = Find<QPushButton>(window, QStringLiteral("CancelButton"));
        QObject::connect(bar, &QProgressBar::valueChanged, window, [&sheetDeactivated, window, cancel](int pages) {
            sheetDeactivated = Application->ActiveWindow() == window && ChosenPositions().isEmpty();
            if (pages == 1)
                Click(cancel);
        });
    });
    OnTheSheet([] {
        Type(Form14->Edit1, QStringLiteral("C1"));
        Choose({4});
        PrintSheet();
    });

    EXPECT_EQ(progress.Count(), 1);
    EXPECT_TRUE(sheetDeactivated);
    // Jobs holds every job, the aborted one too; PrintedJobs holds only finished ones.
    ASSERT_EQ(capture->Jobs().size(), 1);
    EXPECT_EQ(capture->Jobs()[0].State, TJobState::Aborted);
    EXPECT_TRUE(capture->PrintedJobs().isEmpty());
    // The table is written before printing, so the cancelled print still leaves position 4 (record
    // 2) as *C1*; records 25 to 30 are left out of the comparison.
    EXPECT_EQ(LabelCodes().mid(0, LabelPositions), SheetWith(QStringLiteral("*C1*"), {2}));
    EXPECT_FALSE(Form14->isVisible());
    EXPECT_EQ(Application->ActiveWindow(), Form1);
}

TEST_F(LabelSheet, APrintRequestWhileTheSheetPrintsIsRefused) {
    TPrintCaptureScope capture;
    // Both clicks come while the progress window is showing, so neither may start a second job.
    WhenShown progress(QStringLiteral("QRProgressForm"), [](QWidget *) {
        // The clerk's click, and a press of the button by any other way.
        Click(Form14->Button1);
        Form14->Button1->Click();
    });
    OnTheSheet([] {
        Type(Form14->Edit1, QStringLiteral("D4"));
        Choose({13});
        PrintSheet();
    });

    EXPECT_EQ(progress.Count(), 1);
    EXPECT_EQ(capture->Jobs().size(), 1);
    EXPECT_EQ(capture->PrintedJobs().size(), 1);
    // Position 13 is row 5, column 1, so record 5.
    EXPECT_EQ(LabelCodes(), SheetWith(QStringLiteral("*D4*"), {5}));
}

TEST_F(LabelSheet, WithoutTheLabelTableNothingIsWrittenOrPrintedAndThePositionsStayChosen) {
    TPrintCaptureScope capture;
    BoxAnswer ok;
    OnTheSheet([&] {
        Choose({1, 2});
        // The file disappears after the positions are chosen, so the write fails while the sheet
        // is open.
        folder->Remove(QStringLiteral("codice.db"));
        PrintSheet();
        EXPECT_TRUE(ok.WaitAnswered());
        EXPECT_TRUE(Form14->isVisible());
        EXPECT_EQ(ChosenPositions(), (QList<int>{1, 2}));
        Click(Form14->Button4);
    });
    ASSERT_EQ(ok.Count(), 1);
    EXPECT_TRUE(capture->Jobs().isEmpty());
}

TEST_F(LabelSheet, StampaCodiceWritesAndPrintsOnceTheLabelTableIsWritableAgain) {
    TPrintCaptureScope capture;
    BoxAnswer ok;
    OnTheSheet([&] {
        AsOrdinaryUser user(folder->Path());
        // Taking write permission away makes SQLite refuse the write with its read-only message.
        AsOrdinaryUser::SetWritable(folder->FilePath(QStringLiteral("codice.db")), false);
        Choose({4});
        PrintSheet();
        ASSERT_TRUE(ok.WaitAnswered());
        AsOrdinaryUser::SetWritable(folder->FilePath(QStringLiteral("codice.db")), true);
        PrintSheet();
        Click(Form14->Button4);
    });
    ASSERT_EQ(ok.Count(), 1);
    // The box shows SQLite's error text followed by a full stop.
    EXPECT_EQ(ok.Last().text, QStringLiteral("attempt to write a readonly database."));
    // No code was typed, so the default *1234* is written; position 4 is record 2.
    EXPECT_EQ(LabelCodes(), SheetWith(QStringLiteral("*1234*"), {2}));
    EXPECT_EQ(capture->PrintedJobs().size(), 1);
}

// The ninth record is refused (a lock elsewhere, say): with the statement alone undone, or with the whole
// transaction ended by the engine.
struct RefusalCase {
    const char *name;
    const char *raise;
    int keptRecords; // the records of the new sheet in the file after the refusal
};

void PrintTo(const RefusalCase &c, std::ostream *os) {
    *os << c.name;
}

// Builds on UsedLabelTable, so all 24 records start as *OLD*.
class RefusedRecord : public UsedLabelTable, public ::testing::WithParamInterface<RefusalCase> {
protected:
    // Another program's statements on the label table.
    void OnLabelFile(const QByteArray &sql) const { folder->Execute(QStringLiteral("codice.db"), sql); }
    // The records each write of the label table changed, in the order written.
    QList<int> WrittenRecords() const {
        // Reads the log filled by the logged trigger, one rowid per updated record.
        QList<int> records;
        for (const QString &record :
             folder->Column(QStringLiteral("codice.db"), "SELECT record FROM written ORDER BY rowid"))
            records.append(record.toInt());
        return records;
    }
};

TEST_P(RefusedRecord, KeepsTheRecordsBeforeItPrintsNothingAndTheNextPrintWritesTheSheetOnce) {
    const RefusalCase &c = GetParam();
    // refused raises only on rowid 9. The ABORT case keeping 8 records means the test requires
    // records 1 to 8 to be updated by earlier statements, in rowid order, before record 9.
    OnLabelFile(QByteArray("CREATE TABLE written (record INTEGER); "
                           "CREATE TRIGGER logged AFTER UPDATE ON codice BEGIN "
                           "INSERT INTO written VALUES (new.rowid); END; "
                           "CREATE TRIGGER refused BEFORE UPDATE ON codice WHEN old.rowid = 9 BEGIN SELECT RAISE(") +
                c.raise + ", 'record locked'); END");
    // Positions 1, 2 and 24: records 1, 9 and 24.
    const QStringList sheet = SheetWith(QStringLiteral("*R9*"), {1, 9, 24});
    // kept is the table after the refusal: the first keptRecords records taken from the new sheet
    // and *OLD* after that. Example for ABORT: record 1 is *R9*, records 2 to 8 are blank, records
    // 9 to 24 are *OLD*.
    QStringList kept = *startCodes;
    for (int record = 0; record < c.keptRecords; ++record)
        kept[record] = sheet[record];
    TPrintCaptureScope capture;
    BoxAnswer ok;
    OnTheSheet([&] {
        Type(Form14->Edit1, QStringLiteral("R9"));
        Choose({1, 2, 24});
        PrintSheet();
        ASSERT_TRUE(ok.WaitAnswered());
        EXPECT_EQ(LabelCodes(), kept);
        EXPECT_TRUE(capture->Jobs().isEmpty());
        EXPECT_TRUE(Form14->isVisible());
        EXPECT_EQ(ChosenPositions(), (QList<int>{1, 2, 24}));
        EXPECT_EQ(RaisedButtons(), (QList<int>{1, 2, 24}));
        // Dropping the refusal and clearing the log leaves WrittenRecords with only the second
        // print's updates.
        OnLabelFile("DROP TRIGGER refused; DELETE FROM written");
        PrintSheet();
    });
    ASSERT_EQ(ok.Count(), 1);
    EXPECT_EQ(ok.Last().text, QStringLiteral("record locked."));
    EXPECT_EQ(LabelCodes(), sheet);
    QList<int> eachOnce;
    for (int record = 1; record <= LabelPositions; ++record)
        eachOnce.append(record);
    // The second print must update each of the 24 records exactly once, in order, with none
    // repeated.
    EXPECT_EQ(WrittenRecords(), eachOnce);
    ASSERT_EQ(capture->PrintedJobs().size(), 1);
    EXPECT_EQ(capture->PrintedJobs()[0].Pages[0].TextStrings(), sheet);
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedRecord,
                         ::testing::Values(RefusalCase{"TheRecordAlone", "ABORT", 8},
                                           RefusalCase{"TheWholeTransaction", "ROLLBACK", 0}),
                         [](const ::testing::TestParamInfo<RefusalCase> &info) {
                             return std::string(info.param.name);
                         });

// Another program reads the label table throughout the print, so the sheet cannot be committed: one
// wait, one box, the sheet before stays whole, nothing prints and the positions stay chosen; once the
// other program is done, the next print goes through.
TEST_F(UsedLabelTable, AFileReadElsewhereIsWaitedForOnceAndKeepsTheSheetBeforeWhole) {
    // reader keeps a read transaction open on codice.db until release() is called, midway through
    // the sheet.
    OtherProgramLocking reader(QStringLiteral("codice.db"), "BEGIN; SELECT count(*) FROM codice");
    // waits counts lock waits begun; it stays at 1 over both prints, so the second print does not
    // wait.
    LockWaits waits;
    TPrintCaptureScope capture;
    BoxAnswer ok;
    OnTheSheet([&] {
        Type(Form14->Edit1, QStringLiteral("W1"));
        Choose({5});
        PrintSheet();
        ASSERT_TRUE(ok.WaitAnswered());
        EXPECT_EQ(waits.started, 1);
        // startCodes is the 24 *OLD* codes, which the failed commit must leave untouched.
        EXPECT_EQ(LabelCodes(), *startCodes);
        EXPECT_TRUE(capture->Jobs().isEmpty());
        EXPECT_EQ(ChosenPositions(), QList<int>{5});
        reader.release();
        PrintSheet();
    });
    ASSERT_EQ(ok.Count(), 1);
    EXPECT_EQ(ok.Last().text, QStringLiteral("database is locked."));
    EXPECT_EQ(waits.started, 1);
    // Position 5 is row 2, column 2, so record 10.
    EXPECT_EQ(LabelCodes(), SheetWith(QStringLiteral("*W1*"), {10}));
    EXPECT_EQ(capture->PrintedJobs().size(), 1);
}

// kill -9 while the sheet is written, at each record's change in turn, until one run is let finish.
int killAtChange = 0;

// As an SQLite auto extension, this runs for each connection the child opens and installs an
// update hook. changes is static, so it counts row changes across all connections, and the change
// numbered killAtChange sends SIGKILL, which cannot be caught.
int KillAtTheChosenChange(sqlite3 *db, const char **, const sqlite3_api_routines *) {
    static int changes = 0;
    sqlite3_update_hook(
        db,
        [](void *, int, const char *, const char *, sqlite3_int64) {
            if (++changes == killAtChange)
                ::kill(::getpid(), SIGKILL);
        },
        nullptr);
    return SQLITE_OK;
}

// Each round forks a child that writes the sheet and is killed at the killAt-th change; the parent
// then reads the file, which must hold one whole sheet. The loop ends when the child finishes
// without being killed, and 2 * 24 rounds bound it.
TEST(KilledPrint, LeavesTheSheetBeforeOrTheSheetAfterNeverAMix) {
    const QStringList before(LabelPositions, QStringLiteral("*OLD*"));
    const QStringList after = SheetWith(QStringLiteral("*NEW*"), {1, 18, 24});
    for (int killAt = 1;; ++killAt) {
        SCOPED_TRACE(killAt);
        ASSERT_LE(killAt, 2 * LabelPositions);
        // A fresh folder each round, so one round's file does not carry into the next.
        WorkingFolder folder(WorkingFolder::Content::Nothing);
        tablemaker::makeLabels(folder.Path(), before);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            killAtChange = killAt;
            // The cast matches the void (*)() parameter sqlite3_auto_extension takes.
            sqlite3_auto_extension(reinterpret_cast<void (*)()>(KillAtTheChosenChange));
            try {
                TForm14 sheet;
                // Positions 1, 6 and 24 are records 1, 18 and 24, as in after.
                posizioni.fill(false);
                posizioni[1] = posizioni[6] = posizioni[24] = true;
                // writeSheet takes its text from Label4's caption.
                sheet.Label4->SetCaption(QStringLiteral("*NEW*"));
                sheet.writeSheet();
            } catch (...) {
                ::_exit(3);
            }
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        QStringList codes;
        for (const QVariantMap &record : folder.Records(tablemaker::Table::Labels))
            codes.append(record.value(QStringLiteral("cod")).toString());
        if (WIFEXITED(status)) {
            ASSERT_EQ(WEXITSTATUS(status), 0);
            // A run that finished must have made more than 24 changes, since every round up to 24
            // was killed.
            EXPECT_GT(killAt, LabelPositions);
            EXPECT_EQ(codes, after);
            break;
        }
        ASSERT_TRUE(WIFSIGNALED(status));
        // A killed run may leave either whole sheet, never part of each.
        EXPECT_TRUE(codes == before || codes == after) << codes.join(QLatin1Char('|')).toStdString();
    }
}

} // namespace
