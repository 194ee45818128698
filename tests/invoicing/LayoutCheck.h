#pragma once
// Checks a document layout against its table of labels, and its printed page against its layout.
#include "platform/printing/PrintCapture.h"
#include "platform/report/QuickRep.h"

#include <QList>
#include <QString>
#include <gtest/gtest.h>

namespace invoicing_test {

enum class Look { Plain, Boxed, Shaded, ShadedCentred };

// How a label's font is given in a layout: the report's own, or Arial in a size and style.
struct LayoutFont {
    int size = 10;
    TFontStyles style = 0;
    bool report = true;
};
inline const LayoutFont R10{};
inline const LayoutFont B10{10, fsBold, false};
inline const LayoutFont I8{8, fsItalic, false};
inline const LayoutFont B8{8, fsBold, false};
inline const LayoutFont B12{12, fsBold, false};

struct LabelLayout {
    QString name; // empty for the label without a component name
    QString caption;
    double left, top;
    LayoutFont font = R10;
    Look look = Look::Plain;
    double width = 0; // fixed width; 0: sized to its text
};

inline QString Repeat(int count, char c) {
    return QString(count, QLatin1Char(c));
}

// The 5 headings and the 65 line labels that the invoice and the quotation share.
inline QList<LabelLayout> LineTable() {
    QList<LabelLayout> layout = {{"QRLabel36", "Quantita'", 0.53, 74.08, B8, Look::Shaded, 12.96},
                                 {"QRLabel37", "Descrizione dei beni ", 15.35, 74.08, B8, Look::Shaded, 71.70},
                                 {"QRLabel38", "Prezzo", 89.43, 74.08, B8, Look::Shaded, 25.14},
                                 {"QRLabel40", "I.V.A.", 116.42, 74.08, B8, Look::ShadedCentred, 15.08},
                                 {"QRLabel43", "Totale Imponibile", 136.00, 74.08, B8, Look::Shaded, 31.49}};
    const struct {
        char column;
        double left;
        const char *caption;
    } columns[] = {
        {'q', 0.53, "voce"}, {'a', 15.35, "voce"}, {'p', 89.43, "voce"}, {'w', 121.18, "%"}, {'t', 136.00, "voce"}};
    for (const auto &c : columns)
        for (int i = 1; i <= 13; ++i)
            layout.append(
                {QString(QLatin1Char(c.column)) + QString::number(i), c.caption, c.left, 78.32 + 6.35 * (i - 1), I8});
    return layout;
}

// The layout holds exactly these labels, each as its table says, besides the picture.
inline void ExpectLabels(const TQRBand *band, const QList<LabelLayout> &layout) {
    QList<const TQRLabel *> labels;
    for (const TQRPrintable *control : band->Controls())
        if (auto *label = qobject_cast<const TQRLabel *>(control))
            labels.append(label);
    EXPECT_EQ(labels.size(), layout.size());
    for (const LabelLayout &want : layout) {
        SCOPED_TRACE((want.name.isEmpty() ? QStringLiteral("(unnamed) ") + want.caption : want.name).toStdString());
        const TQRLabel *found = nullptr;
        for (const TQRLabel *label : labels)
            if (label->objectName() == want.name && (!want.name.isEmpty() || label->Caption() == want.caption) &&
                qAbs(label->Top() - want.top) < 1e-6) {
                found = label;
                break;
            }
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->Caption(), want.caption);
        EXPECT_DOUBLE_EQ(found->Left(), want.left);
        EXPECT_NEAR(found->Top(), want.top, 1e-9);
        EXPECT_DOUBLE_EQ(found->Height(), want.font.size == 12 ? 5.29 : 4.50);
        EXPECT_EQ(found->ParentFont(), want.font.report);
        EXPECT_EQ(found->Font(), TFont::Points("Arial", want.font.size, want.font.style, clBlack));
        const bool shaded = want.look == Look::Shaded || want.look == Look::ShadedCentred;
        EXPECT_EQ(found->Color(), shaded ? clMenu : clWhite);
        EXPECT_FALSE(found->Transparent());
        EXPECT_EQ(found->Frame(), want.look == Look::Boxed ? TQRFrame::frBox : TQRFrame::frNone);
        EXPECT_EQ(found->Alignment(),
                  want.look == Look::ShadedCentred ? TAlignment::taCenter : TAlignment::taLeftJustify);
        EXPECT_TRUE(found->WordWrap());
        if (want.width > 0) {
            EXPECT_FALSE(found->AutoSize());
            EXPECT_DOUBLE_EQ(found->Width(), want.width);
        } else {
            EXPECT_TRUE(found->AutoSize());
            EXPECT_DOUBLE_EQ(found->Width(), found->TextWidthMm(found->Caption()));
        }
    }
}

// Page set-up, band and picture as every document layout has them.
inline void ExpectPage(const TQuickRep &report, double bandHeight, QSizeF pictureMm) {
    EXPECT_EQ(report.PaperSizeMm(), QSizeF(210, 297));
    EXPECT_EQ(report.Page.TopMargin, 10.0);
    EXPECT_EQ(report.Page.BottomMargin, 30.0);
    EXPECT_EQ(report.Page.LeftMargin, 10.0);
    EXPECT_EQ(report.Page.RightMargin, 30.0);
    EXPECT_EQ(report.Page.Columns, 1);
    EXPECT_EQ(report.Page.ColumnSpace, 0.0);
    EXPECT_EQ(report.Zoom, 100);
    EXPECT_TRUE(report.PrintIfEmpty);
    EXPECT_EQ(report.DataSet(), nullptr);
    EXPECT_EQ(report.PrinterSettings.Copies, 1);
    EXPECT_EQ(report.PrinterSettings.Duplex, TDuplex::None);
    EXPECT_EQ(report.PrinterSettings.OutputBin, TPaperSource::Auto);
    EXPECT_EQ(report.PrinterSettings.FirstPage, 0);
    EXPECT_EQ(report.PrinterSettings.LastPage, 0);
    EXPECT_EQ(report.Font(), TFont::Points("Arial", 10, 0, clBlack));

    ASSERT_EQ(report.Bands().size(), 1);
    const TQRBand *band = report.Bands().front();
    EXPECT_EQ(band->objectName(), "TitleBand1");
    EXPECT_EQ(band->BandType(), TQRBandType::rbTitle);
    EXPECT_DOUBLE_EQ(band->Width(), 170.13);
    EXPECT_DOUBLE_EQ(band->Height(), bandHeight);
    EXPECT_EQ(band->Color(), clWhite);
    EXPECT_EQ(band->Frame(), TQRFrame::frNone);

    const auto *image = band->findChild<TQRImage *>("QRImage1");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(QRectF(image->Left(), image->Top(), image->Width(), image->Height()),
              QRectF(QPointF(2.12, 2.12), pictureMm));
    EXPECT_TRUE(image->Stretch());
    EXPECT_EQ(image->Picture().size(), QSize(794, 412));
}

// The device rectangle of a rectangle given in millimetres from the paper's corner.
inline QRect Device(const QRectF &mm, int dpi) {
    const int left = MmToPixels(mm.left(), dpi);
    const int top = MmToPixels(mm.top(), dpi);
    return QRect(left, top, MmToPixels(mm.left() + mm.width(), dpi) - left,
                 MmToPixels(mm.top() + mm.height(), dpi) - top);
}

// On the printed page every component stands at its layout place, 10 mm in from the paper's corner
// (the band sits at the margins), in the order of the layout; the picture at its frame.
inline void ExpectPrintedAtLayoutPlaces(const TCapturedPage &page, const TQRBand *band, int dpi) {
    const QList<TCapturedItem> grounds = page.Of(TCapturedKind::Fill);
    ASSERT_EQ(grounds.size(), band->Controls().size());
    for (qsizetype i = 0; i < grounds.size(); ++i) {
        const TQRPrintable *control = band->Controls()[i];
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_EQ(grounds[i].Source, control->objectName());
        const QRectF mm(10 + control->Left(), 10 + control->Top(), control->Width(), control->Height());
        EXPECT_EQ(grounds[i].Rect, Device(mm, dpi));
    }
    const QList<TCapturedItem> pictures = page.Pictures();
    ASSERT_EQ(pictures.size(), 1);
    const auto *image = band->findChild<TQRImage *>("QRImage1");
    EXPECT_EQ(pictures.front().Rect, Device(QRectF(12.12, 12.12, image->Width(), image->Height()), dpi));
}

} // namespace invoicing_test
