#pragma once
// The warehouse window.
#include "platform/db/DB.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"

class TForm10 : public TForm {
    Q_OBJECT
public:
    TForm10();

    TTable *Table1;
    TStringField *Table1CODICE;
    TStringField *Table1TITOLO;
    TStringField *Table1AUTORE;
    TStringField *Table1GENERE;
    TStringField *Table1EDIZIONE;
    TFloatField *Table1QUANTITA;
    TStringField *Table1CEDIZIONE;
    TStringField *Table1CORDINE;
    TStringField *Table1VARIE;
    TStringField *Table1SETTORE;
    TFloatField *Table1CPREZZO;
    TFloatField *Table1NOVITA;
    TDataSource *DataSource1;

    TTable *Table2;
    TStringField *Table2Codice;
    TStringField *Table2Marca;
    TStringField *Table2Strumento;
    TStringField *Table2Modello;
    TStringField *Table2Varie;
    TFloatField *Table2Fprezzo;
    TFloatField *Table2Cprezzo;
    TStringField *Table2Rivenditore;
    TFloatField *Table2Quantita;
    TFloatField *Table2Lprezzo;
    TDataSource *DataSource2;

    TTable *Table3;
    TStringField *Table3Codice;
    TStringField *Table3Marca;
    TStringField *Table3Articolo;
    TStringField *Table3Varie1;
    TStringField *Table3Varie2;
    TStringField *Table3Varie3;
    TFloatField *Table3Cprezzo;
    TFloatField *Table3Fprezzo;
    TStringField *Table3Rivenditore;
    TFloatField *Table3Quantita;
    TDataSource *DataSource3;

    QWidget *DBGrid1;
    TButton *Button1;

    void FormCreate(QObject *Sender);
    void FormDeactivate(QObject *Sender);
};

extern TForm10 *Form10;
