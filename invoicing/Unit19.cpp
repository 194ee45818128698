/*
 * Builds the printed invoice-and-transport-document page as a single title band 240.77 high, with
 * every label placed by absolute left and top through the ReportParts helpers. The order of
 * creation is fixed: underscore rules first, then the header with its tick boxes, the customer and
 * destination halves, the shared line table, the totals, six VAT slots, the transport block, and
 * the letterhead image last. Labels created empty, as "voce" or with the "_______%" marker are the
 * ones Form9 overwrites before preview: the d customer lines, the totals and the i, l and m VAT
 * slots.
 */
#include "invoicing/Unit19.h"

#include "invoicing/LineLabels.h"
#include "invoicing/ReportParts.h"

// Form9's handlers dereference this pointer, so it must hold a built report before any customer
// keystroke or invoice print.
TQuickReport19 *QuickReport19 = nullptr;

using namespace ReportParts;

namespace {
QString Name(const char *name) {
    return QString::fromLatin1(name);
}

// A "|" of the columns that divide the customer half and the transport block.
TQRLabel *Bar(TQRBand *band, const char *name, double left, double top) {
    // The bar is an ordinary text label, so a column of them stacked about 4.23 apart reads as one
    // vertical line.
    return Text(band, Name(name), QStringLiteral("|"), left, top);
}
} // namespace

TQuickReport19::TQuickReport19(QObject *owner) : TQuickRep(owner, QStringLiteral("QuickReport19")) {
    SetUpPage(*this);
    // 240.77 reaches just below the lowest rows at 235.21, so the whole page fits in this one
    // band.
    TitleBand1 = TitleBand(*this, 240.77);
    TQRBand *band = TitleBand1;
    const TFont bold10 = Arial(10, fsBold);
    const TFont italic8 = Arial(8, fsItalic);
    const TFont bold8 = Arial(8, fsBold);

    // The rules go down first: the labels that stand on them keep their text whole.
    QRLabel5 = Text(band, Name("QRLabel5"), Underscores(91), 0.00, 31.75);
    // Three blank rules under the "Luogo di destinazione" caption, at its left of 90.22; no data
    // label is placed over them.
    QRLabel12 = Text(band, Name("QRLabel12"), Underscores(42), 90.22, 44.45);
    QRLabel13 = Text(band, Name("QRLabel13"), Underscores(42), 90.22, 52.92);
    QRLabel14 = Text(band, Name("QRLabel14"), Underscores(42), 90.22, 61.38);
    // Rules at 165.10, 171.45 and 177.80 frame the two totals rows at 169.60 and 175.95; the one
    // at 192.62 closes the VAT summary above the transport block at 197.11.
    QRLabel147 = Text(band, Name("QRLabel147"), Underscores(90), 0.00, 165.10);
    QRLabel149 = Text(band, Name("QRLabel149"), Underscores(90), 0.00, 171.45);
    QRLabel164 = Text(band, Name("QRLabel164"), Underscores(90), 0.00, 177.80);
    QRLabel171 = Text(band, Name("QRLabel171"), Underscores(90), 0.00, 192.62);
    // The wide transport rules end before the bar column at 129.65, and the 19-underscore ones
    // start just right of it at 131.23, under the signatures column.
    QRLabel103 = Text(band, Name("QRLabel103"), Underscores(71), 0.00, 207.70);
    QRLabel121 = Text(band, Name("QRLabel121"), Underscores(19), 131.23, 207.70);
    QRLabel51 = Text(band, Name("QRLabel51"), Underscores(71), 0.00, 220.40);
    QRLabel139 = Text(band, Name("QRLabel139"), Underscores(19), 131.23, 220.40);
    QRLabel127 = Text(band, Name("QRLabel127"), Underscores(19), 131.23, 235.21);

    // Header, right of the letterhead.
    QRLabel26 = Box(band, Name("QRLabel26"), 4, 74.61, 0.00, 5.03, bold10);
    // QRLabel26 and QRLabel27 are boxes at the same tops as the two document kinds, 0.00 and
    // 14.82, to the left of their text at 83.08.
    QRLabel23 = Text(band, Name("QRLabel23"), QStringLiteral("DOCUMENTO DI TRASPORTO (D.d.t.)"), 83.08, 0.00, bold10);
    QRLabel27 = Box(band, Name("QRLabel27"), 4, 74.61, 14.82, 5.03, bold10);
    QRLabel24 = Text(band, Name("QRLabel24"), QStringLiteral("FATTURA"), 83.08, 14.82, bold10);
    QRLabel25 = Text(band, Name("QRLabel25"), QStringLiteral("(D.P.R. 472 DEL 14-08-1996 - D.P.R. 696 DEL 21-12-1996"),
                     83.08, 19.05, italic8);
    QRLabel28 =
        Text(band, Name("QRLabel28"), QStringLiteral("N.") + Underscores(13) + QStringLiteral("data") + Underscores(12),
             74.61, 23.28, bold10);
    QRLabel29 = Text(band, Name("QRLabel29"), QStringLiteral("a mezzo:"), 74.61, 29.63);
    QRLabel33 = Box(band, Name("QRLabel33"), 3, 93.66, 29.63, 3.97);
    QRLabel30 = Text(band, Name("QRLabel30"), QStringLiteral("vettore"), 100.01, 29.63);
    QRLabel34 = Box(band, Name("QRLabel34"), 3, 119.06, 29.63, 3.97);
    QRLabel31 = Text(band, Name("QRLabel31"), QStringLiteral("cedente"), 123.30, 29.63);
    QRLabel35 = Box(band, Name("QRLabel35"), 3, 142.35, 29.63, 3.97);
    QRLabel32 = Text(band, Name("QRLabel32"), QStringLiteral("cessionario"), 146.58, 29.63);

    // Customer and destination.
    QRLabel6 = Text(band, Name("QRLabel6"),
                    QStringLiteral("Cessionario: Ditta, Dipendente, Domicilio o Residenza, Partita Iva"), 0.00, 35.98,
                    italic8);
    QRLabel11 = Text(band, Name("QRLabel11"), QStringLiteral("Luogo di destinazione"), 90.22, 35.98);
    QRLabel7 = Text(band, Name("QRLabel7"), QStringLiteral("Ditta:"), 2.12, 42.33);
    // The four customer value labels start empty at left 16.93; Form9's d1Change to d4Change copy
    // the typed customer lines into them.
    d1 = Text(band, Name("d1"), QString(), 16.93, 42.33);
    QRLabel8 = Text(band, Name("QRLabel8"), QStringLiteral("Via:"), 2.12, 48.68);
    d2 = Text(band, Name("d2"), QString(), 16.93, 48.68);
    QRLabel9 = Text(band, Name("QRLabel9"), QStringLiteral("Citta':"), 2.12, 55.03);
    d3 = Text(band, Name("d3"), QString(), 16.93, 55.03);
    QRLabel10 = Text(band, Name("QRLabel10"), QStringLiteral("P.i./C.f.:"), 2.12, 61.38);
    d4 = Text(band, Name("d4"), QString(), 16.93, 61.38);
    // Eight bars at left 87.31, from 36.25 down to 65.88, divide the customer half from the
    // destination half that starts at 90.22.
    QRLabel15 = Bar(band, "QRLabel15", 87.31, 36.25);
    QRLabel16 = Bar(band, "QRLabel16", 87.31, 40.48);
    QRLabel17 = Bar(band, "QRLabel17", 87.31, 44.71);
    QRLabel18 = Bar(band, "QRLabel18", 87.31, 48.95);
    QRLabel19 = Bar(band, "QRLabel19", 87.31, 53.18);
    QRLabel20 = Bar(band, "QRLabel20", 87.31, 57.41);
    QRLabel21 = Bar(band, "QRLabel21", 87.31, 61.65);
    QRLabel22 = Bar(band, "QRLabel22", 87.31, 65.88);

    // The line table comes from the helper shared with the quotation and sits between the customer
    // block and the first totals rule at 165.10.
    LayOutLineTable(*this, band);

    // Totals.
    QRLabel148 = Text(band, Name("QRLabel148"), QStringLiteral("Riferimenti"), 0.00, 169.60, bold8);
    QRLabel39 = Shaded(Text(band, Name("QRLabel39"), QStringLiteral("Tot. Imponibile"), 61.38, 169.60, bold8));
    // The "voce" captions of QRLabel42, QRLabel47 and QRLabel49 are placeholders for the taxable,
    // VAT and grand totals, which Form9 writes before preview.
    QRLabel42 = Text(band, Name("QRLabel42"), QStringLiteral("voce"), 85.20, 169.33, italic8);
    QRLabel41 = Shaded(Text(band, Name("QRLabel41"), QStringLiteral("Tot. Imposta"), 112.18, 169.60, bold8));
    QRLabel47 = Text(band, Name("QRLabel47"), QStringLiteral("voce"), 131.76, 169.33, italic8);
    QRLabel150 = Text(band, Name("QRLabel150"), QStringLiteral("Pagamento"), 0.00, 175.95, bold8);
    QRLabel151 = Shaded(Text(band, Name("QRLabel151"), QStringLiteral("TOTALE FATTURA"), 90.22, 175.95, bold8));
    QRLabel49 = Text(band, Name("QRLabel49"), QStringLiteral("voce"), 121.18, 175.68, italic8);

    // VAT summary.
    QRLabel155 = Text(band, Name("QRLabel155"), QStringLiteral("ALIQUOTA"), 2.12, 182.30, italic8);
    QRLabel169 = Text(band, Name("QRLabel169"), QStringLiteral("IMPONIBILE"), 2.12, 186.53, italic8);
    QRLabel170 = Text(band, Name("QRLabel170"), QStringLiteral("IMPOSTA"), 2.12, 190.76, italic8);
    struct VatSlot {
        TQRLabel **rate, **amount, **tax;
        double rateLeft, amountLeft;
    };
    // Each slot's amount and tax labels sit 0.53 right of its rate label; the rows line up with
    // the ALIQUOTA, IMPONIBILE and IMPOSTA captions.
    const VatSlot vatSlots[] = {{&i1, &l1, &m1, 31.75, 32.28},   {&i2, &l2, &m2, 57.15, 57.68},
                                {&i3, &l3, &m3, 78.32, 78.85},   {&i4, &l4, &m4, 101.60, 102.13},
                                {&i5, &l5, &m5, 124.88, 125.41}, {&i6, &l6, &m6, 146.05, 146.58}};
    // k counts from 1 so the object names run i1 to i6, l1 to l6 and m1 to m6, in the same order
    // as the members they are stored in.
    int k = 1;
    for (const VatSlot &vat : vatSlots) {
        *vat.rate = Text(band, QStringLiteral("i%1").arg(k), QStringLiteral("_______%"), vat.rateLeft, 182.30);
        *vat.amount = Text(band, QStringLiteral("l%1").arg(k), QStringLiteral("voce"), vat.amountLeft, 186.27, italic8);
        *vat.tax = Text(band, QStringLiteral("m%1").arg(k), QStringLiteral("voce"), vat.amountLeft, 190.50, italic8);
        ++k;
    }

    // Transport block.
    QRLabel172 = Text(band, Name("QRLabel172"), QStringLiteral("VETTORE"), 2.12, 197.11, italic8);
    QRLabel176 = Text(band, Name("QRLabel176"), QStringLiteral("DATA E ORA RITIRO"), 69.85, 197.11, italic8);
    QRLabel174 = Text(band, Name("QRLabel174"), QStringLiteral("FIRME"), 143.93, 197.11, italic8);
    QRLabel175 = Text(band, Name("QRLabel175"), QStringLiteral("ASPETTO DEI BENI"), 2.12, 226.75, italic8);
    QRLabel173 = Text(band, Name("QRLabel173"), QStringLiteral("NUM. COLLI "), 40.22, 226.75, italic8);
    // The layout left this one without a name.
    Text(band, QString(), QStringLiteral("PESO"), 61.38, 226.75, italic8);
    QRLabel177 =
        Text(band, Name("QRLabel177"), QStringLiteral("consegna o inizio trasporto  a mezzo"), 76.20, 226.75, italic8);
    // The bars at 129.65, from 197.11 to 235.21, separate the signatures column, with FIRME at
    // 143.93, from the rest of the transport block.
    QRLabel105 = Bar(band, "QRLabel105", 129.65, 197.11);
    QRLabel111 = Bar(band, "QRLabel111", 129.65, 201.35);
    QRLabel113 = Bar(band, "QRLabel113", 129.65, 205.58);
    QRLabel119 = Bar(band, "QRLabel119", 129.65, 209.81);
    QRLabel67 = Bar(band, "QRLabel67", 129.65, 214.05);
    QRLabel75 = Bar(band, "QRLabel75", 129.65, 218.28);
    QRLabel83 = Bar(band, "QRLabel83", 129.65, 222.51);
    QRLabel131 = Bar(band, "QRLabel131", 129.65, 226.75);
    QRLabel123 = Bar(band, "QRLabel123", 129.65, 230.98);
    QRLabel115 = Bar(band, "QRLabel115", 129.65, 235.21);
    QRLabel59 = Bar(band, "QRLabel59", 129.65, 209.81);
    // Bars at 36.51, 59.80 and 72.50 over the last three rows stand just left of NUM. COLLI, PESO
    // and the delivery caption, splitting the goods row into four fields.
    QRLabel129 = Bar(band, "QRLabel129", 36.51, 226.75);
    QRLabel135 = Bar(band, "QRLabel135", 36.51, 230.98);
    QRLabel91 = Bar(band, "QRLabel91", 36.51, 235.21);
    QRLabel137 = Bar(band, "QRLabel137", 59.80, 226.75);
    QRLabel143 = Bar(band, "QRLabel143", 59.80, 230.98);
    QRLabel99 = Bar(band, "QRLabel99", 59.80, 235.21);
    QRLabel145 = Bar(band, "QRLabel145", 72.50, 226.75);
    QRLabel152 = Bar(band, "QRLabel152", 72.50, 230.98);
    QRLabel107 = Bar(band, "QRLabel107", 72.50, 235.21);

    // Last, so that no label's white ground covers the picture.
    QRImage1 = Letterhead(band, 70.11, 32.01);
}
