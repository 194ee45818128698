#pragma once
// Speed buttons and bitmap buttons, with two-image glyphs.
#include "platform/forms/StdCtrls.h"
#include "platform/printing/Graphics.h"

#include <QToolButton>

// A glyph bitmap holds NumGlyphs equally wide images side by side: the first shown while the button
// is enabled, the second while it is disabled. The colour of its bottom-left pixel is transparent.
namespace GlyphDetail {
QIcon GlyphIcon(const QImage &bitmap, int numGlyphs);
QImage GlyphImage(const QImage &bitmap, int numGlyphs, int index);
// The number of square images a bitmap holds side by side (1 when it is not a row of squares).
int GuessNumGlyphs(const QImage &bitmap);
} // namespace GlyphDetail

// A toolbar button: never takes the focus; flat shows no frame until the pointer is over it.
class TSpeedButton : public TControl<QToolButton> {
    Q_OBJECT
public:
    TSpeedButton(QWidget *parent, const QString &name);

    QString Caption() const { return text(); }
    void SetCaption(const QString &caption);
    void SetFlat(bool value) { setAutoRaise(value); }
    bool Flat() const { return autoRaise(); }

    // Loads the glyph from a bitmap file in the working folder; "Cannot open file %s" (EFOpenError)
    // when it cannot be read, the glyph staying as it was.
    void LoadGlyphFromFile(const QString &fileName);
    void SetGlyph(const TBitmap &bitmap);
    const TBitmap &Glyph() const { return glyph; }
    void SetNumGlyphs(int value);
    int NumGlyphs() const { return numGlyphs; }

    void Click();
    TNotifyEvent OnClick;

    // Where the caption is drawn while the button is up: glyph and caption centred side by side. Pressed,
    // both move one pixel right and down; disabled, the caption is etched one pixel right and down.
    QRect CaptionRect() const;

protected:
    // Glyph and caption centred side by side, never shortened with an ellipsis.
    void paintEvent(QPaintEvent *event) override;

private:
    void showGlyph();
    TBitmap glyph;
    int numGlyphs = 1;
};

enum class TBitBtnKind { bkCustom, bkOK, bkCancel };

// A push button with a glyph. bkOK: "OK", a green check, modal result OK, the default button;
// bkCancel: "Cancel", a red cross, modal result Cancel, pressed by Esc.
class TBitBtn : public TButton {
    Q_OBJECT
public:
    TBitBtn(QWidget *parent, const QString &name);

    void SetKind(TBitBtnKind value);
    TBitBtnKind Kind() const { return kind; }
    void SetGlyph(const TBitmap &bitmap);
    const TBitmap &Glyph() const { return glyph; }
    void SetNumGlyphs(int value);
    int NumGlyphs() const { return numGlyphs; }

    // The standard glyphs of the kinds, two 18 x 18 images each (normal, disabled).
    static QImage StandardGlyph(TBitBtnKind kind);

private:
    void showGlyph();
    TBitBtnKind kind = TBitBtnKind::bkCustom;
    TBitmap glyph;
    int numGlyphs = 1;
};
