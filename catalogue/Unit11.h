#pragma once
// The new-instruments entry window: adds one instrument to "strum.db" once its code is in none of the
// three article tables.
#include "catalogue/EntryForm.h"
#include "platform/forms/Mask.h"
#include "platform/forms/StdCtrls.h"

class TForm11 : public TEntryForm {
    Q_OBJECT
public:
    TForm11();

    TEdit *Edit3;
    TEdit *Edit2;
    TEdit *Edit8;
    TEdit *Edit4;
    TEdit *Edit5;
    TMaskEdit *MaskEdit3;
    TMaskEdit *MaskEdit4;
    TMaskEdit *MaskEdit1;
    TMaskEdit *MaskEdit2;

    TStringField *Table2Marca;
    TStringField *Table2Strumento;
    TStringField *Table2Modello;
    TStringField *Table2Varie;
    TFloatField *Table2Fprezzo;
    TFloatField *Table2Cprezzo;
    TStringField *Table2Rivenditore;
    TFloatField *Table2Quantita;
    TFloatField *Table2Lprezzo;

    void FormCreate(QObject *Sender);
    void MaskEdit1Click(QObject *Sender);
    void MaskEdit2Click(QObject *Sender);
    void MaskEdit3Click(QObject *Sender);
    void MaskEdit4Click(QObject *Sender);
    void salva() override;

private:
    void resetInputs() override;
};

extern TForm11 *Form11;
