// Musical motifs shared by the shop's pictures: stave, clef, notes, keyboard.
#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>

// Five lines from x0 to x1, the top one at top, `gap` apart.
void drawStave(QPainter &p, double x0, double x1, double top, double gap, const QColor &ink, double width);

// Treble clef whose spiral curls round the G line at (x, gLine); `gap` is the stave's line gap.
void drawTrebleClef(QPainter &p, double x, double gLine, double gap, const QColor &ink);

enum class Stem { Up, Down };
enum class Flag { None, Eighth };

// A filled note head at `head` with its stem and flag.
void drawNote(QPainter &p, QPointF head, double gap, Stem stem, Flag flag, const QColor &ink);

// Two eighth notes joined by a beam, stems up.
void drawBeamedPair(QPainter &p, QPointF head1, QPointF head2, double gap, const QColor &ink);

// Piano keys: `whiteKeys` white keys across `rect`, starting from a C.
void drawKeyboard(QPainter &p, const QRectF &rect, int whiteKeys, const QColor &ivory, const QColor &ebony,
                  const QColor &line);
