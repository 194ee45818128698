#pragma once
// The system's default printer through Qt print support.
#include "platform/printing/PrintDevice.h"

#include <QPrinterInfo>
#include <functional>
#include <memory>

class QPainter;
class QPrinter;

class TSystemPrintDevice : public TPrintDevice {
public:
    using TPrinterLookup = std::function<QPrinterInfo()>;
    // The printer each job starts on is looked up afresh: the system's default printer by default.
    explicit TSystemPrintDevice(TPrinterLookup lookup = &QPrinterInfo::defaultPrinter);
    // The same printer path writing a PDF file instead of a printer (a look at the printer output
    // where there is no printer).
    static std::unique_ptr<TSystemPrintDevice> ToPdfFile(const QString &fileName);
    ~TSystemPrintDevice() override;

    // Outside a job these ask the default printer; with none they throw EPrinter.
    int Dpi() const override;
    QSize PaperSize() const override;
    QRect PrintableRect() const override;

    void BeginDoc(const TPrintJobSettings &settings) override;
    void NewPage() override;
    void EndDoc() override;
    void Abort() override;
    bool Printing() const override { return painter != nullptr; }
    TPrintSurface &Surface() override;

private:
    std::unique_ptr<QPrinter> makePrinter() const;
    void endJob();

    TPrinterLookup lookup;
    QString pdfFileName;
    std::unique_ptr<QPrinter> printer;
    std::unique_ptr<QPainter> painter;
    std::unique_ptr<TPainterSurface> surface;
};
