/*
 * Draws the program's button glyphs with QPainter onto transparent, premultiplied ARGB images,
 * using a shared set of named colours and a few helpers. canvas makes the blank image, box fills
 * pixel-exact bordered rectangles, and polygon draws antialiased outlined shapes inside a
 * save/restore pair. Each glyph function returns one finished image, and notes, bulb and padlock
 * take a size or state so they can be reused. bitmapGlyphs and layoutGlyphs pair file names with
 * those functions. twoImageStrip sets a glyph beside the greyed copy that disabledOf derives from
 * its pixels, and onFace flattens such a strip onto an opaque colour.
 */
#include "Glyphs.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace {

const QColor ink(0x20, 0x20, 0x28);
const QColor paper(0xff, 0xff, 0xff);
const QColor paperLine(0x9a, 0x9a, 0xa2);

const QColor blue(0x2f, 0x62, 0xc0), blueDark(0x17, 0x31, 0x6e), blueLight(0x7a, 0xa2, 0xe6);
const QColor gold(0xf6, 0xdf, 0x8c);
const QColor navy(0x1a, 0x27, 0x66), navyLight(0x6d, 0x86, 0xd8);
const QColor manila(0xf4, 0xcb, 0x5a), manilaDark(0x8a, 0x65, 0x08), manilaLight(0xfb, 0xe6, 0x9e),
    manilaBack(0xdf, 0xa9, 0x2a);
const QColor wood(0xc6, 0x8a, 0x4c), woodDark(0x5e, 0x3a, 0x1a), woodLight(0xe0, 0xb3, 0x7e),
    woodSide(0x9c, 0x66, 0x30);
const QColor steel(0xb4, 0xbc, 0xc6), steelDark(0x46, 0x4e, 0x58), steelLight(0xdc, 0xe2, 0xe8),
    steelSide(0x86, 0x8f, 0x9a), drawer(0xc6, 0xcd, 0xd6);

QImage canvas(int w, int h) {
    // The premultiplied format matters beyond drawing: disabledOf writes raw premultiplied pixels
    // into an image made here, and the transparent fill leaves every untouched pixel at alpha
    // zero.
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Filled rectangle of whole pixels with a one-pixel border.
void box(QPainter &p, const QRect &r, const QColor &fill, const QColor &border) {
    // The border colour covers the whole rectangle, then the fill covers it inset by one on each
    // side, so QRect(1, 3, 9, 5) gets a 7 x 3 fill inside a one-pixel ring. Passing the same
    // colour twice gives a solid block.
    p.fillRect(r, border);
    p.fillRect(r.adjusted(1, 1, -1, -1), fill);
}

void smooth(QPainter &p) {
    p.setRenderHint(QPainter::Antialiasing, true);
}

void polygon(QPainter &p, const QPolygonF &poly, const QBrush &fill, const QColor &border) {
    // Saving and restoring keeps antialiasing, pen and brush from carrying over into later
    // pixel-exact drawing. Callers place vertices on .5 coordinates so that the one-pixel pen lies
    // centred on whole pixel rows and columns.
    p.save();
    smooth(p);
    p.setPen(QPen(border, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(fill);
    p.drawPolygon(poly);
    p.restore();
}

// A closed book standing face on, its page edges and back cover showing below and to the right.
void closedBook(QPainter &p, const QRect &front) {
    // The layers are drawn back to front. The back cover is offset (3, 3) and is one pixel taller,
    // the page block is offset (2, 2), and the front cover is drawn last, so only the right and
    // bottom strips of the earlier layers stay visible.
    box(p, QRect(front.x() + 3, front.y() + 3, front.width(), front.height() + 1), blueDark, blueDark);
    box(p, front.translated(2, 2), paper, paperLine);
    box(p, front, blue, blueDark);
    // A light strip and a dark line along the inner left edge form the spine.
    p.fillRect(QRect(front.x() + 1, front.y() + 1, 2, front.height() - 2), blueLight);
    p.fillRect(QRect(front.x() + 3, front.y() + 1, 1, front.height() - 2), blueDark);
    // The label starts 6 pixels in and is width - 8 wide, so it stops 2 pixels short of the right
    // edge. With a 15-wide front it is 7 pixels wide.
    box(p, QRect(front.x() + 6, front.y() + 4, front.width() - 8, 4), gold, blueDark);
}

QImage bookShut() {
    QImage img = canvas(24, 24);
    QPainter p(&img);
    // The back cover reaches x = 3 + 3 + 15 = 21 and y = 1 + 3 + 19 = 23, so the whole book fits
    // the 24 square.
    closedBook(p, QRect(3, 1, 15, 18));
    return img;
}

QImage bookOpen() {
    QImage img = canvas(24, 24);
    QPainter p(&img);
    QPolygonF cover;
    // The open cover is a V-shaped spread that dips to 11.5 at the top and to 23.5 at the bottom
    // at the centre line x = 12.
    cover << QPointF(0.5, 8.5) << QPointF(12, 11.5) << QPointF(23.5, 8.5) << QPointF(23.5, 20.5) << QPointF(12, 23.5)
          << QPointF(0.5, 20.5);
    polygon(p, cover, blue, blueDark);
    const auto page = [&](double side) {
        // side -1: left page, +1: right page; the inner edge runs down the gutter.
        QPainterPath path;
        // For side -1 the page runs from x 1.5 to 11.5, and for side +1 from 12.5 to 22.5. This
        // leaves a gutter around x = 12 where the cover shows between the pages.
        const double outer = 12 + side * 10.5, inner = 12 + side * 0.5;
        path.moveTo(outer, 4.5);
        path.quadTo(12 + side * 5, 3.5, inner, 7.5);
        path.lineTo(inner, 21.5);
        path.quadTo(12 + side * 5, 17.5, outer, 18.5);
        path.closeSubpath();
        p.save();
        smooth(p);
        p.setPen(QPen(paperLine, 1.0));
        p.setBrush(paper);
        p.drawPath(path);
        p.setPen(QPen(QColor(0x70, 0x78, 0x90), 1.0, Qt::SolidLine, Qt::FlatCap));
        // Four ruled lines at y 7.5, 10.1, 12.7 and 15.3 run from 9 to 2.5 units off centre, each
        // dropping 1.8 towards the gutter.
        for (int k = 0; k < 4; ++k) {
            const double y = 7.5 + 2.6 * k;
            p.drawLine(QPointF(12 + side * 9, y), QPointF(12 + side * 2.5, y + 1.8));
        }
        p.restore();
    };
    page(-1);
    page(+1);
    return img;
}

// Two beamed eighth notes in a `size` square.
QImage notes(int size) {
    QImage img = canvas(size, size);
    QPainter p(&img);
    smooth(p);
    // Every coordinate below is laid out on a 24-unit grid, and the scale maps it to the requested
    // size, so notes(20) is the same drawing shrunk by 20/24.
    p.scale(size / 24.0, size / 24.0);
    p.setPen(Qt::NoPen);
    p.setBrush(navy);
    const auto head = [&](QPointF c) {
        p.save();
        p.translate(c);
        // The head is tilted 24 degrees, and a small light ellipse up and to the left of its
        // centre gives the highlight.
        p.rotate(-24);
        p.setBrush(navy);
        p.drawEllipse(QPointF(0, 0), 3.4, 2.4);
        p.setBrush(navyLight);
        p.drawEllipse(QPointF(-1.0, -0.7), 1.0, 0.6);
        p.restore();
    };
    head(QPointF(6.2, 19.0));
    head(QPointF(17.0, 16.8));
    p.drawRect(QRectF(8.2, 4.8, 1.7, 14.0));
    p.drawRect(QRectF(19.0, 2.6, 1.7, 14.0));
    QPolygonF beam;
    // The beam is a quadrilateral joining the tops of both stems; it is about 3.6 units thick at
    // each end and slopes up to the right like the stems' tops.
    beam << QPointF(8.2, 4.6) << QPointF(20.7, 2.0) << QPointF(20.7, 5.6) << QPointF(8.2, 8.2);
    p.drawPolygon(beam);
    return img;
}

QImage music() {
    return notes(24);
}

enum class Lit { Off, On };

// A light bulb in a `size` square.
QImage bulb(int size, Lit lit) {
    QImage img = canvas(size, size);
    QPainter p(&img);
    smooth(p);
    // Like notes, the bulb is drawn on a 24-unit grid that is scaled to size, which is how
    // listBulb reuses it at 20 pixels.
    p.scale(size / 24.0, size / 24.0);
    const QPointF c(12, 9.5);
    if (lit == Lit::On) {
        p.setPen(QPen(QColor(0xf0, 0xa0, 0x00), 1.5, Qt::SolidLine, Qt::RoundCap));
        // In screen coordinates y grows downwards, so -90 degrees points straight up. The five
        // rays go up, up-left, up-right, left and right, each drawn between 8.2 and 9.9 units from
        // the centre, just outside the glass radius of 6.3.
        for (const double deg : {-90.0, -45.0, -135.0, 0.0, 180.0}) {
            const double a = deg * M_PI / 180;
            p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * 8.2, c + QPointF(std::cos(a), std::sin(a)) * 9.9);
        }
    }
    QPainterPath glass;
    glass.addEllipse(c, 6.3, 6.3);
    QPainterPath neck;
    neck.moveTo(7.0, 12.5);
    neck.lineTo(17.0, 12.5);
    neck.lineTo(14.6, 17.0);
    neck.lineTo(9.4, 17.0);
    neck.closeSubpath();
    // Uniting the round glass with the tapered neck gives one outline, so the pen draws no seam
    // where they meet.
    glass = glass.united(neck);
    // The gradient's centre is moved up and to the left of the glass centre, which puts the
    // brightest spot there.
    QRadialGradient g(c + QPointF(-1.8, -2.0), 8.0);
    if (lit == Lit::On) {
        g.setColorAt(0, QColor(0xff, 0xff, 0xf0));
        g.setColorAt(0.45, QColor(0xff, 0xeb, 0x7a));
        g.setColorAt(1, QColor(0xf5, 0xbc, 0x1c));
    } else {
        g.setColorAt(0, QColor(0xff, 0xff, 0xff));
        g.setColorAt(0.5, QColor(0xee, 0xee, 0xe8));
        g.setColorAt(1, QColor(0xc4, 0xc6, 0xc8));
    }
    p.setPen(QPen(lit == Lit::On ? QColor(0xa8, 0x70, 0x00) : QColor(0x6a, 0x6e, 0x74), 1.0));
    p.setBrush(g);
    p.drawPath(glass);
    // Filament on its two wires.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(lit == Lit::On ? QColor(0xd0, 0x50, 0x00) : QColor(0x80, 0x84, 0x8a), 1.0, Qt::SolidLine,
                  Qt::RoundCap, Qt::RoundJoin));
    QPolygonF wire;
    wire << QPointF(10.5, 16.5) << QPointF(10.5, 11.5) << QPointF(11.25, 9.5) << QPointF(12, 11.5)
         << QPointF(12.75, 9.5) << QPointF(13.5, 11.5) << QPointF(13.5, 16.5);
    p.drawPolyline(wire);
    // Screw base.
    QLinearGradient metal(8, 0, 16, 0);
    metal.setColorAt(0, QColor(0x80, 0x84, 0x88));
    metal.setColorAt(0.4, QColor(0xe0, 0xe2, 0xe4));
    metal.setColorAt(1, QColor(0x70, 0x74, 0x78));
    p.setPen(QPen(QColor(0x44, 0x48, 0x4c), 1.0));
    p.setBrush(metal);
    p.drawRoundedRect(QRectF(8.5, 16.5, 7, 4.5), 1, 1);
    p.setPen(QPen(QColor(0x54, 0x58, 0x5c), 1.0));
    p.drawLine(QPointF(9, 18.5), QPointF(15, 18.0));
    p.drawLine(QPointF(9, 20.0), QPointF(15, 19.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x38, 0x3a, 0x3e));
    p.drawRoundedRect(QRectF(10.5, 21, 3, 2), 0.8, 0.8);
    return img;
}

QImage bulbOff() {
    return bulb(24, Lit::Off);
}
QImage bulbOn() {
    return bulb(24, Lit::On);
}

void cardBoxFront(QPainter &p, int top) {
    // The front always ends at y 22 whatever top is; top only sets how tall it is. The side face
    // leans back up 4 pixels from the front's right edge.
    box(p, QRect(1, top, 20, 22 - top), wood, woodDark);
    polygon(p,
            QPolygonF() << QPointF(20.5, top + 0.5) << QPointF(22.5, top - 3.5) << QPointF(22.5, 17.5)
                        << QPointF(20.5, 21.5),
            woodSide, woodDark);
    // Label holder with its card.
    const int ly = top + (22 - top) / 2 - 2;
    box(p, QRect(7, ly, 8, 5), QColor(0xf8, 0xf8, 0xf4), QColor(0x60, 0x60, 0x60));
    p.fillRect(QRect(9, ly + 2, 4, 1), QColor(0x90, 0x90, 0x98));
}

QImage cardFileShut() {
    QImage img = canvas(24, 24);
    QPainter p(&img);
    // The lid's top face is drawn first so that the front panel covers its lower edge.
    polygon(p, QPolygonF() << QPointF(1.5, 10.5) << QPointF(3.5, 6.5) << QPointF(22.5, 6.5) << QPointF(20.5, 10.5),
            woodLight, woodDark);
    cardBoxFront(p, 10);
    p.fillRect(QRect(2, 12, 18, 1), woodDark); // the lid's lower edge
    return img;
}

QImage cardFileOpen() {
    QImage img = canvas(24, 24);
    QPainter p(&img);
    // Inside of the box, seen over its front edge.
    polygon(p, QPolygonF() << QPointF(1.5, 13.5) << QPointF(3.5, 9.5) << QPointF(22.5, 9.5) << QPointF(20.5, 13.5),
            QColor(0x4a, 0x2c, 0x12), woodDark);
    struct Card {
        QRect card, tab;
        QColor colour;
    };
    // The cards are drawn back to front, each lower and one pixel further left, with tabs at x 6,
    // 10 and 14 so that all three tabs stay visible. Each tab is boxed before its card, so the
    // card hides the tab's lower edge.
    const Card cards[] = {
        {QRect(5, 4, 15, 10), QRect(6, 2, 5, 3), QColor(0xd8, 0x3a, 0x2e)},
        {QRect(4, 6, 15, 8), QRect(10, 4, 5, 3), QColor(0x2f, 0x6a, 0xd0)},
        {QRect(3, 8, 15, 6), QRect(14, 6, 5, 3), QColor(0x2e, 0xa0, 0x48)},
    };
    for (const Card &c : cards) {
        box(p, c.tab, c.colour, c.colour.darker(160));
        box(p, c.card, paper, paperLine);
        // The single text line is width - 6 long, starting 2 in from the card's left.
        p.fillRect(QRect(c.card.x() + 2, c.card.y() + 2, c.card.width() - 6, 1), QColor(0xa8, 0xb0, 0xc8));
    }
    // Drawing the front last, with its top at 13, hides the lower part of every card; all three
    // cards end at y 13.
    cardBoxFront(p, 13);
    return img;
}

QImage folderShut() {
    QImage img = canvas(24, 24);
    QPainter p(&img);
    // The tab is boxed first and the body over it, so only the tab's upper part and its border
    // show above y 6.
    box(p, QRect(1, 3, 9, 5), manilaBack, manilaDark);
    box(p, QRect(1, 6, 22, 15), manila, manilaDark);
    p.fillRect(QRect(2, 7, 20, 1), manilaLight);
    p.fillRect(QRect(2, 19, 20, 1), manilaBack);
    return img;
}

QImage folderOpen() {
    QImage img = canvas(24, 24);
    QPainter p(&img);
    box(p, QRect(1, 3, 9, 5), manilaBack.darker(110), manilaDark);
    // The darker back panel and a sheet of paper go first; the front flap drawn afterwards covers
    // their lower parts.
    box(p, QRect(1, 5, 20, 16), manilaBack, manilaDark);
    box(p, QRect(5, 2, 13, 13), paper, paperLine);
    // Rules are drawn at y 5, 7, 9 and 11 on the sheet.
    for (int y = 5; y < 13; y += 2)
        p.fillRect(QRect(7, y, 9, 1), QColor(0xa8, 0xb0, 0xc8));
    QPolygonF flap;
    // The flap is a parallelogram leaning right, so the folder reads as opened forward.
    flap << QPointF(1.5, 20.5) << QPointF(18.5, 20.5) << QPointF(23.0, 10.5) << QPointF(6.0, 10.5);
    polygon(p, flap, manila, manilaDark);
    p.save();
    smooth(p);
    p.setPen(QPen(manilaLight, 1.0));
    p.drawLine(QPointF(6.8, 11.6), QPointF(21.8, 11.6));
    p.restore();
    return img;
}

// Filing cabinet in oblique view, depth running up and to the right.
void cabinetBody(QPainter &p) {
    // The top and right faces are drawn before the front box, so the front's border sits over
    // their shared edges.
    polygon(p, QPolygonF() << QPointF(3.5, 4.5) << QPointF(6.5, 1.5) << QPointF(20.5, 1.5) << QPointF(17.5, 4.5),
            steelLight, steelDark);
    polygon(p, QPolygonF() << QPointF(17.5, 4.5) << QPointF(20.5, 1.5) << QPointF(20.5, 19.5) << QPointF(17.5, 22.5),
            steelSide, steelDark);
    box(p, QRect(3, 4, 15, 19), steel, steelDark);
}

void drawerFront(QPainter &p, const QRect &r) {
    // The label and handle offsets are fixed, so r needs to be at least 10 wide and 4 tall for
    // them to land inside the border.
    box(p, r, drawer, QColor(0x62, 0x6a, 0x74));
    p.fillRect(QRect(r.x() + 5, r.y() + 1, 4, 1), paper);                    // label
    p.fillRect(QRect(r.x() + 4, r.y() + 3, 6, 1), QColor(0x2c, 0x32, 0x3a)); // handle
}

QImage cabinetShut() {
    QImage img = canvas(24, 24);
    QPainter p(&img);
    cabinetBody(p);
    // Three 5-tall drawers at y 5, 11 and 17 leave a one-pixel strip of the body between each
    // pair.
    for (const int y : {5, 11, 17})
        drawerFront(p, QRect(4, y, 13, 5));
    return img;
}

QImage cabinetOpen() {
    QImage img = canvas(24, 24);
    QPainter p(&img);
    cabinetBody(p);
    for (const int y : {11, 17})
        drawerFront(p, QRect(4, y, 13, 5));
    // The dark slot takes the top drawer's place in the body.
    p.fillRect(QRect(4, 5, 13, 5), QColor(0x30, 0x36, 0x3e)); // the empty slot
    // The top drawer pulled out towards the clerk, the folders' tabs standing up out of it.
    polygon(p, QPolygonF() << QPointF(13.5, 9.5) << QPointF(16.5, 6.5) << QPointF(16.5, 10.5) << QPointF(13.5, 13.5),
            steelSide, steelDark);
    polygon(p, QPolygonF() << QPointF(0.5, 9.5) << QPointF(3.5, 6.5) << QPointF(16.5, 6.5) << QPointF(13.5, 9.5),
            QColor(0x3a, 0x40, 0x48), steelDark);
    // Hanging folders one behind the other, each with its tab.
    struct Folder {
        int y, x0, tab;
        QColor colour;
    };
    // Each folder sits one row lower and one pixel further left than the one before it. Drawing
    // them in this order lets each nearer folder overlap the one behind.
    const Folder folders[] = {{4, 5, 11, manila}, {5, 4, 7, paper}, {6, 3, 4, manila}, {7, 2, 9, paper}};
    for (const Folder &f : folders) {
        // Each folder is two rows of its colour above one dark separator row, with a 3-pixel tab
        // one row above it.
        p.fillRect(QRect(f.x0, f.y, 11, 2), f.colour);
        p.fillRect(QRect(f.x0, f.y + 2, 11, 1), steelDark);
        p.fillRect(QRect(f.tab, f.y - 1, 3, 1), f.colour);
    }
    // The drawer front is drawn last, shifted left and down from the slot, so it hides the
    // folders' lower rows.
    drawerFront(p, QRect(0, 9, 14, 5));
    return img;
}

enum class Shackle { Shut, Open };

QImage padlock(Shackle shackle) {
    QImage img = canvas(24, 24);
    QPainter p(&img);
    smooth(p);
    // Opening lifts the shackle's arc by 3. It also ends the left leg at y 8.0 instead of 13, so
    // the leg stops clear of the body, whose top is at 11.5.
    const double lift = shackle == Shackle::Open ? 3.0 : 0.0;
    QPainterPath bow;
    bow.moveTo(16.5, 13);
    bow.lineTo(16.5, 8.5 - lift);
    // The arc runs from 0 to 180 degrees, which is the upper half of the 9-wide circle, from the
    // right leg at x 16.5 to the left at x 7.5.
    bow.arcTo(QRectF(7.5, 4.0 - lift, 9, 9), 0, 180);
    bow.lineTo(7.5, shackle == Shackle::Open ? 8.0 : 13.0);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x44, 0x48, 0x4e), 3.4, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(bow);
    // A thin light stroke over the wide dark stroke of the same path gives the shackle a dark rim
    // with a light core.
    p.setPen(QPen(QColor(0xc4, 0xc8, 0xce), 1.4, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(bow);
    QLinearGradient g(0, 12, 0, 23);
    g.setColorAt(0, QColor(0xfb, 0xd8, 0x62));
    g.setColorAt(1, QColor(0xc4, 0x86, 0x12));
    p.setPen(QPen(QColor(0x74, 0x4a, 0x00), 1.0));
    p.setBrush(g);
    // The body is drawn after the shackle, so it covers the feet of the legs.
    p.drawRoundedRect(QRectF(4.5, 11.5, 15, 11), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3a, 0x26, 0x00));
    p.drawEllipse(QPointF(12, 15.6), 1.7, 1.7);
    p.drawRect(QRectF(11.3, 16, 1.4, 3.8));
    return img;
}

QImage lockShut() {
    return padlock(Shackle::Shut);
}
QImage lockOpen() {
    return padlock(Shackle::Open);
}

QImage info() {
    QImage img = canvas(16, 16);
    QPainter p(&img);
    smooth(p);
    QRadialGradient g(QPointF(6, 5), 9);
    g.setColorAt(0, QColor(0x7c, 0xb4, 0xf4));
    g.setColorAt(1, QColor(0x1c, 0x52, 0xa8));
    p.setPen(QPen(QColor(0x10, 0x36, 0x76), 1.0));
    p.setBrush(g);
    // The disc has radius 7 about the centre (8, 8), filling the 16 square with its border.
    p.drawEllipse(QPointF(8, 8), 7, 7);
    p.setPen(Qt::NoPen);
    p.setBrush(paper);
    // The "i" is built from a round dot, a 2-wide stem, a small serif at the stem's top left and a
    // 4-wide foot.
    p.drawEllipse(QPointF(8, 4.6), 1.35, 1.35);
    p.drawRect(QRectF(7, 6.8, 2, 5.2));
    p.drawRect(QRectF(6, 6.8, 1.2, 1.0));
    p.drawRect(QRectF(6, 11.2, 4, 1.2));
    return img;
}

QImage exitDoor() {
    QImage img = canvas(16, 16);
    QPainter p(&img);
    box(p, QRect(1, 1, 9, 14), QColor(0x2a, 0x2a, 0x30), QColor(0x4e, 0x34, 0x1a));
    // The door is drawn swung inwards against the left of the dark doorway; its polygon narrows at
    // the top to give perspective.
    polygon(p, QPolygonF() << QPointF(1.5, 1.5) << QPointF(5.5, 3.5) << QPointF(5.5, 15.5) << QPointF(1.5, 14.5),
            QColor(0xb8, 0x7c, 0x40), QColor(0x4e, 0x34, 0x1a));
    p.fillRect(QRect(4, 8, 1, 2), QColor(0xf0, 0xd0, 0x60)); // door knob
    QPolygonF arrow;
    // The arrow shaft starts at x 7 over the doorway and the head's point reaches x 15.5, pointing
    // out to the right.
    arrow << QPointF(7, 6.5) << QPointF(11, 6.5) << QPointF(11, 3.5) << QPointF(15.5, 8) << QPointF(11, 12.5)
          << QPointF(11, 9.5) << QPointF(7, 9.5);
    polygon(p, arrow, QColor(0x30, 0xa8, 0x3c), QColor(0x14, 0x5a, 0x1c));
    return img;
}

QImage calculator() {
    QImage img = canvas(20, 20);
    QPainter p(&img);
    // Only the rounded case is antialiased; the restore turns antialiasing off again so that the
    // display and keys stay on whole pixels.
    p.save();
    smooth(p);
    p.setPen(QPen(QColor(0x44, 0x44, 0x48), 1.0));
    p.setBrush(QColor(0xe2, 0xdd, 0xcf));
    p.drawRoundedRect(QRectF(3.5, 0.5, 13, 19), 1.5, 1.5);
    p.restore();
    box(p, QRect(5, 2, 10, 6), QColor(0xa6, 0xc2, 0x9e), QColor(0x4a, 0x54, 0x4a));
    // "10" on the display.
    p.fillRect(QRect(8, 3, 1, 4), ink);
    // The "0" is a 3 x 4 block with a 1 x 2 hole punched back in the display colour.
    p.fillRect(QRect(10, 3, 3, 4), ink);
    p.fillRect(QRect(11, 4, 1, 2), QColor(0xa6, 0xc2, 0x9e));
    // There are three rows of four 2 x 2 keys on a 3-pixel pitch, and the last key of the bottom
    // row is drawn red. The rightmost column sits at x 14 to 15, inside the case's 3.5 to 16.5.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) {
            const bool equals = row == 2 && col == 3;
            p.fillRect(QRect(5 + 3 * col, 9 + 3 * row, 2, 2),
                       equals ? QColor(0xd4, 0x4a, 0x1c) : QColor(0x46, 0x4c, 0x56));
        }
    return img;
}

QImage listBook() {
    QImage img = canvas(20, 20);
    QPainter p(&img);
    // With a 13 x 15 front, the back cover spans x 5 to 17 and y 4 to 19, inside the 20 square.
    closedBook(p, QRect(2, 1, 13, 15));
    return img;
}

QImage listNotes() {
    return notes(20);
}
QImage listBulb() {
    return bulb(20, Lit::On);
}

// How much of the greyed glyph's shadow a pixel gets: dark, opaque pixels fully, light ones not at all.
double darkness(QRgb c) {
    // Pixels are premultiplied, so luminance is divided by alpha to recover the true colour. A
    // fully transparent pixel returns 0 first, which avoids dividing by zero.
    const double a = qAlpha(c) / 255.0;
    if (a <= 0)
        return 0;
    const double lum = (0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c)) / a;
    // Luminance uses Rec. 601 weights. At 115 or below the result is the full alpha, at 205 or
    // above it is 0, and it is linear in between, so an opaque pixel of luminance 160 gives (205 -
    // 160) / 90 = 0.5.
    return a * std::clamp((205.0 - lum) / (205.0 - 115.0), 0.0, 1.0);
}

// Premultiplied "source over" of a grey of level `level` at coverage `cover`.
QRgb over(QRgb dst, int level, double cover) {
    // Both channels and alpha are blended linearly by cover, matching premultiplied storage. White
    // at cover 0.5 over a transparent pixel gives 128 in every channel and in alpha.
    const auto mix = [&](int d) { return int(std::lround(level * cover + d * (1 - cover))); };
    return qRgba(mix(qRed(dst)), mix(qGreen(dst)), mix(qBlue(dst)),
                 int(std::lround(255 * cover + qAlpha(dst) * (1 - cover))));
}

// The classic greyed look: the glyph's dark shapes in shadow grey over a white relief one pixel down
// and to the right.
QImage disabledOf(const QImage &normal) {
    // Converting the input fixes the pixel layout that the raw scan-line access below assumes.
    const QImage src = normal.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = src.width(), h = src.height();
    QImage out = canvas(w, h);
    const auto at = [](const QImage &img, int x, int y) {
        return reinterpret_cast<const QRgb *>(img.constScanLine(y))[x];
    };
    const auto put = [](QImage &img, int x, int y, QRgb c) { reinterpret_cast<QRgb *>(img.scanLine(y))[x] = c; };
    // The first pass stamps white one pixel down and to the right of every dark source pixel. The
    // loops stop one short of the right and bottom edges so the shifted write stays inside the
    // image, which means dark pixels in the last row or column cast no relief.
    for (int y = 0; y + 1 < h; ++y)
        for (int x = 0; x + 1 < w; ++x) {
            const double d = darkness(at(src, x, y));
            if (d > 0)
                put(out, x + 1, y + 1, over(at(out, x + 1, y + 1), 255, d));
        }
    // The second pass lays grey 128 over each dark pixel in its own place, so white shows only
    // where it is not covered. Both passes read the source, never the output, and light pixels
    // vanish from the greyed image.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double d = darkness(at(src, x, y));
            if (d > 0)
                put(out, x, y, over(at(out, x, y), 128, d));
        }
    return out;
}

} // namespace

// The draw members are the glyph functions themselves, so no image is drawn until a caller invokes
// one.
std::vector<GlyphFile> bitmapGlyphs() {
    return {
        {"BOOKSHUT.BMP", bookShut},     {"BOOKOPEN.BMP", bookOpen},    {"MUSIC.BMP", music},
        {"BULBOFF.BMP", bulbOff},       {"BULBON.BMP", bulbOn},        {"crdfile1.bmp", cardFileShut},
        {"crdfile2.bmp", cardFileOpen}, {"Fldrshut.bmp", folderShut},  {"Fldropen.bmp", folderOpen},
        {"FCABSHUT.BMP", cabinetShut},  {"FCABOPEN.BMP", cabinetOpen}, {"LOCKSHUT.BMP", lockShut},
        {"LOCKOPEN.BMP", lockOpen},
    };
}

std::vector<GlyphFile> layoutGlyphs() {
    return {
        {"info.png", info},         {"exit.png", exitDoor},       {"calculator.png", calculator},
        {"listbook.png", listBook}, {"listnotes.png", listNotes}, {"listbulb.png", listBulb},
    };
}

QImage twoImageStrip(const QImage &normal) {
    const int w = normal.width(), h = normal.height();
    // The normal image goes at x 0 and the greyed copy at x = w, both drawn with the painter's
    // default source-over onto the transparent canvas.
    QImage strip = canvas(2 * w, h);
    QPainter p(&strip);
    p.drawImage(0, 0, normal);
    p.drawImage(w, 0, disabledOf(normal));
    return strip;
}

QImage onFace(const QImage &strip, const QColor &face) {
    // RGB32 has no alpha, so the face colour is filled first. Drawing the strip over it turns
    // transparent pixels into the face colour and blends antialiased edges with it.
    QImage out(strip.size(), QImage::Format_RGB32);
    out.fill(face);
    QPainter p(&out);
    p.drawImage(0, 0, strip);
    return out;
}
