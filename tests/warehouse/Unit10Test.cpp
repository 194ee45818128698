// The warehouse window: its seven lists, their printouts, and the window closing itself when another
// window of the program becomes active.
#include "warehouse/Unit10.h"
#include "fixtures/Articles.h"
#include "fixtures/ProgramFixture.h"
#include "platform/printing/PrintCapture.h"
#include "platform/printing/Printers.h"
#include "platform/printing/SystemPrintDevice.h"
#include "platform/rtl/SysUtils.h"
#include "shell/Unit1.h"

#include <QImage>
#include <QPrinterInfo>
#include <QTest>
#include <optional>

using tablemaker::Record;
using tablemaker::Table;

namespace {

// The two fonts every printout is checked against: titles and the closing line in the 12-point
// bold heading font, items in the 8-point one.
const TFont HeadingFont = TFont::Points(QStringLiteral("MS Sans Serif"), 12, fsBold);
const TFont ItemFont = TFont::Points(QStringLiteral("MS Sans Serif"), 8);
// Last text of every warehouse printout, printed in the heading font.
const QString ClosingLine = QStringLiteral("====== FINE MAGAZZINO ===========");

// Copies the record and adds or overwrites each given field.
Record With(Record record, const QVariantMap &more) {
    for (auto it = more.begin(); it != more.end(); ++it)
        record.insert(it.key(), it.value());
    return record;
}

// Fixes the price at 10, since no list or printout here shows a price.
Record BookOf(const QString &code, const QString &title, const QString &author, const QString &edition,
              const QVariant &pieces, const QString &cedizione, const QString &cordine, const QVariant &novita) {
    return With(Book(code, title, author, 10, pieces),
                {{"EDIZIONE", edition}, {"CEDIZIONE", cedizione}, {"CORDINE", cordine}, {"NOVITA", novita}});
}

// A null value, for fields left blank in the file.
const QVariant Blank;

// Table order differs from every index order, and the counts cover what the lists treat apart:
// fractional, above the million, negative, blank, exactly 0 and exactly 1.
QList<Record> Books() {
    // Trace for the books in stock: the grid shows L7, L1 and L8 (counts 1, 3 and 1000000) while
    // the printout also takes L3 at 0,5 and L4 at 2000000; L5 at -2 appears in no list; the
    // out-of-stock grid shows L2 at 0 and its printout adds L6, whose count is blank; L1, L4 and
    // L7 with NOVITA 1 are the new books.
    return {BookOf("L1", "Ossi di seppia", "Montale", "Mondadori", 3, "CE1", "CO1", 1),
            BookOf("L2", "Senza autore", "", "", 0, "", "", 0),
            BookOf("L3", "Mezzo", "Rossi", "Feltrinelli", 0.5, "CE3", "CO3", 0),
            BookOf("L4", "Enorme", "Bianchi", "Einaudi", 2000000, "CE4", "CO4", 1),
            BookOf("L5", "Negativo", "Verdi", "Adelphi", -2, "", "", Blank),
            BookOf("L6", "Vuoto", "Neri", "Sellerio", Blank, "CE6", "CO6", Blank),
            BookOf("L7", "Uno", "", "", 1, "", "", 1),
            BookOf("L8", "Milione", "Blu", "Utet", 1000000, "", "", 0.5)};
}

// S1 with 2 is the only instrument the in-stock grid shows while S3 at 1e20 is printed as 1E20; S2
// at 0 is the out-of-stock grid's only instrument and its printout adds S4, whose count is blank.
QList<Record> Instruments() {
    return {With(Instrument("S1", "Yamaha", "Chitarra", "C40", 100, 2), {{"Rivenditore", "Rossetti"}}),
            With(Instrument("S2", "Fender", "Basso", "Jazz", 900, 0), {{"Rivenditore", "Musica Srl"}}),
            With(Instrument("S3", "Hohner", "Armonica", "", 30, 1e20), {{"Rivenditore", "Hohner"}}),
            With(Instrument("S4", "Casio", "Tastiera", "CT1", 150, Blank), {})};
}

// A3 at -1 appears in no list; A2 at 0 is the only accessory out of stock.
QList<Record> Accessories() {
    return {With(Accessory("A1", "Dunlop", "Plettri", "0,60", "nero", "x12", 5, 40), {{"Rivenditore", "Dunlop It"}}),
            With(Accessory("A2", "D'Addario", "Corde", "", "", "", 8, 0), {{"Rivenditore", "Strings"}}),
            With(Accessory("A3", "Boss", "Pedale", "DS-1", "", "", 60, -1), {})};
}

class WarehouseFixture : public ProgramFixture {
protected:
    // Every test starts from these three tables.
    void PrepareFolder(WorkingFolder &folder) override {
        folder.Make(Table::Books, Books());
        folder.Make(Table::Instruments, Instruments());
        folder.Make(Table::Accessories, Accessories());
    }

    void ShowWarehouse() {
        Click(Form1->SpeedButton6);
        ASSERT_TRUE(Form10->isVisible());
        // Waits for Form10 to be the active window before the test goes on.
        WaitForActive(Form10, 2000);
    }

    // Finds the list button by object name inside Form10 and clicks it.
    void PressList(const QString &button) { Click(Find<QWidget>(Form10, button)); }

    // The codes the grid shows, top to bottom, and the current one.
    static QStringList GridCodes() {
        QStringList codes;
        // Only rows the grid has room for are read, and column 0 holds the code.
        for (int row = 0; row < Form10->DBGrid1->VisibleRowCount(); ++row)
            codes << Form10->DBGrid1->CellText(row, 0);
        return codes;
    }
    static QString CurrentGridCode() { return Form10->DBGrid1->CellText(Form10->DBGrid1->CurrentRow(), 0); }
    // Clicks the centre of the row's first cell in the viewport's coordinates, which makes that
    // row current.
    static void ClickGridRow(int row) {
        ClickAt(Form10->DBGrid1->viewport(), Form10->DBGrid1->CellRect(row, 0).center());
    }

    // Expects exactly one printed job and returns the last job started; Jobs() also keeps
    // abandoned jobs, which PrintedJobs() leaves out.
    const TCapturedJob &OnlyPrintedJob() const {
        EXPECT_EQ(capture->PrintedJobs().size(), 1);
        return capture->Jobs().back();
    }

    // Formats today through DateToStr, the form the printout titles end with.
    static QString Today() { return DateToStr(Date()); }

    // Collects the print jobs of each test for the checks on printed text.
    TPrintCaptureScope capture;
};

// One list kind: its button, what the window shows and what the print button prints.
struct ListCase {
    const char *name;
    const char *button;
    // Expected value of tipolista after the list button.
    int8_t kind;
    const char *table;
    const char *source;
    const char *groupCaption;
    const char *printCaption;
    // Codes the grid shows for the list's range, top to bottom.
    QStringList shownCodes;
    // Printout title, which the date follows.
    QString title;
    // Item lines the print button writes, in printing order; they can hold more records than the
    // grid.
    QStringList printedLines;
};

void PrintTo(const ListCase &c, std::ostream *os) {
    *os << c.name;
}

class WarehouseList : public WarehouseFixture, public ::testing::WithParamInterface<ListCase> {};

TEST_P(WarehouseList, ShowsItsRangeThenPrintsTheWholeTableThroughItsTest) {
    const ListCase &c = GetParam();
    ShowWarehouse();
    PressList(c.button);

    auto *table = Find<TTable>(Form10, c.table);
    EXPECT_EQ(Form10->GroupBox1->Caption(), c.groupCaption);
    EXPECT_EQ(Form10->DBGrid1->DataSource(), Find<TDataSource>(Form10, c.source));
    EXPECT_TRUE(Form10->DBGrid1->Visible());
    EXPECT_TRUE(Form10->Button1->Visible());
    EXPECT_EQ(Form10->Button1->Caption(), c.printCaption);
    EXPECT_EQ(tipolista, c.kind);
    EXPECT_EQ(GridCodes(), c.shownCodes);
    // A list starts on its first record.
    EXPECT_EQ(Form10->DBGrid1->CurrentRow(), 0);
    QStringList titles, fields;
    for (int column = 0; column < Form10->DBGrid1->ColumnCount(); ++column)
        titles << Form10->DBGrid1->ColumnTitle(column);
    for (const TField *field : table->Fields())
        fields << field->FieldName();
    // The grid shows every field of the table, in field order, as a column titled with the field
    // name.
    EXPECT_EQ(titles, fields);

    BoxAnswer none(QStringList{});
    Click(Form10->Button1);

    const TCapturedJob &job = OnlyPrintedJob();
    ASSERT_EQ(job.Pages.size(), 1);
    const QList<TCapturedItem> texts = job.Pages[0].Texts();
    // The printout is the title with today's date, the item lines, then ClosingLine.
    QStringList expected{c.title + Today()};
    expected << c.printedLines << ClosingLine;
    QStringList printed;
    for (const TCapturedItem &text : texts)
        printed << text.Text;
    EXPECT_EQ(printed, expected);

    // Title and its empty line in the heading font, each item and its empty line in the item font.
    const int dpi = capture->Dpi();
    // Heights of one line in each font at the capture's resolution; the text is empty, so only the
    // font decides them.
    const int heading = MeasureText(HeadingFont, QString(), dpi).height();
    const int item = MeasureText(ItemFont, QString(), dpi).height();
    int y = 0;
    for (int i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(texts[i].Text.toStdString());
        // The first and last texts, title and closing line, take the heading font; every text
        // between is an item.
        const bool isItem = i > 0 && i < texts.size() - 1;
        EXPECT_EQ(texts[i].Font, isItem ? ItemFont : HeadingFont);
        EXPECT_EQ(texts[i].Pos(), QPoint(0, y));
        // Each text is followed by an empty line in its own font plus two: with a heading height
        // of 20 and an item height of 13, the title sits at 0, the first item at 42 and the second
        // at 70.
        y += i == 0 ? 2 * heading + 2 : 2 * item + 2;
    }

    // Printing closes the table and hides the grid and the print button, but keeps the caption,
    // the kind and the window.
    EXPECT_FALSE(table->Active());
    EXPECT_FALSE(Form10->Button1->Visible());
    EXPECT_FALSE(Form10->DBGrid1->Visible());
    EXPECT_EQ(Form10->GroupBox1->Caption(), c.groupCaption);
    EXPECT_EQ(tipolista, c.kind);
    EXPECT_TRUE(Form10->isVisible());
    EXPECT_EQ(none.Count(), 0);
}

// Printed lines follow another order than the table: books in stock print by count, L3 at 0,5
// first and L4 at 2000000 last, and among out-of-stock books L6 with a blank count comes before L2
// at 0.
INSTANTIATE_TEST_SUITE_P(
    SevenKinds, WarehouseList,
    ::testing::Values(
        ListCase{"BooksInStock",
                 "SpeedButton1",
                 1,
                 "Table1",
                 "DataSource1",
                 "Magazzino Libri",
                 "Stampa Magazzino Libri",
                 {"L7", "L1", "L8"},
                 "Magazzino Libri     DATA: ",
                 {" COD:L3 ART:Mezzo, Rossi, Feltrinelli QUANTITA`:0,5", " COD:L7 ART:Uno, ,  QUANTITA`:1",
                  " COD:L1 ART:Ossi di seppia, Montale, Mondadori QUANTITA`:3",
                  " COD:L8 ART:Milione, Blu, Utet QUANTITA`:1000000",
                  " COD:L4 ART:Enorme, Bianchi, Einaudi QUANTITA`:2000000"}},
        ListCase{"InstrumentsInStock",
                 "SpeedButton2",
                 2,
                 "Table2",
                 "DataSource2",
                 "Magazzino Strumenti Musicali",
                 "Stampa Magazzino Strumenti",
                 {"S1"},
                 "Magazzino Strumenti Musicali     DATA: ",
                 {" COD:S1 ART:Chitarra, C40, Yamaha QUANTITA`:2", " COD:S3 ART:Armonica, , Hohner QUANTITA`:1E20"}},
        ListCase{"AccessoriesInStock",
                 "SpeedButton3",
                 3,
                 "Table3",
                 "DataSource3",
                 "Magazzino Accessori",
                 "Stampa Magazzino Accessori",
                 {"A1"},
                 "Magazzino Accessori     DATA: ",
                 {" COD:A1 ART:Plettri, 0,60, nero, x12, Dunlop QUANTITA`:40"}},
        ListCase{"BooksOutOfStock",
                 "BitBtn1",
                 4,
                 "Table1",
                 "DataSource1",
                 "Libri Esauriti",
                 "Stampa Libri Esauriti",
                 {"L2"},
                 "Libri Esauriti     DATA: ",
                 {" COD:L6 ART:Vuoto, Neri, Sellerio CED: CE6 CORD: CO6", " COD:L2 ART:Senza autore, ,  CED:  CORD: "}},
        ListCase{"InstrumentsOutOfStock",
                 "BitBtn2",
                 5,
                 "Table2",
                 "DataSource2",
                 "Strumenti  Esauriti",
                 "Stampa Strumenti Esauriti",
                 {"S2"},
                 "Magazzino Strumenti Esauriti     DATA: ",
                 {" COD:S4 ART:Tastiera, CT1, Casio RIV: ", " COD:S2 ART:Basso, Jazz, Fender RIV: Musica Srl"}},
        ListCase{"AccessoriesOutOfStock",
                 "BitBtn3",
                 6,
                 "Table3",
                 "DataSource3",
                 "Accessori  Esauriti",
                 "Stampa Accessori Esauriti",
                 {"A2"},
                 "Magazzino Accessori Esauriti    DATA: ",
                 {" COD:A2 ART:Corde, , , , D'Addario RIV: Strings"}},
        ListCase{"NewBooks",
                 "BitBtn4",
                 7,
                 "Table1",
                 "DataSource1",
                 "Libri Novita`",
                 "Stampa Libri Novita`",
                 {"L1", "L4", "L7"},
                 "Magazzino Libri Novita`    DATA: ",
                 {" COD:L1 ART:Ossi di seppia, Montale, Mondadori CED: CE1 CORD: CO1",
                  " COD:L4 ART:Enorme, Bianchi, Einaudi CED: CE4 CORD: CO4", " COD:L7 ART:Uno, ,  CED:  CORD: "}}),
    [](const ::testing::TestParamInfo<ListCase> &info) { return std::string(info.param.name); });

class WarehouseWindow : public WarehouseFixture {};

TEST_F(WarehouseWindow, ClosesItselfAndItsTablesWhenTheMainWindowIsClicked) {
    Click(Form1->SpeedButton6);
    ASSERT_TRUE(Form10->isVisible());
    // Pressing SpeedButton6 makes the warehouse window the active one, at left 0 and top 50.
    EXPECT_EQ(Application->ActiveWindow(), Form10);
    EXPECT_EQ(Form10->Left(), 0);
    EXPECT_EQ(Form10->Top(), 50);
    // Tables opened and controls shown by hand, for the self-close to undo.
    Form10->Table1->Open();
    Form10->Table3->Open();
    Form10->DBGrid1->show();
    Form10->Button1->show();

    // Clicking a label of the main window activates it, and the warehouse window closes itself and
    // every table.
    Click(Form1->Label14);
    EXPECT_FALSE(Form10->isVisible());
    for (TTable *table : {Form10->Table1, Form10->Table2, Form10->Table3})
        EXPECT_FALSE(table->Active());
    EXPECT_TRUE(Form10->DBGrid1->isHidden());
    EXPECT_TRUE(Form10->Button1->isHidden());
    // The toggle is not told: statomagazzino stays 0 and the other sections stay disabled.
    EXPECT_EQ(statomagazzino, 0);
    EXPECT_FALSE(Form1->SpeedButton5->isEnabled());
}

TEST_F(WarehouseWindow, FirstShowingHasNoCaptionNoGridNoPrintButton) {
    ShowWarehouse();
    EXPECT_EQ(Form10->Left(), 0);
    EXPECT_EQ(Form10->Top(), 50);
    EXPECT_EQ(Form10->GroupBox1->Caption(), QString());
    EXPECT_FALSE(Form10->DBGrid1->Visible());
    EXPECT_EQ(Form10->DBGrid1->DataSource(), nullptr);
    EXPECT_FALSE(Form10->Button1->Visible());
    EXPECT_EQ(Form10->Button1->Caption(), QString());
    EXPECT_EQ(tipolista, 0);
    for (TTable *table : {Form10->Table1, Form10->Table2, Form10->Table3})
        EXPECT_FALSE(table->Active());
    // The grid allows no editing in place.
    EXPECT_EQ(Form10->DBGrid1->Options() & dgEditing, 0u);
    // Every list button carries its two-image glyph; only the grid and the print button take the Tab.
    for (TSpeedButton *button : {Form10->SpeedButton1, Form10->SpeedButton2, Form10->SpeedButton3}) {
        EXPECT_FALSE(button->Glyph().Empty()) << button->objectName().toStdString();
        EXPECT_EQ(button->NumGlyphs(), 2);
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
    }
    for (TBitBtn *button : {Form10->BitBtn1, Form10->BitBtn2, Form10->BitBtn3, Form10->BitBtn4}) {
        EXPECT_FALSE(button->Glyph().Empty()) << button->objectName().toStdString();
        EXPECT_EQ(button->NumGlyphs(), 2);
        EXPECT_FALSE(button->focusPolicy() & Qt::TabFocus);
    }
}

TEST_F(WarehouseWindow, OneBooksTableIsReRangedByEachBooksListFromItsFirstRecord) {
    ShowWarehouse();
    PressList("SpeedButton1");
    // Row 1 of the in-stock range holds L1.
    ClickGridRow(1);
    ASSERT_EQ(CurrentGridCode(), "L1");

    // The same range again is not applied again: the record the clerk reached stays current.
    PressList("SpeedButton1");
    EXPECT_EQ(CurrentGridCode(), "L1");
    EXPECT_EQ(GridCodes(), QStringList({"L7", "L1", "L8"}));

    // A different range is applied and starts from its first record.
    PressList("BitBtn1");
    EXPECT_EQ(GridCodes(), QStringList{"L2"});
    EXPECT_EQ(CurrentGridCode(), "L2");
    PressList("BitBtn4");
    EXPECT_EQ(GridCodes(), QStringList({"L1", "L4", "L7"}));
    EXPECT_EQ(CurrentGridCode(), "L1");
    // Back to the in-stock range, which differs from the new-books range just shown, so it starts
    // again at L7.
    PressList("SpeedButton1");
    EXPECT_EQ(CurrentGridCode(), "L7");
    EXPECT_EQ(tipolista, 1);
}

TEST_F(WarehouseWindow, ATableOpenedByAnEarlierListStaysOpenUntilTheWindowClosesItself) {
    ShowWarehouse();
    PressList("SpeedButton1");
    PressList("SpeedButton2");
    // The instruments list leaves Table1 open with its three in-stock books while the grid moves
    // to DataSource2.
    EXPECT_TRUE(Form10->Table1->Active());
    EXPECT_EQ(Form10->Table1->RecordCount(), 3);
    EXPECT_EQ(Form10->DBGrid1->DataSource(), Form10->DataSource2);
    EXPECT_EQ(GridCodes(), QStringList{"S1"});
    EXPECT_EQ(Form10->GroupBox1->Caption(), "Magazzino Strumenti Musicali");

    // Only the window's self-close shuts every table.
    Click(Form1->Label14);
    EXPECT_FALSE(Form10->isVisible());
    for (TTable *table : {Form10->Table1, Form10->Table2, Form10->Table3})
        EXPECT_FALSE(table->Active());
}

TEST_F(WarehouseWindow, ClosingItselfLeavesTheToggleCountingItOpenUntilPressedAgain) {
    ShowWarehouse();
    PressList("BitBtn2");
    EXPECT_EQ(Application->ActiveWindow(), Form10);

    Click(Form1->Label14);
    EXPECT_FALSE(Form10->isVisible());
    EXPECT_FALSE(Form10->DBGrid1->Visible());
    EXPECT_FALSE(Form10->Button1->Visible());
    // Hiding keeps the data source, the print caption and the kind of the last list.
    EXPECT_EQ(Form10->DBGrid1->DataSource(), Form10->DataSource2);
    EXPECT_EQ(Form10->Button1->Caption(), "Stampa Strumenti Esauriti");
    EXPECT_EQ(tipolista, 5);
    EXPECT_EQ(statomagazzino, 0);
    // The other sections stay disabled, so the toggle still counts the window as open.
    EXPECT_FALSE(Form1->SpeedButton1->isEnabled());
    EXPECT_FALSE(Form1->SpeedButton5->isEnabled());

    // The next press only closes the hidden window and gives the other sections back.
    Click(Form1->SpeedButton6);
    EXPECT_FALSE(Form10->isVisible());
    EXPECT_EQ(statomagazzino, 1);
    EXPECT_TRUE(Form1->SpeedButton1->isEnabled());
    EXPECT_TRUE(Form1->SpeedButton5->isEnabled());

    // The caption from BitBtn2 comes back, but the grid and the print button wait for a list
    // button.
    ShowWarehouse();
    EXPECT_EQ(Form10->GroupBox1->Caption(), "Strumenti  Esauriti");
    EXPECT_FALSE(Form10->DBGrid1->Visible());
    EXPECT_FALSE(Form10->Button1->Visible());
}

TEST_F(WarehouseWindow, AListWhoseTableCannotBeOpenedLeavesTheLastListAsItWas) {
    ShowWarehouse();
    PressList("SpeedButton1");
    // The instruments file is removed after the books list opened Table1.
    folder->Remove("strum.db");
    BoxAnswer ok;
    PressList("SpeedButton2");
    ASSERT_EQ(ok.Count(), 1);
    EXPECT_TRUE(ok.Last().text.contains("strum.db")) << ok.Last().text.toStdString();
    // Caption, data source, print caption, kind and the open Table1 all stay those of the books
    // list.
    EXPECT_EQ(Form10->GroupBox1->Caption(), "Magazzino Libri");
    EXPECT_EQ(Form10->DBGrid1->DataSource(), Form10->DataSource1);
    EXPECT_EQ(Form10->Button1->Caption(), "Stampa Magazzino Libri");
    EXPECT_EQ(tipolista, 1);
    EXPECT_TRUE(Form10->Table1->Active());
}

// A list that fails at its index leaves the window as the last list left it: grid, range, record,
// captions and kind; that list pressed again keeps the record the clerk reached.
TEST_F(WarehouseWindow, AListThatFailsOnAMissingIndexLeavesTheLastListAndItsRecord) {
    ShowWarehouse();
    PressList("SpeedButton1");
    ClickGridRow(1);
    ASSERT_EQ(CurrentGridCode(), "L1");
    // BitBtn4 needs the NOVITA index to set its range.
    folder->DropIndex(Table::Books, "NOVITA");

    BoxAnswer ok;
    PressList("BitBtn4");
    ASSERT_EQ(ok.Count(), 1);
    EXPECT_EQ(ok.Last().text, "No index for fields 'NOVITA'");
    EXPECT_EQ(GridCodes(), QStringList({"L7", "L1", "L8"}));
    EXPECT_EQ(CurrentGridCode(), "L1");
    EXPECT_EQ(Form10->Table1->RecordCount(), 3);
    EXPECT_EQ(Form10->GroupBox1->Caption(), "Magazzino Libri");
    EXPECT_EQ(Form10->Button1->Caption(), "Stampa Magazzino Libri");
    EXPECT_EQ(tipolista, 1);

    // The same range as before is not applied again, so no box appears and L1 stays current.
    PressList("SpeedButton1");
    EXPECT_EQ(ok.Count(), 1);
    EXPECT_EQ(GridCodes(), QStringList({"L7", "L1", "L8"}));
    EXPECT_EQ(CurrentGridCode(), "L1");
}

// A field another program took out of the file: the list cannot show the file's records, as a table
// that cannot be opened shows none; the captions and the kind stay the last list's.
TEST_F(WarehouseWindow, AListOnAFileThatLostAFieldSaysSoAndShowsNoneOfItsRecords) {
    ShowWarehouse();
    PressList("SpeedButton1");
    // Both books lists read Table1, so both meet the missing field.
    folder->DropField(Table::Books, "VARIE");
    for (const char *button : {"SpeedButton1", "BitBtn4"}) {
        SCOPED_TRACE(button);
        BoxAnswer ok;
        PressList(button);
        ASSERT_EQ(ok.Count(), 1);
        EXPECT_EQ(ok.Last().text, "Field 'VARIE' not found.");
        EXPECT_EQ(GridCodes(), QStringList());
        // Each failure leaves Table1 closed and the grid empty.
        EXPECT_FALSE(Form10->Table1->Active());
        EXPECT_EQ(Form10->GroupBox1->Caption(), "Magazzino Libri");
        EXPECT_EQ(Form10->Button1->Caption(), "Stampa Magazzino Libri");
        EXPECT_EQ(tipolista, 1);
    }
    // The field back, the list shows the file again.
    folder->Make(Table::Books, Books());
    PressList("SpeedButton1");
    // Reading the rewritten file, the in-stock range shows L7, L1 and L8 again.
    EXPECT_EQ(GridCodes(), QStringList({"L7", "L1", "L8"}));
}

// A table left open by an earlier list reads its file as it is at each list, or says why it cannot and
// leaves the list shown as it was.
TEST_F(WarehouseWindow, EachListReadsTheFileAsItIsThenOrSaysWhyNot) {
    // N1 has 4 pieces and NOVITA 1, so the books in stock show only N1; N2 at 0 is the only
    // out-of-stock book.
    const QList<Record> mended = {BookOf("N1", "Nuovo", "", "", 4, "", "", 1),
                                  BookOf("N2", "Finito", "", "", 0, "", "", 0)};
    // One change for each way the books file is rewritten in turn; a change with an empty box
    // leaves the file readable with the mended records.
    const QList<FileChange> changes = FileChangesInTurn(*folder, Table::Books, mended);
    const struct {
        const char *name;
        const char *button;
        QStringList shown;
    } lists[] = {{"the same list again", "SpeedButton1", {"N1"}}, {"another list", "BitBtn1", {"N2"}}};
    // Each round opens the window and the books in stock afresh, then runs every file change
    // against one list.
    for (const auto &list : lists) {
        ShowWarehouse();
        PressList("SpeedButton1");
        for (const auto &change : changes) {
            SCOPED_TRACE(std::string(list.name) + ", file " + change.name);
            // Kept so a failing list can be checked to leave the grid untouched.
            const QStringList shownBefore = GridCodes();
            change.change();
            // The grid, reading a file damaged under it as the click takes the focus, may say so first.
            BoxAnswer ok(QStringList{QStringLiteral("OK"), QStringLiteral("OK")});
            PressList(list.button);
            if (change.box.isEmpty()) {
                EXPECT_EQ(ok.Count(), 0);
                EXPECT_EQ(GridCodes(), list.shown);
                // The books in stock again, for the next list to follow.
                PressList("SpeedButton1");
            } else {
                ASSERT_GE(ok.Count(), 1);
                EXPECT_EQ(ok.Unexpected(), 0);
                for (const SeenBox &box : ok.Seen())
                    EXPECT_TRUE(box.text.contains(change.box)) << box.text.toStdString();
                // A list that cannot read the file leaves the grid, the caption and the kind of
                // the books list.
                EXPECT_EQ(GridCodes(), shownBefore);
                EXPECT_EQ(Form10->GroupBox1->Caption(), "Magazzino Libri");
                EXPECT_EQ(tipolista, 1);
            }
        }
        // Label14 makes the window close itself, leaving statomagazzino at 0; SpeedButton6 then
        // only sets it back to 1, so the next ShowWarehouse opens the window again.
        Click(Form1->Label14);
        Click(Form1->SpeedButton6);
    }
}

// Ctrl+Delete on a list: the confirmation box takes the activation, so the window has closed itself and
// its tables before the answer; nothing is deleted either way.
class WarehouseCtrlDelete : public WarehouseFixture, public ::testing::WithParamInterface<const char *> {};

TEST_P(WarehouseCtrlDelete, DeletesNothingAndTheWindowHidesItself) {
    const QString answer = GetParam();
    ShowWarehouse();
    PressList("SpeedButton1");
    ClickGridRow(0);
    // OK gets a second answer for the box that follows the confirmation; Cancel ends with the
    // first box.
    const QStringList answers = answer == "OK" ? QStringList{"OK", "OK"} : QStringList{answer};
    BoxAnswer boxes(answers);
    PressKey(Form10->DBGrid1, Qt::Key_Delete, Qt::ControlModifier);

    ASSERT_EQ(boxes.Count(), answers.size());
    EXPECT_EQ(boxes.Unexpected(), 0);
    EXPECT_EQ(boxes.Seen()[0].text, "Delete record?");
    if (answer == "OK") {
        // The deletion acts on Table1, already closed when the window closed itself.
        EXPECT_EQ(boxes.Seen()[1].text, "Table1: Cannot perform this operation on a closed dataset.");
    }
    EXPECT_FALSE(Form10->isVisible());
    EXPECT_FALSE(Form10->Table1->Active());
    // The books file still holds all eight records.
    EXPECT_EQ(folder->Records(Table::Books).size(), Books().size());
    EXPECT_EQ(statomagazzino, 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, WarehouseCtrlDelete, ::testing::Values("OK", "Cancel"));

class WarehousePrintout : public WarehouseFixture {};

TEST_F(WarehousePrintout, AnEmptyTablePrintsTheTitleTheEmptyLineAndTheClosingLine) {
    folder->Make(Table::Accessories, {});
    ShowWarehouse();
    PressList("BitBtn3");
    Click(Form10->Button1);
    const TCapturedJob &job = OnlyPrintedJob();
    ASSERT_EQ(job.Pages.size(), 1);
    const QList<TCapturedItem> texts = job.Pages[0].Texts();
    // With no records only the title and the closing line are printed.
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0].Text, "Magazzino Accessori Esauriti    DATA: " + Today());
    const int heading = MeasureText(HeadingFont, QString(), capture->Dpi()).height();
    EXPECT_EQ(texts[1].Text, ClosingLine);
    // Without items the closing line follows the title by the heading's own gap, 2 * heading + 2.
    EXPECT_EQ(texts[1].Pos(), QPoint(0, 2 * heading + 2));
}

TEST_F(WarehousePrintout, TheHeadingFontStaysOnTheCanvasForTheNextJob) {
    ShowWarehouse();
    PressList("SpeedButton3");
    Click(Form10->Button1);
    // Printing leaves the heading font set on the printer canvas.
    EXPECT_EQ(Printer().Canvas().Font, HeadingFont);
    // A separate text-file job writes with whatever font the canvas holds, so its first line comes
    // out in the heading font.
    TPrinterTextFile next;
    next.Open();
    next.WriteLine("next job");
    next.Close();
    EXPECT_EQ(capture->Jobs().back().Pages[0].Texts().value(0).Font, HeadingFont);
}

TEST_F(WarehousePrintout, ALineWiderThanThePageGoesOnFromTheLeftEdgeOfTheNextLine) {
    const QString title = QString("Una storia della musica per chi non ha tempo").left(50);
    folder->Make(Table::Books,
                 {BookOf("LONG1", title, "Compositori Riuniti e Associati", "Edizioni Musicali", 7, "", "", 0)});
    // A narrow printable area, so that the item line does not fit it.
    TPrintCaptureScope narrow(300, QMargins(700, 0, 700, 0));
    const QString line = " COD:LONG1 ART:" + title + ", Compositori Riuniti e Associati, Edizioni Musicali QUANTITA`:7";
    // Width of the printable area; the assertion makes sure the item line really exceeds it.
    const int width = narrow->PageSize().width();
    ASSERT_GT(MeasureText(ItemFont, line, 300).width(), width);
    ShowWarehouse();
    PressList("SpeedButton1");
    Click(Form10->Button1);

    ASSERT_EQ(narrow->PrintedJobs().size(), 1);
    const QList<TCapturedItem> texts = narrow->PrintedJobs()[0].Pages[0].Texts();
    ASSERT_GE(texts.size(), 4);
    const int item = MeasureText(ItemFont, QString(), 300).height();
    QString joined;
    // Every text between the title and the closing line is a piece of the one item line.
    for (int i = 1; i < texts.size() - 1; ++i) {
        EXPECT_EQ(texts[i].Pos().x(), 0);
        EXPECT_LE(texts[i].Rect.width(), width);
        if (i > 1) {
            // Pieces of one item follow each other by one item line plus two, with no empty line
            // between them.
            EXPECT_EQ(texts[i].Pos().y(), texts[i - 1].Pos().y() + item + 2);
        }
        joined += texts[i].Text;
    }
    // The pieces joined give the whole line back, so wrapping drops no character.
    EXPECT_EQ(joined, line);
}

TEST_F(WarehousePrintout, ALongListGoesOnAtTheTopOfANewPage) {
    QList<Record> books;
    // Codes are zero-padded to two digits, P00 to P39, with counts 1 to 40, so every book is in
    // stock.
    for (int i = 0; i < 40; ++i)
        books << BookOf(QString("P%1").arg(i, 2, 10, QChar('0')), "Titolo", "Autore", "Editore", i + 1, "", "", 0);
    folder->Make(Table::Books, books);
    // A short printable area: a few items to a page.
    TPrintCaptureScope shortPage(300, QMargins(0, 1200, 0, 1200));
    ShowWarehouse();
    PressList("SpeedButton1");
    Click(Form10->Button1);

    ASSERT_EQ(shortPage->PrintedJobs().size(), 1);
    const QList<TCapturedPage> pages = shortPage->PrintedJobs()[0].Pages;
    ASSERT_GE(pages.size(), 2);
    // A new page starts at its top; when the empty line after an item fell there, the next item
    // follows it by the item font's character height.
    const int item = MeasureText(ItemFont, QString(), 300).height();
    QStringList all;
    for (const TCapturedPage &page : pages) {
        const int top = page.Texts().value(0).Pos().y();
        EXPECT_TRUE(top == 0 || top == item) << top;
        for (const TCapturedItem &text : page.Texts()) {
            // No text runs past the bottom of the printable area.
            EXPECT_LT(text.Rect.bottom(), shortPage->PageSize().height());
            all << text.Text;
        }
    }
    // Title, 40 items and the closing line: 42 texts across all pages.
    ASSERT_EQ(all.size(), 42);
    EXPECT_EQ(all[1], " COD:P00 ART:Titolo, Autore, Editore QUANTITA`:1");
    EXPECT_EQ(all[40], " COD:P39 ART:Titolo, Autore, Editore QUANTITA`:40");
    EXPECT_EQ(pages.back().Texts().back().Text, ClosingLine);
}

TEST_F(WarehousePrintout, WithoutADefaultPrinterNothingChangesAndTheListStays) {
    ShowWarehouse();
    PressList("SpeedButton1");
    ClickGridRow(1);
    {
        // A system print device whose default-printer query returns an empty QPrinterInfo, so no
        // printer is found.
        auto previous = SetPrintDevice(std::make_unique<TSystemPrintDevice>([] { return QPrinterInfo(); }));
        BoxAnswer ok;
        Click(Form10->Button1);
        // The previous device is restored before the assertions, since a failing ASSERT returns
        // from the test body at once.
        SetPrintDevice(std::move(previous));
        ASSERT_EQ(ok.Count(), 1);
        EXPECT_EQ(ok.Last().text, "There is no default printer currently selected.");
    }
    // The failed print changes nothing: the print button, the grid and the current record L1 stay.
    EXPECT_TRUE(Form10->Button1->Visible());
    EXPECT_TRUE(Form10->DBGrid1->Visible());
    EXPECT_EQ(CurrentGridCode(), "L1");
    // With the capture device back the same list prints normally.
    Click(Form10->Button1);
    EXPECT_EQ(capture->PrintedJobs().size(), 1);
}

TEST_F(WarehousePrintout, ATableThatCannotBeReopenedAbandonsTheJobAndTheNextPrintRuns) {
    ShowWarehouse();
    PressList("SpeedButton2");
    // The file goes after the list is shown, so only the print meets it.
    folder->Remove("strum.db");
    BoxAnswer ok;
    Click(Form10->Button1);
    ASSERT_EQ(ok.Count(), 1);
    EXPECT_TRUE(ok.Last().text.contains("strum.db")) << ok.Last().text.toStdString();
    // The job was started, so Jobs() holds it, but it was abandoned and never printed.
    EXPECT_TRUE(capture->PrintedJobs().isEmpty());
    EXPECT_EQ(capture->Jobs().size(), 1);
    // The failure keeps the print button and the grid on show.
    EXPECT_TRUE(Form10->Button1->Visible());
    EXPECT_TRUE(Form10->DBGrid1->Visible());

    // With the file written again the list and its print run as usual.
    folder->Make(Table::Instruments, Instruments());
    PressList("SpeedButton2");
    Click(Form10->Button1);
    EXPECT_EQ(capture->PrintedJobs().size(), 1);
}

} // namespace
