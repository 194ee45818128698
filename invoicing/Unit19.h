#pragma once
// The invoice layout: invoice and transport document on one A4 page, with the VAT summary.
#include "platform/report/QuickRep.h"

class TQuickReport19 : public TQuickRep {
    Q_OBJECT
public:
    explicit TQuickReport19(QObject *owner);

    TQRBand *TitleBand1;
    TQRImage *QRImage1;

    // Header right of the letterhead: document kind, decree line, number and date, carrier.
    TQRLabel *QRLabel26, *QRLabel23, *QRLabel27, *QRLabel24, *QRLabel25, *QRLabel28, *QRLabel29;
    TQRLabel *QRLabel33, *QRLabel30, *QRLabel34, *QRLabel31, *QRLabel35, *QRLabel32, *QRLabel5;

    // Customer and destination.
    TQRLabel *QRLabel6, *QRLabel11;
    TQRLabel *QRLabel7, *d1, *QRLabel8, *d2, *QRLabel9, *d3, *QRLabel10, *d4;
    TQRLabel *QRLabel12, *QRLabel13, *QRLabel14;
    TQRLabel *QRLabel15, *QRLabel16, *QRLabel17, *QRLabel18, *QRLabel19, *QRLabel20, *QRLabel21, *QRLabel22;

    // Line table.
    TQRLabel *QRLabel36, *QRLabel37, *QRLabel38, *QRLabel40, *QRLabel43;
    TQRLabel *q1, *q2, *q3, *q4, *q5, *q6, *q7, *q8, *q9, *q10, *q11, *q12, *q13;
    TQRLabel *a1, *a2, *a3, *a4, *a5, *a6, *a7, *a8, *a9, *a10, *a11, *a12, *a13;
    TQRLabel *p1, *p2, *p3, *p4, *p5, *p6, *p7, *p8, *p9, *p10, *p11, *p12, *p13;
    TQRLabel *w1, *w2, *w3, *w4, *w5, *w6, *w7, *w8, *w9, *w10, *w11, *w12, *w13;
    TQRLabel *t1, *t2, *t3, *t4, *t5, *t6, *t7, *t8, *t9, *t10, *t11, *t12, *t13;

    // Totals.
    TQRLabel *QRLabel147, *QRLabel148, *QRLabel39, *QRLabel42, *QRLabel41, *QRLabel47;
    TQRLabel *QRLabel149, *QRLabel150, *QRLabel151, *QRLabel49, *QRLabel164;

    // VAT summary: six slots of rate, taxable amount and tax.
    TQRLabel *QRLabel155, *QRLabel169, *QRLabel170;
    TQRLabel *i1, *i2, *i3, *i4, *i5, *i6;
    TQRLabel *l1, *l2, *l3, *l4, *l5, *l6;
    TQRLabel *m1, *m2, *m3, *m4, *m5, *m6;
    TQRLabel *QRLabel171;

    // Transport block.
    TQRLabel *QRLabel172, *QRLabel176, *QRLabel174, *QRLabel103, *QRLabel121, *QRLabel51, *QRLabel139;
    TQRLabel *QRLabel175, *QRLabel173, *QRLabel177, *QRLabel127;
    TQRLabel *QRLabel105, *QRLabel111, *QRLabel113, *QRLabel119, *QRLabel67, *QRLabel75, *QRLabel83;
    TQRLabel *QRLabel131, *QRLabel123, *QRLabel115, *QRLabel59;
    TQRLabel *QRLabel129, *QRLabel135, *QRLabel91, *QRLabel137, *QRLabel143, *QRLabel99;
    TQRLabel *QRLabel145, *QRLabel152, *QRLabel107;
};

extern TQuickReport19 *QuickReport19;
