#pragma once
// The new-books entry window: adds one book to "LIBRI.db" once its code is in none of the three article
// tables.
#include "catalogue/EntryForm.h"
#include "platform/forms/Mask.h"
#include "platform/forms/StdCtrls.h"

class TForm3 : public TEntryForm {
    Q_OBJECT
public:
    TForm3();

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

    void FormCreate(QObject *Sender);
    void MaskEdit1Click(QObject *Sender);
    void MaskEdit2Click(QObject *Sender);
    void salva() override;

private:
    void resetInputs() override;
};

extern TForm3 *Form3;
