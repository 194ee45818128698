// The barcode font the program brings along: registered at start-up under its own name, every Code 39
// character readable by a barcode reader, lower-case letters drawn as capitals, a lone blank left white.
#include "BarcodeScan.h"
#include "fixtures/ProgramFixture.h"
#include "platform/printing/PrintDevice.h"

#include <QFontInfo>
#include <QPainter>

namespace {

const QString Family = QStringLiteral("C39HrP24DhTt");

// A code printed alone at 36 points on a white strip at 300 dpi, with room around it.
QImage Printed(const QString &text) {
    constexpr int Dpi = 300;
    const TFont font = TFont::Points(Family, 36);
    const QSize extent = MeasureText(font, text, Dpi);
    QImage image(extent.width() + 200, extent.height() + 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TPainterSurface surface(painter, Dpi);
    surface.DrawText(QPoint(100, 50), font, text);
    painter.end();
    return image;
}

class BarcodeFont : public ProgramFixture {};

TEST_F(BarcodeFont, IsRegisteredAtStartUpUnderItsOwnName) {
    EXPECT_EQ(QFontInfo(TFont::Points(Family, 36).ToQFont()).family(), Family);
}

TEST_F(BarcodeFont, EveryCharacterScansBack) {
    for (const QString &code : {QStringLiteral("0123456789"), QStringLiteral("ABCDEFGHIJKLM"),
                                QStringLiteral("NOPQRSTUVWXYZ"), QStringLiteral("-. $/+%")}) {
        SCOPED_TRACE(code.toStdString());
        EXPECT_EQ(ScanCode39(Printed(QLatin1Char('*') + code + QLatin1Char('*'))), QStringList{code});
    }
}

TEST_F(BarcodeFont, ABlankDrawsBarsOnlyInsideACode) {
    EXPECT_TRUE(DarkBounds(Printed(QStringLiteral(" "))).isEmpty());
    EXPECT_TRUE(DarkBounds(Printed(QStringLiteral("   "))).isEmpty());
    EXPECT_EQ(ScanCode39(Printed(QStringLiteral("* A *"))), QStringList{QStringLiteral(" A ")});
}

TEST_F(BarcodeFont, LowerCaseLettersDrawAsTheirCapitals) {
    EXPECT_EQ(Printed(QStringLiteral("*abcdefghijklm*")), Printed(QStringLiteral("*ABCDEFGHIJKLM*")));
    EXPECT_EQ(Printed(QStringLiteral("*nopqrstuvwxyz*")), Printed(QStringLiteral("*NOPQRSTUVWXYZ*")));
}

} // namespace
