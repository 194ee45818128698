#include "platform/printing/DeviceFontMetrics.h"

#include "platform/printing/PrintDevice.h"

#include <algorithm>

TDeviceFontMetrics::TDeviceFontMetrics(const TFont &font, int dpi)
    : font(DeviceFont(font, dpi)), metrics(this->font), exact(this->font), height(metrics.height()),
      ascent(metrics.ascent()), advances(PlainEnd, -1.0) {}

bool TDeviceFontMetrics::isPlain(char16_t c) {
    // Control characters and the soft hyphen are left to shaping.
    return (c >= 0x20 && c < 0x7f) || (c >= 0xa0 && c < PlainEnd && c != 0xad);
}

double TDeviceFontMetrics::advanceOf(char16_t c) {
    if (advances[c] < 0)
        learn(c);
    return advances[c];
}

void TDeviceFontMetrics::learn(char16_t c) {
    const QString alone(QChar{c});
    // A character's advance as shaping gives it alone; beside another one, kerning and ligatures may
    // change the pair's advance. Trying the character doubled and beside every character learnt before
    // bounds what they add to a text of these characters.
    advances[c] = exact.horizontalAdvance(alone);
    const auto widen = [this](const QString &pair, double ownAdvances) {
        widening = std::max(widening, exact.horizontalAdvance(pair) - ownAdvances);
    };
    widen(alone + alone, 2 * advances[c]);
    for (const char16_t other : learnt) {
        const QString beside(QChar{other});
        widen(alone + beside, advances[c] + advances[other]);
        widen(beside + alone, advances[c] + advances[other]);
    }
    learnt.push_back(c);
}

bool TDeviceFontMetrics::SurelyFits(const QString &text, int width) {
    // Advances are whole 64ths of a pixel, so the sum is exact; the shaped advance, rounded to whole
    // pixels as Width() does, cannot pass a whole width that the bound does not pass.
    double bound = 0;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (!isPlain(c))
            return false;
        bound += advanceOf(c);
        if (bound > width)
            return false;
    }
    return bound + double(std::max<qsizetype>(text.size() - 1, 0)) * widening <= width;
}

namespace {
struct CachedFont {
    TFont font; // colour ignored
    int dpi;
    std::shared_ptr<TDeviceFontMetrics> metrics;
};

bool sameMetrics(const TFont &a, const TFont &b) {
    return a.Name == b.Name && a.Size == b.Size && a.Style == b.Style;
}
} // namespace

std::shared_ptr<TDeviceFontMetrics> DeviceFontMetrics(const TFont &font, int dpi) {
    // Few fonts are in use at a time; the oldest goes when a new one would pass the limit.
    constexpr size_t Limit = 16;
    static std::vector<CachedFont> cache;
    const auto found = std::find_if(cache.begin(), cache.end(), [&](const CachedFont &entry) {
        return entry.dpi == dpi && sameMetrics(entry.font, font);
    });
    if (found != cache.end())
        return found->metrics;
    if (cache.size() >= Limit)
        cache.erase(cache.begin());
    cache.push_back({font, dpi, std::make_shared<TDeviceFontMetrics>(font, dpi)});
    return cache.back().metrics;
}
