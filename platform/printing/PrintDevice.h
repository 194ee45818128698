#pragma once
// The printer interface every print path goes through: the system's default printer, or the capture
// that tests install. Coordinates are device pixels from the top-left corner of the printable area.
#include "platform/printing/Graphics.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <memory>
#include <optional>

class QPainter;

// A device font: the layout's font at the device's resolution. Points keep their physical size, so the
// pixel size is points x dpi / 72; hinting is off so that widths scale with the resolution.
QFont DeviceFont(const TFont &font, int dpi);
// Text extent in device pixels: the advance of the text and the font's whole character cell (ascent
// plus descent), the cell also for an empty text.
QSize MeasureText(const TFont &font, const QString &text, int dpi);

inline int MmToPixels(double mm, int dpi) {
    return qRound(mm * dpi / 25.4);
}

// Where a drawing goes: a painter over any paint device, or the capture's page record.
class TPrintSurface {
public:
    virtual ~TPrintSurface() = default;
    virtual int Dpi() const = 0;
    // Text with its top-left corner at pos, in the font's colour, on a transparent background; clipped
    // to clip when one is given.
    virtual void DrawText(const QPoint &pos, const TFont &font, const QString &text,
                          const std::optional<QRect> &clip = std::nullopt) = 0;
    virtual void DrawPicture(const QRect &target, const QImage &image) = 0;
    virtual void FillRect(const QRect &rect, const TColor &color) = 0;
    // A frame of penWidth pixels drawn inside rect.
    virtual void FrameRect(const QRect &rect, const TColor &color, int penWidth) = 0;

    QSize TextExtent(const TFont &font, const QString &text) const { return MeasureText(font, text, Dpi()); }
    // The component being drawn; the capture keeps it with each drawing.
    void SetSource(const QString &name) { source = name; }
    const QString &Source() const { return source; }

private:
    QString source;
};

// Draws on a QPainter at the given resolution (printer, screen, QImage, PDF).
class TPainterSurface : public TPrintSurface {
public:
    TPainterSurface(QPainter &painter, int dpi) : painter(painter), dpi(dpi) {}
    int Dpi() const override { return dpi; }
    void DrawText(const QPoint &pos, const TFont &font, const QString &text,
                  const std::optional<QRect> &clip = std::nullopt) override;
    void DrawPicture(const QRect &target, const QImage &image) override;
    void FillRect(const QRect &rect, const TColor &color) override;
    void FrameRect(const QRect &rect, const TColor &color, int penWidth) override;

private:
    QPainter &painter;
    int dpi;
};

enum class TPaperSource { Auto, FirstBin };
enum class TDuplex { None, LongSide };
// ActualSize: the page goes to the paper at 100 %, never shrunk to the printer's printable area.
enum class TPageScaling { PrinterDefault, ActualSize };

// What a job asks of the printer.
struct TPrintJobSettings {
    QString Title;
    int Copies = 1;
    TDuplex Duplex = TDuplex::None;
    TPaperSource PaperSource = TPaperSource::Auto;
    TPageScaling Scaling = TPageScaling::PrinterDefault;
    // Paper in millimetres (portrait width x height); empty keeps the printer's own paper.
    std::optional<QSizeF> PaperSizeMm;
    bool operator==(const TPrintJobSettings &) const = default;
};

class TPrintDevice {
public:
    virtual ~TPrintDevice() = default;
    // Resolution in pixels per inch (the same on both axes).
    virtual int Dpi() const = 0;
    // The whole paper and the printable area on it, in device pixels from the paper's corner.
    virtual QSize PaperSize() const = 0;
    virtual QRect PrintableRect() const = 0;
    QSize PageSize() const { return PrintableRect().size(); }

    // One job at a time: "Printing in progress" when a job is running.
    virtual void BeginDoc(const TPrintJobSettings &settings) = 0;
    virtual void NewPage() = 0;
    virtual void EndDoc() = 0;
    // Abandons the running job; nothing when none runs.
    virtual void Abort() = 0;
    virtual bool Printing() const = 0;
    // The current page, valid while a job runs.
    virtual TPrintSurface &Surface() = 0;
};

// The process-wide device: the system's default printer unless another one is installed.
TPrintDevice &PrintDevice();
// Installs a device (nullptr: back to the system printer) and returns the previous one.
std::unique_ptr<TPrintDevice> SetPrintDevice(std::unique_ptr<TPrintDevice> device);

// Ends a device's job by aborting it when the code that began it unwinds before ending it.
class TPrintJobGuard {
public:
    explicit TPrintJobGuard(TPrintDevice &device) : device(device) {}
    ~TPrintJobGuard();
    void Release() { released = true; }
    TPrintJobGuard(const TPrintJobGuard &) = delete;
    TPrintJobGuard &operator=(const TPrintJobGuard &) = delete;

private:
    TPrintDevice &device;
    bool released = false;
};

// Platform messages of the printer.
namespace PrinterMessages {
inline const QString NoDefaultPrinter = QStringLiteral("There is no default printer currently selected");
inline const QString NotPrinting = QStringLiteral("Printer is not currently printing");
inline const QString Printing = QStringLiteral("Printing in progress");
} // namespace PrinterMessages
