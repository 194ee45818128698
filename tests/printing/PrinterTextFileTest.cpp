// The printer as a text device: line advance, wrapping and page breaks, on the capture.
#include "platform/printing/PrintCapture.h"
#include "platform/printing/Printers.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

const TFont itemFont = TFont::Points(QStringLiteral("MS Sans Serif"), 8);
const TFont headingFont = TFont::Points(QStringLiteral("MS Sans Serif"), 12, fsBold);

class PrinterTextFileTest : public ::testing::Test {
protected:
    // A small unprintable border, so that positions are seen to be relative to the printable area.
    TPrintCaptureScope capture{300, QMargins(25, 30, 20, 40)};
    TPrinter printer;
    TPrinterTextFile file{printer};

    int height(const TFont &font) const { return MeasureText(font, QStringLiteral("Aa"), 300).height(); }
    const TCapturedJob &job() const { return capture->Jobs().back(); }
};

TEST_F(PrinterTextFileTest, LinesAdvanceByTallestTextPlusTwoAndEmptyLinesByCharacterHeight) {
    printer.Canvas().Font = headingFont;
    file.Open();
    file.WriteLine(QStringLiteral("Magazzino Libri     DATA: 01/02/24"));
    file.WriteLine();
    printer.Canvas().Font = itemFont;
    file.Write(QStringLiteral(" COD:"));
    printer.Canvas().Font = headingFont;
    file.Write(QStringLiteral("X"));
    printer.Canvas().Font = itemFont;
    file.EndLine();
    file.WriteLine(QStringLiteral(" COD:2"));
    file.Close();

    ASSERT_EQ(job().State, TJobState::Ended);
    ASSERT_EQ(job().Pages.size(), 1);
    const QList<TCapturedItem> texts = job().Pages[0].Texts();
    ASSERT_EQ(texts.size(), 4);
    const int heading = height(headingFont);
    const int item = height(itemFont);
    EXPECT_EQ(texts[0].Pos(), QPoint(0, 0));
    EXPECT_EQ(texts[0].Font, headingFont);
    // The empty line after the title moves by the heading font's character height.
    const int third = heading + 2 + heading;
    EXPECT_EQ(texts[1].Pos(), QPoint(0, third));
    EXPECT_EQ(texts[1].Font, itemFont);
    // A second text on the same line continues where the first ended, in the font of its moment.
    EXPECT_EQ(texts[2].Pos(), QPoint(MeasureText(itemFont, QStringLiteral(" COD:"), 300).width(), third));
    EXPECT_EQ(texts[2].Font, headingFont);
    // The mixed line moves down by its tallest text.
    EXPECT_EQ(texts[3].Pos(), QPoint(0, third + heading + 2));
    EXPECT_LT(item, heading);
}

TEST_F(PrinterTextFileTest, TextWiderThanThePageBreaksAfterTheLastCharacterThatFits) {
    printer.Canvas().Font = itemFont;
    QString text;
    while (MeasureText(itemFont, text, 300).width() <= 2 * printer.PageWidth())
        text += QStringLiteral(" COD:123 ART:Il nome della rosa, Eco, Bompiani");
    file.Open();
    file.WriteLine(text);
    file.WriteLine(QStringLiteral("next"));
    file.Close();

    const QList<TCapturedItem> texts = job().Pages[0].Texts();
    ASSERT_GE(texts.size(), 4);
    QString joined;
    const int advance = height(itemFont) + 2;
    for (int i = 0; i < texts.size() - 1; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(texts[i].Pos(), QPoint(0, i * advance));
        EXPECT_LE(texts[i].Rect.width(), printer.PageWidth());
        joined += texts[i].Text;
        if (i < texts.size() - 2) {
            // One more character would not have fitted.
            const QString longer = texts[i].Text + texts[i + 1].Text.left(1);
            EXPECT_GT(MeasureText(itemFont, longer, 300).width(), printer.PageWidth());
        }
    }
    EXPECT_EQ(joined, text);
    EXPECT_EQ(texts.back().Text, QStringLiteral("next"));
    EXPECT_EQ(texts.back().Pos(), QPoint(0, (texts.size() - 1) * advance));
}

// What the text device draws for writes on one line when every candidate is measured: each text is cut
// after the last character whose start still fits from the current position, never inside a surrogate
// pair, and at least one character goes on an empty line. Positions are (x, line number).
struct Piece {
    QString text;
    QPoint at;
    bool operator==(const Piece &) const = default;
};

QList<Piece> measuredLine(const TFont &font, const QStringList &writes, int pageWidth, int dpi, int &endX) {
    QList<Piece> pieces;
    int x = 0;
    int line = 0;
    for (QString rest : writes) {
        while (!rest.isEmpty()) {
            const auto width = [&](qsizetype n) { return MeasureText(font, rest.left(n), dpi).width(); };
            qsizetype length = rest.size();
            while (length > 0 && x + width(length) > pageWidth)
                length -= length > 1 && rest.at(length - 2).isHighSurrogate() ? 2 : 1;
            if (length == 0 && x == 0)
                length = rest.at(0).isHighSurrogate() && rest.size() > 1 ? 2 : 1;
            if (length > 0)
                pieces.append({rest.left(length), QPoint(x, line)});
            const int advance = width(length);
            rest.remove(0, length);
            if (rest.isEmpty()) {
                x += advance;
            } else {
                x = 0;
                ++line;
            }
        }
    }
    endX = x;
    return pieces;
}

// The longest repetition of pattern whose advance fits width, then extra characters more.
QString repeatedTo(const QString &pattern, const TFont &font, int width, int dpi, int extra) {
    QString text;
    for (qsizetype i = 0; MeasureText(font, text + pattern.at(i % pattern.size()), dpi).width() <= width; ++i)
        text += pattern.at(i % pattern.size());
    for (qsizetype i = text.size(); extra > 0; --extra, ++i)
        text += pattern.at(i % pattern.size());
    return text;
}

struct CutCase {
    const char *name;
    TFont font;
    const char *prefix;  // written first on the same line
    const char *pattern; // repeated to the page width less the prefix, and beyond
    double pageWidths;   // how far the repetition reaches before the extra characters
    int extra;
    const char *then = ""; // written after it on the same line
};

void PrintTo(const CutCase &c, std::ostream *os) {
    *os << c.name;
}

class TextDeviceCuts : public PrinterTextFileTest, public ::testing::WithParamInterface<CutCase> {};

// Texts that surely fit go out without being shaped; all others are measured: both must cut every text
// at the same character, and leave the position at the same place.
TEST_P(TextDeviceCuts, WhereMeasuringEveryCandidateWould) {
    const CutCase &c = GetParam();
    const QString prefix = QString::fromUtf8(c.prefix);
    const int pageWidth = printer.PageWidth();
    const int room = int(c.pageWidths * pageWidth) - MeasureText(c.font, prefix, 300).width();
    const QString text = repeatedTo(QString::fromUtf8(c.pattern), c.font, room, 300, c.extra);
    QStringList writes{prefix, text, QString::fromUtf8(c.then)};
    writes.removeAll(QString());

    printer.Canvas().Font = c.font;
    file.Open();
    for (const QString &write : writes)
        file.Write(write);
    const QPoint end = file.Position();
    file.EndLine();
    file.Close();

    int endX = 0;
    const QList<Piece> expected = measuredLine(c.font, writes, pageWidth, 300, endX);
    const int advance = height(c.font) + 2;
    QList<Piece> printed;
    for (const TCapturedItem &item : job().Pages[0].Texts()) {
        EXPECT_EQ(item.Pos().y() % advance, 0);
        printed.append({item.Text, QPoint(item.Pos().x(), item.Pos().y() / advance)});
    }
    EXPECT_EQ(printed, expected);
    EXPECT_EQ(end, QPoint(endX, (expected.back().at.y()) * advance));
}

INSTANTIATE_TEST_SUITE_P(
    PrinterTextFileTest, TextDeviceCuts,
    ::testing::Values(
        CutCase{"ItemLineFillingThePage", itemFont, "", " COD:L123 ART:Metodo per pianoforte, Autore 12, Ricordi", 1,
                0},
        CutCase{"ItemLineOneCharacterOver", itemFont, "", " COD:L123 ART:Metodo per pianoforte, Autore 12, Ricordi", 1,
                1},
        CutCase{"ATextAfterAFullLine", itemFont, "", "Metodo per pianoforte ", 1, 0, "QUANTITA`:3"},
        // Without kerning a text's advance is its characters' added up: it fits to the last pixel unshaped.
        CutCase{"DigitsFillingThePage", itemFont, "", "0123456789 ", 1, 0},
        CutCase{"DigitsOneCharacterOver", itemFont, "", "0123456789 ", 1, 1},
        CutCase{"HeadingFillingThePage", headingFont, "", "Magazzino Libri     DATA: 01/02/24 ", 1, 0},
        CutCase{"HeadingOneCharacterOver", headingFont, "", "Magazzino Libri     DATA: 01/02/24 ", 1, 1},
        // Kerning makes these narrower than their characters' own advances added up.
        CutCase{"KernedPairsFillingThePage", itemFont, "", "AVAWAYATo", 1, 0},
        CutCase{"KernedPairsOver", itemFont, "", "AVAWAYATo", 1, 2},
        CutCase{"AfterATextOnTheSameLine", itemFont, " COD:", "Città perché ÆØ ", 1, 0},
        CutCase{"AfterATextAndOver", itemFont, " COD:", "Città perché ÆØ ", 1, 3},
        CutCase{"TwoAndAHalfPages", itemFont, " COD:", "Il nome della rosa, Eco, Bompiani ", 2.5, 0},
        CutCase{"AnotherScript", itemFont, "", "Καλημέρα κόσμε ", 1.5, 0},
        CutCase{"CombiningAccents", itemFont, "", "Citta\u0300 perche\u0301 ", 1.2, 0},
        CutCase{"PairsOutsideTheBasicPlane", itemFont, "", "😀ab", 1.3, 1},
        CutCase{"ShortText", itemFont, "x", "y", 0, 1}),
    [](const ::testing::TestParamInfo<CutCase> &info) { return std::string(info.param.name); });

TEST_F(PrinterTextFileTest, NextLineGoesToANewPageBelowPageHeightLessTwiceTheLineHeight) {
    printer.Canvas().Font = itemFont;
    const int advance = height(itemFont) + 2;
    const int pageHeight = printer.PageHeight();
    // The first k whose position comes lower than the page height less two line heights.
    int linesOnFirstPage = 1;
    while (linesOnFirstPage * advance <= pageHeight - 2 * advance)
        ++linesOnFirstPage;

    file.Open();
    for (int i = 0; i < linesOnFirstPage + 3; ++i)
        file.WriteLine(QStringLiteral("line %1").arg(i));
    file.Close();

    ASSERT_EQ(job().Pages.size(), 2);
    const QList<TCapturedItem> first = job().Pages[0].Texts();
    const QList<TCapturedItem> second = job().Pages[1].Texts();
    ASSERT_EQ(first.size(), linesOnFirstPage);
    EXPECT_EQ(first.back().Pos(), QPoint(0, (linesOnFirstPage - 1) * advance));
    ASSERT_EQ(second.size(), 3);
    EXPECT_EQ(second[0].Text, QStringLiteral("line %1").arg(linesOnFirstPage));
    EXPECT_EQ(second[0].Pos(), QPoint(0, 0));
    EXPECT_EQ(second[1].Pos(), QPoint(0, advance));
}

TEST_F(PrinterTextFileTest, EmptyLinesRunToThePageHeightItself) {
    printer.Canvas().Font = itemFont;
    const int charHeight = height(itemFont);
    const int pageHeight = printer.PageHeight();
    file.Open();
    file.WriteLine(QStringLiteral("top"));
    int y = charHeight + 2;
    // Empty lines leave no margin: the break comes only when the position passes the page height.
    while (y + charHeight <= pageHeight) {
        file.WriteLine();
        y += charHeight;
    }
    file.WriteLine(QStringLiteral("still on page one"));
    file.WriteLine(QStringLiteral("page two"));
    file.Close();

    ASSERT_EQ(job().Pages.size(), 2);
    const TCapturedItem *last = job().Pages[0].FindText(QStringLiteral("still on page one"));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->Pos(), QPoint(0, y));
    EXPECT_GT(y, pageHeight - 2 * (charHeight + 2));
    EXPECT_EQ(job().Pages[1].TextStrings(), QStringList{QStringLiteral("page two")});
}

TEST_F(PrinterTextFileTest, ABreakAfterTheLastLineLeavesNoBlankPage) {
    printer.Canvas().Font = itemFont;
    const int advance = height(itemFont) + 2;
    file.Open();
    int y = 0;
    do {
        file.WriteLine(QStringLiteral("x"));
        y += advance;
    } while (y <= printer.PageHeight() - 2 * advance);
    file.Close();
    EXPECT_EQ(job().Pages.size(), 1);
}

TEST_F(PrinterTextFileTest, AFileLeftOpenByAnErrorAbandonsItsJobAndTheNextPrintRuns) {
    try {
        TPrinterTextFile failing(printer);
        failing.Open();
        failing.WriteLine(QStringLiteral("title"));
        throw EDatabaseError(QStringLiteral("No index for fields 'quantita'"));
    } catch (const EDatabaseError &) {
    }
    EXPECT_FALSE(printer.Printing());
    EXPECT_EQ(capture->Jobs().back().State, TJobState::Aborted);

    file.Open();
    file.WriteLine(QStringLiteral("again"));
    file.Close();
    ASSERT_EQ(capture->PrintedJobs().size(), 1);
    EXPECT_EQ(capture->PrintedJobs()[0].Pages[0].TextStrings(), QStringList{QStringLiteral("again")});
}

TEST_F(PrinterTextFileTest, WritingNeedsAnOpenFile) {
    EXPECT_THROW(file.WriteLine(QStringLiteral("x")), EInvalidOperation);
    file.Open();
    file.Close();
    EXPECT_THROW(file.EndLine(), EInvalidOperation);
}

} // namespace
