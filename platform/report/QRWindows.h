#pragma once
// The pack's own windows: the preview and the progress window of direct printing.
#include "platform/forms/Forms.h"
#include "platform/report/QuickRep.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QLabel;
class QProgressBar;
class QScrollArea;
class TButton;

// A window of the pack: it takes the activation when it shows and, closing, gives it back to the
// window that had it, while that window is still in use.
class TQRPackWindow : public TForm {
    Q_OBJECT
public:
    explicit TQRPackWindow(const QString &name);

protected:
    void giveBackActivation();

private:
    QPointer<QWidget> opener;
};

// One prepared page on the screen at a zoom.
class TQRPageView : public QWidget {
    Q_OBJECT
public:
    TQRPageView(const QSizeF &paperMm, QWidget *parent);
    void SetPage(const QRDetail::Page *page);
    void SetDpi(int value);
    int Dpi() const { return dpi; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSizeF paperMm;
    const QRDetail::Page *page = nullptr;
    int dpi = 96;
};

// The preview window ("QRStandardPreview"): the pages with zoom and paging, "Print" (all pages on the
// process-wide printer) and "Close". Buttons: ZoomFit, Zoom100, ZoomToWidth, FirstPage, PrevPage,
// NextPage, LastPage, PrintButton, CloseButton; the page counter StatusLabel, the page view PageView.
class TQRStandardPreview : public TQRPackWindow {
    Q_OBJECT
public:
    TQRStandardPreview(TQuickRep *report, const QList<QRDetail::Page> &pages);

    int PageIndex() const { return pageIndex; }
    int PageCount() const { return int(pages.size()); }
    void ShowPage(int index);
    // Zoom in percent of the paper's real size on a 96-pixels-per-inch screen.
    int ZoomPercent() const { return zoom; }
    void SetZoomPercent(int percent);
    void ZoomToFit();
    void ZoomToWidth();

signals:
    void Closed();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    QWidget *OwnerWhenShown() const override;

private:
    TButton *addButton(QWidget *bar, const QString &name, const QString &caption, std::function<void()> action);
    void updateStatus();
    void openingZoom();
    int widthRoom() const;

    QPointer<TQuickRep> report;
    QList<QRDetail::Page> pages;
    int pageIndex = 0;
    int zoom = 100;
    int reportZoom = 100;
    QScrollArea *scroller = nullptr;
    TQRPageView *view = nullptr;
    QLabel *status = nullptr;
    bool zoomChosen = false; // by the clerk, with a zoom button
    bool shownOnce = false;
};

// The progress window of direct printing ("QRProgressForm", caption "Printing progress"): a progress
// bar ("ProgressBar") over the pages and a "Cancel" button ("CancelButton").
class TQRProgressForm : public TQRPackWindow {
    Q_OBJECT
public:
    explicit TQRProgressForm(int pageCount);
    // Shows the window; it takes the activation and the input while the job runs.
    void Start();
    void SetProgress(int pagesDone);
    bool Cancelled() const { return cancelled; }
    // Gives the activation back and hides.
    void Finish();

private:
    QProgressBar *bar = nullptr;
    bool cancelled = false;
};
