/*
 * Declares TForm6 over strum.db with ten public field pointers, five search label and edit pairs,
 * and their click handlers. The EntryWindow override names the form used to add a new instrument.
 */
#pragma once
// The instruments browse window.
#include "catalogue/BrowseForm.h"

class TForm6 : public TBrowseForm {
    Q_OBJECT
public:
    TForm6();

    // The base's titleLabel, set in the constructor.
    TLabel *Label1;

    TStringField *Table1Strumento;
    TStringField *Table1Modello;
    TStringField *Table1Marca;
    TStringField *Table1Varie;
    TStringField *Table1Codice;
    TFloatField *Table1Fprezzo;
    TFloatField *Table1Cprezzo;
    TStringField *Table1Rivenditore;
    TFloatField *Table1Quantita;
    TFloatField *Table1Lprezzo;

    TLabel *Label2;
    TEdit *Edit1;
    TLabel *Label3;
    TEdit *Edit2;
    TLabel *Label4;
    TEdit *Edit3;
    TLabel *Label5;
    TEdit *Edit4;
    TLabel *Label7;
    TEdit *Edit5;

    void Edit1Click(QObject *Sender);
    void Edit2Click(QObject *Sender);
    void Edit3Click(QObject *Sender);
    void Edit4Click(QObject *Sender);
    void Edit5Click(QObject *Sender);

protected:
    // Returns Form11.
    TForm *EntryWindow() const override;
};

extern TForm6 *Form6;
