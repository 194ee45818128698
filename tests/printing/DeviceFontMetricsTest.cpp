// Kept device fonts measure as MeasureText does, and a text said to fit surely fits once shaped.
#include "platform/printing/DeviceFontMetrics.h"
#include "platform/printing/PrintDevice.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

const TFont itemFont = TFont::Points(QStringLiteral("MS Sans Serif"), 8);
const TFont headingFont = TFont::Points(QStringLiteral("MS Sans Serif"), 12, fsBold);

QString u(const char *text) {
    return QString::fromUtf8(text);
}

// Kerned pairs, a ligature candidate, accents, digits and the item lines' punctuation.
QStringList sampleTexts() {
    return {QString(),
            u(" COD:L0001234 ART:Metodo per pianoforte n. 12, Autore 4321, Ricordi QUANTITA`:12"),
            u("AVAVAVAV To Ty Yo LT P. W. \"Vw\" ff fi fl ffi"),
            u("perché Città Ñandú Œuvre ÆØÅ ąčęł ǅ"),
            u("====== FINE MAGAZZINO ==========="),
            u("Καλημέρα κόσμε"),
            u("e\u0301 a\u0300 \t soft\u00adhyphen"),
            u("😀 ab 😀")};
}

TEST(DeviceFontMetrics, MeasuresAsMeasureText) {
    for (const TFont &font : {itemFont, headingFont})
        for (const int dpi : {96, 300, 600}) {
            const auto metrics = DeviceFontMetrics(font, dpi);
            for (const QString &text : sampleTexts()) {
                SCOPED_TRACE(text.toStdString() + " at " + std::to_string(dpi));
                const QSize expected = MeasureText(font, text, dpi);
                EXPECT_EQ(metrics->Width(text), expected.width());
                EXPECT_EQ(metrics->Height(), expected.height());
            }
        }
}

TEST(DeviceFontMetrics, OneObjectPerFontAndResolutionWhateverTheColour) {
    TFont red = itemFont;
    red.Color = clRed;
    EXPECT_EQ(DeviceFontMetrics(itemFont, 600), DeviceFontMetrics(red, 600));
    EXPECT_NE(DeviceFontMetrics(itemFont, 600), DeviceFontMetrics(itemFont, 300));
    EXPECT_NE(DeviceFontMetrics(itemFont, 600), DeviceFontMetrics(headingFont, 600));
}

// Around its own shaped advance, no text is ever said to fit a width it passes.
TEST(DeviceFontMetrics, ATextSaidToFitNeverPassesTheWidth) {
    const QString alphabet = u("AVTWYLPFfilo.,:;' \"-=`0123456789àèéìòùÀÉÆœ");
    QRandomGenerator random(20240);
    QStringList texts = sampleTexts();
    for (int i = 0; i < 300; ++i) {
        QString text;
        for (int n = random.bounded(1, 40); n > 0; --n)
            text += alphabet.at(random.bounded(alphabet.size()));
        texts << text;
    }
    for (const TFont &font : {itemFont, headingFont}) {
        const auto metrics = DeviceFontMetrics(font, 300);
        for (const QString &text : texts) {
            const int width = metrics->Width(text);
            for (int room = width - 3; room <= width + 3; ++room) {
                if (metrics->SurelyFits(text, room)) {
                    ASSERT_LE(width, room) << text.toStdString();
                }
            }
        }
    }
}

TEST(DeviceFontMetrics, OnlyLatinTextIsSaidToFitWithoutShaping) {
    const auto metrics = DeviceFontMetrics(itemFont, 600);
    const struct {
        const char *text;
        bool surely;
    } cases[] = {
        {" COD:L0001234 ART:Metodo per pianoforte n. 12, Autore 4321, Ricordi QUANTITA`:12", true},
        {"perché Città Œuvre ąčęł", true},
        {"Καλημέρα", false}, // another script
        {"e\u0301", false},  // a combining accent
        {"soft\u00adhyphen", false},
        {"a\tb", false},
        {"😀", false}, // outside the basic plane
    };
    for (const auto &c : cases) {
        const QString text = u(c.text);
        // Twice its advance is room to spare for any Latin text of a font without wide kerning.
        EXPECT_EQ(metrics->SurelyFits(text, 2 * metrics->Width(text) + 10), c.surely) << c.text;
    }
    EXPECT_TRUE(metrics->SurelyFits(QString(), 0));
    EXPECT_FALSE(metrics->SurelyFits(u("x"), -1));
}

} // namespace
