// Pictures of the layouts: JPEG data decoded with libjpeg, stretched to the component's frame.
#include "platform/printing/PrintCapture.h"
#include "platform/report/QRJpeg.h"
#include "platform/report/QuickRep.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <vector>

namespace {

// A baseline JPEG, three 8-bit components: the left half red, the right half blue.
QByteArray makeJpeg(int width, int height) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    // jpeg_mem_dest allocates and grows the buffer itself and leaves its pointer and size after
    // compression ends; the bytes are copied out and then the buffer is freed.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    // One row is built and written for every scanline, so all rows are alike: at width 64, columns
    // 0 to 31 are red and 32 to 63 are blue.
    std::vector<unsigned char> row(size_t(width) * 3);
    for (int x = 0; x < width; ++x) {
        const bool left = x < width / 2;
        row[size_t(x) * 3] = left ? 255 : 0;
        row[size_t(x) * 3 + 1] = 0;
        row[size_t(x) * 3 + 2] = left ? 0 : 255;
    }
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW line = row.data();
        jpeg_write_scanlines(&cinfo, &line, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    QByteArray data(reinterpret_cast<const char *>(buffer), qsizetype(size));
    std::free(buffer);
    return data;
}

// The loose thresholds allow for the colour drift of lossy compression at quality 95.
bool reddish(QRgb pixel) {
    return qRed(pixel) > 200 && qBlue(pixel) < 60 && qGreen(pixel) < 60;
}
bool bluish(QRgb pixel) {
    return qBlue(pixel) > 200 && qRed(pixel) < 60 && qGreen(pixel) < 60;
}

TEST(QRJpegTest, DecodesJpegDataIntoItsPixels) {
    const QImage image = DecodeJpeg(makeJpeg(64, 32));
    ASSERT_EQ(image.size(), QSize(64, 32));
    EXPECT_TRUE(reddish(image.pixel(5, 16)));
    EXPECT_TRUE(bluish(image.pixel(58, 16)));
}

TEST(QRJpegTest, DataThatIsNoJpegFailsWithLibjpegsErrorNumber) {
    // Tries empty data, a non-JPEG header and a JPEG cut after 40 bytes. Each must throw EJPEG
    // rather than return an image.
    for (const QByteArray &bad : {QByteArray(), QByteArray("BM not a jpeg at all"), makeJpeg(16, 16).left(40)}) {
        try {
            (void)DecodeJpeg(bad);
            ADD_FAILURE() << "decoded " << bad.size() << " bytes";
        } catch (const EJPEG &e) {
            EXPECT_TRUE(e.Message.startsWith(QStringLiteral("JPEG error #"))) << e.Message.toStdString();
            EXPECT_EQ(e.ClassName(), QStringLiteral("EJPEG"));
        }
    }
}

class QRImageTest : public ::testing::Test {
protected:
    // With 10 mm margins and the band at the top of the page, the image frame starts at 10 + 2.12
    // = 12.12 mm on both axes.
    QRImageTest() {
        report.Page.TopMargin = 10;
        report.Page.LeftMargin = 10;
        report.ShowProgress = false;
        band->SetBounds(0, 0, 170.13, 38.89);
        image->SetBounds(2.12, 2.12, 84.93, 36.25);
        image->LoadJpeg(makeJpeg(794, 412));
    }
    QObject owner;
    TQuickRep report{&owner, QStringLiteral("QuickReport18")};
    TQRBand *band = new TQRBand(&report, QStringLiteral("TitleBand1"), TQRBandType::rbTitle);
    TQRImage *image = new TQRImage(band, QStringLiteral("QRImage1"));
};

TEST_F(QRImageTest, AStretchedPictureFillsItsFrameExactly) {
    image->SetStretch(true);
    TPrintCaptureScope capture;
    report.Print();
    ASSERT_EQ(capture->PrintedJobs().size(), 1);
    const QList<TCapturedItem> pictures = capture->PrintedJobs()[0].Pages[0].Pictures();
    ASSERT_EQ(pictures.size(), 1);
    // The right edge is 12.12 + 84.93 = 97.05 mm and the bottom is 12.12 + 36.25 = 48.37 mm. Width
    // and height are taken as right minus left in pixels, so each edge is rounded on its own.
    const int left = MmToPixels(12.12, 600);
    const int top = MmToPixels(12.12, 600);
    EXPECT_EQ(pictures[0].Rect, QRect(left, top, MmToPixels(97.05, 600) - left, MmToPixels(48.37, 600) - top));
    EXPECT_EQ(pictures[0].Source, QStringLiteral("QRImage1"));
    EXPECT_EQ(pictures[0].Image.size(), QSize(794, 412));

    // On paper: red over the frame's left half, blue over its right half, nothing beyond it.
    report.Prepare();
    // Renders page 0 at 100 pixels per inch. The probes sit 3 or 4 pixels inside the corners and
    // either side of the middle, away from the borders where scaling blends the two colours.
    const QImage page = report.PageImage(0, 100);
    const QRect frame(MmToPixels(12.12, 100), MmToPixels(12.12, 100), MmToPixels(84.93, 100), MmToPixels(36.25, 100));
    EXPECT_TRUE(reddish(page.pixel(frame.left() + 3, frame.top() + 3)));
    EXPECT_TRUE(reddish(page.pixel(frame.left() + frame.width() / 2 - 4, frame.bottom() - 3)));
    EXPECT_TRUE(bluish(page.pixel(frame.left() + frame.width() / 2 + 4, frame.top() + 3)));
    EXPECT_TRUE(bluish(page.pixel(frame.right() - 3, frame.bottom() - 3)));
    // Three pixels past the right and bottom edges the page must still be white.
    EXPECT_EQ(page.pixel(frame.right() + 3, frame.top() + 3), qRgb(255, 255, 255));
    EXPECT_EQ(page.pixel(frame.left() + 3, frame.bottom() + 3), qRgb(255, 255, 255));
}

TEST_F(QRImageTest, AnUnstretchedPictureKeepsItsScreenSizeCutAtTheFrame) {
    image->SetBounds(2.12, 2.12, 50.0, 120.0);
    TPrintCaptureScope capture(96);
    report.Print();
    // QList::value gives an empty job or page if nothing was printed, so the size assertion fails
    // instead of indexing past the end.
    const QList<TCapturedItem> pictures = capture->PrintedJobs().value(0).Pages.value(0).Pictures();
    ASSERT_EQ(pictures.size(), 1);
    // 50 mm of a 794-pixel-wide picture at 96 pixels per inch: 189 columns, all 412 rows.
    EXPECT_EQ(pictures[0].Image.size(), QSize(189, 412));
    EXPECT_EQ(pictures[0].Rect.size(), QSize(189, 412));
}

} // namespace
