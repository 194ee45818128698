/*
 * Lays out both payment printouts on one page: PrintPaymentPage draws the letterhead and subject,
 * then the caller's body places its lines at multiples of u.
 */
#include "payments/PaymentPage.h"

#include "invoicing/Unit9.h"

int PaymentTextUnit(const TCanvas &canvas) {
    const int h = canvas.TextHeight(QStringLiteral("Aa"));
    // A text height of 50 pixels gives u = 50 + 10 = 60.
    return h + h / 5;
}

void PrintPaymentPage(const QString &subject, const std::function<void(TCanvas &canvas, int u)> &body) {
    TPrinter &printer = Printer();
    TPrintJob job(printer);
    TCanvas &canvas = printer.Canvas();
    canvas.StretchDraw(RectFromEdges(1, 1, 800, 400), Form9->BitBtn1->Glyph());
    const int u = PaymentTextUnit(canvas);
    canvas.Font.Size = 18;
    canvas.Font.Color = clBlue;
    canvas.TextOut(PaymentLineLeft, 16 * u, subject);
    canvas.Font.Size = 12;
    canvas.Font.Color = clBlack;
    body(canvas, u);
    job.End();
}
