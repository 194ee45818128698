/*
 * Writes images to disk in fixed formats: uncompressed 24-bit and 8-bit palette BMP built byte by
 * byte, baseline JPEG through libjpeg, and PNG through Qt. toIndexed256 prepares pictures for
 * writeBmp8 by reducing them to a padded 256-entry palette. It keeps frequent flat colours
 * exactly, splits the rest by a count-weighted median cut, and maps each distinct colour to its
 * nearest entry. Every writer stamps 96 dots per inch. The BMP writers throw std::runtime_error
 * through writeFile, and writePng throws when Qt's save fails.
 */
#include "ImageFiles.h"

#include <QFile>
#include <QHash>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include <jpeglib.h>

namespace {

// 96 dots per inch, the screen resolution the layouts are drawn for.
constexpr quint32 pixelsPerMetre = 3780;

void putU16(QByteArray &out, quint16 v) {
    char b[2];
    // BMP fields are little-endian, so the value is converted explicitly whatever the host byte
    // order.
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void putU32(QByteArray &out, quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

void writeFile(const QString &path, const QByteArray &data) {
    QFile file(path);
    // Truncate replaces any existing file. A short write counts as a failure as well as a failed
    // open.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data) != data.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

QByteArray bmpHeaders(int width, int height, int bitCount, quint32 sizeImage, quint32 colours) {
    // The pixel data follows the 14-byte file header, the 40-byte info header and 4 bytes per
    // palette entry, so an 8-bit file with 256 colours starts its pixels at 14 + 40 + 1024 = 1078.
    const quint32 offset = 14 + 40 + colours * 4;
    QByteArray out;
    out.append("BM", 2);
    putU32(out, offset + sizeImage);
    putU16(out, 0);
    putU16(out, 0);
    putU32(out, offset);
    putU32(out, 40);
    putU32(out, quint32(width));
    putU32(out, quint32(height)); // positive: rows bottom-up
    putU16(out, 1);
    putU16(out, quint16(bitCount));
    putU32(out, 0); // BI_RGB
    putU32(out, sizeImage);
    putU32(out, pixelsPerMetre);
    putU32(out, pixelsPerMetre);
    putU32(out, colours);
    putU32(out, 0);
    return out;
}

struct ColourCount {
    QRgb rgb;
    quint64 count;
};

int channel(QRgb c, int ch) {
    // Channel 0 is red and 1 is green; any other value means blue.
    return ch == 0 ? qRed(c) : ch == 1 ? qGreen(c) : qBlue(c);
}

// One box of the median cut: a run of the colour list with its weighted spread.
struct Box {
    // A half-open range [begin, end) into the working colour list; splitting sorts that range in
    // place.
    size_t begin, end;
    double spread = 0; // sum of count x squared distance from the weighted mean
    int widest = 0;    // channel with the largest weighted variance
    QRgb mean = 0;
};

void measure(Box &box, const std::vector<ColourCount> &colours) {
    double sum[3] = {0, 0, 0}, sq[3] = {0, 0, 0}, n = 0;
    for (size_t i = box.begin; i < box.end; ++i) {
        const double w = double(colours[i].count);
        for (int ch = 0; ch < 3; ++ch) {
            const double v = channel(colours[i].rgb, ch);
            sum[ch] += w * v;
            sq[ch] += w * v * v;
        }
        n += w;
    }
    double var[3];
    box.spread = 0;
    for (int ch = 0; ch < 3; ++ch) {
        // The sum of squares minus the squared sum over n is n times the weighted variance. Two
        // colours at 0 and 100, one pixel each, give 10000 - 10000 / 2 = 5000 with a mean of 50.
        // The box must hold at least one pixel or n is zero.
        var[ch] = sq[ch] - sum[ch] * sum[ch] / n;
        box.spread += var[ch];
    }
    box.widest = int(std::max_element(var, var + 3) - var);
    box.mean = qRgb(int(std::lround(sum[0] / n)), int(std::lround(sum[1] / n)), int(std::lround(sum[2] / n)));
}

int distance2(QRgb a, QRgb b) {
    const int dr = qRed(a) - qRed(b), dg = qGreen(a) - qGreen(b), db = qBlue(a) - qBlue(b);
    // Squared RGB distance with green weighted most and blue least; the largest value, 7 x 255 x
    // 255, fits an int.
    return 2 * dr * dr + 4 * dg * dg + db * db;
}

} // namespace

void writeBmp24(const QImage &image, const QString &path) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const int w = rgb.width(), h = rgb.height();
    // Rows are padded to a multiple of 4 bytes: width 24 needs 72 bytes, and width 25 needs 75
    // rounded up to 76.
    const int stride = (w * 3 + 3) & ~3;
    QByteArray out = bmpHeaders(w, h, 24, quint32(stride * h), 0);
    // Rows are written bottom-up in blue, green, red order, and the padding stays zero.
    for (int y = h - 1; y >= 0; --y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        QByteArray row(stride, '\0');
        for (int x = 0; x < w; ++x) {
            row[3 * x] = char(qBlue(line[x]));
            row[3 * x + 1] = char(qGreen(line[x]));
            row[3 * x + 2] = char(qRed(line[x]));
        }
        out.append(row);
    }
    writeFile(path, out);
}

void writeBmp8(const QImage &indexed, const QString &path) {
    // The header declares exactly 256 palette entries, so a different table size is rejected.
    if (indexed.format() != QImage::Format_Indexed8 || indexed.colorCount() != 256)
        throw std::runtime_error("writeBmp8 wants an 8-bit image with 256 colours");
    const int w = indexed.width(), h = indexed.height();
    const int stride = (w + 3) & ~3;
    QByteArray out = bmpHeaders(w, h, 8, quint32(stride * h), 256);
    // Each palette entry is blue, green, red, then a zero reserved byte.
    for (const QRgb c : indexed.colorTable()) {
        out.append(char(qBlue(c)));
        out.append(char(qGreen(c)));
        out.append(char(qRed(c)));
        out.append('\0');
    }
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(stride, '\0');
        std::copy_n(indexed.constScanLine(y), w, row.begin());
        out.append(row);
    }
    writeFile(path, out);
}

QImage toIndexed256(const QImage &image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const int w = rgb.width(), h = rgb.height();

    QHash<QRgb, quint64> histogram;
    for (int y = 0; y < h; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < w; ++x)
            ++histogram[line[x] | 0xff000000u];
    }
    std::vector<ColourCount> colours;
    colours.reserve(size_t(histogram.size()));
    for (auto it = histogram.cbegin(); it != histogram.cend(); ++it)
        colours.push_back({it.key(), it.value()});
    // Most frequent first; equal counts by colour value, so the order never depends on the hash.
    std::sort(colours.begin(), colours.end(), [](const ColourCount &a, const ColourCount &b) {
        return a.count != b.count ? a.count > b.count : a.rgb < b.rgb;
    });

    QList<QRgb> palette;
    // With at most 256 distinct colours the palette is exact, in frequency order.
    if (colours.size() <= 256) {
        for (const ColourCount &c : colours)
            palette.append(c.rgb);
    } else {
        // Flat fills (paper, ink, bands) keep their exact colour.
        const quint64 flat = quint64(w) * quint64(h) / 500;
        size_t pinned = 0;
        while (pinned < colours.size() && pinned < 48 && colours[pinned].count >= flat)
            palette.append(colours[pinned++].rgb);

        std::vector<ColourCount> rest(colours.begin() + std::ptrdiff_t(pinned), colours.end());
        std::vector<Box> boxes{{0, rest.size()}};
        measure(boxes.front(), rest);
        const size_t wanted = 256 - pinned;
        // Each round splits the box with the largest spread. Splitting stops early when even that
        // box has no spread or holds a single colour, so the palette may gain fewer than 256 -
        // pinned means and is then padded with black.
        while (boxes.size() < wanted) {
            auto widest = std::max_element(boxes.begin(), boxes.end(),
                                           [](const Box &a, const Box &b) { return a.spread < b.spread; });
            if (widest->spread <= 0 || widest->end - widest->begin < 2)
                break;
            Box box = *widest;
            const int ch = box.widest;
            std::sort(rest.begin() + std::ptrdiff_t(box.begin), rest.begin() + std::ptrdiff_t(box.end),
                      [ch](const ColourCount &a, const ColourCount &b) {
                          const int va = channel(a.rgb, ch), vb = channel(b.rgb, ch);
                          return va != vb ? va < vb : a.rgb < b.rgb;
                      });
            quint64 total = 0, half = 0;
            for (size_t i = box.begin; i < box.end; ++i)
                total += rest[i].count;
            size_t cut = box.begin;
            // The cut advances until the running count reaches half the total. Counts 5, 1, 1, 1
            // (total 8) stop after the first entry, so cut = begin + 1.
            while (cut < box.end - 1 && half * 2 < total)
                half += rest[cut++].count;
            // The clamp keeps both halves non-empty, which measure needs to avoid dividing by
            // zero.
            cut = std::clamp(cut, box.begin + 1, box.end - 1);
            Box low{box.begin, cut}, high{cut, box.end};
            measure(low, rest);
            measure(high, rest);
            *widest = low;
            boxes.push_back(high);
        }
        for (const Box &box : boxes)
            palette.append(box.mean);
    }
    while (palette.size() < 256)
        palette.append(qRgb(0, 0, 0));

    QImage out(w, h, QImage::Format_Indexed8);
    out.setColorTable(palette);
    out.setDotsPerMeterX(int(pixelsPerMetre));
    out.setDotsPerMeterY(int(pixelsPerMetre));
    QHash<QRgb, uchar> nearest;
    for (const ColourCount &c : colours) {
        // Each distinct colour is searched against all 256 entries. The strict comparison hands
        // ties to the lowest index, and a colour kept exactly in the palette maps to itself at
        // distance 0.
        int best = 0, bestDistance = distance2(c.rgb, palette[0]);
        for (int i = 1; i < 256; ++i) {
            const int d = distance2(c.rgb, palette[i]);
            if (d < bestDistance) {
                best = i;
                bestDistance = d;
            }
        }
        nearest.insert(c.rgb, uchar(best));
    }
    for (int y = 0; y < h; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        uchar *dst = out.scanLine(y);
        for (int x = 0; x < w; ++x)
            dst[x] = nearest.value(line[x] | 0xff000000u);
    }
    return out;
}

void writeBaselineJpeg(const QImage &image, const QString &path, int quality) {
    // RGB888 packs 3-byte pixels per row, which is the layout libjpeg reads for JCS_RGB.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr); // a libjpeg error ends the tool with libjpeg's message
    jpeg_create_compress(&cinfo);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates and grows the output buffer itself; it is copied out and released with
    // std::free after compression finishes.
    jpeg_mem_dest(&cinfo, &buffer, &size);

    cinfo.image_width = JDIMENSION(rgb.width());
    cinfo.image_height = JDIMENSION(rgb.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The input colour space has to be set before jpeg_set_defaults, and quality after it, because
    // the defaults reset the quantisation tables. Passing TRUE keeps the table entries within the
    // baseline range.
    jpeg_set_defaults(&cinfo); // sequential Huffman coding: baseline
    jpeg_set_quality(&cinfo, quality, TRUE);
    // Full-resolution colour keeps the thin red and blue strokes of the letterhead sharp.
    for (int i = 0; i < cinfo.num_components; ++i) {
        cinfo.comp_info[i].h_samp_factor = 1;
        cinfo.comp_info[i].v_samp_factor = 1;
    }
    // Optimised Huffman tables are off, so the standard tables are written.
    cinfo.optimize_coding = FALSE;
    cinfo.dct_method = JDCT_ISLOW;
    cinfo.write_JFIF_header = TRUE;
    // Density unit 1 means dots per inch, giving the same 96 dpi as the other formats.
    cinfo.density_unit = 1;
    cinfo.X_density = 96;
    cinfo.Y_density = 96;

    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // libjpeg's row pointer type is non-const, hence the cast on the image's read-only scan
        // line.
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    const QByteArray data(reinterpret_cast<const char *>(buffer), qsizetype(size));
    std::free(buffer);
    writeFile(path, data);
}

void writePng(const QImage &image, const QString &path) {
    // Opaque pictures are stored without an alpha channel.
    QImage copy = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // The same 96 dpi resolution is set on the image before it is saved.
    copy.setDotsPerMeterX(int(pixelsPerMetre));
    copy.setDotsPerMeterY(int(pixelsPerMetre));
    if (!copy.save(path, "PNG"))
        throw std::runtime_error("cannot write " + path.toStdString());
}
