/*
 * Turns glyph bitmaps into button icons and paints the speed button itself. GlyphDetail cuts a
 * bitmap into equal cells, makes its background colour transparent when the bitmap has no alpha,
 * and builds a QIcon from cell 0 (Normal) and cell 1 (Disabled). Every setter of glyph, glyph
 * count or caption ends in showGlyph, which reapplies the icon and icon size, and for speed
 * buttons also the tool button style. TSpeedButton lets the style draw only the frame, then places
 * glyph and caption from CaptionRect, so the two stay side by side and centred.
 */
#include "platform/forms/Buttons.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace GlyphDetail {
// A row of one to four squares is counted: 64 x 16 gives 4, but 80 x 16 gives 5 and so falls back
// to 1, and 50 x 16 is not a whole number of squares, so 1.
int GuessNumGlyphs(const QImage &bitmap) {
    if (bitmap.isNull() || bitmap.height() == 0 || bitmap.width() % bitmap.height() != 0)
        return 1;
    const int count = bitmap.width() / bitmap.height();
    return count >= 1 && count <= 4 ? count : 1;
}

QImage GlyphImage(const QImage &bitmap, int numGlyphs, int index) {
    if (bitmap.isNull())
        return {};
    // The count is kept at least 1 so the division cannot be by zero, and the index is clamped to
    // the last cell: a 36-wide bitmap of 2 glyphs has cells 18 wide, and index 1 (or any larger
    // index) copies x 18 to 35.
    const int count = qMax(1, numGlyphs);
    const int cellWidth = bitmap.width() / count;
    QImage image = bitmap.copy(cellWidth * qBound(0, index, count - 1), 0, cellWidth, bitmap.height())
                       .convertToFormat(QImage::Format_ARGB32);
    if (!bitmap.hasAlphaChannel()) {
        // Bitmaps have no alpha: their bottom-left colour stands for the background.
        const QRgb transparent = bitmap.pixel(0, bitmap.height() - 1) | 0xff000000u;
        for (int y = 0; y < image.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if ((line[x] | 0xff000000u) == transparent)
                    line[x] = 0;
        }
    }
    return image;
}

QIcon GlyphIcon(const QImage &bitmap, int numGlyphs) {
    QIcon icon;
    if (bitmap.isNull())
        return icon;
    icon.addPixmap(QPixmap::fromImage(GlyphImage(bitmap, numGlyphs, 0)), QIcon::Normal);
    // With a single cell no Disabled pixmap is added, and QIcon then derives the disabled look
    // from the Normal one.
    if (numGlyphs >= 2)
        icon.addPixmap(QPixmap::fromImage(GlyphImage(bitmap, numGlyphs, 1)), QIcon::Disabled);
    return icon;
}

QSize CellSize(const QImage &bitmap, int numGlyphs) {
    return bitmap.isNull() ? QSize() : QSize(bitmap.width() / qMax(1, numGlyphs), bitmap.height());
}
} // namespace GlyphDetail

// --- TSpeedButton ---

TSpeedButton::TSpeedButton(QWidget *parent, const QString &name) : TControl<QToolButton>(parent, name) {
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(this, &QToolButton::clicked, this, [this] { DeliverEvent([this](QObject *) { Click(); }, this); });
}

void TSpeedButton::SetCaption(const QString &caption) {
    setText(caption);
    showGlyph();
}

void TSpeedButton::LoadGlyphFromFile(const QString &fileName) {
    TBitmap bitmap;
    bitmap.LoadFromFile(fileName);
    SetGlyph(bitmap);
}

void TSpeedButton::SetGlyph(const TBitmap &bitmap) {
    glyph = bitmap;
    // Only a guess above 1 replaces the count, so a bitmap that is not a row of squares keeps the
    // count set earlier by SetNumGlyphs.
    if (GlyphDetail::GuessNumGlyphs(glyph.Image()) > 1)
        numGlyphs = GlyphDetail::GuessNumGlyphs(glyph.Image());
    showGlyph();
}

void TSpeedButton::SetNumGlyphs(int value) {
    numGlyphs = qMax(1, value);
    showGlyph();
}

namespace {
constexpr int GlyphSpacing = 2;

QSize ShownGlyphSize(const QToolButton *button) {
    if (button->icon().isNull())
        return {};
    return button->icon().actualSize(button->iconSize());
}
} // namespace

QRect TSpeedButton::CaptionRect() const {
    const QString caption = text();
    const QSize glyphSize = ShownGlyphSize(this);
    const int textWidth = caption.isEmpty() ? 0 : fontMetrics().horizontalAdvance(caption);
    const int gap = (glyphSize.isEmpty() || caption.isEmpty()) ? 0 : GlyphSpacing;
    // The glyph, gap and caption are centred as one block and the caption starts after glyph and
    // gap: at width 100, a 16-pixel glyph, gap 2 and text 40 give (100 - 58) / 2 + 18 = 39.
    const int left = (width() - (glyphSize.width() + gap + textWidth)) / 2 + glyphSize.width() + gap;
    return {left, 0, textWidth + 1, height()};
}

void TSpeedButton::paintEvent(QPaintEvent *) {
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    const QIcon icon = option.icon;
    // With text and icon cleared the style draws only the button's frame and background, so its
    // own layout and eliding never apply; glyph and caption are drawn below.
    option.text.clear();
    option.icon = QIcon();
    painter.drawComplexControl(QStyle::CC_ToolButton, option);

    const bool pressed = option.state & QStyle::State_Sunken;
    const QPoint shift = pressed ? QPoint(1, 1) : QPoint(0, 0);
    const QRect textRect = CaptionRect().translated(shift);
    const QPixmap pixmap =
        icon.isNull() ? QPixmap() : icon.pixmap(option.iconSize, isEnabled() ? QIcon::Normal : QIcon::Disabled);
    if (!pixmap.isNull()) {
        // The size in device-independent pixels keeps placement right on high-DPI screens. With no
        // caption the gap and text width are 0, so the glyph is centred: width 100 and glyph 16
        // put it at x 42.
        const QSize glyphSize = pixmap.deviceIndependentSize().toSize();
        const int gap = caption.isEmpty() ? 0 : GlyphSpacing;
        painter.drawPixmap(textRect.left() - gap - glyphSize.width(), (height() - glyphSize.height()) / 2 + shift.y(),
                           pixmap);
    }
    if (!caption.isEmpty()) {
        if (isEnabled()) {
            painter.setPen(palette().color(QPalette::ButtonText));
        } else {
            // Disabled captions are etched: a white copy under a grey one.
            painter.setPen(clBtnHighlight);
            painter.drawText(textRect.translated(1, 1), Qt::AlignLeft | Qt::AlignVCenter, caption);
            painter.setPen(clBtnShadow);
        }
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, caption);
    }
}

void TSpeedButton::showGlyph() {
    setIcon(GlyphDetail::GlyphIcon(glyph.Image(), numGlyphs));
    // The icon size is one cell, so the glyph is shown at its own size; an empty glyph leaves the
    // last icon size in place.
    if (!glyph.Empty())
        setIconSize(GlyphDetail::CellSize(glyph.Image(), numGlyphs));
    if (glyph.Empty())
        setToolButtonStyle(Qt::ToolButtonTextOnly);
    else
        setToolButtonStyle(text().isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
}

void TSpeedButton::Click() {
    RaiseEvent(OnClick, this);
}

// --- TBitBtn ---

TBitBtn::TBitBtn(QWidget *parent, const QString &name) : TButton(parent, name) {}

QImage TBitBtn::StandardGlyph(TBitBtnKind kind) {
    // Two 18 x 18 cells side by side; bkCustom returns them blank and transparent.
    QImage bitmap(36, 18, QImage::Format_ARGB32);
    bitmap.fill(Qt::transparent);
    if (kind == TBitBtnKind::bkCustom)
        return bitmap;
    QPainter painter(&bitmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The first cell is drawn in the kind's colour, the second in grey for the disabled state.
    const TColor colours[2] = {kind == TBitBtnKind::bkOK ? TColor(0, 128, 0) : TColor(192, 0, 0),
                               TColor(128, 128, 128)};
    for (int image = 0; image < 2; ++image) {
        painter.save();
        painter.translate(18 * image, 0);
        painter.setPen(QPen(colours[image], 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        if (kind == TBitBtnKind::bkOK) {
            const QPointF check[] = {{3, 9}, {7, 13}, {15, 4}};
            painter.drawPolyline(check, 3);
        } else {
            painter.drawLine(QPointF(4, 4), QPointF(14, 14));
            painter.drawLine(QPointF(14, 4), QPointF(4, 14));
        }
        painter.restore();
    }
    return bitmap;
}

void TBitBtn::SetKind(TBitBtnKind value) {
    kind = value;
    switch (kind) {
    case TBitBtnKind::bkOK:
        SetCaption(QStringLiteral("OK"));
        SetModalResult(mrOk);
        SetDefault(true);
        break;
    case TBitBtnKind::bkCancel:
        SetCaption(QStringLiteral("Cancel"));
        SetModalResult(mrCancel);
        SetCancel(true);
        break;
    case TBitBtnKind::bkCustom:
        // bkCustom returns before the glyph is replaced, so its caption, modal result and glyph
        // stay as they were.
        return;
    }
    glyph = TBitmap(StandardGlyph(kind));
    // The standard glyph always holds two cells, so the count is set outright rather than guessed.
    numGlyphs = 2;
    showGlyph();
}

void TBitBtn::SetGlyph(const TBitmap &bitmap) {
    glyph = bitmap;
    if (GlyphDetail::GuessNumGlyphs(glyph.Image()) > 1)
        numGlyphs = GlyphDetail::GuessNumGlyphs(glyph.Image());
    showGlyph();
}

void TBitBtn::SetNumGlyphs(int value) {
    numGlyphs = qMax(1, value);
    showGlyph();
}

// Unlike the speed button, the button style is left alone here; only the icon and its size follow
// the glyph.
void TBitBtn::showGlyph() {
    setIcon(GlyphDetail::GlyphIcon(glyph.Image(), numGlyphs));
    if (!glyph.Empty())
        setIconSize(GlyphDetail::CellSize(glyph.Image(), numGlyphs));
}
