#pragma once
// Reads Code 39 barcodes back from a picture with a real barcode reader (zbar), as a scanner at the
// counter would.
#include <QImage>
#include <QStringList>

// The data of every Code 39 barcode found, without the start and stop characters.
QStringList ScanCode39(const QImage &image);

// The smallest rectangle holding every dark pixel (below half grey); empty when there is none.
QRect DarkBounds(const QImage &image);
