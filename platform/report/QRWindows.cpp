#include "platform/report/QRWindows.h"

#include "platform/forms/StdCtrls.h"

#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

// --- TQRPackWindow ---

TQRPackWindow::TQRPackWindow(const QString &name)
    : TForm(name), opener(Application ? Application->ActiveWindow() : nullptr) {}

void TQRPackWindow::giveBackActivation() {
    if (!Application || Application->ActiveWindow() != this)
        return;
    QWidget *back = opener;
    if (!back || !back->isVisible() || !Application->IsTracked(back))
        return;
    // A modal window already told to close is going, not coming back.
    if (const auto *form = qobject_cast<const TForm *>(back); form && form->IsModal() && form->ModalResult() != mrNone)
        return;
    Application->SetActiveWindow(back);
}

// --- TQRPageView ---

TQRPageView::TQRPageView(const QSizeF &paperMm, QWidget *parent) : QWidget(parent), paperMm(paperMm) {
    setObjectName(QStringLiteral("PageView"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TQRPageView::SetPage(const QRDetail::Page *value) {
    page = value;
    update();
}

void TQRPageView::SetDpi(int value) {
    dpi = std::max(1, value);
    resize(sizeHint());
    update();
}

QSize TQRPageView::sizeHint() const {
    return {MmToPixels(paperMm.width(), dpi), MmToPixels(paperMm.height(), dpi)};
}

void TQRPageView::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!page)
        return;
    TPainterSurface surface(painter, dpi);
    TQuickRep::RenderPreparedPage(*page, surface, QPoint());
}

// --- TQRStandardPreview ---

namespace {
constexpr int ButtonPadding = 6;
}

TQRStandardPreview::TQRStandardPreview(TQuickRep *report, const QList<QRDetail::Page> &pages)
    : TQRPackWindow(QStringLiteral("QRStandardPreview")), report(report), pages(pages), zoom(report->Zoom),
      reportZoom(report->Zoom) {
    SetCaption(QStringLiteral("Print Preview"));
    // Maximized, as the period's previews open: on a small screen too the buttons, the page counter and
    // the scroll bars stay in view.
    SetWindowState(TWindowState::wsMaximized);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("ToolBar"));
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(4, 4, 4, 4);
    addButton(bar, QStringLiteral("ZoomFit"), QStringLiteral("Fit"), [this] {
        zoomChosen = true;
        ZoomToFit();
    });
    addButton(bar, QStringLiteral("Zoom100"), QStringLiteral("100%"), [this] {
        zoomChosen = true;
        SetZoomPercent(100);
    });
    addButton(bar, QStringLiteral("ZoomToWidth"), QStringLiteral("Width"), [this] {
        zoomChosen = true;
        ZoomToWidth();
    });
    barLayout->addSpacing(12);
    addButton(bar, QStringLiteral("FirstPage"), QStringLiteral("First"), [this] { ShowPage(0); });
    addButton(bar, QStringLiteral("PrevPage"), QStringLiteral("Prior"), [this] { ShowPage(pageIndex - 1); });
    addButton(bar, QStringLiteral("NextPage"), QStringLiteral("Next"), [this] { ShowPage(pageIndex + 1); });
    addButton(bar, QStringLiteral("LastPage"), QStringLiteral("Last"), [this] { ShowPage(PageCount() - 1); });
    barLayout->addSpacing(12);
    addButton(bar, QStringLiteral("PrintButton"), QStringLiteral("Print"), [this] {
        if (this->report)
            this->report->PrintPages(this->pages, TQRProgress::Hidden);
    });
    addButton(bar, QStringLiteral("CloseButton"), QStringLiteral("Close"), [this] { Close(); });
    barLayout->addSpacing(12);
    status = new QLabel(bar);
    status->setObjectName(QStringLiteral("StatusLabel"));
    barLayout->addWidget(status);
    barLayout->addStretch();
    layout->addWidget(bar);

    scroller = new QScrollArea(this);
    scroller->setObjectName(QStringLiteral("PageScroller"));
    scroller->setAlignment(Qt::AlignCenter);
    scroller->setBackgroundRole(QPalette::Dark);
    view = new TQRPageView(report->PaperSizeMm(), scroller);
    scroller->setWidget(view);
    layout->addWidget(scroller, 1);

    OnClose = [this](QObject *, TCloseAction &) { giveBackActivation(); };
    SetZoomPercent(zoom);
    ShowPage(0);
}

TButton *TQRStandardPreview::addButton(QWidget *bar, const QString &name, const QString &caption,
                                       std::function<void()> action) {
    auto *button = new TButton(bar, name);
    button->SetCaption(caption);
    button->OnClick = [action = std::move(action)](QObject *) { action(); };
    // Full width where there is room; on a narrow screen the buttons give way down to their captions.
    button->setMinimumWidth(button->fontMetrics().horizontalAdvance(caption) + 2 * ButtonPadding);
    bar->layout()->addWidget(button);
    return button;
}

void TQRStandardPreview::ShowPage(int index) {
    if (pages.isEmpty()) {
        pageIndex = 0;
        view->SetPage(nullptr);
    } else {
        pageIndex = std::clamp(index, 0, PageCount() - 1);
        view->SetPage(&pages.at(pageIndex));
    }
    updateStatus();
}

void TQRStandardPreview::SetZoomPercent(int percent) {
    zoom = std::max(1, percent);
    view->SetDpi(qRound(96.0 * zoom / 100.0));
}

void TQRStandardPreview::ZoomToFit() {
    // The room the page has once it fits: no scroll bars.
    const QSize room = scroller->maximumViewportSize();
    const QSizeF paper = report ? report->PaperSizeMm() : QSizeF(210, 297);
    const double byWidth = room.width() / (paper.width() / 25.4 * 96);
    const double byHeight = room.height() / (paper.height() / 25.4 * 96);
    SetZoomPercent(int(std::min(byWidth, byHeight) * 100));
}

// A page fitted to the width is still scrolled down: its room is beside the vertical scroll bar.
int TQRStandardPreview::widthRoom() const {
    return scroller->maximumViewportSize().width() - scroller->verticalScrollBar()->sizeHint().width();
}

void TQRStandardPreview::ZoomToWidth() {
    const QSizeF paper = report ? report->PaperSizeMm() : QSizeF(210, 297);
    SetZoomPercent(int(widthRoom() / (paper.width() / 25.4 * 96) * 100));
}

void TQRStandardPreview::updateStatus() {
    status->setText(QStringLiteral("Page %1 of %2").arg(pages.isEmpty() ? 0 : pageIndex + 1).arg(PageCount()));
}

void TQRStandardPreview::showEvent(QShowEvent *event) {
    TQRPackWindow::showEvent(event);
    if (event->spontaneous() || shownOnce || !screen())
        return;
    shownOnce = true;
    // Maximized by the window system, so that the title bar and the borders are on the screen too; where
    // it maximizes at once, the window is where it asks to be.
    setGeometry(screen()->availableGeometry() - windowHandle()->frameMargins());
    setWindowState(QWidget::windowState() | Qt::WindowMaximized);
}

// Restored, the preview takes the middle of the screen, whatever the window manager remembers of it.
void TQRStandardPreview::changeEvent(QEvent *event) {
    TQRPackWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !screen())
        return;
    const Qt::WindowStates before = static_cast<QWindowStateChangeEvent *>(event)->oldState();
    const Qt::WindowStates placed = Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen;
    if (before.testFlag(Qt::WindowMaximized) && !(QWidget::windowState() & placed)) {
        const QRect free = screen()->availableGeometry();
        QRect restored(QPoint(), free.size() * 3 / 4);
        restored.moveCenter(free.center());
        setGeometry(restored);
    }
}

// The window manager sizes the window after it shows (maximized, restored): until the clerk picks a zoom,
// the page shows at the report's zoom, made smaller where its whole width would not be in view.
void TQRStandardPreview::resizeEvent(QResizeEvent *event) {
    TQRPackWindow::resizeEvent(event);
    if (!zoomChosen)
        openingZoom();
}

void TQRStandardPreview::openingZoom() {
    SetZoomPercent(reportZoom);
    if (view->width() > widthRoom())
        ZoomToWidth();
}

// Shown without blocking, the preview belongs to the main window, as the section windows do: it stays
// above the main window, and it and the window it came from each come in front when the clerk activates it.
QWidget *TQRStandardPreview::OwnerWhenShown() const {
    return Application ? Application->MainForm() : nullptr;
}

void TQRStandardPreview::hideEvent(QHideEvent *event) {
    TQRPackWindow::hideEvent(event);
    if (!event->spontaneous())
        emit Closed();
}

// --- TQRProgressForm ---

TQRProgressForm::TQRProgressForm(int pageCount) : TQRPackWindow(QStringLiteral("QRProgressForm")) {
    SetCaption(QStringLiteral("Printing progress"));
    SetBorderStyle(TFormBorderStyle::bsDialog);
    SetPosition(TPosition::poScreenCenter);
    SetClientSize(300, 90);

    auto *layout = new QVBoxLayout(this);
    bar = new QProgressBar(this);
    bar->setObjectName(QStringLiteral("ProgressBar"));
    bar->setRange(0, std::max(1, pageCount));
    bar->setValue(0);
    layout->addWidget(bar);
    auto *cancel = new TButton(this, QStringLiteral("CancelButton"));
    cancel->SetCaption(QStringLiteral("Cancel"));
    cancel->OnClick = [this](QObject *) { cancelled = true; };
    SetCancelButton(cancel);
    layout->addWidget(cancel, 0, Qt::AlignHCenter);

    // Closing the window asks to stop the job; the window goes when the job has stopped.
    OnClose = [this](QObject *, TCloseAction &action) {
        cancelled = true;
        action = TCloseAction::caNone;
    };
}

void TQRProgressForm::Start() {
    // The window takes the input while the job runs, also over a modal window that started the print.
    setWindowModality(Qt::ApplicationModal);
    Show();
}

void TQRProgressForm::SetProgress(int pagesDone) {
    bar->setValue(pagesDone);
}

void TQRProgressForm::Finish() {
    giveBackActivation();
    Hide();
}
