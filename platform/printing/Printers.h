#pragma once
// The process-wide printer object: its canvas, its print jobs, and the printer as a text device.
#include "platform/printing/DeviceFontMetrics.h"
#include "platform/printing/Graphics.h"
#include "platform/printing/PrintDevice.h"

#include <QRect>
#include <QSize>
#include <QString>

class TPrinter;

// The printer's drawing surface; coordinates are printer pixels from the top-left corner of the
// printable area. Its font stays from one job to the next.
class TCanvas {
public:
    // Starts as "MS Sans Serif" 8 points regular, window-text colour.
    TFont Font;

    // Measured in printer pixels at the printer's resolution; the height is the font's whole
    // character cell.
    QSize TextExtent(const QString &text) const;
    int TextWidth(const QString &text) const { return TextExtent(text).width(); }
    int TextHeight(const QString &text) const { return TextExtent(text).height(); }
    // The font's metrics at the printer's resolution, kept while the font is in use.
    std::shared_ptr<TDeviceFontMetrics> FontMetrics() const;
    // Text in the canvas font with its top-left corner at (x, y). Only while printing.
    void TextOut(int x, int y, const QString &text);
    // The picture scaled to fill rect exactly. Only while printing.
    void StretchDraw(const QRect &rect, const QImage &image);
    void StretchDraw(const QRect &rect, const TBitmap &bitmap) { StretchDraw(rect, bitmap.Image()); }

private:
    friend class TPrinter;
    explicit TCanvas(TPrinter &printer) : printer(printer) {}
    TPrinter &printer;
};

// A rectangle given by its edges, right and bottom exclusive: RectFromEdges(1, 1, 800, 400) is 799 x 399.
inline QRect RectFromEdges(int left, int top, int right, int bottom) {
    return QRect(left, top, right - left, bottom - top);
}

class TPrinter {
public:
    TPrinter();
    TPrinter(const TPrinter &) = delete;
    TPrinter &operator=(const TPrinter &) = delete;

    TCanvas &Canvas() { return canvas; }
    QString Title;

    // Starts a job on the process-wide print device; with no default printer it throws EPrinter
    // "There is no default printer currently selected".
    void BeginDoc();
    void NewPage();
    void EndDoc();
    // Abandons the running job; nothing when none runs.
    void Abort();
    bool Printing() const;
    // 1 on the first page of a job.
    int PageNumber() const { return pageNumber; }
    // The printable area in printer pixels.
    int PageWidth() const;
    int PageHeight() const;

private:
    friend class TCanvas;
    TPrintSurface &surface();
    TCanvas canvas;
    TPrintDevice *jobDevice = nullptr;
    int pageNumber = 0;
};

// The process-wide printer, bound to the process-wide print device.
TPrinter &Printer();

// A job that is aborted when the code that began it unwinds before ending it.
class TPrintJob {
public:
    explicit TPrintJob(TPrinter &printer = Printer());
    ~TPrintJob();
    void End();
    TPrintJob(const TPrintJob &) = delete;
    TPrintJob &operator=(const TPrintJob &) = delete;

private:
    TPrinter &printer;
    bool ended = false;
};

// The printer as a text device: opening begins a job, each line is drawn in the canvas font of that
// moment, closing ends the job. A file still open when it is destroyed abandons its job.
class TPrinterTextFile {
public:
    explicit TPrinterTextFile(TPrinter &printer = Printer());
    ~TPrinterTextFile();
    TPrinterTextFile(const TPrinterTextFile &) = delete;
    TPrinterTextFile &operator=(const TPrinterTextFile &) = delete;

    void Open();
    // Text at the current position; what does not fit the printable width continues on the next line.
    void Write(const QString &text);
    void EndLine();
    void WriteLine(const QString &text = QString()) {
        Write(text);
        EndLine();
    }
    void Close();
    bool IsOpen() const { return open; }
    QPoint Position() const;

private:
    // The last text drawn whole, whose advance is measured only when something needs it.
    struct Unmeasured {
        QString text;
        std::shared_ptr<TDeviceFontMetrics> metrics;
        int width() const { return metrics ? metrics->Width(text) : 0; }
    };
    void requireOpen() const;
    void startPendingPage();
    void newLine();
    void settleUnmeasured();
    // How much of text fits from x on: the longest start of it whose advance fits, whole characters.
    qsizetype fittingLength(const TDeviceFontMetrics &metrics, const QString &text, int &width) const;

    TPrinter &printer;
    bool open = false;
    bool pageBreakPending = false;
    int pageWidth = 0;
    int pageHeight = 0;
    int x = 0;
    int y = 0;
    int tallest = 0; // the tallest text drawn on the current line; 0 while it is empty
    Unmeasured unmeasured;
};
