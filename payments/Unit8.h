#pragma once
// The instalment archive.
#include "platform/db/DB.h"
#include "platform/forms/Forms.h"

class TForm8 : public TForm {
    Q_OBJECT
public:
    // Opens the instalment table; its error escapes and ends start-up.
    TForm8();

    TTable *Table1;
    TStringField *Table1Cognome;
    TStringField *Table1Nome;
    TFloatField *Table1Irata;
    TStringField *Table1Articolo;
    TFloatField *Table1Importo;
    TDateField *Table1Idata;
    TDateField *Table1Fdata;
    TStringField *Table1Dati;
    TFloatField *Table1Residuo;
    TDataSource *DataSource1;

    void FormCreate(QObject *Sender);
};

extern TForm8 *Form8;
