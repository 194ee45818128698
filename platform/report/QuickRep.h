#pragma once
// The report pack: layouts in millimetres on the paper, bands, labels, data-aware texts and pictures;
// pages rendered alike on the screen, the printer, PNG and PDF; the preview window and direct printing.
#include "platform/db/DB.h"
#include "platform/forms/Controls.h"
#include "platform/printing/Graphics.h"
#include "platform/printing/PrintDevice.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <optional>

class QPainter;
class TQuickRep;
class TQRBand;

enum class TQRBandType { rbTitle, rbDetail };
enum class TQRProgress { Hidden, Shown }; // the progress window while printing
enum class TQRFrame { frNone, frBox };    // frBox: a thin black line on all four sides

// Page set-up; all lengths in millimetres. The paper stands portrait.
struct TQRPage {
    double PaperWidth = 210.0;
    double PaperHeight = 297.0;
    double TopMargin = 0.0;
    double BottomMargin = 0.0;
    double LeftMargin = 0.0;
    double RightMargin = 0.0;
    int Columns = 1;
    double ColumnSpace = 0.0;
};

struct TQRPrinterSettings {
    int Copies = 1;
    TDuplex Duplex = TDuplex::None;
    TPaperSource OutputBin = TPaperSource::Auto;
    // 1-based page range; 0 means from the first or to the last page.
    int FirstPage = 0;
    int LastPage = 0;
};

namespace QRDetail {
// One drawing of a prepared page, in millimetres from the paper's corner; texts as they were when the
// page was prepared.
struct Item {
    enum class Kind { Fill, Frame, Text, Picture };
    Kind kind = Kind::Text;
    QRectF rect;
    TColor color;
    TFont font;
    QString text;
    TAlignment alignment = TAlignment::taLeftJustify;
    bool wrap = false; // break into lines at the frame's width
    bool clip = false; // keep to the frame
    QImage picture;
    QString source;
};
struct Page {
    QList<Item> items;
};
} // namespace QRDetail

// Anything printed on a band: position and size in millimetres from the band's top-left corner.
class TQRPrintable : public QObject {
    Q_OBJECT
public:
    TQRBand *Band() const { return band; }
    TQuickRep *Report() const;

    void SetBounds(double left, double top, double width, double height);
    void SetLeft(double value) { left = value; }
    void SetTop(double value) { top = value; }
    void SetWidth(double value) { width = value; }
    void SetHeight(double value) { height = value; }
    double Left() const { return left; }
    double Top() const { return top; }
    double Width() const { return width; }
    double Height() const { return height; }

    // A font set on the component is its own; without one it prints in the report's font.
    TFont Font() const;
    void SetFont(const TFont &font);
    bool ParentFont() const { return !ownFont.has_value(); }
    // The background: opaque in Color unless transparent.
    TColor Color() const { return color; }
    void SetColor(const TColor &value) { color = value; }
    bool Transparent() const { return transparent; }
    void SetTransparent(bool value) { transparent = value; }
    TQRFrame Frame() const { return frame; }
    void SetFrame(TQRFrame value) { frame = value; }

    // The report's font changed (a component without its own font re-measures).
    virtual void ReportFontChanged() {}
    // Adds what the component prints to a page, the band's top-left corner being at origin (mm).
    void Emit(QList<QRDetail::Item> &items, const QPointF &origin) const;

protected:
    TQRPrintable(TQRBand *band, const QString &name);
    virtual void fontChanged() {}
    // The content between background and frame, in the rectangle the component takes on the page.
    virtual QRectF printRect(const QPointF &origin) const;
    virtual void emitContent(QList<QRDetail::Item> &items, const QRectF &rect) const = 0;
    QRDetail::Item item(QRDetail::Item::Kind kind, const QRectF &rect) const;

private:
    TQRBand *band;
    double left = 0.0;
    double top = 0.0;
    double width = 0.0;
    double height = 0.0;
    std::optional<TFont> ownFont;
    TColor color = clWhite;
    bool transparent = false;
    TQRFrame frame = TQRFrame::frNone;
};

// What labels and data-aware texts share: the text's alignment, wrapping and sizing.
class TQRCustomLabel : public TQRPrintable {
    Q_OBJECT
public:
    // AutoSize: the width follows the text; otherwise the width stays and the text is kept to it.
    bool AutoSize() const { return autoSize; }
    void SetAutoSize(bool value);
    TAlignment Alignment() const { return alignment; }
    void SetAlignment(TAlignment value) { alignment = value; }
    bool WordWrap() const { return wordWrap; }
    void SetWordWrap(bool value) { wordWrap = value; }
    void ReportFontChanged() override;

    // The width in millimetres that a text takes in the component's font.
    double TextWidthMm(const QString &text) const;

protected:
    using TQRPrintable::TQRPrintable;
    // The text printed now.
    virtual QString printText() const = 0;
    // Fits a label's width to its text; a data-aware text is measured when it prints.
    virtual void remeasure() {}
    void fontChanged() override { remeasure(); }
    QRectF printRect(const QPointF &origin) const override;
    void emitContent(QList<QRDetail::Item> &items, const QRectF &rect) const override;

private:
    bool autoSize = true;
    TAlignment alignment = TAlignment::taLeftJustify;
    bool wordWrap = true;
};

class TQRLabel : public TQRCustomLabel {
    Q_OBJECT
public:
    // A label may have no component name.
    explicit TQRLabel(TQRBand *band, const QString &name = QString());
    QString Caption() const { return caption; }
    // Re-measures the label to its new text when AutoSize.
    void SetCaption(const QString &value);

protected:
    QString printText() const override { return caption; }
    void remeasure() override;

private:
    QString caption;
};

// A field of the data set's current record, as its text.
class TQRDBText : public TQRCustomLabel {
    Q_OBJECT
public:
    TQRDBText(TQRBand *band, const QString &name);
    TTable *DataSet() const { return dataSet; }
    void SetDataSet(TTable *table) { dataSet = table; }
    QString DataField() const { return dataField; }
    void SetDataField(const QString &field) { dataField = field; }

protected:
    QString printText() const override;

private:
    QPointer<TTable> dataSet;
    QString dataField;
};

class TQRImage : public TQRPrintable {
    Q_OBJECT
public:
    TQRImage(TQRBand *band, const QString &name);
    // The picture from JPEG data, decoded with libjpeg; EJPEG when the data is no JPEG.
    void LoadJpeg(const QByteArray &data);
    void SetPicture(const QImage &image) { picture = image; }
    const QImage &Picture() const { return picture; }
    // Stretch: scaled to fill the frame exactly; otherwise at its size on the screen (96 pixels per
    // inch) from the frame's top-left corner, cut at the frame.
    bool Stretch() const { return stretch; }
    void SetStretch(bool value) { stretch = value; }

protected:
    void emitContent(QList<QRDetail::Item> &items, const QRectF &rect) const override;

private:
    QImage picture;
    bool stretch = false;
};

class TQRBand : public QObject {
    Q_OBJECT
public:
    TQRBand(TQuickRep *report, const QString &name, TQRBandType type);
    TQuickRep *Report() const { return report; }
    TQRBandType BandType() const { return type; }

    // Where the band stands in the layout; it prints at the margins (and the columns) whatever its
    // left and top.
    void SetBounds(double left, double top, double width, double height);
    double Left() const { return left; }
    double Top() const { return top; }
    double Width() const { return width; }
    double Height() const { return height; }
    void SetWidth(double value) { width = value; }
    void SetHeight(double value) { height = value; }
    TColor Color() const { return color; }
    void SetColor(const TColor &value) { color = value; }
    TQRFrame Frame() const { return frame; }
    void SetFrame(TQRFrame value) { frame = value; }

    // The components on the band, in the order they were created (and are printed).
    const QList<TQRPrintable *> &Controls() const { return controls; }
    void Emit(QList<QRDetail::Item> &items, const QPointF &origin) const;

private:
    friend class TQRPrintable;
    TQuickRep *report;
    TQRBandType type;
    double left = 0.0;
    double top = 0.0;
    double width = 0.0;
    double height = 0.0;
    TColor color = clWhite;
    TQRFrame frame = TQRFrame::frNone;
    QList<TQRPrintable *> controls;
};

class TQuickRep : public QObject {
    Q_OBJECT
public:
    TQuickRep(QObject *owner, const QString &name);
    ~TQuickRep() override;

    TQRPage Page;
    TQRPrinterSettings PrinterSettings;
    bool PrintIfEmpty = true;
    // Direct printing shows the progress window.
    bool ShowProgress = true;
    // The preview's first zoom, in percent of the paper's real size on the screen.
    int Zoom = 100;
    QString ReportTitle;

    // Starts as Arial 10 points regular, black.
    TFont Font() const { return font; }
    void SetFont(const TFont &value);
    TTable *DataSet() const { return dataSet; }
    void SetDataSet(TTable *table) { dataSet = table; }
    const QList<TQRBand *> &Bands() const { return bands; }

    QSizeF PaperSizeMm() const { return {Page.PaperWidth, Page.PaperHeight}; }
    // Lays the bands out on pages: the title bands once at the top of the first page, then a detail
    // band for each record of the data set from its first, down the column, column after column, page
    // after page. Texts are taken as they are now.
    void Prepare();
    int PageCount() const { return int(pages.size()); }
    // Page index (0-based) of the last Prepare onto a surface; paperOrigin is where the paper's
    // top-left corner lies on the surface.
    void RenderPage(int index, TPrintSurface &surface, const QPoint &paperOrigin = QPoint()) const;
    // The same onto any painter (screen, image, PDF) at the given resolution, paper corner at (0, 0).
    void RenderPage(int index, QPainter &painter, int dpi) const;
    QImage PageImage(int index, int dpi) const;

    // Prepares the pages and shows them in the pack's preview window; returns when that window closes.
    // Not modal: the program's other windows work meanwhile. The report's preview still open from an
    // earlier call closes: its pages are out of date.
    void Preview();
    // Prepares and prints on the process-wide printer with the progress window; returns when the job
    // is complete or cancelled. A call while this report is printing is ignored.
    void Print();
    bool Printing() const { return printing; }

    // Prints already prepared pages (what the preview shows).
    void PrintPages(const QList<QRDetail::Page> &prepared, TQRProgress progress);
    static void RenderPreparedPage(const QRDetail::Page &page, TPrintSurface &surface, const QPoint &paperOrigin);
    const QList<QRDetail::Page> &PreparedPages() const { return pages; }

private:
    friend class TQRBand;
    TPrintJobSettings jobSettings() const;
    TFont font;
    QPointer<TTable> dataSet;
    QList<TQRBand *> bands;
    QList<QRDetail::Page> pages;
    bool printing = false;
    QPointer<QWidget> openPreview;
};
