// The quotation layout: every label as laid out, and the printed quotation with the clerk's data.
#include "invoicing/Unit20.h"
#include "InvoicingTestSupport.h"
#include "LayoutCheck.h"

using namespace invoicing_test;

// Adds nothing to ComposerFixture.
class QuotationLayout : public ComposerFixture {};

TEST_F(QuotationLayout, HoldsEveryLabelAsLaidOut) {
    // The page set-up and picture match the invoice's.
    ExpectPage(*QuickReport20, 240.77, {70.11, 32.01});
    // The quotation has its own address block on the right at left 116.42 and no boxed labels.
    // Payment sits lower than on the invoice, at 182.30 instead of 175.95. The shared line table
    // follows these entries.
    const QList<LabelLayout> layout =
        QList<LabelLayout>{
            {"QRLabel1", "Alla Spettabile Ditta:", 85.20, 25.40},
            {"d1", "", 116.42, 31.75},
            {"d2", "", 116.42, 38.10},
            {"d3", "", 116.42, 44.45},
            {"d4", "", 116.42, 50.80},
            {"QRLabel2", "Oggetto: Preventivo", 2.12, 60.59, B12},
            {"QRLabel147", Repeat(90, '_'), 0.00, 165.10},
            {"QRLabel39", "Tot. Imponibile", 61.38, 169.60, B8, Look::Shaded},
            {"QRLabel42", "voce", 85.20, 169.33, I8},
            {"QRLabel41", "Tot. Imposta", 112.18, 169.60, B8, Look::Shaded},
            {"QRLabel47", "voce", 131.76, 169.33, I8},
            {"QRLabel149", Repeat(90, '_'), 0.00, 171.45},
            {"QRLabel151", "TOTALE PREVENTIVO", 90.22, 175.95, B8, Look::Shaded},
            {"QRLabel49", "voce", 121.18, 175.68, I8},
            {"QRLabel150", "Pagamento", 0.00, 182.30, B8},
            {"QRLabel3", "Firma", 113.51, 235.21},
        } +
        LineTable();
    // The label count must also match, so a leftover invoice label on this band would fail.
    ExpectLabels(QuickReport20->TitleBand1, layout);
}

TEST_F(QuotationLayout, PrintsTheCustomerUnderTheAddressAndTheLines) {
    Basket({{"Chitarra classica", 75}});
    OpenComposer();
    Click(Form9->d1);
    Type(Form9->d1, "Rossi Mario");
    Click(Form9->d4);
    // The fiscal code is typed in lower case and expected on paper in capitals.
    Type(Form9->d4, "rssmra80a01h501u");
    TPrintCaptureScope capture;
    // Button1 is the quotation press. Print is clicked inside the preview so that the capture
    // receives the job.
    EXPECT_TRUE(PressAndPreview(
        Form9->Button1, [](TQRStandardPreview *preview) { Click(preview->findChild<QWidget *>("PrintButton")); }));
    ASSERT_EQ(capture->PrintedJobs().size(), 1);
    const TCapturedPage page = capture->PrintedJobs().front().Pages.front();
    const int dpi = capture->Dpi();
    // Every control is first checked at its layout place plus the 10 mm margin.
    ExpectPrintedAtLayoutPlaces(page, QuickReport20->TitleBand1, dpi);
    struct Printed {
        const char *source, *text;
        double left, top; // mm on the paper
    };
    // Positions are layout plus 10 mm. For example, d1 is at 116.42 + 10 = 126.42 and 31.75 + 10 =
    // 41.75, and d4 is at 50.80 + 10 = 60.80.
    for (const Printed &p :
         {Printed{"d1", "ROSSI MARIO", 126.42, 41.75}, Printed{"d4", "RSSMRA80A01H501U", 126.42, 60.80},
          Printed{"a1", "CHITARRA CLASSICA", 25.35, 88.32}, Printed{"p1", "75", 99.43, 88.32},
          Printed{"t1", "75", 146.00, 88.32}, Printed{"QRLabel151", "TOTALE PREVENTIVO", 100.22, 185.95}}) {
        SCOPED_TRACE(p.source);
        const QList<TCapturedItem> drawn = page.BySource(p.source);
        const auto text = std::find_if(drawn.begin(), drawn.end(),
                                       [](const TCapturedItem &item) { return item.Kind == TCapturedKind::Text; });
        ASSERT_NE(text, drawn.end());
        EXPECT_EQ(text->Text, p.text);
        EXPECT_EQ(text->Pos(), QPoint(MmToPixels(p.left, dpi), MmToPixels(p.top, dpi)));
    }
    // The quotation has no boxed labels, so nothing on its page draws a frame.
    EXPECT_TRUE(page.Of(TCapturedKind::Frame).isEmpty());
}
