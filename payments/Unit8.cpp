#include "payments/Unit8.h"

TForm8 *Form8 = nullptr;

TForm8::TForm8() : TForm(QStringLiteral("Form8")) {
    SetCaption(QStringLiteral("Gestione Verifica Pagamenti"));
    SetBorderStyle(TFormBorderStyle::bsNone);
    SetWindowState(TWindowState::wsMaximized);
    SetColor(clWhite);

    Table1 = new TTable(this, QStringLiteral("Table1"));
    Table1->SetTableName(QStringLiteral("paga1.db"));
    Table1Cognome = new TStringField(Table1, QStringLiteral("Cognome"), 50);
    Table1Nome = new TStringField(Table1, QStringLiteral("Nome"), 50);
    Table1Irata = new TFloatField(Table1, QStringLiteral("Irata"));
    Table1Articolo = new TStringField(Table1, QStringLiteral("Articolo"), 50);
    Table1Importo = new TFloatField(Table1, QStringLiteral("Importo"));
    Table1Idata = new TDateField(Table1, QStringLiteral("Idata"));
    Table1Fdata = new TDateField(Table1, QStringLiteral("Fdata"));
    Table1Dati = new TStringField(Table1, QStringLiteral("Dati"), 60);
    Table1Residuo = new TFloatField(Table1, QStringLiteral("Residuo"));
    DataSource1 = new TDataSource(this, QStringLiteral("DataSource1"));
    DataSource1->SetDataSet(Table1);
    Table1->Open();

    OnCreate = Bind(this, &TForm8::FormCreate);
}

void TForm8::FormCreate(QObject *) {
    SetLeft(0);
    SetTop(50);
}
