#pragma once
// The instalment plan entry.
#include "platform/db/DB.h"
#include "platform/forms/Forms.h"

class TForm15 : public TForm {
    Q_OBJECT
public:
    // Opens the instalment table; its error escapes and ends start-up.
    TForm15();

    TTable *Table1;
    TStringField *Table1Cognome;
    TStringField *Table1Nome;
    TStringField *Table1Articolo;
    TFloatField *Table1Importo;
    TDateField *Table1Idata;
    TDateField *Table1Fdata;
    TStringField *Table1Dati;
    TFloatField *Table1Irata;
    TFloatField *Table1Residuo;
};

extern TForm15 *Form15;
