// The capture: what it records and how a page looks when rendered.
#include "platform/printing/PrintCapture.h"
#include "platform/rtl/Exceptions.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Scans the inclusive rectangle and returns true at the first pixel darker than mid-grey. An empty
// rectangle loops zero times and gives false.
bool hasInk(const QImage &image, const QRect &area) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return true;
    return false;
}

TEST(PrintCaptureTest, RecordsEveryDrawingWithItsSourceAndRendersThePage) {
    TPrintCapture capture(600, QMargins(60, 60, 60, 60));
    // At 600 dpi the printable rect is the paper less 60 on each side: 4841 by 6896, starting at
    // 60,60.
    EXPECT_EQ(capture.PaperSize(), QSize(4961, 7016));
    EXPECT_EQ(capture.PrintableRect(), QRect(60, 60, 4961 - 120, 7016 - 120));

    TPrintJobSettings settings;
    settings.Title = QStringLiteral("look");
    settings.Copies = 2;
    capture.BeginDoc(settings);
    TPrintSurface &surface = capture.Surface();
    // Drawings that follow carry this name, which BySource and Source read back.
    surface.SetSource(QStringLiteral("QRLabel26"));
    surface.FrameRect(QRect(600, 600, 300, 120), clBlack, 6);
    surface.SetSource(QStringLiteral("QRLabel23"));
    const TFont font = TFont::Points(QStringLiteral("Arial"), 10, fsBold);
    surface.DrawText(QPoint(1000, 600), font, QStringLiteral("FATTURA"));
    capture.EndDoc();

    ASSERT_EQ(capture.Jobs().size(), 1);
    const TCapturedJob &job = capture.Jobs()[0];
    EXPECT_EQ(job.Settings.Copies, 2);
    const TCapturedPage &page = job.Pages[0];
    ASSERT_EQ(page.Items.size(), 2);
    EXPECT_EQ(page.BySource(QStringLiteral("QRLabel26")).at(0).Kind, TCapturedKind::Frame);
    const TCapturedItem *text = page.FindText(QStringLiteral("FATTURA"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Source, QStringLiteral("QRLabel23"));
    // The captured text rect takes the size MeasureText gives at the capture's 600 dpi.
    EXPECT_EQ(text->Rect.size(), MeasureText(font, QStringLiteral("FATTURA"), 600));

    // At 150 pixels per inch a capture pixel is a quarter; the printable area starts 15 pixels in.
    const QImage image = capture.RenderPage(page, 150);
    // 4961/4 rounds to 1240 and 7016/4 is 1754.
    EXPECT_EQ(image.size(), QSize(1240, 1754));
    // The frame's left edge at 600 plus the margin of 60 is 660, and 660/4 = 165. Its width of 300
    // becomes 75.
    EXPECT_TRUE(hasInk(image, QRect(165, 165, 75, 2)));   // the frame's top edge
    EXPECT_FALSE(hasInk(image, QRect(175, 175, 55, 10))); // the inside of the frame
    // The text at 1000 plus 60 is 1060, and 1060/4 = 265.
    EXPECT_TRUE(hasInk(image, QRect(265, 165, text->Rect.width() / 4, text->Rect.height() / 4)));
    EXPECT_FALSE(hasInk(image, QRect(400, 400, 100, 100)));

    QTemporaryDir dir;
    EXPECT_TRUE(capture.SavePng(page, dir.filePath(QStringLiteral("page.png"))));
    EXPECT_TRUE(capture.SavePdf(job, dir.filePath(QStringLiteral("job.pdf"))));
    QFile pdf(dir.filePath(QStringLiteral("job.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
}

TEST(PrintCaptureTest, KeepsAbortedJobsApartFromPrintedOnes) {
    TPrintCapture capture;
    capture.BeginDoc({});
    // BeginDoc opens the first page and NewPage adds a second, so the aborted job keeps two pages.
    capture.NewPage();
    capture.Abort();
    EXPECT_FALSE(capture.Printing());
    capture.BeginDoc({});
    capture.EndDoc();
    ASSERT_EQ(capture.Jobs().size(), 2);
    EXPECT_EQ(capture.Jobs()[0].State, TJobState::Aborted);
    EXPECT_EQ(capture.Jobs()[0].Pages.size(), 2);
    EXPECT_EQ(capture.PrintedJobs().size(), 1);
    // With no document in progress, asking for the surface throws EPrinter.
    EXPECT_THROW(capture.Surface(), EPrinter);
}

} // namespace
