/*
 * Paints classic controls: a panel framed by an outer bevel with an inner bevel drawn inside it,
 * and a picture. Setters store the value and call update(), so the next paintEvent draws it.
 */
#include "platform/forms/ExtCtrls.h"

#include <QPainter>

namespace {
// These are references, so painting uses whatever the shared button colours hold at that moment.
const TColor &BevelHighlight = clBtnHighlight;
const TColor &BevelShadow = clBtnShadow;

// Draws one bevel of the given width inside rect and returns the rectangle left inside it.
QRect DrawBevel(QPainter &painter, QRect rect, TBevelCut cut, int width) {
    if (cut == TBevelCut::bvNone)
        return rect;
    // Raised is light on the top-left and dark on the bottom-right; lowered swaps them.
    const TColor &topLeft = cut == TBevelCut::bvRaised ? BevelHighlight : BevelShadow;
    const TColor &bottomRight = cut == TBevelCut::bvRaised ? BevelShadow : BevelHighlight;
    // Each pass draws a one-pixel ring and shrinks the rect by one on each side. For example,
    // 100x40 with width 2 returns 96x36 at (2,2). The loop stops early once the rect is only one
    // pixel wide or high.
    for (int i = 0; i < width && rect.width() > 1 && rect.height() > 1; ++i) {
        painter.setPen(topLeft);
        painter.drawLine(rect.topLeft(), rect.topRight());
        painter.drawLine(rect.topLeft(), rect.bottomLeft());
        painter.setPen(bottomRight);
        painter.drawLine(rect.bottomLeft(), rect.bottomRight());
        painter.drawLine(rect.topRight(), rect.bottomRight());
        rect.adjust(1, 1, -1, -1);
    }
    return rect;
}
} // namespace

TPanel::TPanel(QWidget *parent, const QString &name) : TControl<QWidget>(parent, name) {
    SetColor(clBtnFace);
}

void TPanel::SetBevelOuter(TBevelCut value) {
    bevelOuter = value;
    update();
}

void TPanel::SetBevelInner(TBevelCut value) {
    bevelInner = value;
    update();
}

void TPanel::SetBevelWidth(int value) {
    bevelWidth = value;
    update();
}

void TPanel::SetColor(const TColor &color) {
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
    // Without auto-fill the Window colour would not be painted behind the panel.
    setAutoFillBackground(true);
}

void TPanel::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    // An outer bvNone returns the full rect, so the inner bevel then sits at the edge.
    const QRect inner = DrawBevel(painter, rect(), bevelOuter, bevelWidth);
    DrawBevel(painter, inner, bevelInner, bevelWidth);
}

TImage::TImage(QWidget *parent, const QString &name) : TControl<QWidget>(parent, name) {}

void TImage::SetPicture(const QImage &value) {
    picture = value;
    update();
}

void TImage::SetStretch(bool value) {
    stretch = value;
    update();
}

void TImage::paintEvent(QPaintEvent *) {
    // A null picture draws nothing; the background shows through.
    if (picture.isNull())
        return;
    QPainter painter(this);
    // Stretching scales to the widget's rect without keeping the picture's aspect ratio.
    if (stretch)
        painter.drawImage(rect(), picture);
    else
        painter.drawImage(QPoint(0, 0), picture);
}
