// The process-wide printer object and its canvas, on the capture.
#include "platform/printing/Printers.h"
#include "platform/printing/PrintCapture.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// Members are built in declaration order, so the capture scope exists before the printer does and
// outlives it; each test's jobs are recorded on this scope.
class PrinterTest : public ::testing::Test {
protected:
    TPrintCaptureScope capture;
    TPrinter printer;
};

// Reads the process-wide Printer(), not a fixture's, with no capture scope; only the font is
// checked, and it is read without starting a job.
TEST(PrinterObjectTest, TheProcessWidePrinterStartsWithTheDefaultFont) {
    const TFont &font = Printer().Canvas().Font;
    EXPECT_EQ(font.Name, QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(font.Size, 8);
    EXPECT_EQ(font.Style, 0u);
    EXPECT_EQ(font.Color, clBlack);
}

// The height is taken at the default font before the size changes. The second job draws without
// touching the font, so its text records the 18-point blue font set during the first job.
TEST_F(PrinterTest, TheCanvasKeepsItsFontFromOneJobToTheNext) {
    printer.BeginDoc();
    const int h = printer.Canvas().TextHeight(QStringLiteral("Aa"));
    printer.Canvas().Font.Size = 18;
    printer.Canvas().Font.Color = clBlue;
    // The y value is sixteen lines at 1.2 times the text height, with h / 5 truncated: h = 60
    // gives 16 * 72 = 1152.
    printer.Canvas().TextOut(30, 16 * (h + h / 5), QStringLiteral("Oggetto: Pagamento Rata"));
    printer.EndDoc();

    printer.BeginDoc();
    printer.Canvas().TextOut(30, 0, QStringLiteral("second"));
    printer.EndDoc();

    ASSERT_EQ(capture->PrintedJobs().size(), 2);
    // Jobs() lists every job in order, so index 1 is the second BeginDoc and EndDoc pair.
    const TCapturedItem second = capture->Jobs()[1].Pages[0].Texts().at(0);
    EXPECT_EQ(second.Font, TFont::Points(QStringLiteral("MS Sans Serif"), 18, 0, clBlue));
    const TCapturedItem first = capture->Jobs()[0].Pages[0].Texts().at(0);
    EXPECT_EQ(first.Pos(), QPoint(30, 16 * (h + h / 5)));
    EXPECT_EQ(first.Text, QStringLiteral("Oggetto: Pagamento Rata"));
}

TEST_F(PrinterTest, TextExtentIsMeasuredInPrinterPixelsAndGrowsWithTheSize) {
    QSize previous;
    for (int points : {8, 12, 14, 18}) {
        SCOPED_TRACE(points);
        printer.Canvas().Font.Size = points;
        const QSize extent = printer.Canvas().TextExtent(QStringLiteral("Aa"));
        // The whole character cell: a little more than the em at 600 pixels per inch.
        const double em = points * 600.0 / 72.0;
        EXPECT_GT(extent.height(), em);
        EXPECT_LT(extent.height(), 1.3 * em);
        EXPECT_EQ(printer.Canvas().TextHeight(QStringLiteral("Aa")), extent.height());
        EXPECT_EQ(printer.Canvas().TextWidth(QStringLiteral("Aa")), extent.width());
        // A default QSize is invalid, so the first size is only checked against the em bounds.
        if (previous.isValid()) {
            EXPECT_GT(extent.height(), previous.height());
            EXPECT_GT(extent.width(), previous.width());
        }
        previous = extent;
    }
}

// One printer is measured under two capture scopes in turn. The first scope ends at its closing
// brace, so the second measurement sees only the 600-pixel one. The 2-pixel tolerance covers
// rounding of the font at each resolution.
TEST(PrinterResolutionTest, TheSameFontMeasuresInProportionToThePrinterResolution) {
    TPrinter printer;
    int at300 = 0;
    {
        TPrintCaptureScope capture(300);
        at300 = printer.Canvas().TextHeight(QStringLiteral("Aa"));
    }
    TPrintCaptureScope capture(600);
    EXPECT_NEAR(printer.Canvas().TextHeight(QStringLiteral("Aa")), 2 * at300, 2);
}

TEST_F(PrinterTest, StretchDrawRecordsThePictureWithItsTargetRectangle) {
    QImage letterhead(794, 412, QImage::Format_RGB32);
    letterhead.fill(Qt::red);
    printer.BeginDoc();
    printer.Canvas().StretchDraw(RectFromEdges(1, 1, 800, 400), letterhead);
    printer.EndDoc();
    const QList<TCapturedItem> pictures = capture->Jobs()[0].Pages[0].Pictures();
    ASSERT_EQ(pictures.size(), 1);
    // The edges 1, 1, 800, 400 become a rectangle 799 wide and 399 high. The picture keeps its own
    // 794 x 412 pixels, and only the target rectangle is stretched.
    EXPECT_EQ(pictures[0].Rect, QRect(1, 1, 799, 399));
    EXPECT_EQ(pictures[0].Image.size(), QSize(794, 412));
}

TEST_F(PrinterTest, OneJobIsOnePageUnlessNewPageIsCalled) {
    printer.BeginDoc();
    EXPECT_TRUE(printer.Printing());
    EXPECT_EQ(printer.PageNumber(), 1);
    printer.Canvas().TextOut(0, 0, QStringLiteral("one"));
    printer.EndDoc();
    EXPECT_FALSE(printer.Printing());
    printer.BeginDoc();
    printer.NewPage();
    EXPECT_EQ(printer.PageNumber(), 2);
    printer.EndDoc();
    ASSERT_EQ(capture->Jobs().size(), 2);
    EXPECT_EQ(capture->Jobs()[0].Pages.size(), 1);
    EXPECT_EQ(capture->Jobs()[1].Pages.size(), 2);
}

// The nested scope is the newer one, so it governs the page size. A4 at 600 pixels per inch loses
// left plus right, 50 + 70 = 120, in width and top plus bottom, 60 + 80 = 140, in height.
TEST_F(PrinterTest, PageSizeIsThePrintableAreaInPrinterPixels) {
    TPrintCaptureScope bordered(600, QMargins(50, 60, 70, 80));
    EXPECT_EQ(printer.PageWidth(), MmToPixels(210, 600) - 120);
    EXPECT_EQ(printer.PageHeight(), MmToPixels(297, 600) - 140);
}

TEST_F(PrinterTest, DrawingOutsideAJobAndASecondBeginAreRefused) {
    try {
        printer.Canvas().TextOut(0, 0, QStringLiteral("x"));
        FAIL();
    } catch (const EPrinter &e) {
        EXPECT_EQ(e.Message, QStringLiteral("Printer is not currently printing"));
    }
    printer.BeginDoc();
    try {
        printer.BeginDoc();
        FAIL();
    } catch (const EPrinter &e) {
        EXPECT_EQ(e.Message, QStringLiteral("Printing in progress"));
    }
    // Ends the job that the first BeginDoc started, so the printer is not left printing.
    printer.EndDoc();
}

// The job guard starts a job when it is constructed. Leaving its scope through the exception
// without End() aborts it, while End() marks the second job Ended.
TEST_F(PrinterTest, AJobGuardAbortsOnUnwindAndThePrinterStaysUsable) {
    EXPECT_THROW(
        {
            TPrintJob job(printer);
            printer.Canvas().TextOut(0, 0, QStringLiteral("half"));
            throw EConvertError(QStringLiteral("'x' is not a valid integer value"));
        },
        EConvertError);
    EXPECT_FALSE(printer.Printing());
    {
        TPrintJob job(printer);
        printer.Canvas().TextOut(0, 0, QStringLiteral("whole"));
        job.End();
    }
    ASSERT_EQ(capture->Jobs().size(), 2);
    EXPECT_EQ(capture->Jobs()[0].State, TJobState::Aborted);
    EXPECT_EQ(capture->Jobs()[1].State, TJobState::Ended);
}

} // namespace
