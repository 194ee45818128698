#pragma once
// The new-accessories entry window: adds one accessory to "artic.db" once its code is in none of the
// three article tables.
#include "catalogue/EntryForm.h"
#include "platform/forms/Mask.h"
#include "platform/forms/StdCtrls.h"

class TForm12 : public TEntryForm {
    Q_OBJECT
public:
    TForm12();

    TEdit *Edit4;
    TEdit *Edit3;
    TEdit *Edit2;
    TEdit *Edit5;
    TEdit *Edit8;
    TEdit *Edit6;
    TMaskEdit *MaskEdit3;
    TMaskEdit *MaskEdit1;
    TMaskEdit *MaskEdit2;

    TStringField *Table3Marca;
    TStringField *Table3Articolo;
    TStringField *Table3Varie1;
    TStringField *Table3Varie2;
    TStringField *Table3Varie3;
    TFloatField *Table3Cprezzo;
    TFloatField *Table3Fprezzo;
    TStringField *Table3Rivenditore;
    TFloatField *Table3Quantita;

    void FormCreate(QObject *Sender);
    void MaskEdit1Click(QObject *Sender);
    void MaskEdit2Click(QObject *Sender);
    void MaskEdit3Click(QObject *Sender);
    void salva() override;

private:
    void resetInputs() override;
};

extern TForm12 *Form12;
