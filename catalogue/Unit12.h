#pragma once
// The new-accessories entry window: adds one accessory to "artic.db" once its code is in none of the
// three article tables.
#include "platform/db/DB.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Mask.h"
#include "platform/forms/StdCtrls.h"

class TForm12 : public TForm {
    Q_OBJECT
public:
    TForm12();

    TLabel *Label11;
    TEdit *Edit1;
    TEdit *Edit4;
    TEdit *Edit3;
    TEdit *Edit2;
    TEdit *Edit5;
    TEdit *Edit8;
    TEdit *Edit6;
    TMaskEdit *MaskEdit3;
    TMaskEdit *MaskEdit1;
    TMaskEdit *MaskEdit2;
    TLabel *Label14;
    TLabel *Label13;
    TButton *Button1;
    TButton *Button3;
    TButton *Button2;

    TTable *Table1;
    TStringField *Table1CODICE;
    TTable *Table2;
    TStringField *Table2Codice;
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

    void FormCreate(QObject *Sender);
    void FormActivate(QObject *Sender);
    void FormDeactivate(QObject *Sender);
    void Button1Click(QObject *Sender);
    void Button2Click(QObject *Sender);
    void Button3Click(QObject *Sender);
    void MaskEdit1Click(QObject *Sender);
    void MaskEdit2Click(QObject *Sender);
    void MaskEdit3Click(QObject *Sender);
    void trova2();
    void trova3();
    void salva();
    void annulla();

private:
    void resetInputs();
};

extern TForm12 *Form12;
