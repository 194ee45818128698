#pragma once
// The instalment plan entry.
#include "platform/db/DB.h"
#include "platform/forms/Calendar.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Mask.h"
#include "platform/forms/Spin.h"
#include "platform/forms/StdCtrls.h"

#include <QDate>
#include <array>

// The plan last entered, kept for its printed summary.
struct TPianoRate {
    std::array<QDate, 25> scadenze; // due dates numbered 1 to 24
    int numrate = 0;
    QString cognome;
    QString nome;
    QString articolo;
    QString importototale; // as the field showed it, blanks included
    QString importorata;
};
extern TPianoRate pianorate;

class TForm15 : public TForm {
    Q_OBJECT
public:
    // Opens the instalment table; its error escapes and ends start-up.
    TForm15();

    TTable *Table1;
    TStringField *Table1Cognome;
    TStringField *Table1Nome;
    TStringField *Table1Articolo;
    TFloatField *Table1Importo;
    TDateField *Table1Idata;
    TDateField *Table1Fdata;
    TStringField *Table1Dati;
    TFloatField *Table1Irata;
    TFloatField *Table1Residuo;

    TLabel *Label1;
    TLabel *Label2;
    TLabel *Label3;
    TLabel *Label4;
    TLabel *Label5;
    TLabel *Label6;
    TLabel *Label7;
    TLabel *Label8;
    TLabel *Label9;
    TEdit *Edit1;
    TEdit *Edit2;
    TEdit *Edit3;
    TMaskEdit *MaskEdit1;
    TMaskEdit *MaskEdit2;
    TMaskEdit *MaskEdit3;
    TMaskEdit *MaskEdit4;
    TEdit *Edit4;
    TSpinEdit *SpinEdit1;
    TButton *Button1;
    TButton *Button2;
    TButton *Button3;
    TButton *Button4;
    TCalendar *Calendar1;

    void FormActivate(QObject *Sender);
    void FormDeactivate(QObject *Sender);
    void Edit1Exit(QObject *Sender);
    void MaskEdit1Click(QObject *Sender);
    void MaskEdit2Click(QObject *Sender);
    void MaskEdit3Click(QObject *Sender);
    void MaskEdit4Click(QObject *Sender);
    void Button1Click(QObject *Sender);
    void Button2Click(QObject *Sender);
    void Button3Click(QObject *Sender);
    void Button4Click(QObject *Sender);

private:
    void resetInputs();
    QDate nextMonth(const QDate &date);
    // Appends and posts one instalment, its fields filled in the table's order; an error drops the record
    // unposted. k counts from 1; a plan of one instalment takes its due date from the field and owes 0.
    void appendInstalment(int count, int k, const QDate &dueDate);
    // Drops the records of a plan that failed part way.
    static void dropPlan(TDatabase &database);
};

extern TForm15 *Form15;
