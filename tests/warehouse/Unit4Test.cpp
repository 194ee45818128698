// The stock-load dialog, opened with "Carica" on the main window.
#include "warehouse/Unit4.h"
#include "StockDialogs.h"
#include "fixtures/ProgramFixture.h"
#include "warehouse/Unit5.h"

using tablemaker::Table;

// One row of the parameterised load test: the three tables' starting records, the code typed on
// the main window, what goes into the spin field, how the dialog is confirmed, and what must hold
// afterwards.
struct LoadCase {
    const char *name;
    QList<tablemaker::Record> books, instruments, accessories;
    QString code;     // in the code label
    QString spinText; // typed into the spin field
    Confirm confirm;
    double books1, instruments1, accessories1; // pieces of the first record of each table afterwards
    // Expected caption of Form1->Label9 once the dialog has closed; it stays empty when the code
    // is in no table.
    QString label9;
};

// Google Test calls this overload to print the parameter in failure messages, so a failing case
// shows only its name.
void PrintTo(const LoadCase &c, std::ostream *os) {
    *os << c.name;
}

class LoadDialog : public ProgramFixture, public ::testing::WithParamInterface<LoadCase> {};

// Each case fills all three tables, types the code on the main window, opens Form4 through
// Button2, types the count and confirms by Enter in the spin field or by clicking BitBtn1.
TEST_P(LoadDialog, AddsThePiecesToTheFirstTableThatHoldsTheCode) {
    const LoadCase &c = GetParam();
    folder->Make(Table::Books, c.books);
    folder->Make(Table::Instruments, c.instruments);
    folder->Make(Table::Accessories, c.accessories);
    TypeCode(c.code);
    // Built with an empty answer list; the count check at the end fails the case if any message
    // box appears during the run.
    BoxAnswer none(QStringList{});

    ShowModalFrom(Form1->Button2, Form4, [&] {
        TypeIntoSpin(Form4->SpinEdit1, c.spinText);
        if (c.confirm == Confirm::Enter)
            PressEnter(Form4->SpinEdit1);
        else
            Click(Form4->BitBtn1);
    });

    EXPECT_FALSE(Form4->isVisible());
    // Returns -1 for a table with no record, which is the sentinel the cases use; the books table
    // spells the column "QUANTITA" while the other two use "Quantita".
    const auto pieces = [this](Table table) {
        const QList<QVariantMap> records = folder->Records(table);
        return records.isEmpty() ? -1.0 : records[0].value(table == Table::Books ? "QUANTITA" : "Quantita").toDouble();
    };
    // Worked cases: "book" gives 5 + 3 = 8; "books before accessories" raises only the book (1 + 2
    // = 3) and leaves the accessory holding the same code at 7; a blank count plus 4 gives 4; 2.5
    // + 1 gives 3.5.
    EXPECT_EQ(pieces(Table::Books), c.books1);
    EXPECT_EQ(pieces(Table::Instruments), c.instruments1);
    EXPECT_EQ(pieces(Table::Accessories), c.accessories1);
    // The label shows the new count of the record that moved, with a comma decimal separator
    // ("3,5"), and stays empty when nothing moved.
    EXPECT_EQ(Form1->Label9->Caption(), c.label9);
    EXPECT_TRUE(EditHasFocusAgain());
    EXPECT_EQ(none.Count(), 0);
}

// Twenty characters. The "code longer than the field" case types these plus "UVWXY"; its expected
// 1 + 1 = 2 shows the book keyed by these twenty characters is still the one found.
const QString Code20 = "ABCDEFGHIJKLMNOPQRST";

// -1: the table has no record.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadDialog,
    ::testing::Values(
        LoadCase{"book", {Book("B1", "Aida", "Verdi", 1, 5)}, {}, {}, "B1", "3", Confirm::Click, 8, -1, -1, "8"},
        LoadCase{"instrument",
                 {},
                 {Instrument("S1", "Yamaha", "Chitarra", "C40", 1, 2)},
                 {},
                 "S1",
                 "1",
                 Confirm::Click,
                 -1,
                 3,
                 -1,
                 "3"},
        LoadCase{"accessory",
                 {},
                 {},
                 {Accessory("A1", "Dunlop", "Plettri", "", "", "", 1, 10)},
                 "A1",
                 "25",
                 Confirm::Enter,
                 -1,
                 -1,
                 35,
                 "35"},
        LoadCase{"books before accessories",
                 {Book("X", "Tosca", "Puccini", 1, 1)},
                 {},
                 {Accessory("X", "Ernie Ball", "Corde", "", "", "", 8, 7)},
                 "X",
                 "2",
                 Confirm::Click,
                 3,
                 -1,
                 7,
                 "3"},
        LoadCase{"blank count",
                 {Book("B1", "Aida", "Verdi", 1, QVariant())},
                 {},
                 {},
                 "B1",
                 "4",
                 Confirm::Click,
                 4,
                 -1,
                 -1,
                 "4"},
        LoadCase{"count with decimals",
                 {Book("B1", "Aida", "Verdi", 1, 2.5)},
                 {},
                 {},
                 "B1",
                 "1",
                 Confirm::Click,
                 3.5,
                 -1,
                 -1,
                 "3,5"},
        LoadCase{"emptied spin field moves one piece",
                 {Book("B1", "Aida", "Verdi", 1, 5)},
                 {},
                 {},
                 "B1",
                 "",
                 Confirm::Click,
                 6,
                 -1,
                 -1,
                 "6"},
        LoadCase{"Enter takes 0 as typed",
                 {Book("B1", "Aida", "Verdi", 1, 5)},
                 {},
                 {},
                 "B1",
                 "0",
                 Confirm::Enter,
                 5,
                 -1,
                 -1,
                 "5"},
        LoadCase{"Enter takes a negative number as typed",
                 {Book("B1", "Aida", "Verdi", 1, 5)},
                 {},
                 {},
                 "B1",
                 "-2",
                 Confirm::Enter,
                 3,
                 -1,
                 -1,
                 "3"},
        LoadCase{"a click brings 0 up to 1",
                 {Book("B1", "Aida", "Verdi", 1, 5)},
                 {},
                 {},
                 "B1",
                 "0",
                 Confirm::Click,
                 6,
                 -1,
                 -1,
                 "6"},
        LoadCase{"a click brings 12000 down to 9999",
                 {Book("B1", "Aida", "Verdi", 1, 5)},
                 {},
                 {},
                 "B1",
                 "12000",
                 Confirm::Click,
                 10004,
                 -1,
                 -1,
                 "10004"},
        LoadCase{"code longer than the field",
                 {Book(Code20, "Messa", "Bach", 1, 1)},
                 {},
                 {},
                 Code20 + "UVWXY",
                 "1",
                 Confirm::Click,
                 2,
                 -1,
                 -1,
                 "2"},
        LoadCase{"code in no table",
                 {Book("B1", "Aida", "Verdi", 1, 5)},
                 {Instrument("S1", "Yamaha", "C", "", 1, 2)},
                 {Accessory("A1", "Dunlop", "Plettri", "", "", "", 1, 10)},
                 "Z9",
                 "3",
                 Confirm::Click,
                 5,
                 2,
                 10,
                 ""}),
    [](const ::testing::TestParamInfo<LoadCase> &info) {
        // Google Test accepts only letters, digits and underscores in parameter names, so the
        // spaces in each case name become underscores.
        QString name = QString::fromLatin1(info.param.name);
        name.replace(' ', '_');
        return name.toStdString();
    });

class LoadDialogFixture : public ProgramFixture {};

// A found code leaves only its own table active and positioned on that record; an unknown code
// leaves all three closed, including one that an earlier showing left open.
TEST_F(LoadDialogFixture, LeavesOpenOnlyTheTableThatHeldTheCode) {
    folder->Make(Table::Instruments, {Instrument("S1", "Yamaha", "Chitarra", "C40", 1, 2)});
    TypeCode("S1");
    ShowModalFrom(Form1->Button2, Form4, [] { Click(Form4->BitBtn1); });
    EXPECT_FALSE(Form1->Table1->Active());
    // ASSERT stops the test here, so the field below is never read from a closed table.
    ASSERT_TRUE(Form1->Table2->Active());
    EXPECT_EQ(Form1->Table2Codice->AsString(), "S1");
    EXPECT_FALSE(Form1->Table3->Active());

    // The second showing comes after a successful one, so it also checks that the table left open
    // before gets closed.
    TypeCode("NESSUNO");
    ShowModalFrom(Form1->Button2, Form4, [] { Click(Form4->BitBtn1); });
    for (TTable *table : {Form1->Table1, Form1->Table2, Form1->Table3})
        EXPECT_FALSE(table->Active());
}

// BitBtn2 cancels without touching the record or the label. Form4 keeps the typed 7 into its next
// showing, while Form5 has its own spin field still at 1.
TEST_F(LoadDialogFixture, CancelChangesNothingAndTheSpinValuesAreRemembered) {
    folder->Make(Table::Books, {Book("B1", "Aida", "Verdi", 1, 5)});
    TypeCode("B1");
    ShowModalFrom(Form1->Button2, Form4, [] {
        TypeIntoSpin(Form4->SpinEdit1, "7");
        Click(Form4->BitBtn2);
    });
    EXPECT_FALSE(Form4->isVisible());
    EXPECT_EQ(folder->Value(Table::Books, "CODICE", "B1", "QUANTITA").toDouble(), 5.0);
    EXPECT_EQ(Form1->Label9->Caption(), "");
    EXPECT_TRUE(EditHasFocusAgain());

    QString shownNextTime, unloadShows;
    ShowModalFrom(Form1->Button2, Form4, [&] {
        shownNextTime = Form4->SpinEdit1->Text();
        // Escape also closes without a movement, as the unchanged count of 5 afterwards confirms.
        PressEscape(Form4);
    });
    EXPECT_EQ(shownNextTime, "7");
    ShowModalFrom(Form1->Button3, Form5, [&] {
        unloadShows = Form5->SpinEdit1->Text();
        Click(Form5->BitBtn2);
    });
    EXPECT_EQ(unloadShows, "1");
    EXPECT_EQ(folder->Value(Table::Books, "CODICE", "B1", "QUANTITA").toDouble(), 5.0);
}

// The clerk types the count without first clicking into the field: every showing must put the focus
// there, whatever was clicked at the showing before.
TEST_F(LoadDialogFixture, EveryShowingTakesTheCountTypedStraightAway) {
    // The three showings run in sequence on one record, each building on the last: 9 + 2 = 11, 11
    // + 5 = 16, 16 + 3 = 19, alternating between a click and Enter.
    folder->Make(Table::Books, {Book("B1", "Aida", "Verdi", 1, 9)});
    TypeCode("B1");
    const struct {
        QString typed;
        Confirm confirm;
        double count;
    } showings[] = {{"2", Confirm::Click, 11}, {"5", Confirm::Enter, 16}, {"3", Confirm::Enter, 19}};
    for (const auto &showing : showings) {
        QString shown, selected;
        ShowModalFrom(Form1->Button2, Form4, [&] {
            WaitForFocus(Form4->SpinEdit1, 2000);
            shown = Form4->SpinEdit1->Text();
            // The whole previous value must be selected when the dialog shows, so that typing
            // replaces it instead of appending to it.
            selected = Form4->SpinEdit1->selectedText();
            // With no target widget the keys go to whatever holds the focus, so the count reaches
            // the spin field only if the dialog put the focus there.
            Type(nullptr, showing.typed);
            if (showing.confirm == Confirm::Enter)
                PressEnter();
            else
                Click(Form4->BitBtn1);
        });
        EXPECT_EQ(selected, shown);
        EXPECT_EQ(folder->Value(Table::Books, "CODICE", "B1", "QUANTITA").toDouble(), showing.count)
            << showing.typed.toStdString();
        // FloatToStr produces the same text the label is expected to hold.
        EXPECT_EQ(Form1->Label9->Caption(), FloatToStr(showing.count));
    }
}

// In Form4 the tab order is spin field, then OK, then Cancel, which is the reverse of Form5's
// button order.
TEST_F(LoadDialogFixture, TabGoesFromTheSpinFieldToOkAndCancel) {
    const QList<QWidget *> expected{Form4->SpinEdit1, Form4->BitBtn1, Form4->BitBtn2};
    QList<QWidget *> order;
    ShowModalFrom(Form1->Button2, Form4, [&] {
        // Focus is set explicitly so the walk starts from the spin field regardless of where the
        // dialog put it.
        Form4->SpinEdit1->SetFocus();
        // The focus arrives a moment after the dialog shows; wait for each stop, then record where it is.
        for (QWidget *stop : expected) {
            WaitForFocus(stop, 2000);
            // The widget that actually has the focus is recorded, not the expected stop, so the
            // final comparison shows where the order went astray.
            order.append(QApplication::focusWidget());
            PressTab();
        }
        PressEscape(Form4);
    });
    EXPECT_EQ(order, expected);
}

// The OK button's modal result ends the showing even when the movement fails.
TEST_F(LoadDialogFixture, MissingBooksTableShowsTheErrorAndTheDialogClosesAnyway) {
    folder->Make(Table::Instruments, {Instrument("S1", "Yamaha", "Chitarra", "C40", 1, 2)});
    folder->Remove("LIBRI.db");
    TypeCode("S1");
    BoxAnswer ok;
    ShowModalFrom(Form1->Button2, Form4, [] { Click(Form4->BitBtn1); });
    ASSERT_EQ(ok.Count(), 1);
    EXPECT_TRUE(ok.Last().text.contains("LIBRI.db")) << ok.Last().text.toStdString();
    EXPECT_FALSE(Form4->isVisible());
    EXPECT_EQ(folder->Value(Table::Instruments, "Codice", "S1", "Quantita").toDouble(), 2.0);
    EXPECT_EQ(Form1->Label9->Caption(), "");
}
