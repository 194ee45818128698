/*
 * Lays out and draws the report. Prepare emits the title bands once and the detail bands once per
 * record of the data set. Each band and control appends millimetre Items (fills, frames, pictures,
 * text) to the list of its page. RenderPreparedPage later turns one page's items into device
 * pixels on any TPrintSurface, so the preview window, PageImage and PrintPages all draw the same
 * prepared pages. PrintPages runs a device job over a page range, with an optional progress window
 * that can cancel it.
 */
#include "platform/report/QuickRep.h"

#include "platform/report/QRJpeg.h"
#include "platform/report/QRWindows.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPainter>
#include <QPointer>
#include <QScopedValueRollback>
#include <QStringList>
#include <algorithm>
#include <memory>

using QRDetail::Item;

namespace {

// Labels are sized at a printer's resolution, so that a width fitted to its text holds on any device.
constexpr int MeasureDpi = 600;
// Lets a band that ends at the page bottom still fit despite rounding in the millimetre sums.
constexpr double Epsilon = 1e-6;

double mmFromPixels(int pixels, int dpi) {
    return pixels * 25.4 / dpi;
}

// Each edge is rounded on its own and the size is taken from the rounded edges, so rectangles that
// meet in millimetres also meet in pixels, with no gap or overlap.
QRect toDevice(const QRectF &mm, int dpi, const QPoint &origin) {
    const int left = MmToPixels(mm.left(), dpi);
    const int top = MmToPixels(mm.top(), dpi);
    const int right = MmToPixels(mm.left() + mm.width(), dpi);
    const int bottom = MmToPixels(mm.top() + mm.height(), dpi);
    return QRect(left + origin.x(), top + origin.y(), right - left, bottom - top);
}

int textWidth(const TFont &font, const QString &text, int dpi) {
    return MeasureText(font, text, dpi).width();
}

// The longest start of word that fits, at least one character.
qsizetype fittingPrefix(const TFont &font, const QString &word, int width, int dpi) {
    // Shrinks one character at a time from the whole word. A single character wider than width is
    // still returned, so the cutting loop in wrapText always makes progress.
    qsizetype length = word.size();
    while (length > 1 && textWidth(font, word.left(length), dpi) > width)
        --length;
    return length;
}

// Breaks a text into lines of at most width pixels, at blanks; a word wider than a line is cut.
QStringList wrapText(const TFont &font, const QString &text, int width, int dpi) {
    // A non-positive width, or text that fits, gives the text unchanged as one line.
    if (width <= 0 || textWidth(font, text, dpi) <= width)
        return {text};
    QStringList lines;
    QString line;
    const QStringList words = text.split(QLatin1Char(' '));
    for (qsizetype i = 0; i < words.size(); ++i) {
        QString word = words[i];
        // The first word starts the line alone; later words are tried with one blank before them.
        const QString candidate = i == 0 ? word : line + QLatin1Char(' ') + word;
        if (textWidth(font, candidate, dpi) <= width) {
            line = candidate;
            continue;
        }
        // The line built so far is flushed before the word that overflowed it.
        if (i > 0 && !line.isEmpty())
            lines.append(line);
        // A word wider than a whole line is cut into pieces: if four characters fit, "abcdefghij"
        // gives the lines "abcd" and "efgh", and "ij" starts the next line.
        while (textWidth(font, word, dpi) > width) {
            const qsizetype length = fittingPrefix(font, word, width, dpi);
            lines.append(word.left(length));
            word.remove(0, length);
        }
        line = word;
    }
    // The last line is always appended, even when it is empty.
    lines.append(line);
    return lines;
}

void drawTextItem(const Item &item, TPrintSurface &surface, const QRect &rect) {
    const int dpi = surface.Dpi();
    const QStringList lines = item.wrap ? wrapText(item.font, item.text, rect.width(), dpi) : QStringList{item.text};
    // Height is measured on an empty string, so every line advances by the font's full cell height
    // whatever its characters.
    const int lineHeight = MeasureText(item.font, QString(), dpi).height();
    const std::optional<QRect> clip = item.clip ? std::optional<QRect>(rect) : std::nullopt;
    int y = rect.top();
    for (const QString &line : lines) {
        // Drawing stops at the first line whose top is at or below the frame's bottom; a line that
        // starts inside the frame still draws, cut by the clip.
        if (item.clip && y >= rect.top() + rect.height())
            break; // lines below the frame do not print
        const int width = textWidth(item.font, line, dpi);
        int x = rect.left();
        if (item.alignment == TAlignment::taCenter)
            x += (rect.width() - width) / 2;
        else if (item.alignment == TAlignment::taRightJustify)
            x += rect.width() - width;
        surface.DrawText(QPoint(x, y), item.font, line, clip);
        y += lineHeight;
    }
}

} // namespace

// --- TQRPrintable ---

TQRPrintable::TQRPrintable(TQRBand *band, const QString &name) : QObject(band), band(band) {
    setObjectName(name);
    // Registration order is the order Emit draws the controls, so later controls paint over
    // earlier ones.
    band->controls.append(this);
}

TQuickRep *TQRPrintable::Report() const {
    return band->Report();
}

void TQRPrintable::SetBounds(double l, double t, double w, double h) {
    left = l;
    top = t;
    width = w;
    height = h;
}

TFont TQRPrintable::Font() const {
    return ownFont ? *ownFont : Report()->Font();
}

void TQRPrintable::SetFont(const TFont &font) {
    ownFont = font;
    fontChanged();
}

// Control positions are relative to the band's origin on the page.
QRectF TQRPrintable::printRect(const QPointF &origin) const {
    return QRectF(origin.x() + left, origin.y() + top, width, height);
}

Item TQRPrintable::item(Item::Kind kind, const QRectF &rect) const {
    Item made;
    made.kind = kind;
    made.rect = rect;
    made.source = objectName();
    return made;
}

void TQRPrintable::Emit(QList<Item> &items, const QPointF &origin) const {
    const QRectF rect = printRect(origin);
    // Background first, then the content, then the box, so the frame lies on top of the text or
    // picture.
    if (!transparent) {
        Item background = item(Item::Kind::Fill, rect);
        background.color = color;
        items.append(background);
    }
    emitContent(items, rect);
    if (frame == TQRFrame::frBox) {
        Item box = item(Item::Kind::Frame, rect);
        box.color = clBlack;
        items.append(box);
    }
}

// --- TQRCustomLabel ---

void TQRCustomLabel::SetAutoSize(bool value) {
    autoSize = value;
    remeasure();
}

void TQRCustomLabel::ReportFontChanged() {
    // A report font change resizes only the labels for which ParentFont() holds.
    if (ParentFont())
        remeasure();
}

double TQRCustomLabel::TextWidthMm(const QString &text) const {
    // Measured in 600-dpi pixels and converted back: 1200 pixels give 1200 * 25.4 / 600 = 50.8 mm.
    return mmFromPixels(textWidth(Font(), text, MeasureDpi), MeasureDpi);
}

QRectF TQRCustomLabel::printRect(const QPointF &origin) const {
    QRectF rect = TQRPrintable::printRect(origin);
    // The width is computed from the text printed at emit time, so a data-bound label sizes to
    // each record's value.
    if (autoSize)
        rect.setWidth(TextWidthMm(printText()));
    return rect;
}

void TQRCustomLabel::emitContent(QList<Item> &items, const QRectF &rect) const {
    Item text = item(Item::Kind::Text, rect);
    text.font = Font();
    text.color = text.font.Color;
    text.text = printText();
    text.alignment = alignment;
    // A text sized to itself is one line; a fixed frame wraps and keeps its text.
    text.wrap = wordWrap && !autoSize;
    text.clip = !autoSize;
    items.append(text);
}

// --- TQRLabel ---

TQRLabel::TQRLabel(TQRBand *band, const QString &name) : TQRCustomLabel(band, name) {}

void TQRLabel::SetCaption(const QString &value) {
    caption = value;
    remeasure();
}

void TQRLabel::remeasure() {
    // The stored width follows the caption only while autosizing; otherwise the set width stays.
    if (AutoSize())
        SetWidth(TextWidthMm(caption));
}

// --- TQRDBText ---

TQRDBText::TQRDBText(TQRBand *band, const QString &name) : TQRCustomLabel(band, name) {}

QString TQRDBText::printText() const {
    // No data set, an inactive one or an empty one all print an empty text instead of reading the
    // field.
    if (!dataSet || !dataSet->Active() || dataSet->IsEmpty())
        return QString();
    return dataSet->FieldByName(dataField)->AsString();
}

// --- TQRImage ---

TQRImage::TQRImage(TQRBand *band, const QString &name) : TQRPrintable(band, name) {}

void TQRImage::LoadJpeg(const QByteArray &data) {
    // If DecodeJpeg throws EJPEG, the assignment never happens and the previous picture stays.
    picture = DecodeJpeg(data);
}

void TQRImage::emitContent(QList<Item> &items, const QRectF &rect) const {
    // With no picture, Emit still draws the background and frame around the empty content.
    if (picture.isNull())
        return;
    Item drawn = item(Item::Kind::Picture, rect);
    if (stretch) {
        drawn.picture = picture;
    } else {
        // At its screen size, cut at the frame.
        const QSizeF natural(mmFromPixels(picture.width(), 96), mmFromPixels(picture.height(), 96));
        const QSizeF shown(std::min(natural.width(), rect.width()), std::min(natural.height(), rect.height()));
        // The shown size is turned back into 96-dpi pixels to crop, with at least one row and one
        // column: a frame 25.4 mm wide keeps 96 of those 192 columns.
        const int columns = std::max(1, qRound(shown.width() * 96 / 25.4));
        const int rows = std::max(1, qRound(shown.height() * 96 / 25.4));
        // The item's rectangle shrinks to the shown size, so the cropped picture is drawn
        // unstretched.
        drawn.rect = QRectF(rect.topLeft(), shown);
        drawn.picture = picture.copy(0, 0, std::min(columns, picture.width()), std::min(rows, picture.height()));
    }
    items.append(drawn);
}

// --- TQRBand ---

TQRBand::TQRBand(TQuickRep *report, const QString &name, TQRBandType type)
    : QObject(report), report(report), type(type) {
    setObjectName(name);
    report->bands.append(this);
}

void TQRBand::SetBounds(double l, double t, double w, double h) {
    left = l;
    top = t;
    width = w;
    height = h;
}

void TQRBand::Emit(QList<Item> &items, const QPointF &origin) const {
    const QRectF rect(origin, QSizeF(width, height));
    // A white band is not filled, since the paper is already white.
    if (color != clWhite) {
        Item background;
        background.kind = Item::Kind::Fill;
        background.rect = rect;
        background.color = color;
        background.source = objectName();
        items.append(background);
    }
    for (const TQRPrintable *control : controls)
        control->Emit(items, origin);
    if (frame == TQRFrame::frBox) {
        Item box;
        box.kind = Item::Kind::Frame;
        box.rect = rect;
        box.color = clBlack;
        box.source = objectName();
        items.append(box);
    }
}

// --- TQuickRep ---

TQuickRep::TQuickRep(QObject *owner, const QString &name)
    : QObject(owner), font(TFont::Points(QStringLiteral("Arial"), 10, 0, clBlack)) {
    setObjectName(name);
}

TQuickRep::~TQuickRep() = default;

void TQuickRep::SetFont(const TFont &value) {
    font = value;
    for (TQRBand *band : bands)
        for (TQRPrintable *control : band->Controls())
            control->ReportFontChanged();
}

void TQuickRep::Prepare() {
    // Starts with one page, so title bands have somewhere to go even when there is no data.
    QList<QRDetail::Page> built(1);
    const double bottom = Page.PaperHeight - Page.BottomMargin;
    const int columns = std::max(1, Page.Columns);
    double y = Page.TopMargin;
    // Title bands stack from the top margin in band order, with no page-break check.
    for (const TQRBand *band : bands) {
        if (band->BandType() != TQRBandType::rbTitle)
            continue;
        band->Emit(built.back().items, QPointF(Page.LeftMargin, y));
        y += band->Height();
    }

    // All detail bands are emitted, in band order, once per record.
    QList<const TQRBand *> details;
    for (const TQRBand *band : bands)
        if (band->BandType() == TQRBandType::rbDetail)
            details.append(band);

    int records = 0;
    if (dataSet && !details.isEmpty()) {
        // A closed data set is opened here and is not closed again afterwards.
        if (!dataSet->Active())
            dataSet->Open();
        double columnTop = y;
        int column = 0;
        for (dataSet->First(); !dataSet->Eof(); dataSet->Next()) {
            for (const TQRBand *band : details) {
                // A band that would pass the page's bottom starts the next column, the first column
                // of a new page after the last; a band alone in its column prints anyway.
                if (y + band->Height() > bottom + Epsilon && y > columnTop + Epsilon) {
                    if (++column >= columns) {
                        column = 0;
                        built.append(QRDetail::Page());
                        // On a new page the columns start at the top margin; title bands appear
                        // only on the first page.
                        columnTop = Page.TopMargin;
                    }
                    y = columnTop;
                }
                // Columns are spaced by the band's width plus ColumnSpace: with a left margin of
                // 10, bands 90 wide and a space of 5, column 1 starts at 105 mm.
                const double x = Page.LeftMargin + column * (band->Width() + Page.ColumnSpace);
                band->Emit(built.back().items, QPointF(x, y));
                y += band->Height();
            }
            ++records;
        }
    }
    // With no records and PrintIfEmpty off, the report has no pages at all, not even the title
    // page.
    if (records == 0 && !PrintIfEmpty)
        built.clear();
    // The previous pages are replaced whole, so a preview or print started later sees only this
    // preparation.
    pages = built;
}

void TQuickRep::RenderPreparedPage(const QRDetail::Page &page, TPrintSurface &surface, const QPoint &paperOrigin) {
    const int dpi = surface.Dpi();
    // One pixel at 96 dpi, scaled: at 600 dpi the frame pen is round(6.25) = 6 pixels.
    const int penWidth = std::max(1, qRound(dpi / 96.0));
    for (const Item &item : page.items) {
        // Every draw call is tagged with the name of the band or control that emitted the item;
        // the tag is cleared after the last item.
        surface.SetSource(item.source);
        const QRect rect = toDevice(item.rect, dpi, paperOrigin);
        switch (item.kind) {
        case Item::Kind::Fill:
            surface.FillRect(rect, item.color);
            break;
        case Item::Kind::Frame:
            surface.FrameRect(rect, item.color, penWidth);
            break;
        case Item::Kind::Picture:
            surface.DrawPicture(rect, item.picture);
            break;
        case Item::Kind::Text:
            drawTextItem(item, surface, rect);
            break;
        }
    }
    surface.SetSource(QString());
}

void TQuickRep::RenderPage(int index, TPrintSurface &surface, const QPoint &paperOrigin) const {
    RenderPreparedPage(pages.at(index), surface, paperOrigin);
}

void TQuickRep::RenderPage(int index, QPainter &painter, int dpi) const {
    TPainterSurface surface(painter, dpi);
    RenderPage(index, surface);
}

QImage TQuickRep::PageImage(int index, int dpi) const {
    // Renders onto a white image the size of the whole paper, with the paper origin at the image's
    // corner.
    QImage image(MmToPixels(Page.PaperWidth, dpi), MmToPixels(Page.PaperHeight, dpi), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    RenderPage(index, painter, dpi);
    painter.end();
    return image;
}

TPrintJobSettings TQuickRep::jobSettings() const {
    TPrintJobSettings settings;
    settings.Title = ReportTitle;
    settings.Copies = PrinterSettings.Copies;
    settings.Duplex = PrinterSettings.Duplex;
    settings.PaperSource = PrinterSettings.OutputBin;
    // The report's own paper size travels with the job, so the device does not use the printer's
    // default paper.
    settings.PaperSizeMm = PaperSizeMm();
    // Layouts are in millimetres on the paper: a label must land on its label stock.
    settings.Scaling = TPageScaling::ActualSize;
    return settings;
}

void TQuickRep::Preview() {
    // Pages are prepared afresh, so the preview shows the data as it is now.
    Prepare();
    // One preview of a report at a time, the latest: the clerk would print an earlier one unawares.
    // The call that opened the earlier one returns once this one has returned.
    if (auto *earlier = qobject_cast<TForm *>(openPreview.data()); earlier && earlier->isVisible())
        earlier->Close();
    // QPointer turns null if the window is destroyed while it shows or runs, which the checks and
    // the final delete rely on.
    QPointer<TQRStandardPreview> preview = new TQRStandardPreview(this, pages);
    openPreview = preview.data();
    preview->Show();
    if (preview && preview->isVisible()) {
        NestedLoopScope scope;
        QEventLoop loop;
        connect(preview, &TQRStandardPreview::Closed, &loop, &QEventLoop::quit);
        connect(preview, &QObject::destroyed, &loop, &QEventLoop::quit);
        // The nested loop runs until the preview hides without a spontaneous event or is
        // destroyed.
        RunNestedLoop(loop);
    }
    // Deleting the null pointer of a preview already destroyed does nothing.
    delete preview.data();
}

void TQuickRep::Print() {
    // The pack cannot run the same report twice at once: a second request while printing is ignored.
    if (printing)
        return;
    Prepare();
    PrintPages(pages, ShowProgress ? TQRProgress::Shown : TQRProgress::Hidden);
}

namespace {
// The progress window for the length of a print, however the print ends.
class ProgressScope {
public:
    explicit ProgressScope(int pageCount) : form(new TQRProgressForm(pageCount)) { form->Start(); }
    ~ProgressScope() {
        // Finish may raise; the try keeps the delete that follows from being skipped.
        try {
            if (form)
                form->Finish();
        } catch (...) {
            // The window goes whatever its closing raised.
        }
        delete form.data();
    }
    ProgressScope(const ProgressScope &) = delete;
    ProgressScope &operator=(const ProgressScope &) = delete;
    // Lets messages through, so the window shows progress and takes Cancel; true once cancelled.
    bool Poll() {
        // This is also where a click in another window can reach the report; the printing flag
        // turns such a second print away.
        QCoreApplication::processEvents();
        // A progress window that has gone away counts as cancelled.
        return !form || form->Cancelled();
    }
    void SetProgress(int pagesDone) {
        if (form)
            form->SetProgress(pagesDone);
    }

private:
    QPointer<TQRProgressForm> form;
};
} // namespace

void TQuickRep::PrintPages(const QList<QRDetail::Page> &prepared, TQRProgress shown) {
    if (printing)
        return;
    // printing stays true for the rest of this call and is reset on every exit, including an
    // exception.
    const QScopedValueRollback<bool> busy(printing, true);
    const int count = int(prepared.size());
    // FirstPage and LastPage count from 1, and 0 leaves a bound open. With 5 pages, FirstPage 2
    // and LastPage 9 give indexes 1 to 4, so pages 2 to 5 print. With no pages, last is -1 and the
    // job never starts.
    const int first = PrinterSettings.FirstPage > 0 ? PrinterSettings.FirstPage - 1 : 0;
    const int last = PrinterSettings.LastPage > 0 ? std::min(PrinterSettings.LastPage, count) - 1 : count - 1;
    if (first > last)
        return;

    TPrintDevice &device = PrintDevice();
    device.BeginDoc(jobSettings());
    // The guard is made only after BeginDoc has succeeded, and it is released once the job has
    // been ended or aborted.
    TPrintJobGuard guard(device);
    std::unique_ptr<ProgressScope> progress;
    if (shown == TQRProgress::Shown)
        progress = std::make_unique<ProgressScope>(last - first + 1);
    // The device draws from the printable area's corner, while items are placed on the paper. If
    // the printable area starts at (50, 60), the origin is (-50, -60), and an item at paper pixel
    // 50 lands at device pixel 0.
    const QPoint paperOrigin = -device.PrintableRect().topLeft();
    bool cancelled = false;
    for (int index = first; index <= last; ++index) {
        // Cancel is checked before each page, so a cancelled page is never begun.
        if (progress && progress->Poll()) {
            cancelled = true;
            break;
        }
        // A new page is started only between pages, never before the first one.
        if (index > first)
            device.NewPage();
        RenderPreparedPage(prepared.at(index), device.Surface(), paperOrigin);
        if (progress)
            progress->SetProgress(index - first + 1);
    }
    // A last poll catches a Cancel pressed during the final page, which then aborts the job
    // instead of ending it.
    if (progress && !cancelled)
        cancelled = progress->Poll();
    if (cancelled) {
        device.Abort();
    } else {
        device.EndDoc();
    }
    guard.Release();
}
