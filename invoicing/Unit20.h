#pragma once
// The quotation layout: the invoice's letterhead, line table and totals under a customer address.
#include "platform/report/QuickRep.h"

class TQuickReport20 : public TQuickRep {
    Q_OBJECT
public:
    explicit TQuickReport20(QObject *owner);

    TQRBand *TitleBand1;
    TQRImage *QRImage1;

    // Addressee and subject.
    TQRLabel *QRLabel1, *d1, *d2, *d3, *d4, *QRLabel2;

    // Line table.
    TQRLabel *QRLabel36, *QRLabel37, *QRLabel38, *QRLabel40, *QRLabel43;
    TQRLabel *q1, *q2, *q3, *q4, *q5, *q6, *q7, *q8, *q9, *q10, *q11, *q12, *q13;
    TQRLabel *a1, *a2, *a3, *a4, *a5, *a6, *a7, *a8, *a9, *a10, *a11, *a12, *a13;
    TQRLabel *p1, *p2, *p3, *p4, *p5, *p6, *p7, *p8, *p9, *p10, *p11, *p12, *p13;
    TQRLabel *w1, *w2, *w3, *w4, *w5, *w6, *w7, *w8, *w9, *w10, *w11, *w12, *w13;
    TQRLabel *t1, *t2, *t3, *t4, *t5, *t6, *t7, *t8, *t9, *t10, *t11, *t12, *t13;

    // Totals and signature.
    TQRLabel *QRLabel147, *QRLabel39, *QRLabel42, *QRLabel41, *QRLabel47;
    TQRLabel *QRLabel149, *QRLabel150, *QRLabel151, *QRLabel49, *QRLabel3;
};

extern TQuickReport20 *QuickReport20;
