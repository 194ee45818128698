// The letterhead layout, and the letterhead picture the three layouts share.
#include "invoicing/Unit18.h"
#include "InvoicingTestSupport.h"
#include "LayoutCheck.h"
#include "invoicing/ReportParts.h"
#include "invoicing/Unit19.h"
#include "invoicing/Unit20.h"
#include "platform/report/QRJpeg.h"

using namespace invoicing_test;

// Adds nothing to ComposerFixture; these tests read the letterhead report and the shared picture
// without opening the composer.
class LetterheadLayout : public ComposerFixture {};

TEST_F(LetterheadLayout, HoldsThePictureAloneOnItsBand) {
    // The letterhead band is 38.89 mm tall, against 240.77 for the invoice and the quotation, and
    // its picture is drawn larger, at 84.93 by 36.25 mm.
    ExpectPage(*QuickReport18, 38.89, {84.93, 36.25});
    EXPECT_EQ(QuickReport18->TitleBand1->Controls().size(), 1);
    EXPECT_EQ(QuickReport18->TitleBand1->Controls().front(), QuickReport18->QRImage1);
}

TEST_F(LetterheadLayout, AllThreeLayoutsHoldTheSameBaselineJpeg) {
    const QByteArray jpeg = ReportParts::LetterheadJpeg();
    // There must be more than four bytes before the marker search and the fixed-offset read below
    // mean anything.
    ASSERT_GT(jpeg.size(), 4);
    EXPECT_TRUE(jpeg.startsWith("\xFF\xD8"));
    // Start of frame 0: a baseline picture, 8-bit samples, 412 rows of 794, three components.
    const qsizetype frame = jpeg.indexOf("\xFF\xC0");
    ASSERT_GT(frame, 0);
    // Adding 4 skips the two marker bytes and the two segment-length bytes of the start-of-frame
    // segment.
    EXPECT_EQ(jpeg.mid(frame + 4, 6), QByteArray("\x08\x01\x9C\x03\x1A\x03", 6));
    // No progressive start-of-frame marker may appear anywhere in the data.
    EXPECT_EQ(jpeg.indexOf("\xFF\xC2"), -1);
    const QImage decoded = DecodeJpeg(jpeg);
    for (const TQuickRep *report : {static_cast<TQuickRep *>(QuickReport18), static_cast<TQuickRep *>(QuickReport19),
                                    static_cast<TQuickRep *>(QuickReport20)}) {
        SCOPED_TRACE(report->objectName().toStdString());
        // The pictures are compared as decoded images, so all three layouts must hold the same
        // pixels.
        EXPECT_EQ(report->findChild<TQRImage *>("QRImage1")->Picture(), decoded);
    }
}

TEST_F(LetterheadLayout, RendersThePictureAtItsPlaceOnTheWhitePaper) {
    QuickReport18->Prepare();
    ASSERT_EQ(QuickReport18->PageCount(), 1);
    const int dpi = 100;
    const QImage page = QuickReport18->PageImage(0, dpi);
    EXPECT_EQ(page.size(), QSize(MmToPixels(210, dpi), MmToPixels(297, dpi)));
    // The 12.12 is the 10 mm page margin plus the picture's 2.12 mm offset on its band.
    const QRect picture = Device(QRectF(12.12, 12.12, 84.93, 36.25), dpi);
    int outsideInk = 0;
    int insideInk = 0;
    // Every second pixel in each direction is sampled, which is a quarter of the page.
    for (int y = 0; y < page.height(); y += 2)
        for (int x = 0; x < page.width(); x += 2) {
            const bool ink = page.pixel(x, y) != qRgb(255, 255, 255);
            (picture.adjusted(-1, -1, 1, 1).contains(x, y) ? insideInk : outsideInk) += ink ? 1 : 0;
        }
    EXPECT_EQ(outsideInk, 0);
    // At least one in twenty of the sampled pixels inside the picture must be ink. At 100 dpi the
    // picture is about 334 by 143 pixels, so roughly 600 samples are needed.
    EXPECT_GT(insideInk, picture.width() * picture.height() / 4 / 20);
}
