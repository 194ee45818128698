#pragma once
// The new-instruments entry window: adds one instrument to "strum.db" once its code is in none of the
// three article tables.
#include "platform/db/DB.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Mask.h"
#include "platform/forms/StdCtrls.h"

class TForm11 : public TForm {
    Q_OBJECT
public:
    TForm11();

    TLabel *Label11;
    TEdit *Edit1;
    TEdit *Edit3;
    TEdit *Edit2;
    TEdit *Edit8;
    TEdit *Edit4;
    TEdit *Edit5;
    TMaskEdit *MaskEdit3;
    TMaskEdit *MaskEdit4;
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
    TStringField *Table2Marca;
    TStringField *Table2Strumento;
    TStringField *Table2Modello;
    TStringField *Table2Varie;
    TFloatField *Table2Fprezzo;
    TFloatField *Table2Cprezzo;
    TStringField *Table2Rivenditore;
    TFloatField *Table2Quantita;
    TFloatField *Table2Lprezzo;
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
    void MaskEdit3Click(QObject *Sender);
    void MaskEdit4Click(QObject *Sender);
    void trova2();
    void trova3();
    void salva();
    void annulla();

private:
    void resetInputs();
};

extern TForm11 *Form11;
