/*
 * Builds the warehouse window, which lists an article table's records by stock level in a grid and
 * prints the same selection. Seven list kinds, numbered 1 to 7, drive both paths. listView gives
 * the table, index, range and captions that the grid shows, and printedList gives the title, walk
 * index, test and line layout used for printing. Clicking a list button shows one kind and stores
 * its number in tipolista, and the print button later reads tipolista to choose what to print.
 * Printing walks the whole table and filters each record by the kind's test. It then closes the
 * table and hides the grid and the print button.
 */
#include "warehouse/Unit10.h"

#include "platform/printing/Printers.h"
#include "platform/rtl/SysUtils.h"
#include "shell/ArticleTables.h"

#include <QImage>

using namespace ArticleTables;

TForm10 *Form10 = nullptr;
// The kind of the list last shown, 1 to 7. It is 0 until a list is shown, and Button1Click prints
// no list for any value outside 1 to 7.
int8_t tipolista = 0;

namespace {
// Written after the last item of every printed list, in the print button's font.
const QString ClosingLine = QStringLiteral("====== FINE MAGAZZINO ===========");

// All top-row list buttons share top 24 and size 105x41. The glyph holds two images, as
// SetNumGlyphs(2) declares.
TSpeedButton *ListSpeedButton(QWidget *parent, const QString &name, int left, const QString &caption,
                              const QString &glyph) {
    auto *button = new TSpeedButton(parent, name);
    button->SetBounds(left, 24, 105, 41);
    button->SetCaption(caption);
    button->SetGlyph(TBitmap(QImage(glyph)));
    button->SetNumGlyphs(2);
    return button;
}

// SetTabStop(false) keeps these buttons out of keyboard tabbing, so the tab order runs between the
// grid and the print button.
TBitBtn *ListBitBtn(QWidget *parent, const QString &name, int left, int top, int width, int height,
                    const QString &caption, const QString &glyph) {
    auto *button = new TBitBtn(parent, name);
    button->SetBounds(left, top, width, height);
    button->SetCaption(caption);
    button->SetGlyph(TBitmap(QImage(glyph)));
    button->SetNumGlyphs(2);
    button->SetTabStop(false);
    return button;
}
} // namespace

// The handlers are bound only after both build steps, because each one uses members that those
// steps create.
TForm10::TForm10() : TForm(QStringLiteral("Form10")) {
    SetCaption(QStringLiteral("Gestione Magazzino"));
    SetBorderStyle(TFormBorderStyle::bsNone);
    SetWindowState(TWindowState::wsMaximized);
    SetColor(clWhite);
    SetFont(TFont::Pixels(QStringLiteral("MS Sans Serif"), 11));

    buildTables();
    buildLayout();

    OnCreate = Bind(this, &TForm10::FormCreate);
    OnDeactivate = Bind(this, &TForm10::FormDeactivate);
    SpeedButton1->OnClick = Bind(this, &TForm10::SpeedButton1Click);
    SpeedButton2->OnClick = Bind(this, &TForm10::SpeedButton2Click);
    SpeedButton3->OnClick = Bind(this, &TForm10::SpeedButton3Click);
    BitBtn1->OnClick = Bind(this, &TForm10::BitBtn1Click);
    BitBtn2->OnClick = Bind(this, &TForm10::BitBtn2Click);
    BitBtn3->OnClick = Bind(this, &TForm10::BitBtn3Click);
    BitBtn4->OnClick = Bind(this, &TForm10::BitBtn4Click);
    Button1->OnClick = Bind(this, &TForm10::Button1Click);
}

void TForm10::buildLayout() {
    Label1 = new TLabel(this, QStringLiteral("Label1"));
    Label1->SetFont(TFont::Pixels(QStringLiteral("MS Sans Serif"), 19, fsBold, clNavy));
    Label1->SetAutoSize(false);
    Label1->SetBounds(0, 0, 800, 23);
    Label1->SetAlignment(TAlignment::taCenter);
    Label1->SetCaption(QStringLiteral("Gestione Magazzino"));
    Label1->SetAlign(TAlign::alTop);

    // The top row, from left to right, is Libri, Libri novità, Strumenti and Accessori. The three
    // out-of-stock lists sit below the group box.
    SpeedButton1 = ListSpeedButton(this, QStringLiteral("SpeedButton1"), 168, QStringLiteral("Libri"),
                                   QStringLiteral(":/listbook.png"));
    BitBtn4 = ListBitBtn(this, QStringLiteral("BitBtn4"), 280, 24, 121, 41, QStringLiteral("LIBRI NOVITA'"),
                         QStringLiteral(":/listbook.png"));
    SpeedButton2 = ListSpeedButton(this, QStringLiteral("SpeedButton2"), 408, QStringLiteral("Strumenti"),
                                   QStringLiteral(":/listnotes.png"));
    SpeedButton3 = ListSpeedButton(this, QStringLiteral("SpeedButton3"), 520, QStringLiteral("Accessori"),
                                   QStringLiteral(":/listbulb.png"));

    GroupBox1 = new TGroupBox(this, QStringLiteral("GroupBox1"));
    GroupBox1->SetBounds(48, 72, 729, 337);
    GroupBox1->SetColor(clMenu);

    // Read-only for good: the warehouse lists never change a table.
    DBGrid1 = new TDBGrid(GroupBox1, QStringLiteral("DBGrid1"));
    DBGrid1->SetBounds(16, 24, 689, 289);
    DBGrid1->SetOptions(dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgTabs | dgConfirmDelete |
                        dgCancelOnExit);
    // Hidden, like Button1, until showList picks a list and binds a data source.
    DBGrid1->hide();

    BitBtn1 = ListBitBtn(this, QStringLiteral("BitBtn1"), 48, 408, 243, 25, QStringLiteral("LIBRI ESAURITI"),
                         QStringLiteral(":/listbook.png"));
    BitBtn2 = ListBitBtn(this, QStringLiteral("BitBtn2"), 288, 408, 249, 25, QStringLiteral("STRUMENTI ESAURITI"),
                         QStringLiteral(":/listnotes.png"));
    BitBtn3 = ListBitBtn(this, QStringLiteral("BitBtn3"), 536, 408, 241, 25, QStringLiteral("ACCESSORI ESAURITI"),
                         QStringLiteral(":/listbulb.png"));

    Button1 = new TButton(this, QStringLiteral("Button1"));
    Button1->SetBounds(264, 464, 305, 49);
    Button1->SetFont(TFont::Pixels(QStringLiteral("MS Sans Serif"), 16, fsBold));
    Button1->hide();
    // Tab moves from the grid straight to the print button.
    QWidget::setTabOrder(DBGrid1, Button1);
}

// Each article table takes its fields from the shared declare helper, copies them into this form's
// members and gets its own data source. The table name is set here, but the table stays closed
// until showList opens it.
void TForm10::buildTables() {
    Table1 = new TTable(this, QStringLiteral("Table1"));
    Table1->SetTableName(QStringLiteral("LIBRI.db"));
    const BookFields books = DeclareBookFields(Table1);
    Table1CODICE = books.CODICE;
    Table1TITOLO = books.TITOLO;
    Table1AUTORE = books.AUTORE;
    Table1GENERE = books.GENERE;
    Table1EDIZIONE = books.EDIZIONE;
    Table1QUANTITA = books.QUANTITA;
    Table1CEDIZIONE = books.CEDIZIONE;
    Table1CORDINE = books.CORDINE;
    Table1VARIE = books.VARIE;
    Table1SETTORE = books.SETTORE;
    Table1CPREZZO = books.CPREZZO;
    Table1NOVITA = books.NOVITA;
    DataSource1 = new TDataSource(this, QStringLiteral("DataSource1"));
    DataSource1->SetDataSet(Table1);

    Table2 = new TTable(this, QStringLiteral("Table2"));
    Table2->SetTableName(QStringLiteral("strum.db"));
    const InstrumentFields instruments = DeclareInstrumentFields(Table2);
    Table2Codice = instruments.Codice;
    Table2Marca = instruments.Marca;
    Table2Strumento = instruments.Strumento;
    Table2Modello = instruments.Modello;
    Table2Varie = instruments.Varie;
    Table2Fprezzo = instruments.Fprezzo;
    Table2Cprezzo = instruments.Cprezzo;
    Table2Rivenditore = instruments.Rivenditore;
    Table2Quantita = instruments.Quantita;
    Table2Lprezzo = instruments.Lprezzo;
    DataSource2 = new TDataSource(this, QStringLiteral("DataSource2"));
    DataSource2->SetDataSet(Table2);

    Table3 = new TTable(this, QStringLiteral("Table3"));
    Table3->SetTableName(QStringLiteral("artic.db"));
    const AccessoryFields accessories = DeclareAccessoryFields(Table3);
    Table3Codice = accessories.Codice;
    Table3Marca = accessories.Marca;
    Table3Articolo = accessories.Articolo;
    Table3Varie1 = accessories.Varie1;
    Table3Varie2 = accessories.Varie2;
    Table3Varie3 = accessories.Varie3;
    Table3Cprezzo = accessories.Cprezzo;
    Table3Fprezzo = accessories.Fprezzo;
    Table3Rivenditore = accessories.Rivenditore;
    Table3Quantita = accessories.Quantita;
    DataSource3 = new TDataSource(this, QStringLiteral("DataSource3"));
    DataSource3->SetDataSet(Table3);
}

void TForm10::FormCreate(QObject *) {
    SetLeft(0);
    SetTop(50);
}

// Another window of the program became active: the warehouse window closes itself. The main window's
// toggle still counts it as open.
void TForm10::FormDeactivate(QObject *) {
    Close();
    // Closing drops each table's range and index, so the next showList starts from a fresh Open.
    Table1->Close();
    Table2->Close();
    Table3->Close();
    DBGrid1->SetVisible(false);
    Button1->SetVisible(false);
}

// Kinds 1 to 3 range quantita from 1 to 1000000, which shows the articles in stock. Kinds 4 to 6
// range from 0 to 0, which shows the sold-out articles. Any other value falls to kind 7, the books
// whose NOVITA is exactly 1. For example, kind 5 shows the strum.db records whose quantity is 0. A
// count above 1000000 falls outside the grid's range.
TForm10::ListView TForm10::listView(int8_t kind) const {
    switch (kind) {
    case 1:
        return {1,
                Table1,
                DataSource1,
                QStringLiteral("quantita"),
                Table1QUANTITA,
                1,
                1000000,
                QStringLiteral("Magazzino Libri"),
                QStringLiteral("Stampa Magazzino Libri")};
    case 2:
        return {2,
                Table2,
                DataSource2,
                QStringLiteral("quantita"),
                Table2Quantita,
                1,
                1000000,
                QStringLiteral("Magazzino Strumenti Musicali"),
                QStringLiteral("Stampa Magazzino Strumenti")};
    case 3:
        return {3,
                Table3,
                DataSource3,
                QStringLiteral("quantita"),
                Table3Quantita,
                1,
                1000000,
                QStringLiteral("Magazzino Accessori"),
                QStringLiteral("Stampa Magazzino Accessori")};
    case 4:
        return {4,
                Table1,
                DataSource1,
                QStringLiteral("QUANTITA"),
                Table1QUANTITA,
                0,
                0,
                QStringLiteral("Libri Esauriti"),
                QStringLiteral("Stampa Libri Esauriti")};
    case 5:
        return {5,
                Table2,
                DataSource2,
                QStringLiteral("QUANTITA"),
                Table2Quantita,
                0,
                0,
                QStringLiteral("Strumenti  Esauriti"),
                QStringLiteral("Stampa Strumenti Esauriti")};
    case 6:
        return {6,
                Table3,
                DataSource3,
                QStringLiteral("QUANTITA"),
                Table3Quantita,
                0,
                0,
                QStringLiteral("Accessori  Esauriti"),
                QStringLiteral("Stampa Accessori Esauriti")};
    default:
        return {7,
                Table1,
                DataSource1,
                QStringLiteral("NOVITA"),
                Table1NOVITA,
                1,
                1,
                QStringLiteral("Libri Novita`"),
                QStringLiteral("Stampa Libri Novita`")};
    }
}

// The list buttons map to fixed kinds: SpeedButton1 to 3 give kinds 1 to 3, BitBtn1 to 3 give
// kinds 4 to 6, and BitBtn4 gives kind 7.
void TForm10::SpeedButton1Click(QObject *) {
    showList(listView(1));
}

void TForm10::SpeedButton2Click(QObject *) {
    showList(listView(2));
}

void TForm10::SpeedButton3Click(QObject *) {
    showList(listView(3));
}

void TForm10::BitBtn1Click(QObject *) {
    showList(listView(4));
}

void TForm10::BitBtn2Click(QObject *) {
    showList(listView(5));
}

void TForm10::BitBtn3Click(QObject *) {
    showList(listView(6));
}

void TForm10::BitBtn4Click(QObject *) {
    showList(listView(7));
}

// A table left open by an earlier list stays open with its index and range: the same list again keeps
// the record the clerk reached. A step that fails leaves the list shown before as it was.
void TForm10::showList(const ListView &list) {
    list.table->Open();
    // The index must name the range field before SetRangeStart, because the range's bounds are
    // written as keys on that index.
    list.table->SetIndexFieldNames(list.indexFieldNames);
    list.table->SetRangeStart();
    // Values written between SetRangeStart and SetRangeEnd go into the range's key buffers, not
    // into the current record. ApplyRange then filters the table to records between the two
    // bounds.
    list.rangeField->SetAsFloat(list.lower);
    list.table->SetRangeEnd();
    list.rangeField->SetAsFloat(list.upper);
    list.table->ApplyRange();
    GroupBox1->SetCaption(list.groupCaption);
    DBGrid1->SetDataSource(list.source);
    DBGrid1->SetVisible(true);
    Button1->SetVisible(true);
    Button1->SetCaption(list.printCaption);
    // Stored last, so the print button prints the earlier kind whenever a step above fails.
    tipolista = list.kind;
}

// Mirrors listView kind for kind, but for printing. Each kind gives the title, the index the walk
// follows, the field and test that pick records, and the literal-field pairs of each line. For
// kinds 1 to 3 the test is only "above zero", so the printout has no upper bound like the grid's
// 1000000. Out-of-stock and new books print the edition and order codes (CED, CORD) instead of the
// quantity. Out-of-stock instruments and accessories print the reseller instead.
TForm10::PrintedList TForm10::printedList(int8_t kind) const {
    const auto lit = [](const char *text) { return QString::fromUtf8(text); };
    const ItemLine bookInStock{{lit(" COD:"), Table1CODICE},
                               {lit(" ART:"), Table1TITOLO},
                               {lit(", "), Table1AUTORE},
                               {lit(", "), Table1EDIZIONE},
                               {lit(" QUANTITA`:"), Table1QUANTITA}};
    const ItemLine bookToOrder{{lit(" COD:"), Table1CODICE},     {lit(" ART:"), Table1TITOLO},
                               {lit(", "), Table1AUTORE},        {lit(", "), Table1EDIZIONE},
                               {lit(" CED: "), Table1CEDIZIONE}, {lit(" CORD: "), Table1CORDINE}};
    const ItemLine instrument{{lit(" COD:"), Table2Codice},
                              {lit(" ART:"), Table2Strumento},
                              {lit(", "), Table2Modello},
                              {lit(", "), Table2Marca}};
    const ItemLine accessory{{lit(" COD:"), Table3Codice}, {lit(" ART:"), Table3Articolo}, {lit(", "), Table3Varie1},
                             {lit(", "), Table3Varie2},    {lit(", "), Table3Varie3},      {lit(", "), Table3Marca}};
    // Works on a copy of the base line and appends one pair, so the shared bases stay unchanged
    // for the other kinds. For example, kind 2 prints " COD:", code, " ART:", instrument, ", ",
    // model, ", ", brand, " QUANTITA`:", quantity.
    const auto with = [](ItemLine line, const char *text, TField *field) {
        line.append({QString::fromUtf8(text), field});
        return line;
    };
    switch (kind) {
    case 1:
        return {lit("Magazzino Libri     DATA: "),
                Table1,
                lit("quantita"),
                Table1QUANTITA,
                PrintTest::AboveZero,
                bookInStock};
    case 2:
        return {lit("Magazzino Strumenti Musicali     DATA: "),
                Table2,
                lit("quantita"),
                Table2Quantita,
                PrintTest::AboveZero,
                with(instrument, " QUANTITA`:", Table2Quantita)};
    case 3:
        return {lit("Magazzino Accessori     DATA: "),
                Table3,
                lit("quantita"),
                Table3Quantita,
                PrintTest::AboveZero,
                with(accessory, " QUANTITA`:", Table3Quantita)};
    case 4:
        return {
            lit("Libri Esauriti     DATA: "), Table1, lit("quantita"), Table1QUANTITA, PrintTest::Zero, bookToOrder};
    case 5:
        return {
            lit("Magazzino Strumenti Esauriti     DATA: "), Table2, lit("quantita"), Table2Quantita, PrintTest::Zero,
            with(instrument, " RIV: ", Table2Rivenditore)};
    case 6:
        return {lit("Magazzino Accessori Esauriti    DATA: "), Table3, lit("quantita"), Table3Quantita, PrintTest::Zero,
                with(accessory, " RIV: ", Table3Rivenditore)};
    default:
        return {
            lit("Magazzino Libri Novita`    DATA: "), Table1, lit("NOVITA"), Table1NOVITA, PrintTest::One, bookToOrder};
    }
}

// One print job: the list of the kind last shown, read afresh from the whole table.
void TForm10::Button1Click(QObject *) {
    TPrinterTextFile listing;
    listing.Open();
    // tipolista is checked because it is 0 until a list has been shown. The job is still opened
    // and closed even when no list is printed.
    if (tipolista >= 1 && tipolista <= 7)
        printList(listing, printedList(tipolista));
    listing.Close();
}

// Closing the table drops the range the window applied: the walk sees every record and the kind's test
// alone decides what is printed.
void TForm10::printList(TPrinterTextFile &listing, const PrintedList &list) {
    TCanvas &canvas = Printer().Canvas();
    // The title and the closing line use the print button's font, and the items use the window's
    // font. The canvas font is switched before each group of lines that uses it.
    canvas.Font = Button1->Font();
    listing.WriteLine(list.title + DateToStr(Date()));
    listing.WriteLine();
    // The item font is the "Libri" button's, which is the window's own.
    canvas.Font = Font();
    list.table->Close();
    // The walk follows the kind's own index: NOVITA for kind 7 and quantita for the others.
    list.table->SetIndexFieldNames(list.walkIndex);
    list.table->Open();
    while (!list.table->Eof()) {
        if (passes(list)) {
            listing.WriteLine(itemLine(list.line));
            listing.WriteLine();
        }
        list.table->Next();
    }
    canvas.Font = Button1->Font();
    listing.WriteLine(ClosingLine);
    list.table->Close();
    Button1->SetVisible(false);
    DBGrid1->SetVisible(false);
}

// A blank field reads as 0; the comparisons are exact.
bool TForm10::passes(const PrintedList &list) {
    // The test reads the field of the record the walk is on at that moment.
    const double value = list.testField->AsFloat();
    switch (list.test) {
    case PrintTest::AboveZero:
        return value > 0;
    case PrintTest::Zero:
        return value == 0;
    case PrintTest::One:
        return value == 1;
    }
    // Reached only for a test value outside the three enumerators.
    return false;
}

// Joins each literal with its field's text, in the given order. For example, the pairs (" COD:",
// A1) and (" ART:", Flute) give " COD:A1 ART:Flute".
QString TForm10::itemLine(const ItemLine &line) {
    QString text;
    for (const auto &[literal, field] : line)
        text += literal + field->AsString();
    return text;
}
