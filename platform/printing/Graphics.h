#pragma once
// Colours, fonts and bitmaps shared by the windows, the report pack and the printer canvas.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

using TColor = QColor;

// Colours by name, and the system colours as the program's layouts name them, in the classic standard
// scheme of the period the layouts come from (silver faces, grey shadows, white highlights).
namespace Colors {
inline const TColor clBlack{0, 0, 0};
inline const TColor clWhite{255, 255, 255};
inline const TColor clNavy{0, 0, 128};
inline const TColor clRed{255, 0, 0};
inline const TColor clBlue{0, 0, 255};
inline const TColor clTeal{0, 128, 128};
inline const TColor clWindow{255, 255, 255};
inline const TColor clWindowText{0, 0, 0};
inline const TColor clBtnFace{192, 192, 192};
inline const TColor clBtnText{0, 0, 0};
inline const TColor clBtnShadow{128, 128, 128};
inline const TColor clBtnHighlight{255, 255, 255};
inline const TColor cl3DLight{192, 192, 192};
inline const TColor cl3DDkShadow{0, 0, 0};
inline const TColor clMenu{192, 192, 192};
inline const TColor clInactiveBorder{192, 192, 192};
inline const TColor clHighlight{0, 0, 128};
inline const TColor clHighlightText{255, 255, 255};
inline const TColor clGrayText{128, 128, 128};
inline const TColor clInfoBk{255, 255, 225};
inline const TColor clAppWorkSpace{128, 128, 128};
} // namespace Colors
using namespace Colors;

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;

// A font as a layout gives it: a name, a size in points (or a character height in screen pixels at
// 96 pixels per inch), a style and a colour. "MS Sans Serif" and "Arial" map to Liberation Sans,
// "Abadi MT Condensed Extra Bold" to Gillius ADF Cond; on the screen "MS Sans Serif" of 8 points
// stands on Liberation Sans Narrow.
struct TFont {
    QString Name = QStringLiteral("MS Sans Serif");
    int Size = 8; // points
    TFontStyles Style = 0;
    TColor Color = clWindowText;

    static TFont Points(const QString &name, int points, TFontStyles style = 0, TColor color = clWindowText);
    // A layout's character height in pixels on the 96-dpi screen, turned into points.
    static TFont Pixels(const QString &name, int pixels, TFontStyles style = 0, TColor color = clWindowText);
    // The QFont a window shows on the 96-dpi screen.
    QFont ToQFont() const;
    // The QFont for a printing device of the given resolution (points keep their physical size).
    QFont ToQFont(int dpi) const;
    bool operator==(const TFont &) const = default;
};

// Registers the font substitutions once per process.
void RegisterFontSubstitutions();

// A bitmap loaded from a file in the working folder; "Cannot open file %s" (EFOpenError) when it
// cannot be read.
class TBitmap {
public:
    TBitmap() = default;
    explicit TBitmap(QImage image) : image(std::move(image)) {}
    void LoadFromFile(const QString &fileName);
    bool Empty() const { return image.isNull(); }
    int Width() const { return image.width(); }
    int Height() const { return image.height(); }
    const QImage &Image() const { return image; }

private:
    QImage image;
};
