/*
 * Builds the main window: a toolbar of six section toggles plus info and exit buttons, a panel
 * that looks an article code up in the books, instruments and accessories tables, in that order,
 * and the invoice basket. Each toggle flips its stato flag between 1 (closed) and 0 (open), shows
 * or closes its section form, and disables the other five toggles while its section is open. A
 * look-up writes its results only into the panel's labels, and the basket reads those labels, so a
 * search must come before an insertion. The globals righe and nriga hold the basket from index 1
 * on.
 */
#include "shell/Unit1.h"

#include "catalogue/Unit2.h"
#include "catalogue/Unit6.h"
#include "catalogue/Unit7.h"
#include "invoicing/Unit9.h"
#include "labels/Unit14.h"
#include "payments/Unit8.h"
#include "platform/rtl/SysUtils.h"
#include "shell/Unit13.h"
#include "warehouse/Unit10.h"
#include "warehouse/Unit4.h"
#include "warehouse/Unit5.h"

#include <QImage>

TForm1 *Form1 = nullptr;

// Basket rows. Button4Click writes rows 1 to 13, and index 0 is not written here, so the count of
// inserted rows is always nriga minus 1.
std::array<fattura, 15> righe;
// The next row to write. It starts at 1, and the bound in Button4Click keeps it at 14 or below,
// well inside int8_t.
int8_t nriga = 1;

// Each section flag is 1 while its section is closed and the next press of its toggle opens it,
// and 0 while the section is open. FormCreate sets them all to 1.
uint8_t statolibri = 0;
uint8_t statostrumenti = 0;
uint8_t statoaccessori = 0;
uint8_t statopagamenti = 0;
uint8_t statofatture = 0;
uint8_t statomagazzino = 0;

namespace {
// Every toolbar button sits at top 8 with height 33 inside Panel1; only its left edge, width,
// caption and hint differ.
TSpeedButton *ToolbarButton(QWidget *parent, const QString &name, int left, int width, const QString &caption,
                            const QString &hint) {
    auto *button = new TSpeedButton(parent, name);
    button->SetBounds(left, 8, width, 33);
    button->SetCaption(caption);
    button->SetHint(hint);
    return button;
}

TLabel *PanelLabel(QWidget *parent, const QString &name, int left, int top, const QString &caption) {
    auto *label = new TLabel(parent, name);
    label->move(left, top);
    label->SetCaption(caption);
    return label;
}

TButton *PanelButton(QWidget *parent, const QString &name, int left, int top, int width, int height,
                     const QString &caption) {
    auto *button = new TButton(parent, name);
    button->SetBounds(left, top, width, height);
    button->SetCaption(caption);
    return button;
}

} // namespace

// Builds every component in code and binds the handlers last. The start state (flags, glyphs, flat
// toggles, basket index) is set in FormCreate through OnCreate.
TForm1::TForm1() : TForm(QStringLiteral("Form1")) {
    SetCaption(QStringLiteral("Morvaneto"));
    SetBorderStyle(TFormBorderStyle::bsNone);
    SetWindowState(TWindowState::wsMaximized);
    SetColor(clWhite);

    // The picture lies under the toolbar's bottom row, as a picture lies under any panel.
    Image1 = new TImage(this, QStringLiteral("Image1"));
    Image1->SetBounds(232, 48, 361, 161);
    Image1->SetPicture(QImage(QStringLiteral(":/mainpicture.png")));

    Panel1 = new TPanel(this, QStringLiteral("Panel1"));
    Panel1->SetHeight(49);
    Panel1->SetAlign(TAlign::alTop);
    SpeedButton1 = ToolbarButton(Panel1, QStringLiteral("SpeedButton1"), 16, 81, QStringLiteral("Libri"),
                                 QStringLiteral("Apre/Chiude Gestione Libri"));
    SpeedButton2 = ToolbarButton(Panel1, QStringLiteral("SpeedButton2"), 110, 83, QStringLiteral("Strumenti"),
                                 QStringLiteral("Apre/Chiude Gestione Strumenti Musicali"));
    SpeedButton3 = ToolbarButton(Panel1, QStringLiteral("SpeedButton3"), 205, 76, QStringLiteral("Accessori"),
                                 QStringLiteral("Apre/Chiude Gestione Accessori"));
    SpeedButton4 = ToolbarButton(Panel1, QStringLiteral("SpeedButton4"), 299, 78, QStringLiteral("Pagamenti"),
                                 QStringLiteral("Gestione Verifica Pagamenti"));
    SpeedButton5 = ToolbarButton(Panel1, QStringLiteral("SpeedButton5"), 394, 79, QStringLiteral("Fatture"),
                                 QStringLiteral("Gestione Fatture"));
    SpeedButton6 = ToolbarButton(Panel1, QStringLiteral("SpeedButton6"), 488, 81, QStringLiteral("Magazzino"),
                                 QStringLiteral("Magazzino"));
    for (TSpeedButton *toggle : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton5, SpeedButton6})
        toggle->SetNumGlyphs(2);
    SpeedButton8 = ToolbarButton(Panel1, QStringLiteral("SpeedButton8"), 592, 33, QString(), QStringLiteral("Info"));
    SpeedButton8->SetGlyph(TBitmap(QImage(QStringLiteral(":/info.png"))));
    SpeedButton8->SetNumGlyphs(2);
    SpeedButton8->SetFlat(true);
    SpeedButton7 = ToolbarButton(Panel1, QStringLiteral("SpeedButton7"), 688, 73, QStringLiteral("Esci"),
                                 QStringLiteral("Esce dal programma"));
    SpeedButton7->SetGlyph(TBitmap(QImage(QStringLiteral(":/exit.png"))));
    SpeedButton7->SetNumGlyphs(2);

    Panel2 = new TPanel(this, QStringLiteral("Panel2"));
    Panel2->SetBounds(112, 216, 625, 289);
    Panel2->SetBevelInner(TBevelCut::bvRaised);
    Panel2->SetBevelWidth(4);
    Panel2->SetColor(cl3DLight);
    Panel2->SetFont(TFont::Points(QStringLiteral("MS Sans Serif"), 14, fsBold));
    Label1 = PanelLabel(Panel2, QStringLiteral("Label1"), 24, 18, QStringLiteral("Inserire il Codice"));
    Edit1 = new TEdit(Panel2, QStringLiteral("Edit1"));
    Edit1->SetBounds(24, 50, 225, 32);
    Button1 = PanelButton(Panel2, QStringLiteral("Button1"), 264, 48, 105, 36, QStringLiteral("Ricerca"));
    // As the default button, Button1 is the one Enter presses, so typing a code and pressing Enter
    // runs the look-up.
    Button1->SetDefault(true);
    Button1->SetHint(QStringLiteral("Avvia la ricerca dell`articolo nel magazzino"));
    Button2 = PanelButton(Panel2, QStringLiteral("Button2"), 384, 48, 105, 36, QStringLiteral("Carica"));
    Button2->SetHint(QStringLiteral("Carica l'articolo nel magazzino"));
    Button3 = PanelButton(Panel2, QStringLiteral("Button3"), 504, 48, 105, 36, QStringLiteral("Scarica"));
    Button3->SetHint(QStringLiteral("Scarica l'articolo nel magazzino"));
    Label2 = PanelLabel(Panel2, QStringLiteral("Label2"), 24, 106, QStringLiteral("Codice:"));
    Label3 = PanelLabel(Panel2, QStringLiteral("Label3"), 136, 106, QString(16, QLatin1Char(' ')));
    Label4 = PanelLabel(Panel2, QStringLiteral("Label4"), 24, 140, QStringLiteral("Articolo:"));
    Label5 = new TLabel(Panel2, QStringLiteral("Label5"));
    Label5->move(136, 147);
    Label5->SetFont(TFont::Points(QStringLiteral("MS Sans Serif"), 8, fsBold));
    Label5->SetCaption(QString(19, QLatin1Char(' ')));
    Label6 = PanelLabel(Panel2, QStringLiteral("Label6"), 24, 174, QStringLiteral("Prezzo:"));
    // The price starts as a single space, not empty. Button4Click rejects both values, so before
    // any search the basket takes nothing.
    Label7 = PanelLabel(Panel2, QStringLiteral("Label7"), 136, 174, QStringLiteral(" "));
    Label8 = PanelLabel(Panel2, QStringLiteral("Label8"), 24, 208, QStringLiteral("Pezzi:"));
    Label9 = PanelLabel(Panel2, QStringLiteral("Label9"), 136, 208, QString(13, QLatin1Char(' ')));
    Label10 = PanelLabel(Panel2, QStringLiteral("Label10"), 24, 242, QStringLiteral("Tipo:"));
    Label11 = PanelLabel(Panel2, QStringLiteral("Label11"), 136, 242, QString(13, QLatin1Char(' ')));

    Button6 = PanelButton(this, QStringLiteral("Button6"), 112, 512, 129, 25, QStringLiteral("Inserisci in Fattura"));
    Label14 = PanelLabel(this, QStringLiteral("Label14"), 248, 512, QStringLiteral("Max 13 Articoli"));
    // This count matches nriga starting at 1, that is, 0 rows inserted.
    Label15 = PanelLabel(this, QStringLiteral("Label15"), 248, 536, QStringLiteral("Articoli inseriti: 0"));
    Button7 = PanelButton(this, QStringLiteral("Button7"), 360, 512, 121, 25, QStringLiteral("Cancella Fattura"));
    SpeedButton9 = new TSpeedButton(this, QStringLiteral("SpeedButton9"));
    SpeedButton9->SetBounds(616, 512, 121, 25);
    SpeedButton9->SetCaption(QStringLiteral("Crea Etichette"));

    // The code edit comes first, so it holds the focus when the window is first shown.
    QWidget::setTabOrder(Edit1, Button1);
    QWidget::setTabOrder(Button1, Button2);
    QWidget::setTabOrder(Button2, Button3);
    QWidget::setTabOrder(Button3, Button6);
    QWidget::setTabOrder(Button6, Button7);
    Edit1->setFocus();

    // Each table component gets its fields in code, with the names and sizes of the table file.
    // Button1Click, cerca2 and cerca3 set the table name again before every search.
    Table1 = new TTable(this, QStringLiteral("Table1"));
    Table1->SetTableName(QStringLiteral("LIBRI.db"));
    Table1CODICE = new TStringField(Table1, QStringLiteral("CODICE"), 20);
    Table1TITOLO = new TStringField(Table1, QStringLiteral("TITOLO"), 50);
    Table1AUTORE = new TStringField(Table1, QStringLiteral("AUTORE"), 40);
    Table1GENERE = new TStringField(Table1, QStringLiteral("GENERE"), 30);
    Table1EDIZIONE = new TStringField(Table1, QStringLiteral("EDIZIONE"), 20);
    Table1QUANTITA = new TFloatField(Table1, QStringLiteral("QUANTITA"));
    Table1CEDIZIONE = new TStringField(Table1, QStringLiteral("CEDIZIONE"), 15);
    Table1CORDINE = new TStringField(Table1, QStringLiteral("CORDINE"), 15);
    Table1VARIE = new TStringField(Table1, QStringLiteral("VARIE"), 50);
    Table1SETTORE = new TStringField(Table1, QStringLiteral("SETTORE"), 3);
    Table1CPREZZO = new TFloatField(Table1, QStringLiteral("CPREZZO"));

    Table2 = new TTable(this, QStringLiteral("Table2"));
    Table2->SetTableName(QStringLiteral("strum.db"));
    Table2Codice = new TStringField(Table2, QStringLiteral("Codice"), 20);
    Table2Marca = new TStringField(Table2, QStringLiteral("Marca"), 50);
    Table2Strumento = new TStringField(Table2, QStringLiteral("Strumento"), 50);
    Table2Modello = new TStringField(Table2, QStringLiteral("Modello"), 50);
    Table2Varie = new TStringField(Table2, QStringLiteral("Varie"), 50);
    Table2Fprezzo = new TFloatField(Table2, QStringLiteral("Fprezzo"));
    Table2Cprezzo = new TFloatField(Table2, QStringLiteral("Cprezzo"));
    Table2Rivenditore = new TStringField(Table2, QStringLiteral("Rivenditore"), 50);
    Table2Quantita = new TFloatField(Table2, QStringLiteral("Quantita"));

    Table3 = new TTable(this, QStringLiteral("Table3"));
    Table3->SetTableName(QStringLiteral("artic.db"));
    Table3Codice = new TStringField(Table3, QStringLiteral("Codice"), 20);
    Table3Marca = new TStringField(Table3, QStringLiteral("Marca"), 50);
    Table3Articolo = new TStringField(Table3, QStringLiteral("Articolo"), 50);
    Table3Varie1 = new TStringField(Table3, QStringLiteral("Varie1"), 50);
    Table3Varie2 = new TStringField(Table3, QStringLiteral("Varie2"), 50);
    Table3Varie3 = new TStringField(Table3, QStringLiteral("Varie3"), 50);
    Table3Cprezzo = new TFloatField(Table3, QStringLiteral("Cprezzo"));
    Table3Fprezzo = new TFloatField(Table3, QStringLiteral("Fprezzo"));
    Table3Rivenditore = new TStringField(Table3, QStringLiteral("Rivenditore"), 50);
    Table3Quantita = new TFloatField(Table3, QStringLiteral("Quantita"));

    // Button6, captioned "Inserisci in Fattura", runs Button4Click, and Button7 runs Button7Click.
    OnCreate = Bind(this, &TForm1::FormCreate);
    SpeedButton1->OnClick = Bind(this, &TForm1::SpeedButton1Click);
    SpeedButton2->OnClick = Bind(this, &TForm1::SpeedButton2Click);
    SpeedButton3->OnClick = Bind(this, &TForm1::SpeedButton3Click);
    SpeedButton4->OnClick = Bind(this, &TForm1::SpeedButton4Click);
    SpeedButton5->OnClick = Bind(this, &TForm1::SpeedButton5Click);
    SpeedButton6->OnClick = Bind(this, &TForm1::SpeedButton6Click);
    SpeedButton7->OnClick = Bind(this, &TForm1::SpeedButton7Click);
    SpeedButton8->OnClick = Bind(this, &TForm1::SpeedButton8Click);
    SpeedButton9->OnClick = Bind(this, &TForm1::SpeedButton9Click);
    Button2->OnClick = Bind(this, &TForm1::Button2Click);
    Button3->OnClick = Bind(this, &TForm1::Button3Click);
    Edit1->OnChange = Bind(this, &TForm1::Edit1Change);
    Button1->OnClick = Bind(this, &TForm1::Button1Click);
    Button6->OnClick = Bind(this, &TForm1::Button4Click);
    Button7->OnClick = Bind(this, &TForm1::Button7Click);
}

// Puts the window at the screen's corner, marks every section closed, gives each toggle its closed
// glyph, loaded by file name at run time, and its flat look, and empties the basket index.
void TForm1::FormCreate(QObject *) {
    SetLeft(0);
    SetTop(0);
    statolibri = 1;
    statostrumenti = 1;
    statoaccessori = 1;
    statopagamenti = 1;
    statofatture = 1;
    statomagazzino = 1;
    SpeedButton1->LoadGlyphFromFile(QStringLiteral("BOOKSHUT.BMP"));
    SpeedButton6->LoadGlyphFromFile(QStringLiteral("FCABSHUT.BMP"));
    SpeedButton2->LoadGlyphFromFile(QStringLiteral("MUSIC.BMP"));
    SpeedButton3->LoadGlyphFromFile(QStringLiteral("BULBOFF.BMP"));
    SpeedButton4->LoadGlyphFromFile(QStringLiteral("crdfile1.bmp"));
    SpeedButton5->LoadGlyphFromFile(QStringLiteral("Fldrshut.bmp"));
    SpeedButton1->SetFlat(true);
    SpeedButton2->SetFlat(true);
    SpeedButton3->SetFlat(true);
    SpeedButton4->SetFlat(true);
    SpeedButton5->SetFlat(true);
    SpeedButton6->SetFlat(true);
    nriga = 1;
}

// --- section toggles ---

// While a section window is open through its toggle, the other five toggles are disabled.
void TForm1::EnableOtherToggles(TSpeedButton *toggle, bool enabled) {
    // The toggle passed in is never disabled, so it stays the way to close its own section.
    for (TSpeedButton *other : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton5, SpeedButton6})
        if (other != toggle)
            other->SetEnabled(enabled);
}

// A section window shown through its toggle belongs to the main window and stays above it. The window
// manager's close (Alt+F4) is the toggle's closing press, so the toolbar never stays pressed with the
// other toggles disabled behind the window's back.
void TForm1::ShowSection(TForm *section, TSpeedButton *toggle) {
    // This handler is set again at every opening. By the time a close request arrives, the
    // section's flag is already 0, so Click runs the toggle handler's closing branch: the glyph,
    // flag and other toggles are restored just as if the toggle had been pressed.
    section->OnCloseRequest = [toggle](QObject *) { toggle->Click(); };
    section->Show();
}

// The flag chooses the branch: at 1 it opens Form2 and locks the other toggles, at 0 it closes
// Form2. Closing also empties Form2's Label6 and hides its grid, and they stay that way when Form2
// is next shown. The flag changes only after Form2 is shown, and the others are locked last.
void TForm1::SpeedButton1Click(QObject *) {
    if (statolibri == 1) {
        SpeedButton1->SetFlat(false);
        SpeedButton1->LoadGlyphFromFile(QStringLiteral("BOOKOPEN.BMP"));
        ShowSection(Form2, SpeedButton1);
        statolibri = 0;
        EnableOtherToggles(SpeedButton1, false);
    } else {
        SpeedButton1->SetFlat(true);
        SpeedButton1->LoadGlyphFromFile(QStringLiteral("BOOKSHUT.BMP"));
        Form2->Close();
        Form2->Label6->SetCaption(QString());
        Form2->DBGrid1->hide();
        statolibri = 1;
        EnableOtherToggles(SpeedButton1, true);
    }
}

// The instruments toggle keeps its one glyph in both states.
void TForm1::SpeedButton2Click(QObject *) {
    if (statostrumenti == 1) {
        SpeedButton2->SetFlat(false);
        ShowSection(Form6, SpeedButton2);
        statostrumenti = 0;
        EnableOtherToggles(SpeedButton2, false);
    } else {
        SpeedButton2->SetFlat(true);
        Form6->Close();
        Form6->Label6->SetCaption(QString());
        Form6->DBGrid1->hide();
        statostrumenti = 1;
        EnableOtherToggles(SpeedButton2, true);
    }
}

// Same as the books toggle, with the lamp glyphs and Form7.
void TForm1::SpeedButton3Click(QObject *) {
    if (statoaccessori == 1) {
        SpeedButton3->SetFlat(false);
        SpeedButton3->LoadGlyphFromFile(QStringLiteral("BULBON.BMP"));
        ShowSection(Form7, SpeedButton3);
        statoaccessori = 0;
        EnableOtherToggles(SpeedButton3, false);
    } else {
        SpeedButton3->SetFlat(true);
        SpeedButton3->LoadGlyphFromFile(QStringLiteral("BULBOFF.BMP"));
        Form7->Close();
        Form7->Label6->SetCaption(QString());
        Form7->DBGrid1->hide();
        statoaccessori = 1;
        EnableOtherToggles(SpeedButton3, true);
    }
}

// Payments closes Form8 without clearing any of its components, unlike the catalogue sections.
void TForm1::SpeedButton4Click(QObject *) {
    if (statopagamenti == 1) {
        SpeedButton4->SetFlat(false);
        ShowSection(Form8, SpeedButton4);
        statopagamenti = 0;
        SpeedButton4->LoadGlyphFromFile(QStringLiteral("crdfile2.bmp"));
        EnableOtherToggles(SpeedButton4, false);
    } else {
        SpeedButton4->SetFlat(true);
        Form8->Close();
        statopagamenti = 1;
        SpeedButton4->LoadGlyphFromFile(QStringLiteral("crdfile1.bmp"));
        EnableOtherToggles(SpeedButton4, true);
    }
}

// Same pattern for invoices: Form9 is closed as it stands, and the folder glyph follows the state.
void TForm1::SpeedButton5Click(QObject *) {
    if (statofatture == 1) {
        SpeedButton5->SetFlat(false);
        ShowSection(Form9, SpeedButton5);
        statofatture = 0;
        SpeedButton5->LoadGlyphFromFile(QStringLiteral("Fldropen.bmp"));
        EnableOtherToggles(SpeedButton5, false);
    } else {
        SpeedButton5->SetFlat(true);
        Form9->Close();
        statofatture = 1;
        SpeedButton5->LoadGlyphFromFile(QStringLiteral("Fldrshut.bmp"));
        EnableOtherToggles(SpeedButton5, true);
    }
}

// The warehouse window may already have closed itself; this press then only closes it again and
// frees the other toggles.
void TForm1::SpeedButton6Click(QObject *) {
    if (statomagazzino == 1) {
        SpeedButton6->SetFlat(false);
        SpeedButton6->LoadGlyphFromFile(QStringLiteral("FCABOPEN.BMP"));
        ShowSection(Form10, SpeedButton6);
        statomagazzino = 0;
        EnableOtherToggles(SpeedButton6, false);
    } else {
        SpeedButton6->LoadGlyphFromFile(QStringLiteral("FCABSHUT.BMP"));
        SpeedButton6->SetFlat(true);
        Form10->Close();
        statomagazzino = 1;
        EnableOtherToggles(SpeedButton6, true);
    }
}

// --- the other toolbar and panel buttons ---

void TForm1::SpeedButton7Click(QObject *) {
    // Form1 is the program's main window, so closing it ends the program.
    Close();
}

void TForm1::SpeedButton8Click(QObject *) {
    // Shown modally, so the main window takes no input until the info window closes.
    Form13->ShowModal();
}

void TForm1::SpeedButton9Click(QObject *) {
    // The label window opens modally.
    Form14->ShowModal();
}

void TForm1::Button2Click(QObject *) {
    // "Carica" opens the loading dialog modally; the code it works on comes from Label3.
    Form4->ShowModal();
}

void TForm1::Button3Click(QObject *) {
    // "Scarica" opens the unloading dialog modally, which also reads the code from Label3.
    Form5->ShowModal();
}

// --- article look-up ---

// The code label keeps the last code typed; the stock dialogs take it from there.
void TForm1::Edit1Change(QObject *) {
    // Emptying the edit keeps the last code and the results on the panel. Without this return,
    // clearing Edit1 after a search would also blank them.
    if (Edit1->Text().isEmpty())
        return;
    Label3->SetCaption(Edit1->Text());
    Label5->SetCaption(QString());
    Label7->SetCaption(QString());
    Label9->SetCaption(QString());
    Label11->SetCaption(QString());
}

// Searches books, then instruments, then accessories. The first table holding the code fills the
// panel and the later tables are not opened. For example, a code found only among the accessories
// leaves Table1 and Table2 closed and Table3 open.
void TForm1::Button1Click(QObject *) {
    // The table is closed before its name and index change; Open then uses both.
    Table1->Close();
    Table1->SetTableName(QStringLiteral("LIBRI.db"));
    Table1->SetIndexFieldNames(QStringLiteral("Codice"));
    Table1->Open();
    // SetKey switches the table to key entry, so the code written into CODICE next becomes the
    // search key rather than an edit of a record. GotoKey moves to an exact match and reports
    // whether it found one.
    Table1->SetKey();
    Table1CODICE->SetAsString(Edit1->Text());
    if (Table1->GotoKey()) {
        // On a match the table stays open and its current record is the article found; its price
        // and quantity appear as text.
        Label5->SetCaption(Table1TITOLO->AsString() + QLatin1Char(' ') + Table1AUTORE->AsString());
        Label7->SetCaption(Table1CPREZZO->AsString());
        Label9->SetCaption(Table1QUANTITA->AsString());
        Label11->SetCaption(QStringLiteral("Libro"));
    } else {
        // Closing before the next search leaves at most one of the three tables open.
        Table1->Close();
        cerca2();
    }
    // Edit1 is cleared only after cerca2 and cerca3 have read its text; clearing it earlier would
    // make them search for an empty code.
    Edit1->SetText(QString());
    Edit1->SetFocus();
}

// The second step of the look-up. It reads the code from Edit1 again, which still holds it at this
// point.
void TForm1::cerca2() {
    Table2->Close();
    Table2->SetTableName(QStringLiteral("strum.db"));
    Table2->SetIndexFieldNames(QStringLiteral("Codice"));
    Table2->Open();
    Table2->SetKey();
    Table2Codice->SetAsString(Edit1->Text());
    if (Table2->GotoKey()) {
        Label5->SetCaption(Table2Marca->AsString() + QLatin1Char(' ') + Table2Strumento->AsString() + QLatin1Char(' ') +
                           Table2Modello->AsString());
        Label7->SetCaption(Table2Cprezzo->AsString());
        Label9->SetCaption(Table2Quantita->AsString());
        Label11->SetCaption(QStringLiteral("Strumento musicale"));
    } else {
        Table2->Close();
        cerca3();
    }
}

// The last step of the look-up; its results line also adds the three "Varie" fields.
void TForm1::cerca3() {
    Table3->Close();
    Table3->SetTableName(QStringLiteral("artic.db"));
    Table3->SetIndexFieldNames(QStringLiteral("Codice"));
    Table3->Open();
    Table3->SetKey();
    Table3Codice->SetAsString(Edit1->Text());
    if (Table3->GotoKey()) {
        Label5->SetCaption(Table3Marca->AsString() + QLatin1Char(' ') + Table3Articolo->AsString() + QLatin1Char(' ') +
                           Table3Varie1->AsString() + QLatin1Char(' ') + Table3Varie2->AsString() + QLatin1Char(' ') +
                           Table3Varie3->AsString());
        Label7->SetCaption(Table3Cprezzo->AsString());
        Label9->SetCaption(Table3Quantita->AsString());
        Label11->SetCaption(QStringLiteral("Accessorio"));
    } else {
        // No table holds the code. The results are blanked, Label3 still shows the code, and the
        // empty price keeps Button4Click from inserting.
        Table3->Close();
        Label5->SetCaption(QString());
        Label7->SetCaption(QString());
        Label9->SetCaption(QString());
        Label11->SetCaption(QString());
    }
}

// --- invoice basket ---

// Takes what the panel shows, not what the table holds; nothing shown or a full basket inserts nothing.
void TForm1::Button4Click(QObject *) {
    // With nriga at 13, one more row goes in and nriga becomes 14; after that, every press inserts
    // nothing, which gives the 13-article limit on the label. An empty price or the start-up
    // single space also inserts nothing.
    if (nriga < 14 && !Label7->Caption().isEmpty() && Label7->Caption() != QLatin1String(" ")) {
        righe[nriga].descrizione = Label5->Caption();
        // The price label is read as a whole number. Text such as "12,5" makes StrToInt throw
        // EConvertError. The description is already written by then and nriga does not advance, so
        // the next insertion overwrites that row.
        righe[nriga].prezzo = StrToInt(Label7->Caption());
        // The count is shown before the increment: the first insertion writes row 1, shows 1, and
        // moves nriga to 2.
        Label15->SetCaption(QStringLiteral("Articoli inseriti: ") + IntToStr(nriga));
        nriga = int8_t(nriga + 1);
    }
    Edit1->SetFocus();
}

// The composer's VAT, amounts and totals stay until its next computation overwrites them.
void TForm1::Button7Click(QObject *) {
    // Clears rows 1 to 14. Row 0 is left alone, and every row the basket can hold is covered.
    for (int i = 1; i <= 14; ++i) {
        righe[i].descrizione.clear();
        righe[i].prezzo = 0;
    }
    nriga = 1;
    Label15->SetCaption(QStringLiteral("Articoli inseriti: 0"));
    Edit1->SetFocus();
}
