/*
 * Builds the printed quotation page as one title band 240.77 high, with the same page setup,
 * helpers and line table as the invoice and the letterhead drawn last. The totals labels keep the
 * invoice's names and positions, so Form9 fills both pages with one template; in place of the
 * header and customer halves there is an addressee block and a subject line, and there is no VAT
 * summary or transport block.
 */
#include "invoicing/Unit20.h"

#include "invoicing/LineLabels.h"
#include "invoicing/ReportParts.h"

TQuickReport20 *QuickReport20 = nullptr;

using namespace ReportParts;

namespace {
QString Name(const char *name) {
    return QString::fromLatin1(name);
}
} // namespace

TQuickReport20::TQuickReport20(QObject *owner) : TQuickRep(owner, QStringLiteral("QuickReport20")) {
    SetUpPage(*this);
    TitleBand1 = TitleBand(*this, 240.77);
    TQRBand *band = TitleBand1;
    const TFont italic8 = Arial(8, fsItalic);
    const TFont bold8 = Arial(8, fsBold);

    // The rules go down first: the labels that stand on them keep their text whole.
    QRLabel147 = Text(band, Name("QRLabel147"), Underscores(90), 0.00, 165.10);
    QRLabel149 = Text(band, Name("QRLabel149"), Underscores(90), 0.00, 171.45);

    QRLabel1 = Text(band, Name("QRLabel1"), QStringLiteral("Alla Spettabile Ditta:"), 85.20, 25.40);
    // The four addressee lines start empty; Form9's d1Change to d4Change write the customer into
    // them alongside the invoice's.
    d1 = Text(band, Name("d1"), QString(), 116.42, 31.75);
    d2 = Text(band, Name("d2"), QString(), 116.42, 38.10);
    d3 = Text(band, Name("d3"), QString(), 116.42, 44.45);
    d4 = Text(band, Name("d4"), QString(), 116.42, 50.80);
    QRLabel2 = Text(band, Name("QRLabel2"), QStringLiteral("Oggetto: Preventivo"), 2.12, 60.59, Arial(12, fsBold));

    LayOutLineTable(*this, band);

    QRLabel39 = Shaded(Text(band, Name("QRLabel39"), QStringLiteral("Tot. Imponibile"), 61.38, 169.60, bold8));
    QRLabel42 = Text(band, Name("QRLabel42"), QStringLiteral("voce"), 85.20, 169.33, italic8);
    QRLabel41 = Shaded(Text(band, Name("QRLabel41"), QStringLiteral("Tot. Imposta"), 112.18, 169.60, bold8));
    QRLabel47 = Text(band, Name("QRLabel47"), QStringLiteral("voce"), 131.76, 169.33, italic8);
    QRLabel151 = Shaded(Text(band, Name("QRLabel151"), QStringLiteral("TOTALE PREVENTIVO"), 90.22, 175.95, bold8));
    QRLabel49 = Text(band, Name("QRLabel49"), QStringLiteral("voce"), 121.18, 175.68, italic8);
    // "Pagamento" sits below the grand total at 182.30 here, where the invoice puts it beside it
    // at 175.95.
    QRLabel150 = Text(band, Name("QRLabel150"), QStringLiteral("Pagamento"), 0.00, 182.30, bold8);
    QRLabel3 = Text(band, Name("QRLabel3"), QStringLiteral("Firma"), 113.51, 235.21);

    // Last, so that no label's white ground covers the picture.
    QRImage1 = Letterhead(band, 70.11, 32.01);
}
