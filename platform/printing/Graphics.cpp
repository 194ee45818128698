#include "platform/printing/Graphics.h"

#include "platform/rtl/Exceptions.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QImageReader>
#include <mutex>

TFont TFont::Points(const QString &name, int points, TFontStyles style, TColor color) {
    TFont font;
    font.Name = name;
    font.Size = points;
    font.Style = style;
    font.Color = color;
    return font;
}

TFont TFont::Pixels(const QString &name, int pixels, TFontStyles style, TColor color) {
    // The layouts' character heights are screen pixels at 96 per inch; sizes are whole points.
    return Points(name, qRound(pixels * 72.0 / 96.0), style, color);
}

QFont TFont::ToQFont(int dpi) const {
    RegisterFontSubstitutions();
    QFont font(Name);
    font.setPixelSize(qMax(1, qRound(Size * dpi / 72.0)));
    font.setBold(Style & fsBold);
    font.setItalic(Style & fsItalic);
    font.setUnderline(Style & fsUnderline);
    font.setStrikeOut(Style & fsStrikeOut);
    return font;
}

QFont TFont::ToQFont() const {
    QFont font = ToQFont(96);
    // On the screen "MS Sans Serif" is a bitmap face drawn anew for each size, and its 8-point size is narrower
    // than the outline face that prints for it: the layouts fit their captions to that narrow face (the
    // toolbar's above all). Larger sizes and paper keep the metric-compatible face.
    if (Size <= 8 && Name.compare(QStringLiteral("MS Sans Serif"), Qt::CaseInsensitive) == 0)
        font.setFamilies({QStringLiteral("Liberation Sans Narrow"), Name});
    return font;
}

void RegisterFontSubstitutions() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Metric-compatible stand-ins for the fonts the layouts name.
        QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        // The condensed face has no metric-compatible free twin: a narrower Gill-like bold condensed face
        // keeps its captions clear of the edits beside them, where Liberation Sans Narrow runs into them.
        QFont::insertSubstitutions(QStringLiteral("Abadi MT Condensed Extra Bold"),
                                   {QStringLiteral("Gillius ADF Cond"), QStringLiteral("Liberation Sans Narrow")});
    });
}

namespace {
// The file as named, or the one of the working folder whose name differs only in letter case.
QString FindInWorkingFolder(const QString &fileName) {
    if (QFileInfo::exists(fileName))
        return fileName;
    const QFileInfo info(fileName);
    const QDir folder = info.dir();
    const QStringList entries = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &entry : entries)
        if (entry.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return folder.filePath(entry);
    return fileName;
}
} // namespace

void TBitmap::LoadFromFile(const QString &fileName) {
    QImageReader reader(FindInWorkingFolder(fileName));
    QImage loaded = reader.read();
    if (loaded.isNull())
        throw EFOpenError(QStringLiteral("Cannot open file ") + fileName);
    image = std::move(loaded);
}
