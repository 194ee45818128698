/*
 * Declares TForm7 over the accessory table with ten public field pointers, six search label and
 * edit pairs, and a click handler for each. The EntryWindow override names the window that adds a
 * new accessory.
 */
#pragma once
// The accessories browse window.
#include "catalogue/BrowseForm.h"

class TForm7 : public TBrowseForm {
    Q_OBJECT
public:
    TForm7();

    // The base's titleLabel, set in the constructor.
    TLabel *Label1;

    TStringField *Table1Articolo;
    TStringField *Table1Varie1;
    TStringField *Table1Varie2;
    TStringField *Table1Varie3;
    TStringField *Table1Marca;
    TStringField *Table1Codice;
    TFloatField *Table1Cprezzo;
    TFloatField *Table1Fprezzo;
    TStringField *Table1Rivenditore;
    TFloatField *Table1Quantita;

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
    TLabel *Label9;
    TEdit *Edit6;

    void Edit1Click(QObject *Sender);
    void Edit2Click(QObject *Sender);
    void Edit3Click(QObject *Sender);
    void Edit4Click(QObject *Sender);
    void Edit5Click(QObject *Sender);
    void Edit6Click(QObject *Sender);

protected:
    // Returns Form12.
    TForm *EntryWindow() const override;
};

extern TForm7 *Form7;
