// qv-drawresources OUTDIR: draws the program's pictures and glyph bitmaps into OUTDIR
// (glyph bitmaps into OUTDIR/glyphs). Same fonts, same Qt, same files.
#include "Glyphs.h"
#include "ImageFiles.h"
#include "Pictures.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <exception>

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: qv-drawresources OUTDIR\n");
        return 2;
    }
    try {
        const QDir out(args.at(1));
        if (!out.mkpath(QStringLiteral("glyphs"))) {
            std::fprintf(stderr, "cannot create %s/glyphs\n", qPrintable(out.path()));
            return 1;
        }
        checkFonts();
        for (const GlyphFile &glyph : bitmapGlyphs())
            writeBmp24(onFace(twoImageStrip(glyph.draw()), glyphFace), out.filePath("glyphs/" + glyph.name));
        for (const GlyphFile &glyph : layoutGlyphs())
            writePng(twoImageStrip(glyph.draw()), out.filePath(glyph.name));
        writePng(mainPicture(), out.filePath(QStringLiteral("mainpicture.png")));
        writePng(aboutPicture(), out.filePath(QStringLiteral("about.png")));
        const QImage letterhead = toIndexed256(letterheadPicture());
        writeBmp8(letterhead, out.filePath(QStringLiteral("letterhead.bmp")));
        // The JPEG is made from the 256-colour picture, so the printed pages and the layouts agree.
        writeBaselineJpeg(letterhead, out.filePath(QStringLiteral("letterhead.jpg")), 92);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "qv-drawresources: %s\n", e.what());
        return 1;
    }
    return 0;
}
