// Writing the pictures in the exact file formats the program reads.
#pragma once

#include <QImage>
#include <QString>

// Uncompressed 24-bit Windows bitmap (BI_RGB, bottom-up); the image's alpha is ignored.
void writeBmp24(const QImage &image, const QString &path);

// Uncompressed 8-bit Windows bitmap (BI_RGB) with a 256-entry colour table.
void writeBmp8(const QImage &indexed, const QString &path);

// Reduces an RGB picture to at most 256 colours: the large flat areas keep their exact colour,
// the rest comes from a median cut. Deterministic for a given input.
QImage toIndexed256(const QImage &image);

// Baseline JPEG (sequential Huffman), three YCbCr components of 8 bits, no chroma subsampling.
void writeBaselineJpeg(const QImage &image, const QString &path, int quality);

// PNG with alpha and nothing else in it (no text chunks, no time stamp).
void writePng(const QImage &image, const QString &path);
