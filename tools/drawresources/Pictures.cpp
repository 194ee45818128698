/*
 * Paints the program's three pictures into opaque RGB32 images, using a fixed palette, two
 * Liberation font families and the motifs from Music.cpp. Text is drawn as outlines by `text`.
 * That helper can first lay down a wide halo in a background brush, which clears stave lines
 * around the letters before the ink goes on. checkFonts is meant to run before any drawing, so
 * text is never set in a substituted font. The pictures with keyboards switch antialiasing off
 * just before drawing them, so key edges stay pixel-sharp.
 */
#include "Pictures.h"
#include "Music.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <stdexcept>

namespace {

const QColor burgundy(0x7a, 0x1c, 0x2e), burgundyDark(0x52, 0x10, 0x1e);
const QColor navy(0x1c, 0x25, 0x48);
const QColor gold(0xc0, 0x92, 0x36), goldLight(0xe8, 0xc8, 0x7a);
const QColor cream(0xfb, 0xf6, 0xea), creamDeep(0xf1, 0xe4, 0xc6);
const QColor ebony(0x18, 0x16, 0x18), ivory(0xff, 0xfd, 0xf6), keyLine(0x8c, 0x86, 0x7a);

const char *const serif = "Liberation Serif";
const char *const sans = "Liberation Sans";

// Sizes are set in pixels rather than points, so they do not depend on the screen's resolution.
// Hinting is turned off so the outlines are not snapped to the pixel grid.
QFont font(const char *family, int pixels, bool bold, bool italic) {
    QFont f(QString::fromLatin1(family));
    f.setPixelSize(pixels);
    f.setBold(bold);
    f.setItalic(italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

enum class Align { Left, Centre };

// Text as an outline, optionally with a halo that parts whatever lies underneath it.
void text(QPainter &p, const QString &s, const QFont &f, QPointF at, Align align, const QColor &ink,
          const QBrush &halo = QBrush(), double haloWidth = 0) {
    QPainterPath path;
    // For centred text the advance width is measured and half of it is taken off x; `at` is the
    // baseline point, as addText expects.
    const double width = QFontMetricsF(f).horizontalAdvance(s);
    path.addText(align == Align::Centre ? at.x() - width / 2 : at.x(), at.y(), f, s);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // The halo is stroked with round joins as well as filled, so it reaches haloWidth/2 beyond
    // every letter edge (3.5 pixels for width 7) and covers what lies beneath.
    if (haloWidth > 0) {
        p.setPen(QPen(halo, haloWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(halo);
        p.drawPath(path);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPath(path);
    p.restore();
}

QImage picture(int w, int h, const QColor &background) {
    // RGB32 has no alpha channel, so every picture starts fully opaque in its background colour.
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(background);
    return image;
}

} // namespace

void checkFonts() {
    for (const char *family : {serif, sans}) {
        // QFontInfo reports the family actually matched. A different name means the font was
        // substituted and the text would come out in other shapes.
        const QFontInfo info(QFont(QString::fromLatin1(family)));
        if (info.family() != QString::fromLatin1(family))
            throw std::runtime_error(std::string("font ") + family + " is not installed (Debian: fonts-liberation)");
    }
}

QImage mainPicture() {
    QImage image = picture(358, 200, cream);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    // The gradient only covers rows 0 to 104. It is also passed as the title's halo, so the halo
    // matches the background exactly where it cuts through the stave.
    QLinearGradient bg(0, 0, 0, 104);
    bg.setColorAt(0, cream);
    bg.setColorAt(1, creamDeep);
    p.fillRect(QRect(0, 0, 358, 104), bg);

    // Stave with the clef, the shop's name set on it.
    const double gap = 9, top = 20;
    // The stave lines fall at y = 20, 29, 38, 47 and 56. The clef's G line is top + 3 gaps = 47,
    // the second line from the bottom.
    drawStave(p, 8, 350, top, gap, gold, 1.0);
    drawTrebleClef(p, 26, top + 3 * gap, gap, burgundyDark);
    drawNote(p, QPointF(310, top + 2.5 * gap), gap, Stem::Up, Flag::None, navy);
    drawBeamedPair(p, QPointF(326, top + 3 * gap), QPointF(338, top + 2 * gap), gap, navy);
    text(p, QStringLiteral("Quintavolare"), font(serif, 44, true, true), QPointF(174, 62), Align::Centre, burgundy, bg,
         7);
    text(p, QString::fromUtf8(Shop::trade), font(sans, 13, true, false), QPointF(179, 93), Align::Centre, navy);

    // Felt, keys and the wooden key slip.
    p.fillRect(QRect(0, 100, 358, 4), burgundyDark);
    // The keys are drawn without antialiasing so the rounded edges and half-pixel dividers stay
    // crisp. The keyboard fills rows 104 to 157, just under the felt strip at rows 100 to 103.
    p.setRenderHint(QPainter::Antialiasing, false);
    drawKeyboard(p, QRectF(0, 104, 358, 54), 21, ivory, ebony, keyLine);
    // The key slip fills the last 42 rows, 158 to 199, below the 54-row keyboard.
    QLinearGradient slip(0, 158, 0, 200);
    slip.setColorAt(0, QColor(0x5a, 0x34, 0x1e));
    slip.setColorAt(1, QColor(0x2e, 0x1a, 0x0e));
    p.fillRect(QRect(0, 158, 358, 42), slip);
    return image;
}

QImage aboutPicture() {
    QImage image = picture(257, 185, cream);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(gold, 2));
    p.setBrush(Qt::NoBrush);
    // A 2-pixel frame centred on a rectangle inset 3 pixels from each side of the 257 by 185
    // image.
    p.drawRect(QRectF(3, 3, 251, 179));

    // Emblem: a clef on a short stave inside a burgundy medallion.
    const QPointF c(128, 56);
    const double r = 40;
    // The gradient's centre is shifted up and left of the medallion's centre, so the lighter tone
    // sits towards the upper left.
    QRadialGradient g(c + QPointF(-12, -14), 56);
    g.setColorAt(0, burgundy.lighter(125));
    g.setColorAt(1, burgundyDark);
    p.setPen(QPen(gold, 2.5));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    QPainterPath disc;
    disc.addEllipse(c, r - 3, r - 3);
    p.save();
    // Clipping to a disc 3 pixels inside the gold rim keeps the stave and notes off the ring.
    p.setClipPath(disc);
    const double gap = 8;
    // The lines fall at 44, 52, 60, 68 and 76. The clef's G line, c.y + 1.5 gaps = 68, is again
    // top + 3 gaps, and the note at 64 sits in the space just above it.
    drawStave(p, c.x() - r, c.x() + r, c.y() - 2 * gap + 0.5 * gap, gap, goldLight, 0.9);
    drawTrebleClef(p, c.x() - 9, c.y() + 1.5 * gap, gap, goldLight);
    drawNote(p, QPointF(c.x() + 17, c.y() + 1.0 * gap), gap, Stem::Up, Flag::Eighth, cream);
    p.restore();

    text(p, QStringLiteral("Quintavolare"), font(serif, 34, true, true), QPointF(128.5, 132), Align::Centre, burgundy);
    text(p, QStringLiteral("Ver 1.0"), font(sans, 13, true, false), QPointF(128.5, 152), Align::Centre, navy);
    p.setRenderHint(QPainter::Antialiasing, false);
    // 21 white keys in 241 pixels gives about 11.5 pixels per key.
    drawKeyboard(p, QRectF(8, 160, 241, 17), 21, ivory, ebony, keyLine);
    return image;
}

QImage letterheadPicture() {
    QImage image = picture(794, 412, Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);

    // Medallion with clef and notes.
    const QPointF c(142, 168);
    const double r = 118;
    QRadialGradient g(c + QPointF(-36, -40), 170);
    g.setColorAt(0, burgundy.lighter(120));
    g.setColorAt(1, burgundyDark);
    p.setPen(QPen(gold, 6));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    p.setPen(QPen(goldLight, 2));
    p.setBrush(Qt::NoBrush);
    // A thin inner ring 9 pixels inside the rim; the clip disc below lies 3 pixels further in,
    // inside this ring.
    p.drawEllipse(c, r - 9, r - 9);
    QPainterPath disc;
    disc.addEllipse(c, r - 12, r - 12);
    p.save();
    p.setClipPath(disc);
    const double gap = 22;
    // With gap 22 the stave spans y 113 to 201 inside the medallion, whose centre is at y 168. Its
    // lines run to the medallion's edge and are trimmed by the clip.
    const double staveTop = c.y() - 2.5 * gap;
    drawStave(p, c.x() - r, c.x() + r, staveTop, gap, goldLight, 2.2);
    drawTrebleClef(p, c.x() - 42, staveTop + 3 * gap, gap, goldLight);
    drawBeamedPair(p, QPointF(c.x() + 28, staveTop + 3 * gap), QPointF(c.x() + 66, staveTop + 2 * gap), gap, cream);
    p.restore();

    // Name and details.
    const double x = 290;
    text(p, QStringLiteral("Quintavolare"), font(serif, 88, true, true), QPointF(x - 4, 98), Align::Left, burgundy);
    p.fillRect(QRectF(x, 118, 484, 4), gold);
    text(p, QString::fromUtf8(Shop::trade), font(sans, 26, true, false), QPointF(x, 160), Align::Left, navy);
    // The owner's name is shown as "di" followed by its last word and then its first, so "Surname
    // Given" becomes "di Given Surname"; any middle words are dropped.
    const QString owner = QStringLiteral("di ") + QString::fromUtf8(Shop::owner).split(' ').last() + ' ' +
                          QString::fromUtf8(Shop::owner).split(' ').first();
    text(p, owner, font(serif, 32, false, true), QPointF(x, 200), Align::Left, navy);
    text(p, QString::fromUtf8(Shop::address), font(sans, 27, false, false), QPointF(x, 240), Align::Left, navy);
    text(p, QString::fromUtf8(Shop::telFax), font(sans, 27, false, false), QPointF(x, 276), Align::Left, navy);
    text(p, QString::fromUtf8(Shop::vat), font(sans, 27, false, false), QPointF(x, 312), Align::Left, navy);

    // A bar of music along the foot.
    const double footGap = 9, footTop = 346;
    drawStave(p, 24, 770, footTop, footGap, gold, 1.6);
    // A 3-pixel bar across the stave's four gaps closes the stave at its right end, from x 768.4
    // to 771.4.
    p.fillRect(QRectF(768.4, footTop, 3, 4 * footGap), gold);
    drawTrebleClef(p, 44, footTop + 3 * footGap, footGap, burgundy);
    struct Pitch {
        double x, step; // step: half gaps below the top line
        bool pair;
    };
    // Each head lies at footTop + step × 4.5, so step 6 is y 373 (the fourth line) and step 2 is y
    // 355 (the second). A pair's second note is 28 pixels to the right and half a gap higher.
    const Pitch tune[] = {{110, 6, false}, {150, 5, true}, {230, 3, false}, {270, 4, true},
                          {350, 2, false}, {390, 3, true}, {470, 5, false}, {510, 6, true},
                          {590, 4, false}, {630, 5, true}, {710, 6, false}};
    for (const Pitch &n : tune) {
        const QPointF head(n.x, footTop + n.step * footGap / 2);
        if (n.pair)
            drawBeamedPair(p, head, QPointF(n.x + 28, footTop + (n.step - 1) * footGap / 2), footGap, navy);
        else
            drawNote(p, head, footGap, Stem::Up, Flag::None, navy);
    }
    return image;
}
