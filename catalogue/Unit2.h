/*
 * Declares TForm2 over LIBRI.db with public pointers to its twelve book fields, five search label
 * and edit pairs, and their click handlers. The EntryWindow override names the entry window.
 */
#pragma once
// The books browse window.
#include "catalogue/BrowseForm.h"

class TForm2 : public TBrowseForm {
    Q_OBJECT
public:
    TForm2();

    // The same object as the base's titleLabel; the constructor sets it.
    TLabel *Label5;

    TStringField *Table1TITOLO;
    TStringField *Table1AUTORE;
    TStringField *Table1GENERE;
    TStringField *Table1EDIZIONE;
    TStringField *Table1CODICE;
    TStringField *Table1CEDIZIONE;
    TStringField *Table1CORDINE;
    TStringField *Table1VARIE;
    TStringField *Table1SETTORE;
    TFloatField *Table1CPREZZO;
    TFloatField *Table1QUANTITA;
    TFloatField *Table1NOVITA;

    TLabel *Label1;
    TEdit *Edit1;
    TLabel *Label2;
    TEdit *Edit2;
    TLabel *Label3;
    TEdit *Edit3;
    TLabel *Label4;
    TEdit *Edit4;
    TLabel *Label7;
    TEdit *Edit5;

    void Edit1Click(QObject *Sender);
    void Edit2Click(QObject *Sender);
    void Edit3Click(QObject *Sender);
    void Edit4Click(QObject *Sender);
    void Edit5Click(QObject *Sender);

protected:
    // Returns the global Form3.
    TForm *EntryWindow() const override;
};

extern TForm2 *Form2;
