/*
 * Declares the letter window: labelled data edits for one archive record, and buttons to print,
 * print and delete, or close.
 */
#pragma once
// The instalment letter.
#include "platform/forms/DBCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"

class TForm16 : public TForm {
    Q_OBJECT
public:
    TForm16();

    TLabel *Label6;
    TLabel *Label7;
    TDBEdit *DBEdit1;
    TLabel *Label8;
    TDBEdit *DBEdit2;
    TLabel *Label9;
    TDBEdit *DBEdit3;
    TLabel *Label10;
    TDBEdit *DBEdit4;
    TLabel *Label2;
    TDBEdit *DBEdit6;
    TLabel *Label1;
    TDBEdit *DBEdit5;
    TButton *Button1;
    TButton *Button2;
    TButton *Button3;

    void FormActivate(QObject *Sender);
    void Button1Click(QObject *Sender);
    void Button2Click(QObject *Sender);
    void Button3Click(QObject *Sender);

private:
    // Builds the letter from the edits' current texts; both print buttons use it.
    void printLetter();
};

extern TForm16 *Form16;
