/*
 * Draws musical motifs with a QPainter: a five-line stave, a treble clef stamped from pen-nib
 * discs, tilted note heads with stems and flags, a beamed pair and a piano keyboard. Every size is
 * a multiple of the caller's `gap`, so one motif fits pictures of any scale. Each routine saves
 * and restores the painter, so the caller's pen, brush and hints survive the call. The keyboard's
 * one-pixel dividers only come out sharp when the caller has switched antialiasing off.
 */
#include "Music.h"

#include <QPainterPath>
#include <QTransform>

#include <cmath>

void drawStave(QPainter &p, double x0, double x1, double top, double gap, const QColor &ink, double width) {
    p.save();
    // Flat caps end each line exactly at x0 and x1 instead of running half the pen width past
    // them.
    p.setPen(QPen(ink, width, Qt::SolidLine, Qt::FlatCap));
    for (int i = 0; i < 5; ++i)
        p.drawLine(QPointF(x0, top + i * gap), QPointF(x1, top + i * gap));
    p.restore();
}

void drawTrebleClef(QPainter &p, double x, double gLine, double gap, const QColor &ink) {
    // The clef's stroke in stave gaps round the spiral's centre, from the tail's ball up the stem,
    // over the top loop and down into the spiral; each piece swells or thins like a pen stroke.
    struct Piece {
        QPointF c1, c2, end;
        double w0, w1;
    };
    // Coordinates are in gaps, with y growing downwards and (0,0) on the G line; the tail's curve
    // starts here, and each later piece begins where the previous one ended.
    const QPointF start(-0.55, 2.35);
    const Piece pieces[] = {
        {{-0.55, 2.95}, {0.5, 2.95}, {0.45, 2.1}, 0.16, 0.18},   {{0.42, 1.2}, {0.1, -1.5}, {0.05, -2.6}, 0.18, 0.15},
        {{0.0, -3.6}, {0.25, -4.6}, {0.55, -4.7}, 0.15, 0.2},    {{1.05, -4.8}, {1.05, -3.7}, {0.4, -3.2}, 0.2, 0.3},
        {{-0.2, -2.6}, {-1.1, -1.8}, {-1.1, -0.4}, 0.3, 0.42},   {{-1.1, 0.7}, {-0.3, 1.2}, {0.3, 1.15}, 0.42, 0.2},
        {{1.0, 1.1}, {1.25, 0.4}, {1.15, -0.1}, 0.2, 0.34},      {{1.05, -0.7}, {0.5, -1.0}, {0.05, -0.95}, 0.34, 0.15},
        {{-0.5, -0.9}, {-0.65, -0.3}, {-0.45, 0.1}, 0.15, 0.24}, {{-0.3, 0.4}, {0.0, 0.5}, {0.2, 0.45}, 0.24, 0.14},
    };
    const auto map = [&](QPointF q) { return QPointF(x + q.x() * gap, gLine + q.y() * gap); };
    // A pen nib stamped densely along the stroke; the discs wind the same way, so they fill as one.
    QPainterPath shape;
    shape.setFillRule(Qt::WindingFill);
    QPointF from = start;
    for (const Piece &piece : pieces) {
        // Each piece is sampled at t = 0, 1/120, …, 119/120. Its endpoint is stamped as the next
        // piece's t = 0, so the 10 pieces give 1200 discs.
        const int steps = 120;
        for (int i = 0; i < steps; ++i) {
            const double t = double(i) / steps, u = 1 - t;
            const QPointF q =
                u * u * u * from + 3 * u * u * t * piece.c1 + 3 * u * t * t * piece.c2 + t * t * t * piece.end;
            // The width interpolates linearly from w0 to w1 in gaps and is halved to a radius: at
            // gap 9, a width of 0.42 gives a disc of radius 1.89 pixels.
            const double r = (piece.w0 + (piece.w1 - piece.w0) * t) * gap / 2;
            shape.addEllipse(map(q), r, r);
        }
        from = piece.end;
    }
    // The tail ends in a round ball of radius 0.34 gap, placed slightly off the first piece's
    // start point.
    const double ball = 0.34 * gap;
    shape.addEllipse(map(QPointF(-0.42, 2.28)), ball, ball);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPath(shape);
    p.restore();
}

namespace {

QPainterPath noteHead(QPointF centre, double gap) {
    QPainterPath head;
    head.addEllipse(QPointF(0, 0), 0.64 * gap, 0.44 * gap);
    // The ellipse is built round the origin, so the rotation turns it about its own centre before
    // it is moved onto `centre`. Since y grows downwards, -22 degrees lifts its right end.
    QTransform t;
    t.translate(centre.x(), centre.y());
    t.rotate(-22);
    return t.map(head);
}

} // namespace

void drawNote(QPainter &p, QPointF head, double gap, Stem stem, Flag flag, const QColor &ink) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPath(noteHead(head, gap));
    const double w = 0.13 * gap, length = 3.3 * gap;
    // An up stem hugs the head's right edge (its right side at head.x + 0.58 gap), a down stem the
    // left edge. At gap 9 the stem is 1.17 wide and 29.7 long.
    const double sx = stem == Stem::Up ? head.x() + 0.58 * gap - w : head.x() - 0.58 * gap;
    const double y0 = stem == Stem::Up ? head.y() - length : head.y();
    // Stems are trimmed by 0.1 gap at the head end: an up stem stops 0.1 gap above the head's
    // centre, and a down stem starts 0.1 gap below it.
    p.drawRect(QRectF(sx, y0 + (stem == Stem::Up ? 0 : 0.1 * gap), w, length - 0.1 * gap));
    if (flag == Flag::Eighth) {
        // dir makes the flag hang down from an up stem's top and rise from a down stem's bottom;
        // in both cases it sweeps to the right of the stem.
        const double dir = stem == Stem::Up ? 1 : -1;
        const double fx = sx + (stem == Stem::Up ? w : 0);
        const double fy = stem == Stem::Up ? y0 : head.y() + length;
        QPainterPath f;
        f.moveTo(fx, fy);
        // The outer curve runs from the stem tip out to the flag's end, and the inner curve
        // returns to meet the stem 1 gap along it, closing a crescent.
        f.cubicTo(fx + 0.05 * gap, fy + dir * 0.8 * gap, fx + 1.25 * gap, fy + dir * 1.1 * gap, fx + 0.85 * gap,
                  fy + dir * 2.3 * gap);
        f.cubicTo(fx + 0.95 * gap, fy + dir * 1.45 * gap, fx + 0.25 * gap, fy + dir * 1.25 * gap, fx,
                  fy + dir * 1.0 * gap);
        f.closeSubpath();
        p.drawPath(f);
    }
    p.restore();
}

void drawBeamedPair(QPainter &p, QPointF head1, QPointF head2, double gap, const QColor &ink) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPath(noteHead(head1, gap));
    p.drawPath(noteHead(head2, gap));
    const double w = 0.13 * gap, length = 3.3 * gap, beam = 0.5 * gap;
    // Both stems rise from the heads' right edges at full length, untrimmed, so they reach the
    // head centres; the beam joins their tops.
    const QPointF top1(head1.x() + 0.58 * gap - w, head1.y() - length);
    const QPointF top2(head2.x() + 0.58 * gap - w, head2.y() - length);
    p.drawRect(QRectF(top1.x(), top1.y(), w, length));
    p.drawRect(QRectF(top2.x(), top2.y(), w, length));
    // The beam is a parallelogram 0.5 gap thick from the first stem's left side to the second
    // stem's right side, so it slopes with the difference between the two heads' heights.
    QPolygonF b;
    b << top1 << QPointF(top2.x() + w, top2.y()) << QPointF(top2.x() + w, top2.y() + beam)
      << QPointF(top1.x(), top1.y() + beam);
    p.drawPolygon(b);
    p.restore();
}

void drawKeyboard(QPainter &p, const QRectF &rect, int whiteKeys, const QColor &ivory, const QColor &ebony,
                  const QColor &line) {
    p.save();
    // White key width, e.g. 358 / 21 ≈ 17.05 pixels. Because keys need not be whole pixels,
    // divider and black-key positions are rounded.
    const double kw = rect.width() / whiteKeys;
    p.setPen(Qt::NoPen);
    p.setBrush(ivory);
    p.drawRect(rect);
    p.setPen(QPen(line, 1.0));
    for (int i = 1; i < whiteKeys; ++i) {
        // Rounding to a pixel and adding half puts the one-pixel pen on exactly one column when
        // antialiasing is off.
        const double x = std::round(rect.left() + i * kw) + 0.5;
        p.drawLine(QPointF(x, rect.top()), QPointF(x, rect.bottom()));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(ebony);
    // Black keys are 0.6 of a white key wide and 62% of the keyboard's height, painted over the
    // ivory and the dividers.
    const double bw = kw * 0.6, bh = rect.height() * 0.62;
    // A black key sits on the boundary after white key i, so the loop stops one short of the last
    // white key and never draws past the right edge.
    for (int i = 0; i < whiteKeys - 1; ++i) {
        const int n = i % 7; // 0 = C
        if (n == 2 || n == 6)
            continue; // no black key between E-F and B-C
        const double x = rect.left() + (i + 1) * kw - bw / 2;
        p.drawRect(QRectF(std::round(x), rect.top(), std::round(bw), bh));
    }
    p.restore();
}
