/*
 * Runs the archive window over the instalment table paga1.db. It builds Table1's persistent fields
 * and DataSource1, opens the table during construction and shows it in a grid that stays read-only
 * while the global lock bloccato is shut. The due-date filter and the surname search both switch
 * Table1's index and write key values into its fields in key state. The letter window reads and
 * deletes through the same Table1 and DataSource1, and the entry and letter windows run modally
 * from here. Creating the window, and any other window becoming active, shuts the lock again.
 */
#include "payments/Unit8.h"

#include "payments/Unit15.h"
#include "payments/Unit16.h"
#include "platform/db/Reopen.h"
#include "platform/rtl/SysUtils.h"

TForm8 *Form8 = nullptr;
// Starts at 0, the open value, until FormCreate shuts it.
uint8_t bloccato = 0;

namespace {
// The bitmaps SpeedButton1 loads for the shut and the open lock.
const QString LockShut = QStringLiteral("LOCKSHUT.BMP");
const QString LockOpen = QStringLiteral("LOCKOPEN.BMP");

TFont BoldNavy() {
    return TFont::Points(QStringLiteral("MS Sans Serif"), 8, fsBold, clNavy);
}

TButton *PlacedButton(QWidget *parent, const QString &name, const QString &caption, const QRect &bounds) {
    auto *button = new TButton(parent, name);
    button->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    button->SetCaption(caption);
    return button;
}
} // namespace

// The fields must exist before Table1->Open: adding a field to an open table throws, and with no
// fields Open would make one per file column. Open checks each field's name, type and string size
// against the file, so a declared size that differs from the file's column stops construction.
TForm8::TForm8() : TForm(QStringLiteral("Form8")) {
    SetCaption(QStringLiteral("Gestione Verifica Pagamenti"));
    SetBorderStyle(TFormBorderStyle::bsNone);
    SetWindowState(TWindowState::wsMaximized);
    SetColor(clWhite);
    SetFont(TFont::Points(QStringLiteral("MS Sans Serif"), 8));
    SetClientSize(762, 506);

    buildTable();
    buildControls();
    Table1->Open();

    OnCreate = Bind(this, &TForm8::FormCreate);
    OnActivate = Bind(this, &TForm8::FormActivate);
    OnDeactivate = Bind(this, &TForm8::FormDeactivate);
    Button1->OnClick = Bind(this, &TForm8::Button1Click);
    Button2->OnClick = Bind(this, &TForm8::Button2Click);
    Button3->OnClick = Bind(this, &TForm8::Button3Click);
    Button4->OnClick = Bind(this, &TForm8::Button4Click);
    Button5->OnClick = Bind(this, &TForm8::Button5Click);
    Edit1->OnClick = Bind(this, &TForm8::Edit1Click);
    MaskEdit1->OnClick = Bind(this, &TForm8::MaskEdit1Click);
    SpeedButton1->OnClick = Bind(this, &TForm8::SpeedButton1Click);
}

// The order of creation here is the order of Table1's field list, which fixes each field's slot in
// the record and key buffers. Open maps every field to its column by name, so the file's column
// order does not matter.
void TForm8::buildTable() {
    Table1 = new TTable(this, QStringLiteral("Table1"));
    Table1->SetTableName(QStringLiteral("paga1.db"));
    Table1Cognome = new TStringField(Table1, QStringLiteral("Cognome"), 50);
    Table1Cognome->SetDisplayWidth(21);
    Table1Nome = new TStringField(Table1, QStringLiteral("Nome"), 50);
    Table1Nome->SetDisplayWidth(20);
    Table1Irata = new TFloatField(Table1, QStringLiteral("Irata"));
    Table1Irata->SetDisplayLabel(QStringLiteral("Importo Dovuto"));
    Table1Articolo = new TStringField(Table1, QStringLiteral("Articolo"), 50);
    Table1Articolo->SetDisplayWidth(35);
    Table1Importo = new TFloatField(Table1, QStringLiteral("Importo"));
    Table1Importo->SetDisplayLabel(QStringLiteral("Importo Totale Acquisto"));
    Table1Idata = new TDateField(Table1, QStringLiteral("Idata"));
    Table1Idata->SetDisplayLabel(QStringLiteral("Inizio Debito"));
    Table1Fdata = new TDateField(Table1, QStringLiteral("Fdata"));
    Table1Fdata->SetDisplayLabel(QStringLiteral("Fine Debito"));
    Table1Dati = new TStringField(Table1, QStringLiteral("Dati"), 60);
    Table1Dati->SetDisplayLabel(QStringLiteral("Dati Anagrafici (INDIRIZZO TELEFONO N.CARTA IDENTITA')"));
    Table1Residuo = new TFloatField(Table1, QStringLiteral("Residuo"));
    // DataSource1 passes Table1's data, state and record signals on to the grid, the navigator and
    // the letter window's edits.
    DataSource1 = new TDataSource(this, QStringLiteral("DataSource1"));
    DataSource1->SetDataSet(Table1);
}

void TForm8::buildControls() {
    Label1 = new TLabel(this, QStringLiteral("Label1"));
    Label1->SetAutoSize(false);
    Label1->SetBounds(0, 0, 762, 24);
    Label1->SetAlign(TAlign::alTop);
    Label1->SetAlignment(TAlignment::taCenter);
    Label1->SetFont(TFont::Pixels(QStringLiteral("MS Sans Serif"), 19, fsBold, clNavy));
    Label1->SetCaption(QStringLiteral("Gestione Verifica Pagamenti"));

    DBGrid1 = new TDBGrid(this, QStringLiteral("DBGrid1"));
    DBGrid1->SetBounds(52, 88, 697, 201);
    // Read-only at first, matching the shut lock that FormCreate sets.
    DBGrid1->SetOptions(ReadOnlyOptions);
    DBGrid1->SetDataSource(DataSource1);

    DBNavigator1 = new TDBNavigator(this, QStringLiteral("DBNavigator1"));
    DBNavigator1->SetBounds(320, 288, 185, 25);
    DBNavigator1->SetDataSource(DataSource1);
    // Only the delete button shows, and it stays disabled until a due-date view is shown or the
    // lock is opened.
    DBNavigator1->SetVisibleButtons(nbDelete);
    DBNavigator1->SetEnabled(false);

    Label3 = new TLabel(this, QStringLiteral("Label3"));
    Label3->move(48, 296);
    Label3->SetFont(BoldNavy());
    Label3->SetCaption(QStringLiteral("Cancella dall' elenco la voce selezionata--->"));

    SpeedButton1 = new TSpeedButton(this, QStringLiteral("SpeedButton1"));
    SpeedButton1->SetBounds(712, 288, 33, 33);
    SpeedButton1->SetNumGlyphs(2);
    SpeedButton1->SetHint(QStringLiteral("ABILITA/DISABILITA LA MODIFICA DEI CAMPI"));

    GroupBox1 = new TGroupBox(this, QStringLiteral("GroupBox1"));
    GroupBox1->SetBounds(136, 344, 217, 105);
    GroupBox1->SetFont(BoldNavy());
    GroupBox1->SetCaption(QStringLiteral("Visualizza solo le scadenze in data"));
    MaskEdit1 = new TMaskEdit(GroupBox1, QStringLiteral("MaskEdit1"));
    MaskEdit1->SetBounds(80, 28, 65, 21);
    MaskEdit1->SetEditMask(QStringLiteral("!99/99/00;1;_"));
    MaskEdit1->SetMaxLength(8);
    MaskEdit1->SetText(QStringLiteral("  /  /  "));
    // Button1 and Button2 overlap in the group's lower row; Button1Click and Button2Click swap
    // them so that only one is visible.
    Button1 = PlacedButton(GroupBox1, QStringLiteral("Button1"), QStringLiteral("Visualizza "), QRect(72, 72, 65, 25));
    Button2 = PlacedButton(GroupBox1, QStringLiteral("Button2"), QStringLiteral("Torna all` Archivio"),
                           QRect(32, 72, 147, 25));
    Button2->SetVisible(false);

    GroupBox2 = new TGroupBox(this, QStringLiteral("GroupBox2"));
    GroupBox2->SetBounds(480, 344, 185, 105);
    GroupBox2->SetFont(BoldNavy());
    GroupBox2->SetCaption(QStringLiteral("Cerca Cognome"));
    Edit1 = new TEdit(GroupBox2, QStringLiteral("Edit1"));
    Edit1->SetBounds(8, 32, 169, 21);
    Button3 = PlacedButton(GroupBox2, QStringLiteral("Button3"), QStringLiteral("Cerca"), QRect(56, 72, 75, 25));

    Button4 = PlacedButton(this, QStringLiteral("Button4"), QStringLiteral("Inserisci Nuovo Pagamento"),
                           QRect(152, 464, 185, 25));
    Button4->SetFont(TFont::Points(QStringLiteral("MS Sans Serif"), 8, fsBold));
    Button5 = PlacedButton(this, QStringLiteral("Button5"), QStringLiteral("Stampa Pagamento di rata"),
                           QRect(480, 464, 177, 25));
    Button5->SetFont(TFont::Points(QStringLiteral("MS Sans Serif"), 8, fsBold));

    SetTabOrder({DBGrid1, DBNavigator1, Button2, Button1, MaskEdit1, Button3, Edit1, Button4, Button5});
    DBGrid1->setFocus();
}

// Shuts the lock at creation. Together with FormDeactivate this keeps the grid editable only from
// a click on SpeedButton1 until another window becomes active.
void TForm8::FormCreate(QObject *) {
    SetLeft(0);
    SetTop(50);
    bloccato = 1;
    SpeedButton1->LoadGlyphFromFile(LockShut);
}

// Each activation refills the date with today and disables the navigator. The grid and bloccato
// keep the shut state that FormCreate or FormDeactivate left.
void TForm8::FormActivate(QObject *) {
    MaskEdit1->SetText(DateToStr(Date()));
    DBNavigator1->SetEnabled(false);
}

// Another window of the program became active: the lock shuts.
void TForm8::FormDeactivate(QObject *) {
    SpeedButton1->LoadGlyphFromFile(LockShut);
    DBGrid1->SetOptions(ReadOnlyOptions);
    bloccato = 1;
}

// Only the instalments due from 1 January 1985 up to the typed date, in due-date order. The table has
// been open since start-up and reads its file as it is now; closed on a file that lost a field, it is
// opened again.
void TForm8::Button1Click(QObject *) {
    // Does nothing when the table is already open.
    Table1->Open();
    // ApplyRange needs an active index. Changing the order to fdata also drops any range set on
    // another index; repeating fdata keeps the range in force until the new one applies.
    Table1->SetIndexFieldNames(QStringLiteral("fdata"));
    try {
        // In key state, field writes go into the range buffers and not the record: the start key
        // gets the fixed earliest date, the end key the typed one.
        Table1->SetRangeStart();
        Table1Fdata->SetAsDate(QDate(1985, 1, 1));
        Table1->SetRangeEnd();
        // StrToDate converts the typed text; when it cannot, its exception reaches the catch
        // below.
        Table1Fdata->SetAsDate(StrToDate(MaskEdit1->Text()));
    } catch (...) {
        // A date that does not convert leaves the view as it was, not the table in key state.
        Table1->Cancel();
        throw;
    }
    // Both bounds hold values, so the view is limited on fdata and moves to the first instalment
    // in it; the same bounds again leave the record where it is.
    Table1->ApplyRange();
    Button1->SetVisible(false);
    Button2->SetVisible(true);
    DBNavigator1->SetEnabled(true);
}

// As closing and opening the table again: the whole archive from its first record. A file that cannot
// be read now leaves the view as it was.
void TForm8::Button2Click(QObject *) {
    Reopen(*Table1);
    // Back to the unfiltered state: the date button returns and the navigator's delete is disabled
    // again.
    Button1->SetVisible(true);
    Button2->SetVisible(false);
    DBNavigator1->SetEnabled(false);
}

// The first surname equal to or after the typed text, or the last record when none is.
void TForm8::Button3Click(QObject *) {
    Table1->Open();
    // Changing from the fdata order to cognome drops a range applied by Button1Click, because a
    // new index clears the range.
    Table1->SetIndexFieldNames(QStringLiteral("cognome"));
    Table1->SetKey();
    // Writes the search key, not the record. A surname longer than 50 characters is cut to 50
    // first. An empty Edit1 writes a blank key, which seek puts before every key, so the first
    // record is found.
    Table1Cognome->SetAsString(Edit1->Text());
    Table1->GotoNearest();
}

void TForm8::Button4Click(QObject *) {
    Form15->ShowModal();
}

void TForm8::Button5Click(QObject *) {
    Form16->ShowModal();
}

void TForm8::Edit1Click(QObject *) {
    Edit1->SetText(QString());
}

void TForm8::MaskEdit1Click(QObject *) {
    MaskEdit1->SelectAll();
}

// Toggles the lock. Each branch sets the navigator, the glyph, the grid options and bloccato
// together, the same four that FormDeactivate sets for the shut lock.
void TForm8::SpeedButton1Click(QObject *) {
    if (bloccato == 1) {
        DBNavigator1->SetEnabled(true);
        SpeedButton1->LoadGlyphFromFile(LockOpen);
        DBGrid1->SetOptions(EditingOptions);
        bloccato = 0;
    } else {
        DBNavigator1->SetEnabled(false);
        SpeedButton1->LoadGlyphFromFile(LockShut);
        DBGrid1->SetOptions(ReadOnlyOptions);
        bloccato = 1;
    }
}
