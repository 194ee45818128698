#pragma once
// The invoice composer: 13 invoice lines filled from the basket, the customer block that goes onto the
// invoice and the quotation as it is typed, the seller block, and the three print buttons.
#include "platform/forms/Buttons.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"

class TForm9 : public TForm {
    Q_OBJECT
public:
    TForm9();

    TLabel *Label1;
    TLabel *Label2, *Label3, *Label4, *Label5;
    TLabel *Label6, *Label7, *Label8, *Label9;

    // The lines: quantity, description, unit price, VAT percent.
    TEdit *q1, *q2, *q3, *q4, *q5, *q6, *q7, *q8, *q9, *q10, *q11, *q12, *q13;
    TEdit *a1, *a2, *a3, *a4, *a5, *a6, *a7, *a8, *a9, *a10, *a11, *a12, *a13;
    TEdit *p1, *p2, *p3, *p4, *p5, *p6, *p7, *p8, *p9, *p10, *p11, *p12, *p13;
    TEdit *w1, *w2, *w3, *w4, *w5, *w6, *w7, *w8, *w9, *w10, *w11, *w12, *w13;

    // The customer (printed) and the seller (on screen only).
    TEdit *d1, *d2, *d3, *d4;
    TEdit *ced1, *ced2, *ced3, *ced4, *ced5;

    TButton *Button2;
    TButton *Button1;
    TButton *Button3;
    // Never shown: it carries the letterhead bitmap that the payment pages print.
    TBitBtn *BitBtn1;

    void FormCreate(QObject *Sender);
    void FormActivate(QObject *Sender);
    void Button1Click(QObject *Sender);
    void Button2Click(QObject *Sender);
    void Button3Click(QObject *Sender);
    void d1Change(QObject *Sender);
    void d2Change(QObject *Sender);
    void d3Change(QObject *Sender);
    void d4Change(QObject *Sender);
    void q1Change(QObject *Sender);
    void q2Change(QObject *Sender);
    void q3Change(QObject *Sender);
    void q4Change(QObject *Sender);
    void q5Change(QObject *Sender);
    void q6Change(QObject *Sender);
    void q7Change(QObject *Sender);
    void q8Change(QObject *Sender);
    void q9Change(QObject *Sender);
    void q10Change(QObject *Sender);
    void q11Change(QObject *Sender);
    void q12Change(QObject *Sender);
    void q13Change(QObject *Sender);
    void w1Change(QObject *Sender);
    void w2Change(QObject *Sender);
    void w3Change(QObject *Sender);
    void w4Change(QObject *Sender);
    void w5Change(QObject *Sender);
    void w6Change(QObject *Sender);
    void w7Change(QObject *Sender);
    void w8Change(QObject *Sender);
    void w9Change(QObject *Sender);
    void w10Change(QObject *Sender);
    void w11Change(QObject *Sender);
    void w12Change(QObject *Sender);
    void w13Change(QObject *Sender);
};

extern TForm9 *Form9;
