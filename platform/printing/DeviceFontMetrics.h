#pragma once
// A device font built once with its metrics, for code that measures many texts in few fonts (the printer
// canvas and the printer as a text device). Every figure equals MeasureText's for the same font and
// resolution.
#include "platform/printing/Graphics.h"

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QString>
#include <memory>
#include <vector>

class TDeviceFontMetrics {
public:
    TDeviceFontMetrics(const TFont &font, int dpi);

    const QFont &Font() const { return font; }
    // The shaped advance, as MeasureText gives it.
    int Width(const QString &text) const { return metrics.horizontalAdvance(text); }
    // The whole character cell, the same for every text.
    int Height() const { return height; }
    int Ascent() const { return ascent; }
    // True only when the text's shaped advance cannot be wider than width, found without shaping it:
    // the sum of its characters' own advances plus, between neighbours, the most that shaping was seen
    // to widen any two of them. False when it may not fit, or for characters outside the Latin letters
    // and their punctuation, where shaping may do more than act on neighbours.
    bool SurelyFits(const QString &text, int width);

private:
    // Latin-1 and the Latin Extended blocks.
    static constexpr char16_t PlainEnd = 0x0250;
    static bool isPlain(char16_t c);
    // The advance of a plain character, learnt on first use together with how shaping treats it beside
    // every character learnt before.
    double advanceOf(char16_t c);
    void learn(char16_t c);

    QFont font;
    QFontMetrics metrics;
    QFontMetricsF exact;
    int height;
    int ascent;
    std::vector<double> advances; // by character, negative until learnt
    std::vector<char16_t> learnt;
    double widening = 0; // the most a pair was seen to add to its characters' advances, never below 0
};

// The metrics of a font at a resolution, shared while it is in use; a small process-wide cache keeps
// the fonts measured last.
std::shared_ptr<TDeviceFontMetrics> DeviceFontMetrics(const TFont &font, int dpi);
