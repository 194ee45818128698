// Report layouts: millimetre positions on any device, labels, frames, the detail band over a table.
#include "platform/report/QuickRep.h"
#include "platform/printing/PrintCapture.h"
#include "platform/printing/SystemPrintDevice.h"
#include "platform/rtl/Exceptions.h"
#include "tools/tablemaker/TableMaker.h"

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const TFont arial10Bold = TFont::Points(QStringLiteral("Arial"), 10, fsBold);
const TFont arial8Bold = TFont::Points(QStringLiteral("Arial"), 8, fsBold);

// A small page like the invoice: margins 10 mm top and left, one title band.
class InvoiceLikeLayout : public ::testing::Test {
protected:
    // Margins add to every band position, so the heading's 83.08 mm left offset prints at 93.08 mm
    // from the paper edge and its 0 mm top prints at 10 mm. The heading's width is replaced by its
    // measured caption width, as the auto-size test checks.
    InvoiceLikeLayout() {
        report.Page.TopMargin = 10;
        report.Page.BottomMargin = 30;
        report.Page.LeftMargin = 10;
        report.Page.RightMargin = 30;
        report.ShowProgress = false;
        band->SetBounds(0, 0, 170.13, 240.77);
        heading->SetBounds(83.08, 0.00, 0, 4.50);
        heading->SetFont(arial10Bold);
        heading->SetCaption(QStringLiteral("DOCUMENTO DI TRASPORTO (D.d.t.)"));
        firm->SetBounds(16.93, 42.33, 0, 4.50);
    }

    // Declared before the report, which is constructed with it as owner, since members are built
    // in declaration order.
    QObject owner;
    TQuickRep report{&owner, QStringLiteral("QuickReport19")};
    TQRBand *band = new TQRBand(&report, QStringLiteral("TitleBand1"), TQRBandType::rbTitle);
    TQRLabel *heading = new TQRLabel(band, QStringLiteral("QRLabel23"));
    TQRLabel *firm = new TQRLabel(band, QStringLiteral("d1"));

    // Captures one print run at the given resolution and unprintable margins and returns its only
    // page. EXPECT is used rather than ASSERT because a fatal assertion cannot return a value from
    // a non-void helper. value(0) yields an empty job or page instead of crashing when nothing was
    // printed.
    static TCapturedPage printOnePage(TQuickRep &report, int dpi, const QMargins &unprintable = {}) {
        TPrintCaptureScope capture(dpi, unprintable);
        report.Print();
        EXPECT_EQ(capture->PrintedJobs().size(), 1);
        EXPECT_EQ(capture->PrintedJobs().value(0).Pages.size(), 1);
        return capture->PrintedJobs().value(0).Pages.value(0);
    }
};

TEST_F(InvoiceLikeLayout, LabelsPrintAtTheirMillimetrePositionsOnEveryResolution) {
    firm->SetCaption(QStringLiteral("ROSSI SRL"));
    struct Case {
        int dpi;
        QMargins unprintable;
    };
    // Captured coordinates start at the printable origin. In the third case a paper position
    // therefore comes out 100 pixels further left and 120 pixels higher, which the shift below
    // takes back.
    for (const Case &c : {Case{600, {}}, Case{300, {}}, Case{600, QMargins(100, 120, 80, 90)}}) {
        SCOPED_TRACE(c.dpi);
        const TCapturedPage page = printOnePage(report, c.dpi, c.unprintable);
        const QPoint shift(-c.unprintable.left(), -c.unprintable.top());
        const QList<TCapturedItem> headings = page.BySource(QStringLiteral("QRLabel23"));
        ASSERT_EQ(headings.size(), 2); // white background, then the text
        const TCapturedItem *text = page.FindText(QStringLiteral("DOCUMENTO DI TRASPORTO (D.d.t.)"));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->Pos(), QPoint(MmToPixels(93.08, c.dpi), MmToPixels(10.0, c.dpi)) + shift);
        EXPECT_EQ(text->Font, arial10Bold);
        EXPECT_EQ(headings[0].Kind, TCapturedKind::Fill);
        EXPECT_EQ(headings[0].Color, clWhite);
        // The expected height is the rounded bottom edge (10 + 4.5 = 14.5 mm) minus the rounded
        // top edge, not 4.5 mm rounded alone. Each edge is converted to pixels separately.
        EXPECT_EQ(headings[0].Rect.height(), MmToPixels(14.5, c.dpi) - MmToPixels(10.0, c.dpi));

        const TCapturedItem *customer = page.FindText(QStringLiteral("ROSSI SRL"));
        ASSERT_NE(customer, nullptr);
        EXPECT_EQ(customer->Source, QStringLiteral("d1"));
        EXPECT_EQ(customer->Font, TFont::Points(QStringLiteral("Arial"), 10)); // the report's font
        // The expected position is 16.93 + 10 and 42.33 + 10 mm, the band offsets plus the page
        // margins.
        EXPECT_EQ(customer->Pos(), QPoint(MmToPixels(26.93, c.dpi), MmToPixels(52.33, c.dpi)) + shift);
    }
}

TEST_F(InvoiceLikeLayout, APageRendersOntoAnImageAtItsPaperPosition) {
    // PageImage draws page 0 at 150 dpi onto an image of the whole 210 by 297 mm sheet, so the
    // heading appears at its paper position, margins included.
    report.Prepare();
    ASSERT_EQ(report.PageCount(), 1);
    const QImage image = report.PageImage(0, 150);
    EXPECT_EQ(image.size(), QSize(MmToPixels(210, 150), MmToPixels(297, 150)));
    // Scans every pixel of the area, edges included. It reports ink as soon as one pixel is darker
    // than mid grey, a gray value below 128.
    const auto ink = [&image](const QRect &area) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    return true;
        return false;
    };
    const int top = MmToPixels(10.0, 150);
    const int left = MmToPixels(93.08, 150);
    const int width = MmToPixels(heading->Width(), 150);
    EXPECT_TRUE(ink(QRect(left, top, width, MmToPixels(4.5, 150))));
    // A 30-pixel strip ending 10 pixels left of the heading must stay blank. So must a 40-pixel
    // band starting 5 mm down, half a millimetre below the heading's 4.5 mm height.
    EXPECT_FALSE(ink(QRect(left - 40, top, 30, MmToPixels(4.5, 150))));
    EXPECT_FALSE(ink(QRect(left, top + MmToPixels(5.0, 150), width, 40)));
}

TEST_F(InvoiceLikeLayout, AnAutoSizeLabelTakesTheWidthOfEachNewCaption) {
    EXPECT_NEAR(heading->Width(), heading->TextWidthMm(heading->Caption()), 1e-9);
    firm->SetCaption(QStringLiteral("voce"));
    const double shortWidth = firm->Width();
    firm->SetCaption(QStringLiteral("CASA MUSICALE VERDI E FIGLI"));
    // "voce" against a 27-character caption: more than three times the width shows the width
    // follows each new caption rather than keeping the first one.
    EXPECT_GT(firm->Width(), 3 * shortWidth);
    EXPECT_NEAR(firm->Width(), firm->TextWidthMm(QStringLiteral("CASA MUSICALE VERDI E FIGLI")), 1e-9);
    // A change of the report's font re-measures a label that prints in it.
    const double before = firm->Width();
    const double headingBefore = heading->Width();
    report.SetFont(TFont::Points(QStringLiteral("Arial"), 20));
    EXPECT_GT(firm->Width(), 1.8 * before);
    EXPECT_DOUBLE_EQ(heading->Width(), headingBefore); // it has a font of its own

    // An empty caption still draws both items: a background fill of zero width and an empty text.
    firm->SetCaption(QString());
    const TCapturedPage page = printOnePage(report, 600);
    const QList<TCapturedItem> drawn = page.BySource(QStringLiteral("d1"));
    ASSERT_EQ(drawn.size(), 2);
    EXPECT_EQ(drawn[0].Rect.width(), 0);
    EXPECT_EQ(drawn[1].Text, QString());
}

TEST_F(InvoiceLikeLayout, FixedWidthLabelsKeepTheirFrameAlignAndWrapInsideIt) {
    auto *shaded = new TQRLabel(band, QStringLiteral("QRLabel40"));
    // With auto-size off, the 15.08 mm width given in SetBounds stays whatever the caption
    // measures.
    shaded->SetAutoSize(false);
    shaded->SetBounds(116.42, 74.08, 15.08, 4.50);
    shaded->SetFont(arial8Bold);
    shaded->SetColor(clMenu);
    shaded->SetAlignment(TAlignment::taCenter);
    shaded->SetCaption(QStringLiteral("I.V.A."));
    EXPECT_DOUBLE_EQ(shaded->Width(), 15.08);

    auto *wrapped = new TQRLabel(band, QStringLiteral("QRLabel37"));
    wrapped->SetAutoSize(false);
    wrapped->SetBounds(15.35, 74.08, 20.0, 9.0);
    wrapped->SetCaption(QStringLiteral("Descrizione dei beni ceduti"));

    const TCapturedPage page = printOnePage(report, 600);
    // The shaded frame in pixels has left 116.42 + 10 = 126.42 mm, top 74.08 + 10 = 84.08 mm,
    // right 126.42 + 15.08 = 141.50 mm and bottom 84.08 + 4.50 = 88.58 mm. Width and height are
    // differences of rounded edges.
    const QRect frame(MmToPixels(126.42, 600), MmToPixels(84.08, 600),
                      MmToPixels(141.50, 600) - MmToPixels(126.42, 600),
                      MmToPixels(88.58, 600) - MmToPixels(84.08, 600));
    const QList<TCapturedItem> drawn = page.BySource(QStringLiteral("QRLabel40"));
    ASSERT_EQ(drawn.size(), 2);
    EXPECT_EQ(drawn[0].Kind, TCapturedKind::Fill);
    EXPECT_EQ(drawn[0].Rect, frame);
    EXPECT_EQ(drawn[0].Color, clMenu);
    const TCapturedItem &text = drawn[1];
    // The text is clipped to the frame and centred in it, with the spare width halved by integer
    // division.
    EXPECT_EQ(text.Clip, std::optional<QRect>(frame));
    EXPECT_EQ(text.Pos().x(), frame.left() + (frame.width() - text.Rect.width()) / 2);

    QStringList lines;
    // Each wrapped line must start at the label's left edge, 15.35 + 10 = 25.35 mm, and fit its 20
    // mm width, ending by 45.35 mm.
    for (const TCapturedItem &item : page.BySource(QStringLiteral("QRLabel37"))) {
        if (item.Kind != TCapturedKind::Text)
            continue;
        EXPECT_LE(item.Rect.width(), MmToPixels(45.35, 600) - MmToPixels(25.35, 600));
        EXPECT_EQ(item.Pos().x(), MmToPixels(25.35, 600));
        lines.append(item.Text);
    }
    ASSERT_GE(lines.size(), 2);
    // The lines joined by single blanks must be a prefix of the caption. The 9 mm height may cut
    // off trailing lines, but wrapping must not drop or reorder words.
    EXPECT_TRUE(QStringLiteral("Descrizione dei beni ceduti").startsWith(lines.join(QLatin1Char(' '))));
}

TEST_F(InvoiceLikeLayout, ABoxedLabelDrawsAThinFrameAndNoVisibleText) {
    auto *box = new TQRLabel(band, QStringLiteral("QRLabel26"));
    box->SetAutoSize(false);
    box->SetBounds(74.61, 0.00, 5.03, 4.50);
    box->SetFont(arial10Bold);
    box->SetFrame(TQRFrame::frBox);
    // The caption is four blanks, so only the frame should show. Its 5.03 mm width is fixed
    // because auto-size is off.
    box->SetCaption(QStringLiteral("    "));

    for (int dpi : {600, 96}) {
        SCOPED_TRACE(dpi);
        const TCapturedPage page = printOnePage(report, dpi);
        const QList<TCapturedItem> drawn = page.BySource(QStringLiteral("QRLabel26"));
        ASSERT_FALSE(drawn.isEmpty());
        // The frame is the last item drawn for the label, after its background and any text.
        const TCapturedItem &frame = drawn.back();
        EXPECT_EQ(frame.Kind, TCapturedKind::Frame);
        EXPECT_EQ(frame.Color, clBlack);
        // The pen is expected to be 6 pixels at 600 dpi and a single pixel at 96 dpi.
        EXPECT_EQ(frame.PenWidth, dpi == 600 ? 6 : 1);
        // The left edge is 74.61 + 10 = 84.61 mm and the right edge 84.61 + 5.03 = 89.64 mm.
        EXPECT_EQ(frame.Rect.topLeft(), QPoint(MmToPixels(84.61, dpi), MmToPixels(10.0, dpi)));
        EXPECT_EQ(frame.Rect.width(), MmToPixels(89.64, dpi) - MmToPixels(84.61, dpi));
        for (const TCapturedItem &item : drawn) {
            if (item.Kind == TCapturedKind::Text) {
                EXPECT_TRUE(item.Text.trimmed().isEmpty());
            }
        }
    }
}

// --- the detail band over a table ---

class LabelReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The current folder moves into a temporary one because the table name codice.db carries
        // no folder and makeLabels writes its files there. The previous folder is kept for
        // TearDown.
        previousFolder = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(folder.path()));
        // Three 69.85 mm columns take 209.55 mm of the 210 mm sheet the job reports.
        report.Page.Columns = 3;
        report.ShowProgress = false;
        band->SetBounds(0, 0, 69.85, 37.04);
        text->SetBounds(16.93, 6.35, 12.17, 17.20);
        text->SetFont(TFont::Points(QStringLiteral("C39HrP24DhTt"), 36));
        text->SetDataSet(&table);
        text->SetDataField(QStringLiteral("Cod"));
        report.SetDataSet(&table);
        table.SetTableName(QStringLiteral("codice.db"));
    }
    void TearDown() override {
        // Closes the table before the current folder goes back, reversing SetUp's order.
        table.Close();
        QDir::setCurrent(previousFolder);
    }

    QTemporaryDir folder;
    QString previousFolder;
    QObject owner;
    TTable table{&owner, QStringLiteral("MasterTable")};
    TQuickRep report{&owner, QStringLiteral("QuickRep1")};
    TQRBand *band = new TQRBand(&report, QStringLiteral("DetailBand1"), TQRBandType::rbDetail);
    TQRDBText *text = new TQRDBText(band, QStringLiteral("QRDBText1"));
};

TEST_F(LabelReportTest, DetailBandsFillThreeColumnsColumnByColumnThenANewPage) {
    QStringList codes;
    for (int i = 1; i <= 30; ++i)
        codes.append(QStringLiteral("*%1*").arg(i, 2, 10, QLatin1Char('0')));
    tablemaker::makeLabels(folder.path(), codes);
    table.Open();
    table.Last(); // the report starts from the first record whatever the cursor

    TPrintCaptureScope capture;
    report.Print();
    ASSERT_EQ(capture->PrintedJobs().size(), 1);
    const TCapturedJob job = capture->PrintedJobs()[0];
    ASSERT_EQ(job.Pages.size(), 2);
    EXPECT_EQ(job.Settings.PaperSizeMm, std::optional<QSizeF>(QSizeF(210, 297)));
    QList<TCapturedItem> texts = job.Pages[0].Texts() + job.Pages[1].Texts();
    ASSERT_EQ(texts.size(), 30);
    EXPECT_EQ(job.Pages[0].Texts().size(), 24);
    for (int i = 0; i < 30; ++i) {
        SCOPED_TRACE(i + 1);
        // A page holds 24 records: 8 rows of 37.04 mm (296.32 mm in all) in each of 3 columns, and
        // a column fills top to bottom before the next. For record 10 (i = 9), onPage is 9, column
        // 1 and row 1, so x = 69.85 + 16.93 = 86.78 mm and y = 37.04 + 6.35 = 43.39 mm.
        const int onPage = i % 24;
        const int column = onPage / 8;
        const int row = onPage % 8;
        EXPECT_EQ(texts[i].Text, codes[i]);
        EXPECT_EQ(texts[i].Source, QStringLiteral("QRDBText1"));
        EXPECT_EQ(texts[i].Font, TFont::Points(QStringLiteral("C39HrP24DhTt"), 36));
        // No page margin enters the expected position.
        EXPECT_EQ(texts[i].Pos(), QPoint(MmToPixels(column * 69.85 + 16.93, 600), MmToPixels(row * 37.04 + 6.35, 600)));
    }
}

TEST_F(LabelReportTest, AnEmptyTablePrintsAnEmptyPageOnlyWhenPrintIfEmpty) {
    tablemaker::makeLabels(folder.path(), {});
    for (bool printIfEmpty : {true, false}) {
        SCOPED_TRACE(printIfEmpty);
        report.PrintIfEmpty = printIfEmpty;
        TPrintCaptureScope capture;
        report.Print();
        if (printIfEmpty) {
            ASSERT_EQ(capture->PrintedJobs().size(), 1);
            ASSERT_EQ(capture->PrintedJobs()[0].Pages.size(), 1);
            // With PrintIfEmpty a single page is printed with nothing drawn on it.
            EXPECT_TRUE(capture->PrintedJobs()[0].Pages[0].Items.isEmpty());
        } else {
            // The check here is on Jobs rather than PrintedJobs, so no job of any kind may be
            // recorded.
            EXPECT_TRUE(capture->Jobs().isEmpty());
        }
    }
}

TEST_F(LabelReportTest, WithoutAPrinterPrintFailsWithThePlatformMessageAndCanRunAgain) {
    tablemaker::makeLabels(folder.path());
    {
        // The device's printer lookup yields a default-constructed QPrinterInfo, a null printer.
        // SetPrintDevice returns the device that was in use, which is put back below.
        auto previous = SetPrintDevice(std::make_unique<TSystemPrintDevice>([] { return QPrinterInfo(); }));
        try {
            report.Print();
            ADD_FAILURE() << "no error";
        } catch (const EPrinter &e) {
            EXPECT_EQ(e.Message, QStringLiteral("There is no default printer currently selected"));
        }
        SetPrintDevice(std::move(previous));
    }
    // The failed run must not leave the report marked as printing, so a later Print succeeds once
    // a capturing device is in place.
    EXPECT_FALSE(report.Printing());
    TPrintCaptureScope capture;
    report.Print();
    EXPECT_EQ(capture->PrintedJobs().size(), 1);
}

} // namespace
