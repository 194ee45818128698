// Button glyphs: the toolbar and lock bitmaps the windows load from the working folder, and the
// small glyphs the layouts hold. Each is drawn on a transparent square; the two-image strips put
// the normal image left and the greyed one right.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <functional>
#include <vector>

// The toolbar's face colour: the bitmap files are painted on it, so they look right even where the
// button shows its bitmap as it is; a button that keys out the bottom-left pixel loses the same colour.
inline const QColor glyphFace(240, 240, 240);

struct GlyphFile {
    QString name;                 // file name, letter case as the program asks for it
    std::function<QImage()> draw; // the normal image, transparent background
};

// The eleven toolbar glyphs and the two lock glyphs, 24 x 24 each.
std::vector<GlyphFile> bitmapGlyphs();

// Glyphs held in the layouts (PNG with alpha).
std::vector<GlyphFile> layoutGlyphs();

// Normal and greyed image side by side, on a transparent background.
QImage twoImageStrip(const QImage &normal);

// The strip painted on a solid colour, as the bitmap files hold it.
QImage onFace(const QImage &strip, const QColor &face);
