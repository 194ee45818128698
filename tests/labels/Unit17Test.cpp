// The label report: where its labels land on the paper, in which font, with which printer settings, and
// that a printed sheet scans back.
#include "labels/Unit17.h"
#include "BarcodeScan.h"
#include "LabelSheet.h"
#include "platform/printing/PrintDevice.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <cmath>

namespace {

// Same label size as in LabelSheet.cpp; the text offset of 16.93 by 6.35 mm is written inline
// below.
constexpr double LabelWidthMm = 69.85;
constexpr double LabelHeightMm = 37.04;

class LabelReport : public LabelSheetFixture {};

// Choosing only position 1 still prints 24 texts, one per record.
TEST_F(LabelReport, PrintsAFullSheetFromThePaperEdgeAtActualSizeOnTheFirstBin) {
    TPrintCaptureScope capture;
    OnTheSheet([] {
        Choose({1});
        PrintSheet();
    });
    ASSERT_EQ(capture->PrintedJobs().size(), 1);
    const TCapturedJob job = capture->PrintedJobs()[0];
    // A4 in millimetres.
    EXPECT_EQ(job.Settings.PaperSizeMm, std::optional<QSizeF>(QSizeF(210, 297)));
    EXPECT_EQ(job.Settings.Scaling, TPageScaling::ActualSize);
    EXPECT_EQ(job.Settings.PaperSource, TPaperSource::FirstBin);
    EXPECT_EQ(job.Settings.Copies, 1);
    EXPECT_EQ(job.Settings.Duplex, TDuplex::None);
    ASSERT_EQ(job.Pages.size(), 1);

    const int dpi = capture->Dpi();
    const TFont barcode = TFont::Points(QStringLiteral("C39HrP24DhTt"), 36, 0, clWindowText);
    const QList<TCapturedItem> texts = job.Pages[0].Texts();
    ASSERT_EQ(texts.size(), 24);
    for (int record = 1; record <= 24; ++record) {
        SCOPED_TRACE(record);
        const TCapturedItem &text = texts[record - 1];
        // Records run down the columns, eight to a column. Example: record 10 is column 1, row 1
        // (0-based), so its text lies at 69.85 + 16.93 mm across and 37.04 + 6.35 mm down.
        const double column = (record - 1) / 8;
        const double row = (record - 1) % 8;
        EXPECT_EQ(text.Source, QStringLiteral("QRDBText1"));
        EXPECT_EQ(text.Font, barcode);
        EXPECT_EQ(text.Pos(),
                  QPoint(MmToPixels(column * LabelWidthMm + 16.93, dpi), MmToPixels(row * LabelHeightMm + 6.35, dpi)));
    }
    // No frame anywhere: the labels are not outlined on paper.
    EXPECT_TRUE(job.Pages[0].Of(TCapturedKind::Frame).isEmpty());
}

// A sheet printed through the capture printer at 300 dpi, each label read back by a barcode reader.
struct ScanCase {
    const char *name;
    QString typed;
    QString scanned; // what the reader gives back
    QList<int> positions;
};

void PrintTo(const ScanCase &c, std::ostream *os) {
    *os << c.name;
}

class PrintedSheet : public LabelSheetFixture, public ::testing::WithParamInterface<ScanCase> {};

TEST_P(PrintedSheet, EveryChosenLabelScansAsTheCodeAndEveryOtherAsNothing) {
    const ScanCase &c = GetParam();
    constexpr int Dpi = 300;
    // The capture runs at 300 dpi, the same resolution the page is rendered at below, so
    // MmToPixels with Dpi matches the picture.
    TPrintCaptureScope capture(Dpi);
    // With QV_DOCS_DIR set, the window and the sheet of the first case are written there as
    // label-window.png and label-sheet.png.
    const QString docs = c.name == std::string("Digits") ? qEnvironmentVariable("QV_DOCS_DIR") : QString();
    OnTheSheet([&] {
        Type(Form14->Edit1, c.typed);
        Choose(c.positions);
        if (!docs.isEmpty()) {
            EXPECT_TRUE(Form14->grab().save(QDir(docs).filePath(QStringLiteral("label-window.png"))));
        }
        PrintSheet();
    });
    ASSERT_EQ(capture->PrintedJobs().size(), 1);
    const QImage sheet = capture->RenderPage(capture->PrintedJobs()[0].Pages[0], Dpi);
    if (!docs.isEmpty()) {
        EXPECT_TRUE(capture->RenderPage(capture->PrintedJobs()[0].Pages[0], 100)
                        .save(QDir(docs).filePath(QStringLiteral("label-sheet.png"))));
    }

    // The bars start at the text's left edge and rise one em above its baseline.
    const QFont font = DeviceFont(QRLabelForm->QRDBText1->Font(), Dpi);
    // The gap between the top of the text box and the top of the bars, since the bars rise one em
    // (the pixel size) above the baseline, which lies ascent below the top.
    const double barTopPx = QFontMetricsF(font).ascent() - font.pixelSize();
    for (int position = 1; position <= 24; ++position) {
        SCOPED_TRACE(position);
        // Positions run across rows here. Example: position 5 is row 1, column 1 (0-based).
        const int row = (position - 1) / 3;
        const int column = (position - 1) % 3;
        const QRect cell(MmToPixels(column * LabelWidthMm, Dpi), MmToPixels(row * LabelHeightMm, Dpi),
                         MmToPixels(LabelWidthMm, Dpi), MmToPixels(LabelHeightMm, Dpi));
        // One label's rectangle cut from the page, so the reader sees one barcode at most.
        const QImage label = sheet.copy(cell);
        const bool chosen = c.positions.contains(position);
        // A chosen label must decode to exactly the expected code, and any other label to nothing.
        EXPECT_EQ(ScanCode39(label), chosen ? QStringList{c.scanned} : QStringList{});
        if (!chosen) {
            EXPECT_TRUE(DarkBounds(label).isEmpty()) << "a label not chosen is left white";
            continue;
        }
        // DarkBounds is relative to the cut label, so it is shifted back to page coordinates.
        const QRect bars = DarkBounds(label).translated(cell.topLeft());
        // Undoing the 16.93 mm text offset must land on the label's left edge within 0.2 mm.
        const double originX = bars.left() * 25.4 / Dpi - 16.93;
        // The bars' top lies barTopPx below the text's top, so it is taken off before converting
        // and undoing the 6.35 mm offset.
        const double originY = (bars.top() - barTopPx) * 25.4 / Dpi - 6.35;
        EXPECT_NEAR(originX, column * LabelWidthMm, 0.2);
        EXPECT_NEAR(originY, row * LabelHeightMm, 0.2);
    }
}

// For LowerCaseAsCapitals, z is typed in lower case and the reader gives back Z.
INSTANTIATE_TEST_SUITE_P(Codes, PrintedSheet,
                         ::testing::Values(ScanCase{"Digits", "1234", "1234", {1, 6, 10, 17, 24}},
                                           ScanCase{"LettersAndSigns", "Q-.$", "Q-.$", {2, 3, 22, 23}},
                                           ScanCase{"LowerCaseAsCapitals", "z/+%", "Z/+%", {5, 8, 11, 14, 19, 21}}),
                         [](const ::testing::TestParamInfo<ScanCase> &info) { return std::string(info.param.name); });

// The label report's table is open from start-up on; each print reads the label table as it is then.
class LabelTableBetweenPrints : public LabelSheetFixture {
protected:
    // Types the code over the last one, chooses the position and prints; a sheet that stays open because
    // the print failed is left with "Esci".
    void PrintCode(const QString &code, int position) {
        OnTheSheet([&] {
            // Ctrl+A selects the previous code, so the typing replaces it.
            PressKey(Form14->Edit1, Qt::Key_A, Qt::ControlModifier);
            Type(Form14->Edit1, code);
            Choose({position});
            PrintSheet();
            // A failed print leaves the sheet open, and Esci closes it so OnTheSheet returns.
            if (Form14->isVisible())
                Click(Form14->Button4);
        });
    }
    // The printed strings, in the order captured on the page.
    static QStringList Texts(const TCapturedPage &page) {
        QStringList texts;
        for (const TCapturedItem &item : page.Texts())
            texts << item.Text;
        return texts;
    }
    // The expected table with the code only in record 1, which position 1 fills.
    static QStringList SheetWithFirst(const QString &code) {
        QStringList codes(LabelPositions, QStringLiteral(" "));
        codes[0] = code;
        return codes;
    }
};

TEST_F(LabelTableBetweenPrints, AFileReplacedSinceTheLastPrintIsTheOneThatPrints) {
    TPrintCaptureScope capture;
    PrintCode(QStringLiteral("60"), 1);
    QStringList replacement(LabelPositions, QStringLiteral("*OLD*"));
    replacement << QStringLiteral("*R25*") << QStringLiteral("*R26*");
    // The file is replaced while the program runs; with 26 records, the next print must read this
    // new file and need two pages.
    tablemaker::makeLabels(folder->Path(), replacement);

    PrintCode(QStringLiteral("61"), 1);
    ASSERT_EQ(capture->PrintedJobs().size(), 2);
    const TCapturedJob job = capture->PrintedJobs()[1];
    ASSERT_EQ(job.Pages.size(), 2);
    // The print rewrites the first 24 records; *R25* and *R26* stay as they were and go to page 2.
    EXPECT_EQ(Texts(job.Pages[0]), SheetWithFirst(QStringLiteral("*61*")));
    EXPECT_EQ(Texts(job.Pages[1]), (QStringList{QStringLiteral("*R25*"), QStringLiteral("*R26*")}));
}

// The file goes wrong between two prints and is mended before a third.
struct MendCase {
    const char *name;
    std::function<void(const WorkingFolder &)> breakFile;
    QString boxText;
    std::function<void(const WorkingFolder &, const QByteArray &good)> mend;
};

void PrintTo(const MendCase &c, std::ostream *os) {
    *os << c.name;
}

class LabelTableMended : public LabelTableBetweenPrints, public ::testing::WithParamInterface<MendCase> {};

TEST_P(LabelTableMended, TheBrokenFileStopsThePrintWithItsErrorAndTheMendedOnePrints) {
    const MendCase &c = GetParam();
    TPrintCaptureScope capture;
    PrintCode(QStringLiteral("60"), 1);
    QFile file(folder->FilePath(QStringLiteral("codice.db")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file's bytes after a good print, for WriteBack to put back.
    const QByteArray good = file.readAll();
    file.close();

    c.breakFile(*folder);
    BoxAnswer ok;
    OnTheSheet([&] {
        Choose({2});
        PrintSheet();
        ASSERT_TRUE(ok.WaitAnswered());
        EXPECT_EQ(ChosenPositions(), QList<int>{2});
        Click(Form14->Button4);
    });
    ASSERT_EQ(ok.Count(), 1);
    EXPECT_TRUE(ok.Last().text.contains(c.boxText)) << ok.Last().text.toStdString();
    // Jobs still holds only the first print: the broken file stops the second before any job
    // starts.
    EXPECT_EQ(capture->Jobs().size(), 1);

    c.mend(*folder, good);
    PrintCode(QStringLiteral("62"), 1);
    ASSERT_EQ(capture->PrintedJobs().size(), 2);
    EXPECT_EQ(Texts(capture->PrintedJobs()[1].Pages[0]), SheetWithFirst(QStringLiteral("*62*")));
    // Whichever way the file was mended, the third print writes it and prints from it.
    EXPECT_EQ(LabelCodes(), SheetWithFirst(QStringLiteral("*62*")));
}

// Writes the saved bytes over the broken file in place.
void WriteBack(const WorkingFolder &folder, const QByteArray &good) {
    QFile file(folder.FilePath(QStringLiteral("codice.db")));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_EQ(file.write(good), good.size());
}

// Builds a fresh label table with makeLabels' defaults; the saved bytes are not used.
void MakeAnew(const WorkingFolder &folder, const QByteArray &) {
    tablemaker::makeLabels(folder.Path());
}

// A damaged file gives SQLite's "file is not a database" message; for a removed file, the box text
// must contain codice.db.
INSTANTIATE_TEST_SUITE_P(
    Ways, LabelTableMended,
    ::testing::Values(
        MendCase{"DamagedThenWrittenBack", [](const WorkingFolder &f) { f.Damage(QStringLiteral("codice.db")); },
                 QStringLiteral("file is not a database."), WriteBack},
        MendCase{"DamagedThenMadeAnew", [](const WorkingFolder &f) { f.Damage(QStringLiteral("codice.db")); },
                 QStringLiteral("file is not a database."), MakeAnew},
        MendCase{"DeletedThenMadeAnew", [](const WorkingFolder &f) { f.Remove(QStringLiteral("codice.db")); },
                 QStringLiteral("codice.db"), MakeAnew}),
    [](const ::testing::TestParamInfo<MendCase> &info) { return std::string(info.param.name); });

} // namespace
