/*
 * Measures and draws text at a device resolution, draws on a QPainter, and keeps the process-wide
 * device. MeasureText uses DeviceFont, while TPainterSurface draws text through DeviceFontMetrics.
 * PrintDevice creates the system printer the first time it is asked for one, unless a device was
 * installed.
 */
#include "platform/printing/PrintDevice.h"

#include "platform/printing/DeviceFontMetrics.h"
#include "platform/printing/SystemPrintDevice.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

QFont DeviceFont(const TFont &font, int dpi) {
    QFont qfont = font.ToQFont(dpi);
    // Unhinted, a text's width scales with the resolution, so a layout measures alike on every device.
    qfont.setHintingPreference(QFont::PreferNoHinting);
    return qfont;
}

QSize MeasureText(const TFont &font, const QString &text, int dpi) {
    const QFontMetrics metrics(DeviceFont(font, dpi));
    return {metrics.horizontalAdvance(text), metrics.height()};
}

void TPainterSurface::DrawText(const QPoint &pos, const TFont &font, const QString &text,
                               const std::optional<QRect> &clip) {
    painter.save();
    if (clip)
        painter.setClipRect(*clip, Qt::IntersectClip);
    // The baseline goes one ascent below pos, so that pos is the top of the character cell that
    // MeasureText reports.
    const std::shared_ptr<TDeviceFontMetrics> metrics = DeviceFontMetrics(font, dpi);
    painter.setFont(metrics->Font());
    painter.setPen(font.Color);
    painter.drawText(QPoint(pos.x(), pos.y() + metrics->Ascent()), text);
    painter.restore();
}

void TPainterSurface::DrawPicture(const QRect &target, const QImage &image) {
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(target), image);
    painter.restore();
}

void TPainterSurface::FillRect(const QRect &rect, const TColor &color) {
    painter.fillRect(rect, color);
}

void TPainterSurface::FrameRect(const QRect &rect, const TColor &color, int penWidth) {
    // The pen is capped at the smaller side. The top and bottom bands span the full width, and the
    // side bands fill the height between them; for a 10x6 rect with pen 2, the sides cover rows 2
    // to 3.
    const int w = std::min({penWidth, rect.width(), rect.height()});
    if (w <= 0)
        return;
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), w), color);
    painter.fillRect(QRect(rect.left(), rect.bottom() - w + 1, rect.width(), w), color);
    painter.fillRect(QRect(rect.left(), rect.top() + w, w, rect.height() - 2 * w), color);
    painter.fillRect(QRect(rect.right() - w + 1, rect.top() + w, w, rect.height() - 2 * w), color);
}

namespace {
// A function-local static, so the slot exists on first use.
std::unique_ptr<TPrintDevice> &installedDevice() {
    static std::unique_ptr<TPrintDevice> device;
    return device;
}
} // namespace

TPrintDevice &PrintDevice() {
    std::unique_ptr<TPrintDevice> &device = installedDevice();
    if (!device)
        device = std::make_unique<TSystemPrintDevice>();
    return *device;
}

std::unique_ptr<TPrintDevice> SetPrintDevice(std::unique_ptr<TPrintDevice> device) {
    // Installing nullptr makes the next PrintDevice() call create a fresh system device.
    std::unique_ptr<TPrintDevice> previous = std::move(installedDevice());
    installedDevice() = std::move(device);
    return previous;
}

TPrintJobGuard::~TPrintJobGuard() {
    if (released)
        return;
    try {
        // Aborts only a running job, so a guard over a job that already ended does nothing.
        if (device.Printing())
            device.Abort();
    } catch (...) {
        // An unwinding job is abandoned whatever the device says.
    }
}
