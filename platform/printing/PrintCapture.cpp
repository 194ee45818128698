/*
 * Records print jobs instead of printing them, and plays the records back. BeginDoc appends a job
 * holding one empty page, NewPage appends a page to the last job, and the Recorder surface turns
 * each drawing call into a TCapturedItem appended to the last page of that job, tagged with the
 * surface's current source. Only the last job can be running, so Printing, NewPage, EndDoc and
 * Surface all look at jobs.back(). Replay feeds the stored items through any surface, which
 * RenderPage and SavePdf use with a TPainterSurface moved to the printable area.
 * TPrintCaptureScope installs a capture as the process-wide device and later restores the previous
 * one.
 */
#include "platform/printing/PrintCapture.h"

#include "platform/rtl/Exceptions.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

// The surface a capture hands out; its Dpi is the capture's, so TextExtent measures at the device
// resolution.
class TPrintCapture::Recorder : public TPrintSurface {
public:
    explicit Recorder(TPrintCapture &capture) : capture(capture) {}
    int Dpi() const override { return capture.dpi; }

    void DrawText(const QPoint &pos, const TFont &font, const QString &text,
                  const std::optional<QRect> &clip) override {
        // The text's rectangle is pos plus the extent measured at the capture's dpi, and the
        // colour is taken from the font.
        TCapturedItem item = make(TCapturedKind::Text, QRect(pos, TextExtent(font, text)));
        item.Text = text;
        item.Font = font;
        item.Color = font.Color;
        item.Clip = clip;
        add(std::move(item));
    }
    void DrawPicture(const QRect &target, const QImage &image) override {
        TCapturedItem item = make(TCapturedKind::Picture, target);
        item.Image = image;
        add(std::move(item));
    }
    void FillRect(const QRect &rect, const TColor &color) override {
        TCapturedItem item = make(TCapturedKind::Fill, rect);
        item.Color = color;
        add(std::move(item));
    }
    void FrameRect(const QRect &rect, const TColor &color, int penWidth) override {
        TCapturedItem item = make(TCapturedKind::Frame, rect);
        item.Color = color;
        item.PenWidth = penWidth;
        add(std::move(item));
    }

private:
    TCapturedItem make(TCapturedKind kind, const QRect &rect) const {
        TCapturedItem item;
        item.Kind = kind;
        item.Rect = rect;
        // Source is whatever SetSource last set on this recorder; BeginDoc resets it to empty for
        // each job.
        item.Source = Source();
        return item;
    }
    // Relies on Surface() having checked that a job runs; the job then has at least one page
    // because BeginDoc appends one.
    void add(TCapturedItem item) { capture.currentPage().Items.append(std::move(item)); }
    TPrintCapture &capture;
};

// Copies the matching items in drawing order; empty when none match.
QList<TCapturedItem> TCapturedPage::Of(TCapturedKind kind) const {
    QList<TCapturedItem> found;
    for (const TCapturedItem &item : Items)
        if (item.Kind == kind)
            found.append(item);
    return found;
}

QStringList TCapturedPage::TextStrings() const {
    QStringList texts;
    for (const TCapturedItem &item : Items)
        if (item.Kind == TCapturedKind::Text)
            texts.append(item.Text);
    return texts;
}

QList<TCapturedItem> TCapturedPage::BySource(const QString &source) const {
    QList<TCapturedItem> found;
    for (const TCapturedItem &item : Items)
        if (item.Source == source)
            found.append(item);
    return found;
}

// The pointer points into Items, so it is only good while the page and its item list stay
// unchanged.
const TCapturedItem *TCapturedPage::FindText(const QString &text) const {
    for (const TCapturedItem &item : Items)
        if (item.Kind == TCapturedKind::Text && item.Text == text)
            return &item;
    return nullptr;
}

// The recorder keeps a reference back to this capture and writes into its jobs.
TPrintCapture::TPrintCapture(int dpi, const QMargins &unprintable)
    : dpi(dpi), unprintable(unprintable), recorder(std::make_unique<Recorder>(*this)) {}

TPrintCapture::~TPrintCapture() = default;

// A4 portrait at the capture's dpi: at 600 dpi, 210 mm gives 4961 pixels and 297 mm gives 7016.
QSize TPrintCapture::PaperSize() const {
    return {MmToPixels(210.0, dpi), MmToPixels(297.0, dpi)};
}

// With the default empty margins, the printable area is the whole paper.
QRect TPrintCapture::PrintableRect() const {
    return QRect(QPoint(0, 0), PaperSize()).marginsRemoved(unprintable);
}

bool TPrintCapture::Printing() const {
    return !jobs.isEmpty() && jobs.back().State == TJobState::Running;
}

// Refusing while a job runs keeps every earlier job finished, so only the last one can be Running.
void TPrintCapture::BeginDoc(const TPrintJobSettings &settings) {
    if (Printing())
        throw EPrinter(PrinterMessages::Printing);
    TCapturedJob job;
    job.Settings = settings;
    job.Pages.append(TCapturedPage());
    jobs.append(std::move(job));
    recorder->SetSource(QString());
}

void TPrintCapture::NewPage() {
    if (!Printing())
        throw EPrinter(PrinterMessages::NotPrinting);
    jobs.back().Pages.append(TCapturedPage());
}

void TPrintCapture::EndDoc() {
    if (!Printing())
        throw EPrinter(PrinterMessages::NotPrinting);
    jobs.back().State = TJobState::Ended;
}

// Marks the job Aborted but keeps it, so Jobs() still shows it while PrintedJobs() drops it.
void TPrintCapture::Abort() {
    if (Printing())
        jobs.back().State = TJobState::Aborted;
}

TPrintSurface &TPrintCapture::Surface() {
    if (!Printing())
        throw EPrinter(PrinterMessages::NotPrinting);
    return *recorder;
}

TCapturedPage &TPrintCapture::currentPage() {
    return jobs.back().Pages.back();
}

// Copies only the Ended jobs; Running and Aborted ones are left out.
QList<TCapturedJob> TPrintCapture::PrintedJobs() const {
    QList<TCapturedJob> printed;
    for (const TCapturedJob &job : jobs)
        if (job.State == TJobState::Ended)
            printed.append(job);
    return printed;
}

void TPrintCapture::Replay(const TCapturedPage &page, TPrintSurface &surface) {
    for (const TCapturedItem &item : page.Items) {
        // The source is set before each drawing so that a recorder receiving the replay tags items
        // as the original did.
        surface.SetSource(item.Source);
        switch (item.Kind) {
        case TCapturedKind::Text:
            // Only the top-left corner is passed; the target surface measures the text again at
            // its own resolution.
            surface.DrawText(item.Rect.topLeft(), item.Font, item.Text, item.Clip);
            break;
        case TCapturedKind::Picture:
            surface.DrawPicture(item.Rect, item.Image);
            break;
        case TCapturedKind::Fill:
            surface.FillRect(item.Rect, item.Color);
            break;
        case TCapturedKind::Frame:
            surface.FrameRect(item.Rect, item.Color, item.PenWidth);
            break;
        }
    }
}

QImage TPrintCapture::RenderPage(const TCapturedPage &page, int renderDpi) const {
    // At 600 dpi rendered at 150, the scale is 0.25 and the 4961x7016 paper becomes a 1240x1754
    // image.
    const double scale = double(renderDpi) / dpi;
    const QSize paper = PaperSize();
    QImage image(qRound(paper.width() * scale), qRound(paper.height() * scale), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Scaling lets Replay work in capture pixels; the surface gets the capture's dpi, so fonts
    // come out at their captured size.
    painter.scale(scale, scale);
    painter.translate(PrintableRect().topLeft());
    TPainterSurface surface(painter, dpi);
    Replay(page, surface);
    painter.end();
    return image;
}

bool TPrintCapture::SavePng(const TCapturedPage &page, const QString &fileName, int renderDpi) const {
    return RenderPage(page, renderDpi).save(fileName, "PNG");
}

bool TPrintCapture::SavePdf(const TCapturedJob &job, const QString &fileName) const {
    // The writer's resolution equals the capture's dpi, and with zero margins the painter's origin
    // is the paper corner.
    QPdfWriter writer(fileName);
    writer.setResolution(dpi);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    // False when the painter cannot open the file; otherwise the result of ending the painter.
    if (!painter.begin(&writer))
        return false;
    for (qsizetype i = 0; i < job.Pages.size(); ++i) {
        if (i > 0)
            writer.newPage();
        // Save and restore keep each page's translation from adding up across pages.
        painter.save();
        painter.translate(PrintableRect().topLeft());
        TPainterSurface surface(painter, dpi);
        Replay(job.Pages[i], surface);
        painter.restore();
    }
    return painter.end();
}

TPrintCaptureScope::TPrintCaptureScope(int dpi, const QMargins &unprintable) {
    auto owned = std::make_unique<TPrintCapture>(dpi, unprintable);
    // The raw pointer is taken before ownership passes to the process-wide slot.
    capture = owned.get();
    previous = SetPrintDevice(std::move(owned));
}

TPrintCaptureScope::~TPrintCaptureScope() {
    // The capture returned here is dropped and destroyed; when there was no previous device, the
    // next PrintDevice() call creates the system one.
    SetPrintDevice(std::move(previous));
}
