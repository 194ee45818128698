/*
 * Runs the invoice composer window and turns its entries into the printed invoice and quotation.
 * Each activation reloads the 13 rows from the global righe basket, indexed 1 to 13; a print click
 * converts the row edits back into righe, computes line and document totals, and writes them with
 * the row texts into the report's labels before previewing it. The customer edits bypass righe and
 * go straight to both reports at each keystroke. The Column and handler arrays map row index to
 * form member, so construction, filling, reloading and the tab order all walk rows by number.
 */
#include "invoicing/Unit9.h"

#include "invoicing/LineLabels.h"
#include "invoicing/Unit18.h"
#include "invoicing/Unit19.h"
#include "invoicing/Unit20.h"
#include "platform/rtl/SysUtils.h"
#include "shell/Unit1.h"

#include <QImage>
#include <array>
#include <cstdint>

TForm9 *Form9 = nullptr;

namespace {

using EditMember = TEdit *TForm9::*;
using Handler = void (TForm9::*)(QObject *);
using Column = std::array<EditMember, 13>;

// Entry k of each column is row k+1, so each array must follow q1..q13 order for rows to line up
// with righe[1..13] and with the report's labels of the same index.
constexpr Column Quantities = {&TForm9::q1,  &TForm9::q2,  &TForm9::q3, &TForm9::q4, &TForm9::q5,
                               &TForm9::q6,  &TForm9::q7,  &TForm9::q8, &TForm9::q9, &TForm9::q10,
                               &TForm9::q11, &TForm9::q12, &TForm9::q13};
constexpr Column Descriptions = {&TForm9::a1,  &TForm9::a2,  &TForm9::a3, &TForm9::a4, &TForm9::a5,
                                 &TForm9::a6,  &TForm9::a7,  &TForm9::a8, &TForm9::a9, &TForm9::a10,
                                 &TForm9::a11, &TForm9::a12, &TForm9::a13};
constexpr Column Prices = {&TForm9::p1, &TForm9::p2, &TForm9::p3,  &TForm9::p4,  &TForm9::p5,  &TForm9::p6, &TForm9::p7,
                           &TForm9::p8, &TForm9::p9, &TForm9::p10, &TForm9::p11, &TForm9::p12, &TForm9::p13};
constexpr Column Rates = {&TForm9::w1, &TForm9::w2, &TForm9::w3,  &TForm9::w4,  &TForm9::w5,  &TForm9::w6, &TForm9::w7,
                          &TForm9::w8, &TForm9::w9, &TForm9::w10, &TForm9::w11, &TForm9::w12, &TForm9::w13};
// Handler k must belong to the edit at entry k of Quantities or Rates, since the constructor binds
// them by the same index.
constexpr std::array<Handler, 13> QuantityClicks = {
    &TForm9::q1Change,  &TForm9::q2Change,  &TForm9::q3Change, &TForm9::q4Change, &TForm9::q5Change,
    &TForm9::q6Change,  &TForm9::q7Change,  &TForm9::q8Change, &TForm9::q9Change, &TForm9::q10Change,
    &TForm9::q11Change, &TForm9::q12Change, &TForm9::q13Change};
constexpr std::array<Handler, 13> RateClicks = {
    &TForm9::w1Change,  &TForm9::w2Change,  &TForm9::w3Change, &TForm9::w4Change, &TForm9::w5Change,
    &TForm9::w6Change,  &TForm9::w7Change,  &TForm9::w8Change, &TForm9::w9Change, &TForm9::w10Change,
    &TForm9::w11Change, &TForm9::w12Change, &TForm9::w13Change};

const TFont HeaderFont = TFont::Points(QStringLiteral("MS Sans Serif"), 10, fsBold, clRed);
const TFont CaptionFont = TFont::Points(QStringLiteral("MS Sans Serif"), 10, fsBold, clBlack);
const TFont SellerFont = TFont::Points(QStringLiteral("MS Sans Serif"), 8, fsBold, clNavy);

// The marker of a VAT slot still free.
const QString FreeSlot = QStringLiteral("_______%");

// Every edit of the window looks alike: flat, in capitals, on the inactive-border colour.
TEdit *Field(TForm9 *form, const QString &name, int left, int top, int width, int maxLength, const QString &text) {
    auto *edit = new TEdit(form, name);
    // Every edit is 21 high, which leaves 3 between rows at the constructor's 24 pitch.
    edit->SetBounds(left, top, width, 21);
    edit->SetBorderStyle(TBorderStyle::bsNone);
    edit->SetCharCase(TEditCharCase::ecUpperCase);
    edit->SetColor(clInactiveBorder);
    edit->SetMaxLength(maxLength);
    edit->SetText(text);
    return edit;
}

TLabel *ScreenLabel(TForm9 *form, const QString &name, int left, int top, const TFont &font, const QString &caption) {
    auto *label = new TLabel(form, name);
    label->move(left, top);
    label->SetFont(font);
    label->SetCaption(caption);
    return label;
}

// The product of quantity and price as 32-bit arithmetic leaves it: the low 32 bits, signed.
int32_t Wrapped(int32_t quantity, int32_t price) {
    // The product is formed in 64 bits and then cut to 32. Example: 3 and 1500 give 4500; 3000 and
    // 1,000,000 give 3,000,000,000, whose low 32 bits read as -1,294,967,296, and that value is
    // what the line carries into the totals.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(quantity) * price));
}

// Adds to a sum kept as a double, the addition done in extended precision.
double Added(double sum, Extended value) {
    // Each partial sum is rounded back to double before the next line is added.
    return static_cast<double>(static_cast<Extended>(sum) + value);
}

// Steps shared by the invoice and the quotation: conversions, basket fields, line amounts, totals,
// row texts, blank rows and the VAT total, on the layout's labels of the same names.
template <class R> void FillDocument(TForm9 &form, R &report) {
    using Lines = ReportParts::LineLabels<R>;

    // Each value is stored as soon as it is converted, so a failure leaves the lines before it done.
    for (int i = 1; i <= 13; ++i)
        righe[i].iva = StrToInt((form.*Rates[i - 1])->Text());
    // Quantity and price are both converted before the product is stored, so a failure on row i
    // leaves that row's previous taxable amount in righe.
    for (int i = 1; i <= 13; ++i) {
        const int32_t quantity = StrToInt((form.*Quantities[i - 1])->Text());
        const int32_t price = StrToInt((form.*Prices[i - 1])->Text());
        righe[i].imponibile = Wrapped(quantity, price);
    }
    for (int i = 1; i <= 13; ++i) {
        const fattura &line = righe[i];
        // Example: taxable 250 at rate 20 gives 250 / 100 = 2.5, times 20 = 50, plus 250 = 300;
        // the division is done in Extended, so amounts that are not multiples of 100 keep their
        // fractions.
        righe[i].totale =
            static_cast<double>(static_cast<Extended>(line.imponibile) / 100 * line.iva + line.imponibile);
    }
    // The line-total column prints the taxable amount, not righe[i].totale, which only feeds the
    // grand total.
    for (int i = 1; i <= 13; ++i)
        (report.*Lines::t[i - 1])->SetCaption(FloatToStr(righe[i].imponibile));

    // All 13 rows are summed; rows with quantity 0 add nothing, since their product is 0.
    double taxable = 0;
    for (int i = 1; i <= 13; ++i)
        taxable = Added(taxable, righe[i].imponibile);
    report.QRLabel42->SetCaption(FloatToStr(taxable));
    double grand = 0;
    for (int i = 1; i <= 13; ++i)
        grand = Added(grand, righe[i].totale);
    report.QRLabel49->SetCaption(FloatToStr(grand));

    // Row texts are copied as typed, not as converted, so a quantity typed "007" prints as "007".
    for (int i = 1; i <= 13; ++i)
        (report.*Lines::a[i - 1])->SetCaption((form.*Descriptions[i - 1])->Text());
    for (int i = 1; i <= 13; ++i)
        (report.*Lines::q[i - 1])->SetCaption((form.*Quantities[i - 1])->Text());
    for (int i = 1; i <= 13; ++i)
        (report.*Lines::p[i - 1])->SetCaption((form.*Prices[i - 1])->Text());
    for (int i = 1; i <= 13; ++i)
        (report.*Lines::w[i - 1])->SetCaption((form.*Rates[i - 1])->Text());

    // Only the plain "0" blanks a row; its description stays.
    const QString blank = QStringLiteral(" ");
    for (int i = 1; i <= 13; ++i) {
        // The test is on the text, not the value: "00" prints its row in full even though its
        // amount is 0. The totals were written before, so blanking does not change them.
        if ((form.*Quantities[i - 1])->Text() != QLatin1String("0"))
            continue;
        (report.*Lines::q[i - 1])->SetCaption(blank);
        (report.*Lines::p[i - 1])->SetCaption(blank);
        (report.*Lines::w[i - 1])->SetCaption(blank);
        (report.*Lines::t[i - 1])->SetCaption(blank);
    }

    // The VAT total is the difference of the two totals as printed.
    const Extended printedGrand = StrToFloat(report.QRLabel49->Caption());
    const Extended printedTaxable = StrToFloat(report.QRLabel42->Caption());
    report.QRLabel47->SetCaption(FloatToStr(printedGrand - printedTaxable));
}

// Up to six rates with a positive taxable sum, in ascending order of rate.
void FillVatSummary(TQuickReport19 &report) {
    // Slots are rebuilt on each print: every rate label goes back to the free marker and every
    // amount and tax label to a blank before any slot is filled.
    const std::array<TQRLabel *, 6> rates = {report.i1, report.i2, report.i3, report.i4, report.i5, report.i6};
    const std::array<TQRLabel *, 6> amounts = {report.l1, report.l2, report.l3, report.l4, report.l5, report.l6};
    const std::array<TQRLabel *, 6> taxes = {report.m1, report.m2, report.m3, report.m4, report.m5, report.m6};
    for (TQRLabel *label : rates)
        label->SetCaption(FreeSlot);
    for (TQRLabel *label : amounts)
        label->SetCaption(QStringLiteral(" "));
    for (TQRLabel *label : taxes)
        label->SetCaption(QStringLiteral(" "));

    // Only rates 1 to 99 can get a slot, 99 being the most the two-character rate edit holds; rows
    // at rate 0 count in the totals but not in the summary.
    for (int rate = 1; rate <= 99; ++rate) {
        double sum = 0;
        for (int i = 1; i <= 13; ++i)
            if (righe[i].iva == rate)
                sum = Added(sum, righe[i].imponibile);
        // A rate whose rows sum to zero or less, for instance only zero-quantity rows, takes no
        // slot.
        if (sum <= 0)
            continue;
        // The first slot still showing the marker takes the rate; a filled slot shows text such as
        // "20 %", never equal to the marker. A seventh positive rate finds no free slot and is
        // left out. Example: 500 at 10 and 250 at 20 fill slot 1 with "10 %", 500 and 500 × 0.1,
        // and slot 2 with "20 %", 250 and 250 × 0.2.
        for (int k = 0; k < 6; ++k) {
            if (rates[k]->Caption() != FreeSlot)
                continue;
            const double fraction = static_cast<double>(static_cast<Extended>(rate) / 100);
            rates[k]->SetCaption(IntToStr(rate) + QStringLiteral(" %"));
            amounts[k]->SetCaption(FloatToStr(sum));
            taxes[k]->SetCaption(FloatToStr(static_cast<Extended>(sum) * fraction));
            break;
        }
    }
}

} // namespace

TForm9::TForm9() : TForm(QStringLiteral("Form9")) {
    SetCaption(QStringLiteral("Gestione Fatture"));
    SetBorderStyle(TFormBorderStyle::bsNone);
    SetWindowState(TWindowState::wsMaximized);
    SetColor(clWhite);
    SetFont(TFont::Points(QStringLiteral("MS Sans Serif"), 8));
    SetClientSize(784, 576);

    Label1 = new TLabel(this, QStringLiteral("Label1"));
    Label1->SetFont(TFont::Points(QStringLiteral("MS Sans Serif"), 14, fsBold, clNavy));
    Label1->SetAutoSize(false);
    Label1->SetBounds(0, 0, 784, 24);
    Label1->SetAlignment(TAlignment::taCenter);
    Label1->SetCaption(QStringLiteral("Gestione Fatture"));
    Label1->SetAlign(TAlign::alTop);

    Label2 = ScreenLabel(this, QStringLiteral("Label2"), 32, 152, HeaderFont, QStringLiteral("PEZZI"));
    Label3 = ScreenLabel(this, QStringLiteral("Label3"), 88, 152, HeaderFont,
                         QStringLiteral("DESCRIZIONE DEI BENI (NATURA - QUALITA')"));
    Label4 = ScreenLabel(this, QStringLiteral("Label4"), 608, 152, HeaderFont, QStringLiteral("PREZZO"));
    Label5 = ScreenLabel(this, QStringLiteral("Label5"), 696, 152, HeaderFont, QStringLiteral("IVA %"));

    for (int i = 1; i <= 13; ++i) {
        // Row i sits at 169 + 24 × (i − 1): row 1 at 169, row 13 at 457, below the column captions
        // at 152 and above the buttons at 504.
        const int top = 169 + 24 * (i - 1);
        const QString n = QString::number(i);
        // Quantities and rates start at "0"; the limits allow 4 characters of quantity, 35 of
        // description, 10 of price and 2 of rate.
        this->*Quantities[i - 1] = Field(this, QStringLiteral("q") + n, 32, top, 49, 4, QStringLiteral("0"));
        this->*Descriptions[i - 1] = Field(this, QStringLiteral("a") + n, 88, top, 513, 35, QString());
        this->*Prices[i - 1] = Field(this, QStringLiteral("p") + n, 608, top, 81, 10, QString());
        this->*Rates[i - 1] = Field(this, QStringLiteral("w") + n, 696, top, 57, 2, QStringLiteral("0"));
    }

    // Their text reaches the reports only through d1Change to d4Change, bound at the end of the
    // constructor.
    d1 = Field(this, QStringLiteral("d1"), 504, 25, 249, 0, QString());
    d2 = Field(this, QStringLiteral("d2"), 504, 49, 249, 0, QString());
    d3 = Field(this, QStringLiteral("d3"), 504, 73, 249, 0, QString());
    d4 = Field(this, QStringLiteral("d4"), 504, 97, 249, 0, QString());
    Label6 = ScreenLabel(this, QStringLiteral("Label6"), 448, 32, CaptionFont, QStringLiteral("DITTA"));
    Label7 = ScreenLabel(this, QStringLiteral("Label7"), 472, 56, CaptionFont, QStringLiteral("VIA"));
    Label8 = ScreenLabel(this, QStringLiteral("Label8"), 432, 80, CaptionFont, QStringLiteral("COMUNE"));
    Label9 = ScreenLabel(this, QStringLiteral("Label9"), 432, 104, CaptionFont, QStringLiteral("P.I. / C.F."));

    ced1 = Field(this, QStringLiteral("ced1"), 40, 25, 249, 0, QStringLiteral("Morvaneto Ilario"));
    ced2 =
        Field(this, QStringLiteral("ced2"), 40, 49, 249, 0, QStringLiteral("Via degli Organari, 12 - Vastrona (VN)"));
    ced3 = Field(this, QStringLiteral("ced3"), 40, 73, 249, 0, QStringLiteral("TEL/FAX : 0000 471 205"));
    ced4 = Field(this, QStringLiteral("ced4"), 40, 97, 249, 0, QStringLiteral("PART. IVA 01234567890"));
    ced5 = Field(this, QStringLiteral("ced5"), 40, 121, 249, 0, QString());
    for (TEdit *seller : {ced1, ced2, ced3, ced4, ced5})
        seller->SetFont(SellerFont);

    Button2 = new TButton(this, QStringLiteral("Button2"));
    Button2->SetBounds(72, 504, 131, 25);
    Button2->SetCaption(QStringLiteral("Stampa Carta Intestata"));
    Button1 = new TButton(this, QStringLiteral("Button1"));
    Button1->SetBounds(312, 504, 137, 25);
    Button1->SetCaption(QStringLiteral("Stampa Preventivo"));
    Button3 = new TButton(this, QStringLiteral("Button3"));
    Button3->SetBounds(544, 504, 137, 25);
    Button3->SetCaption(QStringLiteral("Stampa Fattura"));

    // The payment pages print this bitmap as it is: 8 bits a pixel with its 256-colour table.
    BitBtn1 = new TBitBtn(this, QStringLiteral("BitBtn1"));
    BitBtn1->SetBounds(312, 24, 75, 25);
    BitBtn1->SetCaption(QStringLiteral("BitBtn1"));
    BitBtn1->SetGlyph(TBitmap(QImage(QStringLiteral(":/letterhead.bmp"))));
    BitBtn1->SetVisible(false);

    // Tab order: lines 1 to 10, the document buttons, the customer, lines 11 to 13, the seller, the invoice.
    QList<QWidget *> order;
    for (int i = 0; i < 10; ++i)
        order << this->*Descriptions[i] << this->*Quantities[i] << this->*Prices[i] << this->*Rates[i];
    order << Button1 << Button2 << d1 << d2 << d3 << d4;
    for (int i = 10; i < 13; ++i)
        order << this->*Descriptions[i] << this->*Quantities[i] << this->*Prices[i] << this->*Rates[i];
    order << ced1 << ced2 << ced3 << ced4 << ced5 << Button3;
    SetTabOrder(order);

    // These bindings are made last, after every edit that FormCreate and FormActivate touch
    // already exists.
    OnCreate = Bind(this, &TForm9::FormCreate);
    OnActivate = Bind(this, &TForm9::FormActivate);
    Button2->OnClick = Bind(this, &TForm9::Button2Click);
    Button3->OnClick = Bind(this, &TForm9::Button3Click);
    Button1->OnClick = Bind(this, &TForm9::Button1Click);
    d1->OnChange = Bind(this, &TForm9::d1Change);
    d2->OnChange = Bind(this, &TForm9::d2Change);
    d3->OnChange = Bind(this, &TForm9::d3Change);
    d4->OnChange = Bind(this, &TForm9::d4Change);
    // Named for a change, but bound to the click: typing in these edits runs nothing.
    for (int i = 0; i < 13; ++i) {
        (this->*Quantities[i])->OnClick = Bind(this, QuantityClicks[i]);
        (this->*Rates[i])->OnClick = Bind(this, RateClicks[i]);
    }
}

void TForm9::FormCreate(QObject *) {
    // The window is placed at the left edge, 50 down.
    SetLeft(0);
    SetTop(50);
}

// Every activation shows the basket again: what was typed into quantities, descriptions and prices
// goes, the VAT rates and the customer stay.
void TForm9::FormActivate(QObject *) {
    // Focus goes to the first customer line at every activation.
    d1->SetFocus();
    // Order matters: every quantity is set to "0" before descriptions load, so the last loop
    // raises only rows with a description to "1"; the others stay "0" and are blanked on print.
    for (int i = 1; i <= 13; ++i)
        (this->*Quantities[i - 1])->SetText(QStringLiteral("0"));
    for (int i = 1; i <= 13; ++i)
        (this->*Descriptions[i - 1])->SetText(righe[i].descrizione);
    // The stored integer price is shown as text, so 1500 becomes "1500".
    for (int i = 1; i <= 13; ++i)
        (this->*Prices[i - 1])->SetText(IntToStr(righe[i].prezzo));
    for (int i = 1; i <= 13; ++i)
        if (!righe[i].descrizione.isEmpty())
            (this->*Quantities[i - 1])->SetText(QStringLiteral("1"));
}

void TForm9::Button2Click(QObject *) {
    // The letterhead page is previewed as built; nothing from the window is written to it.
    QuickReport18->Preview();
}

void TForm9::Button3Click(QObject *) {
    // FillDocument must run first: FillVatSummary reads the rates and taxable amounts it has just
    // stored in righe.
    FillDocument(*this, *QuickReport19);
    FillVatSummary(*QuickReport19);
    QuickReport19->Preview();
}

void TForm9::Button1Click(QObject *) {
    // The quotation has no VAT slots, so only the shared steps run.
    FillDocument(*this, *QuickReport20);
    QuickReport20->Preview();
}

// The customer block goes onto the invoice, then onto the quotation, at every keystroke.
void TForm9::d1Change(QObject *) {
    // Both reports must already exist, since every keystroke in d1 writes to them.
    QuickReport19->d1->SetCaption(d1->Text());
    QuickReport20->d1->SetCaption(d1->Text());
}

void TForm9::d2Change(QObject *) {
    QuickReport19->d2->SetCaption(d2->Text());
    QuickReport20->d2->SetCaption(d2->Text());
}

void TForm9::d3Change(QObject *) {
    QuickReport19->d3->SetCaption(d3->Text());
    QuickReport20->d3->SetCaption(d3->Text());
}

void TForm9::d4Change(QObject *) {
    QuickReport19->d4->SetCaption(d4->Text());
    QuickReport20->d4->SetCaption(d4->Text());
}

// A click into a quantity or a VAT rate selects it whole, so the next keystroke replaces it.
void TForm9::q1Change(QObject *) {
    q1->SelectAll();
}
void TForm9::q2Change(QObject *) {
    q2->SelectAll();
}
void TForm9::q3Change(QObject *) {
    q3->SelectAll();
}
void TForm9::q4Change(QObject *) {
    q4->SelectAll();
}
void TForm9::q5Change(QObject *) {
    q5->SelectAll();
}
void TForm9::q6Change(QObject *) {
    q6->SelectAll();
}
void TForm9::q7Change(QObject *) {
    q7->SelectAll();
}
void TForm9::q8Change(QObject *) {
    q8->SelectAll();
}
void TForm9::q9Change(QObject *) {
    q9->SelectAll();
}
void TForm9::q10Change(QObject *) {
    q10->SelectAll();
}
void TForm9::q11Change(QObject *) {
    q11->SelectAll();
}
void TForm9::q12Change(QObject *) {
    q12->SelectAll();
}
void TForm9::q13Change(QObject *) {
    q13->SelectAll();
}
// The rate handlers work as the quantity ones do, each tied to its own edit by name, for w1 to
// w13.
void TForm9::w1Change(QObject *) {
    w1->SelectAll();
}
void TForm9::w2Change(QObject *) {
    w2->SelectAll();
}
void TForm9::w3Change(QObject *) {
    w3->SelectAll();
}
void TForm9::w4Change(QObject *) {
    w4->SelectAll();
}
void TForm9::w5Change(QObject *) {
    w5->SelectAll();
}
void TForm9::w6Change(QObject *) {
    w6->SelectAll();
}
void TForm9::w7Change(QObject *) {
    w7->SelectAll();
}
void TForm9::w8Change(QObject *) {
    w8->SelectAll();
}
void TForm9::w9Change(QObject *) {
    w9->SelectAll();
}
void TForm9::w10Change(QObject *) {
    w10->SelectAll();
}
void TForm9::w11Change(QObject *) {
    w11->SelectAll();
}
void TForm9::w12Change(QObject *) {
    w12->SelectAll();
}
void TForm9::w13Change(QObject *) {
    w13->SelectAll();
}
