/*
 * Drives the process-wide device through a printer object and draws on it through a canvas.
 * TPrinter binds to the device current at BeginDoc through jobDevice, and counts as printing only
 * while that same device is still installed and running. TCanvas draws through printer.surface(),
 * which throws when no job runs. TPrintJob and TPrinterTextFile begin a job and abort it when
 * destroyed without being ended. TPrinterTextFile lays out text line by line, wraps at the page
 * width and starts each new page only when something is written on it.
 */
#include "platform/printing/Printers.h"

#include "platform/rtl/Exceptions.h"

std::shared_ptr<TDeviceFontMetrics> TCanvas::FontMetrics() const {
    // While printing, measures at the job device's dpi; otherwise at the installed device's dpi,
    // which may create the system device.
    const TPrintDevice &device = printer.Printing() ? *printer.jobDevice : PrintDevice();
    return DeviceFontMetrics(Font, device.Dpi());
}

QSize TCanvas::TextExtent(const QString &text) const {
    const std::shared_ptr<TDeviceFontMetrics> metrics = FontMetrics();
    return {metrics->Width(text), metrics->Height()};
}

void TCanvas::TextOut(int x, int y, const QString &text) {
    TPrintSurface &surface = printer.surface();
    // The source is cleared, so canvas drawing is recorded with an empty source.
    surface.SetSource(QString());
    surface.DrawText(QPoint(x, y), Font, text);
}

void TCanvas::StretchDraw(const QRect &rect, const QImage &image) {
    TPrintSurface &surface = printer.surface();
    surface.SetSource(QString());
    surface.DrawPicture(rect, image);
}

TPrinter::TPrinter() : canvas(*this) {}

bool TPrinter::Printing() const {
    // A device swapped out under a job takes the job with it.
    return jobDevice && jobDevice == &PrintDevice() && jobDevice->Printing();
}

void TPrinter::BeginDoc() {
    if (Printing())
        throw EPrinter(PrinterMessages::Printing);
    // Cleared before the device's BeginDoc and set only after it succeeds, so a failing BeginDoc
    // leaves no job behind.
    jobDevice = nullptr;
    TPrintDevice &device = PrintDevice();
    TPrintJobSettings settings;
    settings.Title = Title;
    device.BeginDoc(settings);
    jobDevice = &device;
    pageNumber = 1;
}

void TPrinter::NewPage() {
    // Called only for its check: it throws NotPrinting when no job runs.
    surface();
    jobDevice->NewPage();
    ++pageNumber;
}

void TPrinter::EndDoc() {
    surface();
    TPrintDevice *device = jobDevice;
    // The printer's state is cleared before the device's EndDoc, so it is idle even if EndDoc
    // throws.
    jobDevice = nullptr;
    pageNumber = 0;
    device->EndDoc();
}

void TPrinter::Abort() {
    if (!Printing()) {
        // Also forgets a job device that has since been swapped out.
        jobDevice = nullptr;
        return;
    }
    TPrintDevice *device = jobDevice;
    jobDevice = nullptr;
    pageNumber = 0;
    device->Abort();
}

int TPrinter::PageWidth() const {
    return (Printing() ? *jobDevice : PrintDevice()).PageSize().width();
}

int TPrinter::PageHeight() const {
    return (Printing() ? *jobDevice : PrintDevice()).PageSize().height();
}

TPrintSurface &TPrinter::surface() {
    if (!Printing())
        throw EPrinter(PrinterMessages::NotPrinting);
    return jobDevice->Surface();
}

TPrinter &Printer() {
    static TPrinter printer;
    return printer;
}

TPrintJob::TPrintJob(TPrinter &printer) : printer(printer) {
    printer.BeginDoc();
}

TPrintJob::~TPrintJob() {
    if (ended)
        return;
    try {
        // End sets ended before EndDoc, so an EndDoc that throws is not followed by an Abort here.
        printer.Abort();
    } catch (...) {
        // An unwinding job is abandoned whatever the device says.
    }
}

void TPrintJob::End() {
    ended = true;
    printer.EndDoc();
}

TPrinterTextFile::TPrinterTextFile(TPrinter &printer) : printer(printer) {}

TPrinterTextFile::~TPrinterTextFile() {
    if (!open)
        return;
    try {
        printer.Abort();
    } catch (...) {
        // An unwinding job is abandoned whatever the device says.
    }
}

void TPrinterTextFile::Open() {
    if (open)
        throw EInvalidOperation(QStringLiteral("File already open"));
    printer.BeginDoc();
    open = true;
    pageBreakPending = false;
    pageWidth = printer.PageWidth();
    // The page size is cached once per document; every later wrap and page break uses these
    // values.
    pageHeight = printer.PageHeight();
    x = y = tallest = 0;
    unmeasured = {};
}

void TPrinterTextFile::Close() {
    if (!open)
        return;
    open = false;
    unmeasured = {};
    printer.EndDoc();
}

QPoint TPrinterTextFile::Position() const {
    // Adds the width of the last text written whole, which has not yet been added to x.
    return {x + unmeasured.width(), y};
}

void TPrinterTextFile::requireOpen() const {
    if (!open)
        throw EInvalidOperation(QStringLiteral("File not open"));
}

void TPrinterTextFile::startPendingPage() {
    // The page is started only when something goes on it, so a break after the last line leaves no
    // blank page behind.
    if (!pageBreakPending)
        return;
    pageBreakPending = false;
    printer.NewPage();
}

void TPrinterTextFile::settleUnmeasured() {
    // The last text's width is added to x only when the next Write needs the exact position.
    x += unmeasured.width();
    unmeasured = {};
}

void TPrinterTextFile::Write(const QString &text) {
    requireOpen();
    startPendingPage();
    settleUnmeasured();
    TCanvas &canvas = printer.Canvas();
    const std::shared_ptr<TDeviceFontMetrics> metrics = canvas.FontMetrics();
    QString rest = text;
    while (!rest.isEmpty()) {
        // When the metrics report that the rest surely fits the room left, it goes out at once.
        // Otherwise a fitting prefix is drawn and the remainder wraps. With pageWidth 1000 at x
        // 900, a prefix that fits nothing gives length 0: nothing is drawn and the text retries at
        // x 0 on the next line.
        if (metrics->SurelyFits(rest, pageWidth - x)) {
            // Most texts fit with room to spare: they go out whole without being shaped here.
            tallest = std::max(tallest, metrics->Height());
            canvas.TextOut(x, y, rest);
            unmeasured = {rest, metrics};
            return;
        }
        int width = 0;
        const qsizetype length = fittingLength(*metrics, rest, width);
        if (length > 0) {
            tallest = std::max(tallest, metrics->Height());
            canvas.TextOut(x, y, rest.left(length));
        }
        rest.remove(0, length);
        if (rest.isEmpty()) {
            x += width;
        } else {
            newLine();
            startPendingPage();
        }
    }
}

qsizetype TPrinterTextFile::fittingLength(const TDeviceFontMetrics &metrics, const QString &text, int &width) const {
    qsizetype length = text.size();
    width = metrics.Width(text);
    // Drops one character at a time from the end and never splits a surrogate pair, measuring the
    // shorter prefix again each time.
    while (length > 0 && x + width > pageWidth) {
        --length;
        if (length > 0 && text.at(length - 1).isHighSurrogate())
            --length;
        width = metrics.Width(text.left(length));
    }
    // Only at the start of a line is a character forced out; at x > 0, length 0 makes Write wrap
    // first.
    if (length == 0 && x == 0) {
        // Not even one character fits the page: it goes out alone rather than looping forever.
        length = text.at(0).isHighSurrogate() && text.size() > 1 ? 2 : 1;
        width = metrics.Width(text.left(length));
    }
    return length;
}

void TPrinterTextFile::EndLine() {
    requireOpen();
    startPendingPage();
    newLine();
}

void TPrinterTextFile::newLine() {
    const int lineHeight = tallest > 0 ? tallest + 2 : 0;
    x = 0;
    unmeasured = {};
    // A line with text advances by its tallest height plus 2; an empty line advances by the
    // current font's height.
    y += tallest > 0 ? lineHeight : printer.Canvas().FontMetrics()->Height();
    tallest = 0;
    // With pageHeight 7000 and tallest 50, lineHeight is 52, so a break is pending once y passes
    // 6896; after an empty line, lineHeight is 0 and only passing pageHeight breaks.
    if (y > pageHeight - 2 * lineHeight) {
        y = 0;
        pageBreakPending = true;
    }
}
