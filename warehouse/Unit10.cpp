#include "warehouse/Unit10.h"

TForm10 *Form10 = nullptr;

TForm10::TForm10() : TForm(QStringLiteral("Form10")) {
    SetCaption(QStringLiteral("Gestione Magazzino"));
    SetBorderStyle(TFormBorderStyle::bsNone);
    SetWindowState(TWindowState::wsMaximized);
    SetColor(clWhite);
    SetFont(TFont::Pixels(QStringLiteral("MS Sans Serif"), 11));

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
    Table1NOVITA = new TFloatField(Table1, QStringLiteral("NOVITA"));
    DataSource1 = new TDataSource(this, QStringLiteral("DataSource1"));
    DataSource1->SetDataSet(Table1);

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
    Table2Lprezzo = new TFloatField(Table2, QStringLiteral("Lprezzo"));
    DataSource2 = new TDataSource(this, QStringLiteral("DataSource2"));
    DataSource2->SetDataSet(Table2);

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
    DataSource3 = new TDataSource(this, QStringLiteral("DataSource3"));
    DataSource3->SetDataSet(Table3);

    DBGrid1 = new QWidget(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(64, 96, 689, 289);
    DBGrid1->hide();

    Button1 = new TButton(this, QStringLiteral("Button1"));
    Button1->SetBounds(264, 464, 305, 49);
    Button1->SetFont(TFont::Pixels(QStringLiteral("MS Sans Serif"), 16, fsBold));
    Button1->hide();

    OnCreate = Bind(this, &TForm10::FormCreate);
    OnDeactivate = Bind(this, &TForm10::FormDeactivate);
}

void TForm10::FormCreate(QObject *) {
    SetLeft(0);
    SetTop(50);
}

// Another window of the program became active: the warehouse window closes itself. The main window's
// toggle still counts it as open.
void TForm10::FormDeactivate(QObject *) {
    Close();
    Table1->Close();
    Table2->Close();
    Table3->Close();
    DBGrid1->hide();
    Button1->SetVisible(false);
}
