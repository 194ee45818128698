/*
 * Runs one Qt print job at a time for the process's print device. Each job gets a fresh QPrinter
 * from makePrinter: a PDF writer when a file name is set, otherwise the printer the lookup
 * returns. A QPainter is begun on that printer, and a TPainterSurface that all drawing goes
 * through is built over the painter. Printing() is keyed on the painter, so BeginDoc sets the
 * printer, painter and surface together, and endJob clears all three. Outside a job the query
 * methods build a throwaway QPrinter to answer.
 */
#include "platform/printing/SystemPrintDevice.h"

#include "platform/rtl/Exceptions.h"

#include <QPageSize>
#include <QPainter>
#include <QPrintEngine>
#include <QPrinter>

namespace {
// The print system's own options of a job, as Qt's print dialog passes them (name, value, name, ...).
const auto CupsOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// The print system may shrink a page to fit the printable area; the job asks for none of that.
void askForActualSize(QPrinter &printer) {
    // Only the native print engine carries the print system's options; PDF and other output
    // formats are left as they are.
    if (printer.outputFormat() != QPrinter::NativeFormat)
        return;
    // Options already on the job are read and kept, and the two name/value pairs are appended
    // after them.
    QStringList options = printer.printEngine()->property(CupsOptionsKey).toStringList();
    options << QStringLiteral("fit-to-page") << QStringLiteral("false") << QStringLiteral("print-scaling")
            << QStringLiteral("none");
    printer.printEngine()->setProperty(CupsOptionsKey, options);
}
} // namespace

TSystemPrintDevice::TSystemPrintDevice(TPrinterLookup lookup) : lookup(std::move(lookup)) {}

std::unique_ptr<TSystemPrintDevice> TSystemPrintDevice::ToPdfFile(const QString &fileName) {
    // The empty lookup is never consulted: makePrinter takes the PDF branch first because
    // pdfFileName is set.
    auto device = std::make_unique<TSystemPrintDevice>([] { return QPrinterInfo(); });
    device->pdfFileName = fileName;
    return device;
}

// A job still running is aborted, so the painter is ended and freed before the QPrinter it paints
// on.
TSystemPrintDevice::~TSystemPrintDevice() {
    if (Printing())
        Abort();
}

std::unique_ptr<QPrinter> TSystemPrintDevice::makePrinter() const {
    if (!pdfFileName.isEmpty()) {
        auto pdf = std::make_unique<QPrinter>(QPrinter::HighResolution);
        pdf->setOutputFormat(QPrinter::PdfFormat);
        pdf->setOutputFileName(pdfFileName);
        return pdf;
    }
    // A missing lookup function or a lookup that finds no printer both give a null QPrinterInfo,
    // which ends in EPrinter.
    const QPrinterInfo info = lookup ? lookup() : QPrinterInfo();
    if (info.isNull())
        throw EPrinter(PrinterMessages::NoDefaultPrinter);
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

int TSystemPrintDevice::Dpi() const {
    // Outside a job, each call builds a new QPrinter, so it can throw and it reports whatever
    // printer the lookup returns at that moment.
    return printer ? printer->resolution() : makePrinter()->resolution();
}

QSize TSystemPrintDevice::PaperSize() const {
    // toAlignedRect rounds outward to whole device pixels before the size is taken.
    const auto paper = [](const QPrinter &p) { return p.paperRect(QPrinter::DevicePixel).toAlignedRect().size(); };
    return printer ? paper(*printer) : paper(*makePrinter());
}

QRect TSystemPrintDevice::PrintableRect() const {
    const auto page = [](const QPrinter &p) { return p.pageRect(QPrinter::DevicePixel).toAlignedRect(); };
    return printer ? page(*printer) : page(*makePrinter());
}

void TSystemPrintDevice::BeginDoc(const TPrintJobSettings &settings) {
    if (Printing())
        throw EPrinter(PrinterMessages::Printing);
    // Every setting goes onto the QPrinter before the painter begins on it. The members are
    // assigned only once begin has succeeded, so a failed begin leaves the device not printing and
    // the local unique_ptrs free the half-made job.
    std::unique_ptr<QPrinter> job = makePrinter();
    job->setDocName(settings.Title);
    job->setCopyCount(settings.Copies);
    job->setDuplex(settings.Duplex == TDuplex::LongSide ? QPrinter::DuplexLongSide : QPrinter::DuplexNone);
    job->setPaperSource(settings.PaperSource == TPaperSource::FirstBin ? QPrinter::Upper : QPrinter::Auto);
    // A millimetre size is matched fuzzily to a standard paper size and forced to portrait;
    // without one, the printer's own size and orientation stay.
    if (settings.PaperSizeMm) {
        job->setPageSize(QPageSize(*settings.PaperSizeMm, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch));
        job->setPageOrientation(QPageLayout::Portrait);
    }
    // With full page off, painter coordinate (0,0) is the top-left corner of the printable area,
    // not of the paper.
    job->setFullPage(false);
    if (settings.Scaling == TPageScaling::ActualSize)
        askForActualSize(*job);
    auto jobPainter = std::make_unique<QPainter>();
    if (!jobPainter->begin(job.get()))
        throw EPrinter(QStringLiteral("Printer selected is not valid"));
    printer = std::move(job);
    painter = std::move(jobPainter);
    surface = std::make_unique<TPainterSurface>(*painter, printer->resolution());
}

void TSystemPrintDevice::NewPage() {
    if (!Printing())
        throw EPrinter(PrinterMessages::NotPrinting);
    printer->newPage();
}

void TSystemPrintDevice::EndDoc() {
    if (!Printing())
        throw EPrinter(PrinterMessages::NotPrinting);
    endJob();
}

void TSystemPrintDevice::Abort() {
    if (!Printing())
        return;
    // The QPrinter is aborted first; endJob then ends the painter only if it is still active.
    printer->abort();
    endJob();
}

void TSystemPrintDevice::endJob() {
    // The surface is dropped first because it refers to the painter, and the painter goes before
    // the printer it was begun on.
    surface.reset();
    if (painter->isActive())
        painter->end();
    painter.reset();
    printer.reset();
}

TPrintSurface &TSystemPrintDevice::Surface() {
    if (!Printing())
        throw EPrinter(PrinterMessages::NotPrinting);
    return *surface;
}
