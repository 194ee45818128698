// The invoice layout: every label as laid out, and the printed invoice with the clerk's data at its places.
#include "invoicing/Unit19.h"
#include "InvoicingTestSupport.h"
#include "LayoutCheck.h"

using namespace invoicing_test;

namespace {

// The expected invoice table. Its order does not matter to ExpectLabels, which finds each entry by
// name and top, but its size must equal the band's label count.
QList<LabelLayout> InvoiceLabels() {
    // Boxed entries are blank captions with a fixed width, such as 5.03 mm for the two
    // document-kind boxes. Every other entry has width 0 and is expected to size to its text.
    QList<LabelLayout> layout = {
        // Header right of the letterhead.
        {"QRLabel26", Repeat(4, ' '), 74.61, 0.00, B10, Look::Boxed, 5.03},
        {"QRLabel23", "DOCUMENTO DI TRASPORTO (D.d.t.)", 83.08, 0.00, B10},
        {"QRLabel27", Repeat(4, ' '), 74.61, 14.82, B10, Look::Boxed, 5.03},
        {"QRLabel24", "FATTURA", 83.08, 14.82, B10},
        {"QRLabel25", "(D.P.R. 472 DEL 14-08-1996 - D.P.R. 696 DEL 21-12-1996", 83.08, 19.05, I8},
        {"QRLabel28", "N." + Repeat(13, '_') + "data" + Repeat(12, '_'), 74.61, 23.28, B10},
        {"QRLabel29", "a mezzo:", 74.61, 29.63},
        {"QRLabel33", Repeat(3, ' '), 93.66, 29.63, R10, Look::Boxed, 3.97},
        {"QRLabel30", "vettore", 100.01, 29.63},
        {"QRLabel34", Repeat(3, ' '), 119.06, 29.63, R10, Look::Boxed, 3.97},
        {"QRLabel31", "cedente", 123.30, 29.63},
        {"QRLabel35", Repeat(3, ' '), 142.35, 29.63, R10, Look::Boxed, 3.97},
        {"QRLabel32", "cessionario", 146.58, 29.63},
        {"QRLabel5", Repeat(91, '_'), 0.00, 31.75},
        // Customer and destination.
        {"QRLabel6", "Cessionario: Ditta, Dipendente, Domicilio o Residenza, Partita Iva", 0.00, 35.98, I8},
        {"QRLabel11", "Luogo di destinazione", 90.22, 35.98},
        {"QRLabel7", "Ditta:", 2.12, 42.33},
        {"d1", "", 16.93, 42.33},
        {"QRLabel8", "Via:", 2.12, 48.68},
        {"d2", "", 16.93, 48.68},
        {"QRLabel9", "Citta':", 2.12, 55.03},
        {"d3", "", 16.93, 55.03},
        {"QRLabel10", "P.i./C.f.:", 2.12, 61.38},
        {"d4", "", 16.93, 61.38},
        {"QRLabel12", Repeat(42, '_'), 90.22, 44.45},
        {"QRLabel13", Repeat(42, '_'), 90.22, 52.92},
        {"QRLabel14", Repeat(42, '_'), 90.22, 61.38},
        // Totals.
        {"QRLabel147", Repeat(90, '_'), 0.00, 165.10},
        {"QRLabel148", "Riferimenti", 0.00, 169.60, B8},
        {"QRLabel39", "Tot. Imponibile", 61.38, 169.60, B8, Look::Shaded},
        {"QRLabel42", "voce", 85.20, 169.33, I8},
        {"QRLabel41", "Tot. Imposta", 112.18, 169.60, B8, Look::Shaded},
        {"QRLabel47", "voce", 131.76, 169.33, I8},
        {"QRLabel149", Repeat(90, '_'), 0.00, 171.45},
        {"QRLabel150", "Pagamento", 0.00, 175.95, B8},
        {"QRLabel151", "TOTALE FATTURA", 90.22, 175.95, B8, Look::Shaded},
        {"QRLabel49", "voce", 121.18, 175.68, I8},
        {"QRLabel164", Repeat(90, '_'), 0.00, 177.80},
        // VAT summary.
        {"QRLabel155", "ALIQUOTA", 2.12, 182.30, I8},
        {"QRLabel169", "IMPONIBILE", 2.12, 186.53, I8},
        {"QRLabel170", "IMPOSTA", 2.12, 190.76, I8},
        {"QRLabel171", Repeat(90, '_'), 0.00, 192.62},
        // Transport block.
        {"QRLabel172", "VETTORE", 2.12, 197.11, I8},
        {"QRLabel176", "DATA E ORA RITIRO", 69.85, 197.11, I8},
        {"QRLabel174", "FIRME", 143.93, 197.11, I8},
        {"QRLabel103", Repeat(71, '_'), 0.00, 207.70},
        {"QRLabel121", Repeat(19, '_'), 131.23, 207.70},
        {"QRLabel51", Repeat(71, '_'), 0.00, 220.40},
        {"QRLabel139", Repeat(19, '_'), 131.23, 220.40},
        {"QRLabel175", "ASPETTO DEI BENI", 2.12, 226.75, I8},
        {"QRLabel173", "NUM. COLLI ", 40.22, 226.75, I8},
        {"", "PESO", 61.38, 226.75, I8},
        {"QRLabel177", "consegna o inizio trasporto  a mezzo", 76.20, 226.75, I8},
        {"QRLabel127", Repeat(19, '_'), 131.23, 235.21},
    };
    // These are eight "|" separators at left 87.31 between the customer and destination columns,
    // named QRLabel15 to QRLabel22. Their tops step by about 4.23 mm, for example from 36.25 to
    // 40.48.
    const double customerBars[] = {36.25, 40.48, 44.71, 48.95, 53.18, 57.41, 61.65, 65.88};
    for (int k = 0; k < 8; ++k)
        layout.append({"QRLabel" + QString::number(15 + k), "|", 87.31, customerBars[k]});
    // The transport separators all stand at left 129.65, but their names are not consecutive, so
    // they are listed by hand. QRLabel59 shares top 209.81 with QRLabel119, and ExpectLabels tells
    // them apart by name.
    const std::pair<const char *, double> transportBars[] = {
        {"QRLabel105", 197.11}, {"QRLabel111", 201.35}, {"QRLabel113", 205.58}, {"QRLabel119", 209.81},
        {"QRLabel67", 214.05},  {"QRLabel75", 218.28},  {"QRLabel83", 222.51},  {"QRLabel131", 226.75},
        {"QRLabel123", 230.98}, {"QRLabel115", 235.21}, {"QRLabel59", 209.81}};
    for (const auto &[name, top] : transportBars)
        layout.append({name, "|", 129.65, top});
    // The goods separators stand in three columns at 36.51, 59.80 and 72.50 mm, each with three
    // rows at 226.75, 230.98 and 235.21.
    const std::tuple<const char *, double, double> goodsBars[] = {
        {"QRLabel129", 36.51, 226.75}, {"QRLabel135", 36.51, 230.98}, {"QRLabel91", 36.51, 235.21},
        {"QRLabel137", 59.80, 226.75}, {"QRLabel143", 59.80, 230.98}, {"QRLabel99", 59.80, 235.21},
        {"QRLabel145", 72.50, 226.75}, {"QRLabel152", 72.50, 230.98}, {"QRLabel107", 72.50, 235.21}};
    for (const auto &[name, left, top] : goodsBars)
        layout.append({name, "|", left, top});
    // There are six VAT summary slots. i is the rate placeholder, l the taxable amount and m the
    // tax. For slot 1, i1 sits at left 31.75 and l1 and m1 at 32.28, 0.53 mm to the right.
    const double rateLefts[] = {31.75, 57.15, 78.32, 101.60, 124.88, 146.05};
    for (int k = 0; k < 6; ++k) {
        const QString n = QString::number(k + 1);
        layout.append({"i" + n, "_______%", rateLefts[k], 182.30});
        layout.append({"l" + n, "voce", rateLefts[k] + 0.53, 186.27, I8});
        layout.append({"m" + n, "voce", rateLefts[k] + 0.53, 190.50, I8});
    }
    // This appends the 70 heading and line labels that the quotation shares, so the invoice table
    // ends with them.
    return layout + LineTable();
}

} // namespace

class InvoiceLayout : public ComposerFixture {};

TEST_F(InvoiceLayout, HoldsEveryLabelAsLaidOut) {
    // The page check is the same as the quotation's: a band 240.77 mm tall and a picture of 70.11
    // by 32.01 mm, smaller than the letterhead's.
    ExpectPage(*QuickReport19, 240.77, {70.11, 32.01});
    // Besides each label's properties, the count check inside ExpectLabels fails on any extra or
    // missing label.
    ExpectLabels(QuickReport19->TitleBand1, InvoiceLabels());
}

TEST_F(InvoiceLayout, PrintsTheClerksDataAtItsPlacesAndTheBoxesEmpty) {
    Basket({{"Chitarra classica", 75}, {"Corde", 9}});
    OpenComposer();
    // This overwrites the refill's "1". The invoice then has 2×75 = 150 at 20 % and 9 at 4 %,
    // giving a taxable total of 159, VAT of 30 + 0.36 and a grand total of 189,36.
    Retype(Form9->q1, "2");
    Retype(Form9->w1, "20");
    Retype(Form9->w2, "4");
    // The customer's text is typed in mixed case and is expected on paper in capitals.
    Click(Form9->d1);
    Type(Form9->d1, "Rossi Mario");
    Click(Form9->d3);
    Type(Form9->d3, "Vastrona");
    // The capture is opened before the press, so the job printed from the preview falls within its
    // scope.
    TPrintCaptureScope capture;
    // The Print button inside the preview sends the page. PressAndPreview closes the preview
    // afterwards.
    EXPECT_TRUE(PressAndPreview(Form9->Button3, [](TQRStandardPreview *preview) {
        EXPECT_EQ(preview->PageCount(), 1);
        Click(preview->findChild<QWidget *>("PrintButton"));
    }));
    ASSERT_EQ(capture->PrintedJobs().size(), 1);
    ASSERT_EQ(capture->PrintedJobs().front().Pages.size(), 1);
    const TCapturedPage page = capture->PrintedJobs().front().Pages.front();
    const int dpi = capture->Dpi();
    // This first checks that every control's ground is filled at its layout place and in layout
    // order.
    ExpectPrintedAtLayoutPlaces(page, QuickReport19->TitleBand1, dpi);

    struct Printed {
        const char *source;
        QString text;
        double left, top; // mm on the paper
    };
    const Printed printed[] = {{"d1", "ROSSI MARIO", 26.93, 52.33},
                               {"d2", "", 26.93, 58.68},
                               {"d3", "VASTRONA", 26.93, 65.03},
                               {"d4", "", 26.93, 71.38},
                               {"QRLabel7", "Ditta:", 12.12, 52.33},
                               {"a1", "CHITARRA CLASSICA", 25.35, 88.32},
                               {"q1", "2", 10.53, 88.32},
                               {"t1", "150", 146.00, 88.32},
                               {"a2", "CORDE", 25.35, 94.67},
                               {"q3", " ", 10.53, 101.02},
                               {"QRLabel49", "189,36", 131.18, 185.68},
                               {"i1", "4 %", 41.75, 192.30},
                               {"QRLabel25", "(D.P.R. 472 DEL 14-08-1996 - D.P.R. 696 DEL 21-12-1996", 93.08, 29.05}};
    for (const Printed &p : printed) {
        SCOPED_TRACE(p.source);
        // For each source, only the first text item it drew is checked, and its position is
        // compared in device pixels.
        const QList<TCapturedItem> drawn = page.BySource(p.source);
        const auto text = std::find_if(drawn.begin(), drawn.end(),
                                       [](const TCapturedItem &item) { return item.Kind == TCapturedKind::Text; });
        ASSERT_NE(text, drawn.end());
        EXPECT_EQ(text->Text, p.text);
        EXPECT_EQ(text->Pos(), QPoint(MmToPixels(p.left, dpi), MmToPixels(p.top, dpi)));
    }

    // The five boxes: blanks in a frame, nothing written into them.
    QStringList framed;
    // Frames are collected in the order they were printed. Only the five boxed labels may draw
    // one.
    for (const TCapturedItem &frame : page.Of(TCapturedKind::Frame))
        framed << frame.Source;
    EXPECT_EQ(framed, QStringList({"QRLabel26", "QRLabel27", "QRLabel33", "QRLabel34", "QRLabel35"}));
    for (const QString &box : framed)
        for (const TCapturedItem &item : page.BySource(box)) {
            if (item.Kind == TCapturedKind::Text) {
                // A box's caption is blanks only, so its printed text trims to nothing.
                EXPECT_TRUE(item.Text.trimmed().isEmpty()) << box.toStdString();
            }
        }
    // The number and date line prints unchanged.
    ASSERT_NE(page.FindText("N." + Repeat(13, '_') + "data" + Repeat(12, '_')), nullptr);
}
