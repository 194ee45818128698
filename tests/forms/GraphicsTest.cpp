// TFont sizes and font substitutions; TBitmap loading from the working folder.
#include "platform/printing/Graphics.h"
#include "platform/rtl/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(FontTest, SizesInPointsAndScreenPixels) {
    const struct {
        TFont font;
        int points;
        int screenPixels;
        int printerPixels; // at 600 dpi
    } cases[] = {
        {TFont(), 8, 11, 67},
        {TFont::Pixels(QStringLiteral("MS Sans Serif"), 16, fsBold), 12, 16, 100},
        {TFont::Pixels(QStringLiteral("MS Sans Serif"), 19, fsBold), 14, 19, 117},
        {TFont::Pixels(QStringLiteral("MS Sans Serif"), 13), 10, 13, 83},
        {TFont::Points(QStringLiteral("MS Sans Serif"), 14, fsBold, clNavy), 14, 19, 117},
    };
    for (const auto &c : cases) {
        // A font made from pixels stores its size rounded to whole points at 96 pixels per inch,
        // so 16 pixels read back as 12 points, and 19 pixels (14.25 points) as 14, the same as the
        // 14-point font.
        EXPECT_EQ(c.font.Size, c.points);
        // Screen pixels come back from the whole points at 96 per inch: 8 points give 8 × 96 / 72
        // ≈ 10.67, shown as 11, and 14 points give ≈ 18.67, shown as 19.
        EXPECT_EQ(c.font.ToQFont().pixelSize(), c.screenPixels);
        // Printer pixels are derived from the rounded points, not from the pixel size: the
        // 13-pixel font is 10 points (13 × 72 / 96 = 9.75), and 10 × 600 / 72 ≈ 83.3 gives 83; 8
        // points give ≈ 66.67, printed as 67.
        EXPECT_EQ(c.font.ToQFont(600).pixelSize(), c.printerPixels);
    }
    // Each style flag maps to its own QFont property; strikeout is not in the set, so it must stay
    // off.
    const QFont styled = TFont::Points(QStringLiteral("Arial"), 10, fsBold | fsItalic | fsUnderline).ToQFont();
    EXPECT_TRUE(styled.bold());
    EXPECT_TRUE(styled.italic());
    EXPECT_TRUE(styled.underline());
    EXPECT_FALSE(styled.strikeOut());
}

// On paper each face stands on its metric-compatible twin; on the screen the bitmap face's 8-point size stands
// on a narrower one.
TEST(FontTest, LayoutFontsResolveToInstalledFacesOnPaperAndOnTheScreen) {
    const struct {
        const char *name;
        int points;
        const char *printed;
        const char *shown;
    } cases[] = {
        {"MS Sans Serif", 8, "Liberation Sans", "Liberation Sans Narrow"},
        {"MS Sans Serif", 10, "Liberation Sans", "Liberation Sans"},
        {"Arial", 8, "Liberation Sans", "Liberation Sans"},
        {"Abadi MT Condensed Extra Bold", 12, "Gillius ADF Cond", "Gillius ADF Cond"},
    };
    for (const auto &c : cases) {
        const TFont font = TFont::Points(QString::fromLatin1(c.name), c.points, fsBold);
        // QFontInfo reports the face actually matched, so this checks the installed substitute and
        // not the requested name; the streamed name and size identify the failing case.
        EXPECT_EQ(QFontInfo(font.ToQFont(600)).family(), QString::fromLatin1(c.printed)) << c.name << c.points;
        EXPECT_EQ(QFontInfo(font.ToQFont()).family(), QString::fromLatin1(c.shown)) << c.name << c.points;
        // The substitute keeps the bold weight the font asked for, on the screen as well.
        EXPECT_TRUE(QFontInfo(font.ToQFont()).bold()) << c.name << c.points;
    }
}

// Each test runs in a fresh temporary folder made the working folder, holding a 32×16 red bitmap;
// TearDown restores the previous working folder so later tests are not affected.
class BitmapTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        previous = QDir::currentPath();
        // LoadFromFile is given bare names, so they resolve against this folder.
        QDir::setCurrent(folder.path());
        QImage picture(32, 16, QImage::Format_RGB32);
        picture.fill(Qt::red);
        ASSERT_TRUE(picture.save(QStringLiteral("Fldrshut.bmp"), "BMP"));
    }
    void TearDown() override { QDir::setCurrent(previous); }
    QTemporaryDir folder;
    QString previous;
};

TEST_F(BitmapTest, FileIsFoundInTheWorkingFolderWhateverTheLetterCase) {
    // The upper-case name matches no file on a case-sensitive file system, yet loading it must
    // still find the lower-case file and its pixels.
    for (const QString &name : {QStringLiteral("Fldrshut.bmp"), QStringLiteral("FLDRSHUT.BMP")}) {
        TBitmap bitmap;
        bitmap.LoadFromFile(name);
        EXPECT_EQ(bitmap.Width(), 32);
        EXPECT_EQ(bitmap.Height(), 16);
        EXPECT_EQ(bitmap.Image().pixelColor(0, 0), QColor(Qt::red));
    }
}

TEST_F(BitmapTest, FileThatCannotBeReadRaisesCannotOpenFile) {
    // A file that exists but holds only the start of a header and no image, so the failure comes
    // from reading rather than opening.
    QFile broken(QStringLiteral("crdfile1.bmp"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("BM but nothing else");
    broken.close();
    // One file is missing and one unreadable; both raise the same error carrying the name as
    // given, and the bitmap is left empty.
    for (const QString &name : {QStringLiteral("LOCKSHUT.BMP"), QStringLiteral("crdfile1.bmp")}) {
        TBitmap bitmap;
        try {
            bitmap.LoadFromFile(name);
            // Reached only when LoadFromFile returns without throwing.
            ADD_FAILURE() << "no error for " << name.toStdString();
        } catch (const EFOpenError &error) {
            EXPECT_EQ(error.Message, QStringLiteral("Cannot open file ") + name);
        }
        EXPECT_TRUE(bitmap.Empty());
    }
}

} // namespace
