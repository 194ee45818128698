/*
 * Converts a picture to 8-bit grey and then either hands it to zbar, with only Code 39 switched
 * on, or scans it for the bounding box of its dark pixels; the two functions share no state.
 */
#include "BarcodeScan.h"

#include <QColor>
#include <cstring>
#include <vector>
#include <zbar.h>

QStringList ScanCode39(const QImage &image) {
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    const int width = grey.width();
    const int height = grey.height();
    // zbar's Y800 format wants rows packed end to end, while a QImage scan line may be padded, so
    // each row is copied width bytes at a time into one contiguous buffer.
    std::vector<unsigned char> pixels(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y)
        std::memcpy(pixels.data() + size_t(y) * size_t(width), grey.constScanLine(y), size_t(width));

    zbar::ImageScanner scanner;
    // Every symbology is switched off first, so only Code 39 is looked for.
    scanner.set_config(zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
    scanner.set_config(zbar::ZBAR_CODE39, zbar::ZBAR_CFG_ENABLE, 1);
    scanner.set_config(zbar::ZBAR_CODE39, zbar::ZBAR_CFG_MIN_LEN, 1);
    zbar::Image scanned(unsigned(width), unsigned(height), "Y800", pixels.data(), pixels.size());
    scanner.scan(scanned);

    QStringList found;
    for (auto symbol = scanned.symbol_begin(); symbol != scanned.symbol_end(); ++symbol)
        found.append(QString::fromStdString(symbol->get_data()));
    // Detaches the borrowed pixel buffer from the zbar image before the vector that owns it is
    // destroyed.
    scanned.set_data(nullptr, 0);
    return found;
}

QRect DarkBounds(const QImage &image) {
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    QRect bounds;
    for (int y = 0; y < grey.height(); ++y) {
        const uchar *line = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x)
            if (line[x] < 128)
                bounds |= QRect(x, y, 1, 1);
    }
    return bounds;
}
