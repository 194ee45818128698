// The system's default printer: the message without one, and the painter path into a PDF file.
#include "platform/printing/SystemPrintDevice.h"
#include "platform/printing/Printers.h"
#include "platform/rtl/Exceptions.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Returns the message of an EPrinter thrown by the action, or "<no error>" if the action returns
// normally; other exceptions pass through.
QString printerMessage(const std::function<void()> &action) {
    try {
        action();
    } catch (const EPrinter &e) {
        return e.Message;
    }
    return QStringLiteral("<no error>");
}

// Puts a device in place of the process-wide one for a test.
class DeviceScope {
public:
    // SetPrintDevice hands back the device it replaced, and the destructor puts that device back,
    // so the replacement lasts only as long as the scope.
    explicit DeviceScope(std::unique_ptr<TPrintDevice> device) : previous(SetPrintDevice(std::move(device))) {}
    ~DeviceScope() { SetPrintDevice(std::move(previous)); }

private:
    std::unique_ptr<TPrintDevice> previous;
};

TEST(SystemPrintDeviceTest, WithoutADefaultPrinterAJobCannotStart) {
    // The lookup returns a null QPrinterInfo, as when no default printer exists. Starting a job,
    // opening the text file and even asking the page height all fail with the same message, and
    // neither the printer nor the file is left open.
    DeviceScope scope(std::make_unique<TSystemPrintDevice>([] { return QPrinterInfo(); }));
    TPrinter printer;
    TPrinterTextFile file(printer);
    const QString message = QStringLiteral("There is no default printer currently selected");
    EXPECT_EQ(printerMessage([&] { printer.BeginDoc(); }), message);
    EXPECT_EQ(printerMessage([&] { file.Open(); }), message);
    EXPECT_EQ(printerMessage([&] { (void)printer.PageHeight(); }), message);
    EXPECT_FALSE(printer.Printing());
    EXPECT_FALSE(file.IsOpen());
}

TEST(SystemPrintDeviceTest, TheRealDefaultPrinterOrItsMessage) {
    // Runs only on a machine without a default printer and skips elsewhere.
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a default printer";
    TSystemPrintDevice device;
    EXPECT_EQ(printerMessage([&] { device.BeginDoc({}); }),
              QStringLiteral("There is no default printer currently selected"));
    EXPECT_FALSE(device.Printing());
}

TEST(SystemPrintDeviceTest, PrintsThroughThePainterPathIntoAPdfFile) {
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("job.pdf"));
    DeviceScope scope(TSystemPrintDevice::ToPdfFile(fileName));
    TPrinter printer;
    EXPECT_GE(PrintDevice().Dpi(), 300);
    EXPECT_GT(printer.PageWidth(), 0);
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    printer.BeginDoc();
    printer.Canvas().TextOut(30, 30, QStringLiteral("Oggetto: Riepilogo Pagamenti Rate"));
    printer.Canvas().StretchDraw(RectFromEdges(1, 1, 800, 400), picture);
    printer.NewPage();
    printer.Canvas().TextOut(30, 30, QStringLiteral("second page"));
    printer.EndDoc();
    EXPECT_FALSE(printer.Printing());

    QFile pdf(fileName);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // Counts the page objects by "/Type /Page" followed by a newline, carriage return or space,
    // which leaves out "/Type /Pages". NewPage makes the expected count two.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 2);
}

} // namespace
