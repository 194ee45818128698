/*
 * Lets two report types build the same line table. LineLabels<R> lists pointers to R's 65 label
 * members as five columns of 13. LayOutLineTable creates the five column headings and then one
 * label per column and row, storing each new label through those pointers. R must have TQRLabel
 * pointer members QRLabel36, 37, 38, 40 and 43 plus q1 to q13, a1 to a13, p1 to p13, w1 to w13 and
 * t1 to t13.
 */
#pragma once
// The 13 rows of the line table, which the invoice and the quotation lay out alike: five labels a row,
// named after the column and the row.
#include "invoicing/ReportParts.h"

#include <array>

namespace ReportParts {

// The arrays only compile if R has all 65 members. Index 0 to 12 holds rows 1 to 13.
template <class R> struct LineLabels {
    using Member = TQRLabel *R::*;
    using Column = std::array<Member, 13>;
    static constexpr Column q = {&R::q1, &R::q2, &R::q3,  &R::q4,  &R::q5,  &R::q6, &R::q7,
                                 &R::q8, &R::q9, &R::q10, &R::q11, &R::q12, &R::q13};
    static constexpr Column a = {&R::a1, &R::a2, &R::a3,  &R::a4,  &R::a5,  &R::a6, &R::a7,
                                 &R::a8, &R::a9, &R::a10, &R::a11, &R::a12, &R::a13};
    static constexpr Column p = {&R::p1, &R::p2, &R::p3,  &R::p4,  &R::p5,  &R::p6, &R::p7,
                                 &R::p8, &R::p9, &R::p10, &R::p11, &R::p12, &R::p13};
    static constexpr Column w = {&R::w1, &R::w2, &R::w3,  &R::w4,  &R::w5,  &R::w6, &R::w7,
                                 &R::w8, &R::w9, &R::w10, &R::w11, &R::w12, &R::w13};
    static constexpr Column t = {&R::t1, &R::t2, &R::t3,  &R::t4,  &R::t5,  &R::t6, &R::t7,
                                 &R::t8, &R::t9, &R::t10, &R::t11, &R::t12, &R::t13};
};

// The column headings and the 65 line labels, with their layout captions.
template <class R> void LayOutLineTable(R &report, TQRBand *band) {
    // All five headings sit at top 74.08, which is 4.24 above the first line row at 78.32.
    report.QRLabel36 = Heading(band, QStringLiteral("QRLabel36"), QStringLiteral("Quantita'"), 0.53, 74.08, 12.96);
    report.QRLabel37 =
        Heading(band, QStringLiteral("QRLabel37"), QStringLiteral("Descrizione dei beni "), 15.35, 74.08, 71.70);
    report.QRLabel38 = Heading(band, QStringLiteral("QRLabel38"), QStringLiteral("Prezzo"), 89.43, 74.08, 25.14);
    report.QRLabel40 = Heading(band, QStringLiteral("QRLabel40"), QStringLiteral("I.V.A."), 116.42, 74.08, 15.08,
                               TAlignment::taCenter);
    report.QRLabel43 =
        Heading(band, QStringLiteral("QRLabel43"), QStringLiteral("Totale Imponibile"), 136.00, 74.08, 31.49);

    // members is a reference to one of the static arrays, so the array is not copied.
    struct ColumnLayout {
        const typename LineLabels<R>::Column &members;
        const char *prefix;
        double left;
        const char *caption;
    };
    // The q, a, p and t columns start at their headings' left edges. w starts at 121.18, inside
    // the centred I.V.A. heading that runs from 116.42 to 131.50.
    const ColumnLayout columns[] = {{LineLabels<R>::q, "q", 0.53, "voce"},
                                    {LineLabels<R>::a, "a", 15.35, "voce"},
                                    {LineLabels<R>::p, "p", 89.43, "voce"},
                                    {LineLabels<R>::w, "w", 121.18, "%"},
                                    {LineLabels<R>::t, "t", 136.00, "voce"}};
    // Row i's top is 78.32 + 6.35 × (i − 1). For example, "p7" lands at left 89.43, top 116.42,
    // and row 13 at 154.52. Arial 8 is not 12 pt, so each label is 4.50 high, leaving 1.85 between
    // rows.
    for (const ColumnLayout &column : columns)
        for (int i = 1; i <= 13; ++i)
            report.*column.members[i - 1] =
                Text(band, QString::fromLatin1(column.prefix) + QString::number(i), QString::fromLatin1(column.caption),
                     column.left, 78.32 + 6.35 * (i - 1), Arial(8, fsItalic));
}

} // namespace ReportParts
