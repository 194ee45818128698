#pragma once
// The new-books entry window: adds one book to "LIBRI.db" once its code is in none of the three article
// tables.
#include "platform/db/DB.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Mask.h"
#include "platform/forms/StdCtrls.h"

class TForm3 : public TForm {
    Q_OBJECT
public:
    TForm3();

    TLabel *Label11;
    TEdit *Edit1;
    TEdit *Edit6;
    TEdit *Edit7;
    TEdit *Edit9;
    TEdit *Edit2;
    TEdit *Edit3;
    TEdit *Edit4;
    TEdit *Edit5;
    TEdit *Edit8;
    TMaskEdit *MaskEdit1;
    TMaskEdit *MaskEdit2;
    TCheckBox *CheckBox1;
    TLabel *Label14;
    TLabel *Label13;
    TButton *Button1;
    TButton *Button3;
    TButton *Button2;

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
    TTable *Table2;
    TStringField *Table2Codice;
    TTable *Table3;
    TStringField *Table3Codice;

    void FormCreate(QObject *Sender);
    void FormActivate(QObject *Sender);
    void FormDeactivate(QObject *Sender);
    void Button1Click(QObject *Sender);
    void Button2Click(QObject *Sender);
    void Button3Click(QObject *Sender);
    void MaskEdit1Click(QObject *Sender);
    void MaskEdit2Click(QObject *Sender);
    void trova2();
    void trova3();
    void salva();
    void annulla();

private:
    void resetInputs();
};

extern TForm3 *Form3;
