/*
 * Builds the parts every document layout shares: the A4 page set-up, the title band, the
 * letterhead picture, and a few label builders that stack on one another. Text creates and places
 * a label, Box and Heading start from Text and then fix its width, and Heading also shades it
 * through Shaded. Sizes are in millimetres.
 */
#include "invoicing/ReportParts.h"

#include <QFile>

namespace ReportParts {

void SetUpPage(TQuickRep &report) {
    report.Page.PaperWidth = 210.0;
    report.Page.PaperHeight = 297.0;
    report.Page.TopMargin = 10.0;
    report.Page.BottomMargin = 30.0;
    report.Page.LeftMargin = 10.0;
    report.Page.RightMargin = 30.0;
    report.Page.Columns = 1;
    report.Page.ColumnSpace = 0.0;
    report.Zoom = 100;
    report.PrintIfEmpty = true;
    // Replaces whatever printer settings the report had with default-constructed ones.
    report.PrinterSettings = TQRPrinterSettings();
    report.SetFont(Arial(10));
}

TQRBand *TitleBand(TQuickRep &report, double height) {
    // Each call makes a band with the same object name, "TitleBand1".
    auto *band = new TQRBand(&report, QStringLiteral("TitleBand1"), TQRBandType::rbTitle);
    // The width is the fixed 170.13, so it does not follow the margins: 210 − 10 − 30 gives 170.
    band->SetBounds(report.Page.LeftMargin, report.Page.TopMargin, 170.13, height);
    band->SetColor(clWhite);
    band->SetFrame(TQRFrame::frNone);
    return band;
}

QByteArray LetterheadJpeg() {
    QFile file(QStringLiteral(":/letterhead.jpg"));
    // If the resource cannot be opened, the result is empty and the image is loaded with empty
    // data.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

TQRImage *Letterhead(TQRBand *band, double width, double height) {
    auto *image = new TQRImage(band, QStringLiteral("QRImage1"));
    image->SetBounds(2.12, 2.12, width, height);
    image->SetStretch(true);
    image->LoadJpeg(LetterheadJpeg());
    return image;
}

TFont Arial(int points, TFontStyles style) {
    return TFont::Points(QStringLiteral("Arial"), points, style, clBlack);
}

TQRLabel *Text(TQRBand *band, const QString &name, const QString &caption, double left, double top,
               const std::optional<TFont> &font) {
    auto *label = new TQRLabel(band, name);
    // Only a 12-pt font gets the taller height. For example, Arial(12) gives 5.29, while Arial(8)
    // or no font gives 4.50.
    const bool large = font && font->Size == 12;
    label->SetBounds(left, top, 0.0, large ? LabelHeight12 : LabelHeight);
    if (font)
        label->SetFont(*font);
    label->SetAlignment(TAlignment::taLeftJustify);
    label->SetWordWrap(true);
    label->SetCaption(caption);
    return label;
}

TQRLabel *Box(TQRBand *band, const QString &name, int blanks, double left, double top, double width,
              const std::optional<TFont> &font) {
    // The caption is the given number of blanks, for example 5 gives "     ". Turning off
    // auto-size keeps the frame at the given width.
    TQRLabel *label = Text(band, name, QString(blanks, QLatin1Char(' ')), left, top, font);
    label->SetAutoSize(false);
    label->SetWidth(width);
    label->SetFrame(TQRFrame::frBox);
    return label;
}

TQRLabel *Shaded(TQRLabel *label) {
    label->SetColor(clMenu);
    return label;
}

TQRLabel *Heading(TQRBand *band, const QString &name, const QString &caption, double left, double top, double width,
                  TAlignment alignment) {
    // Shaded returns the label it received, so it can wrap Text directly here.
    TQRLabel *label = Shaded(Text(band, name, caption, left, top, Arial(8, fsBold)));
    label->SetAutoSize(false);
    label->SetWidth(width);
    label->SetAlignment(alignment);
    return label;
}

QString Underscores(int count) {
    return QString(count, QLatin1Char('_'));
}

} // namespace ReportParts
