#include "payments/Unit15.h"

TForm15 *Form15 = nullptr;

TForm15::TForm15() : TForm(QStringLiteral("Form15")) {
    SetCaption(QStringLiteral("Inserimento di un Nuovo Pagamento"));
    SetBorderStyle(TFormBorderStyle::bsToolWindow);
    SetPosition(TPosition::poScreenCenter);
    SetColor(clBtnFace);
    SetClientSize(649, 479);

    Table1 = new TTable(this, QStringLiteral("Table1"));
    Table1->SetTableName(QStringLiteral("paga1.DB"));
    Table1Cognome = new TStringField(Table1, QStringLiteral("Cognome"), 50);
    Table1Nome = new TStringField(Table1, QStringLiteral("Nome"), 50);
    Table1Articolo = new TStringField(Table1, QStringLiteral("Articolo"), 50);
    Table1Importo = new TFloatField(Table1, QStringLiteral("Importo"));
    Table1Idata = new TDateField(Table1, QStringLiteral("Idata"));
    Table1Fdata = new TDateField(Table1, QStringLiteral("Fdata"));
    Table1Dati = new TStringField(Table1, QStringLiteral("Dati"), 60);
    Table1Irata = new TFloatField(Table1, QStringLiteral("Irata"));
    Table1Residuo = new TFloatField(Table1, QStringLiteral("Residuo"));
    Table1->Open();
}
