// The main window as the clerk uses it: look-up, basket, section toggles, and their failures.
#include "shell/Unit1.h"
#include "catalogue/Unit2.h"
#include "catalogue/Unit6.h"
#include "catalogue/Unit7.h"
#include "fixtures/Articles.h"
#include "fixtures/ProgramFixture.h"
#include "invoicing/Unit9.h"
#include "payments/Unit8.h"
#include "platform/forms/Dialogs.h"
#include "shell/Unit13.h"
#include "warehouse/Unit10.h"
#include "warehouse/Unit5.h"

#include <QApplication>
#include <functional>

using tablemaker::Table;

namespace {
// Starts a look-up the way the clerk does: typing alone only copies the text into the code label
// Label3, and Enter runs the search and empties Edit1.
void LookUp(const QString &code) {
    Type(Form1->Edit1, code);
    PressEnter(Form1->Edit1);
}

// The six section toggles in toolbar order, matching the glyph lists below; SpeedButton7 and
// SpeedButton8 are left out because they stay enabled while a section is open.
QList<TSpeedButton *> Toggles() {
    return {Form1->SpeedButton1, Form1->SpeedButton2, Form1->SpeedButton3,
            Form1->SpeedButton4, Form1->SpeedButton5, Form1->SpeedButton6};
}

// Loads the file through TBitmap and returns its image, so a toggle's glyph is compared with the
// file pixel by pixel rather than by name.
QImage GlyphFile(const QString &fileName) {
    TBitmap bitmap;
    bitmap.LoadFromFile(fileName);
    return bitmap.Image();
}

struct Shown {
    QString code, description, price, pieces, kind;
};

// Reads the result labels Label3, Label5, Label7, Label9 and Label11 in the field order of Shown.
Shown Panel() {
    return {Form1->Label3->Caption(), Form1->Label5->Caption(), Form1->Label7->Caption(), Form1->Label9->Caption(),
            Form1->Label11->Caption()};
}

// Compares field by field, so a failure names the one label that differs instead of printing two
// whole structs.
void ExpectPanel(const Shown &expected) {
    const Shown shown = Panel();
    EXPECT_EQ(shown.code, expected.code);
    EXPECT_EQ(shown.description, expected.description);
    EXPECT_EQ(shown.price, expected.price);
    EXPECT_EQ(shown.pieces, expected.pieces);
    EXPECT_EQ(shown.kind, expected.kind);
}
} // namespace

class MainWindow : public ProgramFixture {};

TEST_F(MainWindow, StartsWithEveryToggleFlatAndShutAndTheCodeEditFocused) {
    EXPECT_EQ(Application->MainForm(), Form1);
    EXPECT_TRUE(Form1->isVisible());
    // A flag at 1 means its section window is shut; an opening press sets it to 0, as the Toggle
    // tests check.
    for (uint8_t flag : {statolibri, statostrumenti, statoaccessori, statopagamenti, statofatture, statomagazzino})
        EXPECT_EQ(flag, 1);
    // Same order as Toggles(); SpeedButton2 has MUSIC.BMP as both its open and its shut glyph.
    const QStringList shut = {"BOOKSHUT.BMP", "MUSIC.BMP",    "BULBOFF.BMP",
                              "crdfile1.bmp", "Fldrshut.bmp", "FCABSHUT.BMP"};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(Toggles()[i]->objectName().toStdString());
        EXPECT_TRUE(Toggles()[i]->Flat());
        EXPECT_TRUE(Toggles()[i]->isEnabled());
        EXPECT_EQ(Toggles()[i]->Glyph().Image(), GlyphFile(shut[i]));
    }
    EXPECT_TRUE(WaitForFocus(Form1->Edit1));
    // Before any look-up the labels hold blank captions of 16, 19, 1, 13 and 13 spaces rather than
    // empty text.
    ExpectPanel({QString(16, ' '), QString(19, ' '), " ", QString(13, ' '), QString(13, ' ')});
    EXPECT_EQ(Form1->Label15->Caption(), "Articoli inseriti: 0");
    // nriga is the basket line the next insert fills; lines are counted from 1, so an empty basket
    // has nriga 1.
    EXPECT_EQ(nriga, 1);
    // No table is opened until the first look-up.
    for (TTable *table : {Form1->Table1, Form1->Table2, Form1->Table3})
        EXPECT_FALSE(table->Active());
}

TEST_F(MainWindow, TabRunsFromTheCodeEditThroughItsButtonsToTheBasketButtons) {
    ASSERT_TRUE(WaitForFocus(Form1->Edit1));
    QList<QWidget *> order;
    // Records the focus before each of six Tabs, so the list starts with Edit1 and the last Tab's
    // target is not checked.
    for (int i = 0; i < 6; ++i) {
        order.append(QApplication::focusWidget());
        PressTab();
    }
    EXPECT_EQ(order, (QList<QWidget *>{Form1->Edit1, Form1->Button1, Form1->Button2, Form1->Button3, Form1->Button6,
                                       Form1->Button7}));
}

TEST_F(MainWindow, RoadOfOneSale) {
    folder->Make(Table::Books, {Book("L001", "Il flauto magico", "Mozart", 12000, 5)});

    // Typing alone already shows the code in Label3; the other labels fill only on Enter.
    Type(Form1->Edit1, "L001");
    EXPECT_EQ(Form1->Label3->Caption(), "L001");
    PressEnter(Form1->Edit1);
    ExpectPanel({"L001", "Il flauto magico Mozart", "12000", "5", "Libro"});
    // The edit is emptied for the next code while Label3 keeps the one found.
    EXPECT_EQ(Form1->Edit1->Text(), "");
    EXPECT_EQ(Form1->focusWidget(), Form1->Edit1);

    // Button6 copies the shown description and price into righe[nriga], then moves nriga on and
    // gives the focus back to Edit1.
    Click(Form1->Button6);
    EXPECT_EQ(righe[1].descrizione, "Il flauto magico Mozart");
    EXPECT_EQ(righe[1].prezzo, 12000);
    EXPECT_EQ(Form1->Label15->Caption(), "Articoli inseriti: 1");
    EXPECT_EQ(nriga, 2);
    EXPECT_EQ(Form1->focusWidget(), Form1->Edit1);

    // Button3 opens Form5 modally; confirming with BitBtn1 takes one piece off, so the 5 pieces
    // become 4 both in Label9 and in the books file.
    ShowModalFrom(Form1->Button3, Form5, [] { Click(Form5->BitBtn1); });
    EXPECT_FALSE(Form5->isVisible());
    EXPECT_EQ(Form1->Label9->Caption(), "4");
    EXPECT_EQ(folder->Value(Table::Books, "CODICE", "L001", "QUANTITA").toDouble(), 4.0);

    // Button7 clears the filled basket lines and puts nriga back to 1.
    Click(Form1->Button7);
    EXPECT_EQ(righe[1].descrizione, "");
    EXPECT_EQ(righe[1].prezzo, 0);
    EXPECT_EQ(nriga, 1);
    EXPECT_EQ(Form1->Label15->Caption(), "Articoli inseriti: 0");
    EXPECT_EQ(Form1->focusWidget(), Form1->Edit1);
}

// --- look-up ---

struct LookUpCase {
    const char *name;
    // Records written into the books, instruments and accessories tables before the case's
    // look-up.
    QList<tablemaker::Record> books, instruments, accessories;
    QString typed;
    Shown expected; // code, description, price, pieces, kind
};

// Lets gtest print a case by its name instead of dumping its bytes.
void PrintTo(const LookUpCase &c, std::ostream *os) {
    *os << c.name;
}

class LookUpOf : public ProgramFixture, public ::testing::WithParamInterface<LookUpCase> {};

TEST_P(LookUpOf, ShowsTheFirstTableThatHoldsTheCode) {
    const LookUpCase &c = GetParam();
    folder->Make(Table::Books, c.books);
    folder->Make(Table::Instruments, c.instruments);
    folder->Make(Table::Accessories, c.accessories);
    // Given no answers; every case expects no box at all, whether the code is found or not.
    BoxAnswer none(QStringList{});

    LookUp(c.typed);

    ExpectPanel(c.expected);
    EXPECT_EQ(Form1->Edit1->Text(), "");
    EXPECT_EQ(none.Count(), 0);
}

// Twenty characters; Code25 adds five more, and typing Code25 still finds the book keyed Code20
// while Label3 shows all 25.
const QString Code20 = "ABCDEFGHIJKLMNOPQRST";
const QString Code25 = Code20 + "UVWXY";

// Trace of books before accessories: code X is in both the books and the accessories table, and
// the panel shows the book because Table1, Table2 and Table3 are searched in that order.
INSTANTIATE_TEST_SUITE_P(
    Cases, LookUpOf,
    ::testing::Values(
        LookUpCase{
            "book", {Book("B1", "Aida", "Verdi", 15000, 3)}, {}, {}, "B1", {"B1", "Aida Verdi", "15000", "3", "Libro"}},
        LookUpCase{"instrument",
                   {},
                   {Instrument("S1", "Yamaha", "Chitarra", "C40", 120, 2)},
                   {},
                   "S1",
                   {"S1", "Yamaha Chitarra C40", "120", "2", "Strumento musicale"}},
        LookUpCase{"accessory",
                   {},
                   {},
                   {Accessory("A1", "Dunlop", "Plettri", "0,73", "nero", "medio", 1, 100)},
                   "A1",
                   {"A1", "Dunlop Plettri 0,73 nero medio", "1", "100", "Accessorio"}},
        LookUpCase{"books before accessories",
                   {Book("X", "Tosca", "Puccini", 9000, 1)},
                   {},
                   {Accessory("X", "Ernie Ball", "Corde", "", "", "", 8, 7)},
                   "X",
                   {"X", "Tosca Puccini", "9000", "1", "Libro"}},
        LookUpCase{"book without author",
                   {Book("B2", "Solfeggi", "", 700, 4)},
                   {},
                   {},
                   "B2",
                   {"B2", "Solfeggi ", "700", "4", "Libro"}},
        LookUpCase{"accessory without notes",
                   {},
                   {},
                   {Accessory("A2", "Fender", "Cavo", "", "", "", 25, 6)},
                   "A2",
                   {"A2", "Fender Cavo   ", "25", "6", "Accessorio"}},
        LookUpCase{"decimal price",
                   {Book("B3", "Lieder", "Schubert", 12.5, 2)},
                   {},
                   {},
                   "B3",
                   {"B3", "Lieder Schubert", "12,5", "2", "Libro"}},
        LookUpCase{"blank price and pieces",
                   {Book("B4", "Nabucco", "Verdi", QVariant(), QVariant())},
                   {},
                   {},
                   "B4",
                   {"B4", "Nabucco Verdi", "", "", "Libro"}},
        LookUpCase{"key cut to twenty characters",
                   {Book(Code20, "Messa", "Bach", 30, 1)},
                   {},
                   {},
                   Code25,
                   {Code25, "Messa Bach", "30", "1", "Libro"}},
        LookUpCase{"empty code finds a blank code",
                   {Book("B1", "Aida", "Verdi", 15000, 3)},
                   {},
                   {Accessory("", "Senza", "Codice", "", "", "", 2, 9)},
                   "",
                   {QString(16, ' '), "Senza Codice   ", "2", "9", "Accessorio"}},
        LookUpCase{"code in no table",
                   {Book("B1", "Aida", "Verdi", 15000, 3)},
                   {Instrument("S1", "Yamaha", "Chitarra", "C40", 120, 2)},
                   {Accessory("A1", "Dunlop", "Plettri", "", "", "", 1, 100)},
                   "NESSUNO",
                   {"NESSUNO", "", "", "", ""}}),
    [](const ::testing::TestParamInfo<LookUpCase> &info) {
        // Test names take the case name with spaces turned into underscores, since gtest names
        // allow only letters, digits and underscores.
        QString name = QString::fromLatin1(info.param.name);
        name.replace(' ', '_');
        return name.toStdString();
    });

TEST_F(MainWindow, LookUpClosesTheTablesBeforeTheOneThatHoldsTheCodeAndLeavesTheOthers) {
    folder->Make(Table::Instruments, {Instrument("S1", "Yamaha", "Chitarra", "C40", 120, 2)});
    folder->Make(Table::Accessories, {Accessory("A1", "Dunlop", "Plettri", "", "", "", 1, 100),
                                      Accessory("A2", "Fender", "Cavo", "", "", "", 25, 6)});

    // A2 is only in the accessories: the search passes Table1 and Table2, which end closed, and
    // stops in Table3.
    LookUp("A2");
    EXPECT_FALSE(Form1->Table1->Active());
    EXPECT_FALSE(Form1->Table2->Active());
    ASSERT_TRUE(Form1->Table3->Active());

    // S1 is found in Table2, so the search never reaches Table3, which stays open on the A2 of the
    // previous look-up.
    LookUp("S1");
    EXPECT_FALSE(Form1->Table1->Active());
    ASSERT_TRUE(Form1->Table2->Active());
    EXPECT_EQ(Form1->Table2Codice->AsString(), "S1");
    ASSERT_TRUE(Form1->Table3->Active());
    EXPECT_EQ(Form1->Table3Codice->AsString(), "A2");

    // A code in no table closes all three.
    LookUp("NESSUNO");
    for (TTable *table : {Form1->Table1, Form1->Table2, Form1->Table3})
        EXPECT_FALSE(table->Active());
}

TEST_F(MainWindow, CodeLabelFollowsTypingAndKeepsTheLastNonEmptyText) {
    folder->Make(Table::Books, {Book("B1", "Aida", "Verdi", 15000, 3)});
    LookUp("B1");

    // Typing after a found code copies the text into Label3 and blanks the other four labels.
    Type(Form1->Edit1, "XY");
    ExpectPanel({"XY", "", "", "", ""});
    PressKey(Form1->Edit1, Qt::Key_Backspace);
    PressKey(Form1->Edit1, Qt::Key_Backspace);
    // Erasing the last character does not blank Label3: it keeps X, the last non-empty text.
    EXPECT_EQ(Form1->Label3->Caption(), "X");
    EXPECT_EQ(Form1->Edit1->Text(), "");
}

TEST_F(MainWindow, LookUpOfAnEmptyCodeEmptiesTheResultsAndKeepsTheCodeLabel) {
    folder->Make(Table::Books, {Book("B1", "Aida", "Verdi", 15000, 3)});
    LookUp("B1");
    // Enter on the emptied edit searches an empty code; the results go blank while Label3 still
    // shows B1.
    PressEnter(Form1->Edit1);
    ExpectPanel({"B1", "", "", "", ""});
}

TEST_F(MainWindow, MissingTableEndsTheLookUpWithTheCodeStillInTheEdit) {
    // Without the instruments file the look-up fails when it reaches Table2, with Table1 already
    // closed.
    folder->Remove("strum.db");
    BoxAnswer ok;
    LookUp("S1");
    ASSERT_EQ(ok.Count(), 1);
    EXPECT_TRUE(ok.Last().text.contains("strum.db")) << ok.Last().text.toStdString();
    // The failure shows as an error box naming the file.
    EXPECT_EQ(ok.Last().objectName, TMessageBox::ErrorBoxName);
    // The edit keeps S1 because the look-up ends before the step that empties it; Label3 has S1
    // from the typing.
    EXPECT_EQ(Form1->Edit1->Text(), "S1");
    ExpectPanel({"S1", "", "", "", ""});
    EXPECT_FALSE(Form1->Table1->Active());
    EXPECT_FALSE(Form1->Table2->Active());
}

// --- basket ---

TEST_F(MainWindow, ThirteenInsertsFillTheBasketAndAFourteenthChangesNothing) {
    folder->Make(Table::Books, {Book("B1", "Aida", "Verdi", 15000, 3), Book("B2", "Tosca", "Puccini", 9000, 1)});
    for (int i = 1; i <= 13; ++i) {
        LookUp(i % 2 ? "B1" : "B2");
        Click(Form1->Button6);
        EXPECT_EQ(Form1->Label15->Caption(), QStringLiteral("Articoli inseriti: %1").arg(i));
    }
    // Thirteen lines fill the basket: nriga stops at 14, one past the last line.
    EXPECT_EQ(nriga, 14);
    EXPECT_EQ(righe[1].descrizione, "Aida Verdi");
    EXPECT_EQ(righe[2].descrizione, "Tosca Puccini");
    EXPECT_EQ(righe[13].prezzo, 15000);

    // A fourteenth insert leaves righe[14] empty and the counter at 13, and still puts the focus
    // back on Edit1.
    LookUp("B2");
    Click(Form1->Button6);
    EXPECT_EQ(nriga, 14);
    EXPECT_EQ(righe[14].descrizione, "");
    EXPECT_EQ(righe[14].prezzo, 0);
    EXPECT_EQ(Form1->Label15->Caption(), "Articoli inseriti: 13");
    EXPECT_EQ(Form1->focusWidget(), Form1->Edit1);
}

TEST_F(MainWindow, InsertWithNoPriceShownInsertsNothingAndSaysNothing) {
    folder->Make(Table::Books, {Book("B1", "Aida", "Verdi", 15000, 3), Book("B4", "Nabucco", "Verdi", QVariant(), 2)});
    // Run in turn on the same window; each leaves no price shown in Label7: the blank start
    // caption, the blanks after a failed search or after typing, and an empty price field.
    const std::pair<const char *, std::function<void()>> situations[] = {
        {"right after start-up", [] {}},
        {"after a look-up that found nothing", [] { LookUp("NESSUNO"); }},
        {"while a code is typed",
         [] {
             LookUp("B1");
             Type(Form1->Edit1, "B");
         }},
        {"an article without a price", [] { LookUp("B4"); }},
    };
    // Shared by every situation: the insert refuses silently, without any box.
    BoxAnswer none(QStringList{});
    for (const auto &[name, situation] : situations) {
        SCOPED_TRACE(name);
        situation();
        Click(Form1->Button6);
        // Nothing was added, so nriga stays 1 after each situation.
        EXPECT_EQ(nriga, 1);
        EXPECT_EQ(righe[1].descrizione, "");
        EXPECT_EQ(Form1->Label15->Caption(), "Articoli inseriti: 0");
        EXPECT_EQ(Form1->focusWidget(), Form1->Edit1);
    }
    EXPECT_EQ(none.Count(), 0);
}

// B3 shows its price as 12,5; the insert writes the description into righe[1] before turning the
// price text into an integer, and that conversion raises the box.
TEST_F(MainWindow, DecimalPriceFailsAfterTheDescriptionIsWritten) {
    folder->Make(Table::Books, {Book("B3", "Lieder", "Schubert", 12.5, 2), Book("B1", "Aida", "Verdi", 15000, 3)});
    LookUp("B3");
    BoxAnswer ok;
    Click(Form1->Button6);
    ASSERT_EQ(ok.Count(), 1);
    EXPECT_EQ(ok.Last().text, "'12,5' is not a valid integer value.");
    // The box carries the application title as its caption.
    EXPECT_EQ(ok.Last().caption, Application->Title());
    EXPECT_EQ(righe[1].descrizione, "Lieder Schubert");
    EXPECT_EQ(righe[1].prezzo, 0);
    // The failed insert moves neither nriga nor the counter, and leaves the focus off Edit1.
    EXPECT_EQ(nriga, 1);
    EXPECT_EQ(Form1->Label15->Caption(), "Articoli inseriti: 0");
    EXPECT_NE(Form1->focusWidget(), Form1->Edit1);

    // The next insert overwrites the half-written line.
    Click(Form1->Edit1);
    // Edit1 was clicked first to take back the focus the failed insert left elsewhere.
    LookUp("B1");
    Click(Form1->Button6);
    EXPECT_EQ(righe[1].descrizione, "Aida Verdi");
    EXPECT_EQ(righe[1].prezzo, 15000);
    EXPECT_EQ(nriga, 2);
}

TEST_F(MainWindow, EmptyingTheBasketKeepsTheComputedFields) {
    folder->Make(Table::Books, {Book("B1", "Aida", "Verdi", 15000, 3)});
    LookUp("B1");
    Click(Form1->Button6);
    Click(Form1->Button6);
    EXPECT_EQ(righe[2].descrizione, "Aida Verdi");
    // Sets the three computed fields by hand, as worked-out totals: 15000 plus 22 per cent is
    // 18300.
    righe[1].iva = 22;
    righe[1].imponibile = 15000;
    righe[1].totale = 18300;

    // Button7 clears descriptions and prices only; iva, imponibile and totale keep their values.
    Click(Form1->Button7);
    EXPECT_EQ(righe[1].descrizione, "");
    EXPECT_EQ(righe[2].descrizione, "");
    EXPECT_EQ(righe[1].iva, 22);
    EXPECT_EQ(righe[1].imponibile, 15000);
    EXPECT_EQ(righe[1].totale, 18300);

    Click(Form1->Button6); // the article is still shown
    EXPECT_EQ(righe[1].descrizione, "Aida Verdi");
    EXPECT_EQ(Form1->Label15->Caption(), "Articoli inseriti: 1");
}

// --- section toggles ---

struct ToggleCase {
    const char *button;
    // Getters rather than values, so each form global is read when a test runs, not when the case
    // list is built.
    std::function<TForm *()> window;
    // Points at the section's flag so the test reads its live value.
    uint8_t *flag;
    const char *openGlyph;
    const char *shutGlyph;
    // The browse windows' status label and grid, which closing empties and hides.
    std::function<TLabel *()> statusLabel;
    // Left empty together with statusLabel for SpeedButton4 to SpeedButton6; callers check
    // statusLabel before calling either.
    std::function<QWidget *()> grid;
};

void PrintTo(const ToggleCase &c, std::ostream *os) {
    *os << c.button;
}

class Toggle : public ProgramFixture, public ::testing::WithParamInterface<ToggleCase> {};

// After a closing press: the window hidden, its flag set, the toggle flat with the shut glyph, every
// toggle free again and the browse window's grid hidden.
void ExpectShut(const ToggleCase &c, const TSpeedButton *button) {
    EXPECT_FALSE(c.window()->isVisible());
    EXPECT_EQ(*c.flag, 1);
    EXPECT_TRUE(button->Flat());
    EXPECT_EQ(button->Glyph().Image(), GlyphFile(c.shutGlyph));
    for (TSpeedButton *other : Toggles())
        EXPECT_TRUE(other->isEnabled()) << other->objectName().toStdString();
    // Only the three cases with a status label have a grid to check.
    if (c.statusLabel) {
        EXPECT_TRUE(c.grid()->isHidden());
    }
}

TEST_P(Toggle, OpensItsWindowAloneAndClosesItAgain) {
    const ToggleCase &c = GetParam();
    auto *button = Find<TSpeedButton>(Form1, c.button);
    ASSERT_NE(button, nullptr);

    Click(button);
    EXPECT_TRUE(c.window()->isVisible());
    // The opening press sets the flag to 0 and raises the toggle with its open glyph.
    EXPECT_EQ(*c.flag, 0);
    EXPECT_FALSE(button->Flat());
    EXPECT_EQ(button->Glyph().Image(), GlyphFile(c.openGlyph));
    // While a section is open only its own toggle stays enabled, so a second section cannot be
    // opened beside it.
    for (TSpeedButton *other : Toggles())
        EXPECT_EQ(other->isEnabled(), other == button) << other->objectName().toStdString();
    EXPECT_TRUE(Form1->SpeedButton7->isEnabled());
    EXPECT_TRUE(Form1->SpeedButton8->isEnabled());

    if (c.statusLabel) {
        // Gives the closing press something to undo: it must empty this caption and hide the grid.
        c.statusLabel()->SetCaption("Libro/i in carico");
        c.grid()->show();
    }
    Click(button);
    ExpectShut(c, button);
    if (c.statusLabel) {
        EXPECT_EQ(c.statusLabel()->Caption(), "");
    }
}

// The section window belongs to the main window; the window manager's close (Alt+F4) is the toggle's
// closing press, and the toolbar is free again.
TEST_P(Toggle, AWindowManagerCloseOfItsWindowIsItsClosingPress) {
    const ToggleCase &c = GetParam();
    auto *button = Find<TSpeedButton>(Form1, c.button);
    ASSERT_NE(button, nullptr);
    Click(button);
    ASSERT_TRUE(c.window()->isVisible());
    EXPECT_EQ(WindowManager::Owner(c.window()), Form1);

    // Closing through Qt runs the same steps as the toggle's closing press, flag back to 1
    // included.
    c.window()->close();
    ExpectShut(c, button);

    // With the flag back at 1 the next press opens the window again.
    Click(button);
    EXPECT_TRUE(c.window()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Sections, Toggle,
    ::testing::Values(
        ToggleCase{"SpeedButton1", [] { return Form2; }, &statolibri, "BOOKOPEN.BMP", "BOOKSHUT.BMP",
                   [] { return Form2->Label6; }, [] { return Form2->DBGrid1; }},
        ToggleCase{"SpeedButton2", [] { return Form6; }, &statostrumenti, "MUSIC.BMP", "MUSIC.BMP",
                   [] { return Form6->Label6; }, [] { return Form6->DBGrid1; }},
        ToggleCase{"SpeedButton3", [] { return Form7; }, &statoaccessori, "BULBON.BMP", "BULBOFF.BMP",
                   [] { return Form7->Label6; }, [] { return Form7->DBGrid1; }},
        ToggleCase{"SpeedButton4", [] { return Form8; }, &statopagamenti, "crdfile2.bmp", "crdfile1.bmp", {}, {}},
        ToggleCase{"SpeedButton5", [] { return Form9; }, &statofatture, "Fldropen.bmp", "Fldrshut.bmp", {}, {}},
        ToggleCase{"SpeedButton6", [] { return Form10; }, &statomagazzino, "FCABOPEN.BMP", "FCABSHUT.BMP", {}, {}}),
    [](const ::testing::TestParamInfo<ToggleCase> &info) { return std::string(info.param.button); });

TEST_F(MainWindow, WarehouseClosesItselfWhenInfoOpensAndOnePressOfMagazzinoFreesTheToolbar) {
    Click(Form1->SpeedButton6);
    ASSERT_TRUE(Form10->isVisible());

    // Showing the about box activates another window, so the warehouse window closes itself while
    // statomagazzino stays 0 and the other toggles stay disabled.
    ShowModalFrom(Form1->SpeedButton8, Form13, [] { Click(Form13->BitBtn1); });
    EXPECT_FALSE(Form13->isVisible());
    EXPECT_FALSE(Form10->isVisible());
    EXPECT_EQ(statomagazzino, 0);
    EXPECT_FALSE(Form1->SpeedButton1->isEnabled());

    // The first press after that only closes the hidden window: flag back to 1, toolbar free,
    // toggle flat.
    Click(Form1->SpeedButton6);
    EXPECT_FALSE(Form10->isVisible());
    EXPECT_EQ(statomagazzino, 1);
    EXPECT_TRUE(Form1->SpeedButton1->isEnabled());
    EXPECT_TRUE(Form1->SpeedButton6->Flat());

    // Only the second press shows the window again.
    Click(Form1->SpeedButton6);
    EXPECT_TRUE(Form10->isVisible());
}

TEST_F(MainWindow, InfoAndEsciWorkWithASectionWindowOpen) {
    Click(Form1->SpeedButton1);
    ShowModalFrom(Form1->SpeedButton8, Form13, [] { PressEnter(Form13); });
    EXPECT_FALSE(Form13->isVisible());
    EXPECT_TRUE(Form2->isVisible());

    // SpeedButton7 terminates the application and hides the main window; the open section window
    // is left visible.
    Click(Form1->SpeedButton7);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_FALSE(Form1->isVisible());
    EXPECT_TRUE(Form2->isVisible());
}

struct ToggleFailureCase {
    const char *button;
    const char *missingGlyph;
    bool closingPress; // the failing press closes the window the first press opened
    std::function<TForm *()> window;
    uint8_t *flag;
    // Expected state after the failing press: the section window shown, the toggle flat, the other
    // toggles enabled.
    bool windowShown, flat, othersEnabled;
    // Expected flag value after the failing press.
    uint8_t flagAfter;
};

void PrintTo(const ToggleFailureCase &c, std::ostream *os) {
    *os << c.button << " without " << c.missingGlyph;
}

class ToggleGlyphMissing : public ProgramFixture, public ::testing::WithParamInterface<ToggleFailureCase> {};

TEST_P(ToggleGlyphMissing, EndsThePressAtTheGlyphStep) {
    const ToggleFailureCase &c = GetParam();
    auto *button = Find<TSpeedButton>(Form1, c.button);
    ASSERT_NE(button, nullptr);
    // Closing cases press once first, so the press that meets the missing file is the closing one.
    if (c.closingPress)
        Click(button);
    // Removed after the first press of a closing case, so only the press under test misses the
    // file.
    folder->Remove(c.missingGlyph);

    BoxAnswer ok;
    Click(button);
    ASSERT_EQ(ok.Count(), 1);
    EXPECT_EQ(ok.Last().text, QStringLiteral("Cannot open file %1.").arg(c.missingGlyph));
    EXPECT_EQ(c.window()->isVisible(), c.windowShown);
    EXPECT_EQ(*c.flag, c.flagAfter);
    EXPECT_EQ(button->Flat(), c.flat);
    for (TSpeedButton *other : Toggles()) {
        if (other != button) {
            EXPECT_EQ(other->isEnabled(), c.othersEnabled) << other->objectName().toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Presses, ToggleGlyphMissing,
    ::testing::Values(ToggleFailureCase{"SpeedButton1", "BOOKOPEN.BMP", false, [] { return Form2; }, &statolibri, false,
                                        false, true, 1},
                      ToggleFailureCase{"SpeedButton3", "BULBOFF.BMP", true, [] { return Form7; }, &statoaccessori,
                                        true, true, false, 0},
                      ToggleFailureCase{"SpeedButton4", "crdfile2.bmp", false, [] { return Form8; }, &statopagamenti,
                                        true, false, true, 0},
                      ToggleFailureCase{"SpeedButton5", "Fldrshut.bmp", true, [] { return Form9; }, &statofatture,
                                        false, true, false, 1},
                      ToggleFailureCase{"SpeedButton6", "FCABOPEN.BMP", false, [] { return Form10; }, &statomagazzino,
                                        false, false, true, 1},
                      // The press activates the main window first, and the warehouse window closes itself then.
                      ToggleFailureCase{"SpeedButton6", "FCABSHUT.BMP", true, [] { return Form10; }, &statomagazzino,
                                        false, false, false, 0}),
    [](const ::testing::TestParamInfo<ToggleFailureCase> &info) {
        // Closing or opening is added to the name because SpeedButton6 has one case of each and
        // names must be unique.
        return std::string(info.param.button) + (info.param.closingPress ? "_closing" : "_opening");
    });

// --- start-up with a glyph file missing ---

class StartWithoutBookGlyph : public ProgramFixture {
protected:
    // Removed while the folder is prepared, so the one box counted below comes from start-up
    // itself, before the test does anything.
    void PrepareFolder(WorkingFolder &folder) override { folder.Remove("BOOKSHUT.BMP"); }
    BoxAnswer ok;
};

TEST_F(StartWithoutBookGlyph, ShowsTheErrorOnceAndLeavesTheTogglesRaisedButWorking) {
    ASSERT_EQ(ok.Count(), 1);
    EXPECT_EQ(ok.Last().text, "Cannot open file BOOKSHUT.BMP.");
    // One missing file leaves all six toggles raised and without any glyph, not only SpeedButton1.
    for (TSpeedButton *toggle : Toggles()) {
        EXPECT_FALSE(toggle->Flat()) << toggle->objectName().toStdString();
        EXPECT_TRUE(toggle->Glyph().Empty()) << toggle->objectName().toStdString();
    }
    // The flags still read every section as shut.
    for (uint8_t flag : {statolibri, statostrumenti, statoaccessori, statopagamenti, statofatture, statomagazzino})
        EXPECT_EQ(flag, 1);
    EXPECT_TRUE(Form1->isVisible());

    // Look-up and basket work as usual after the failed start.
    folder->Make(Table::Books, {Book("B1", "Aida", "Verdi", 15000, 3)});
    LookUp("B1");
    Click(Form1->Button6);
    EXPECT_EQ(righe[1].descrizione, "Aida Verdi");
    EXPECT_EQ(nriga, 2);

    Click(Form1->SpeedButton3);
    EXPECT_TRUE(Form7->isVisible());
    // Opening SpeedButton3 loads its own glyph file, which is present, and raises no new box.
    EXPECT_EQ(Form1->SpeedButton3->Glyph().Image(), GlyphFile("BULBON.BMP"));
    EXPECT_EQ(ok.Count(), 1);
}
