#pragma once
// A printer that records every page instead of printing it: what tests read, and what can be looked at
// as PNG or PDF. Fixed paper (A4) at a fixed resolution.
#include "platform/printing/PrintDevice.h"

#include <QList>
#include <QMargins>
#include <QStringList>

enum class TCapturedKind { Text, Picture, Fill, Frame };

// One drawing on a page, in device pixels from the top-left corner of the printable area.
struct TCapturedItem {
    TCapturedKind Kind = TCapturedKind::Text;
    // Text: its top-left corner and its extent; picture: the target; fill and frame: the rectangle.
    QRect Rect;
    QString Text;
    TFont Font;
    std::optional<QRect> Clip;
    QImage Image;
    TColor Color;
    int PenWidth = 0;
    // The component that drew it (a report label's name), empty for canvas drawing.
    QString Source;
    QPoint Pos() const { return Rect.topLeft(); }
};

struct TCapturedPage {
    QList<TCapturedItem> Items;
    QList<TCapturedItem> Of(TCapturedKind kind) const;
    QList<TCapturedItem> Texts() const { return Of(TCapturedKind::Text); }
    QList<TCapturedItem> Pictures() const { return Of(TCapturedKind::Picture); }
    QStringList TextStrings() const;
    // The drawings of one component, in drawing order.
    QList<TCapturedItem> BySource(const QString &source) const;
    // The first text drawn with exactly this content; nullptr when none.
    const TCapturedItem *FindText(const QString &text) const;
};

enum class TJobState { Running, Ended, Aborted };

struct TCapturedJob {
    TPrintJobSettings Settings;
    QList<TCapturedPage> Pages;
    TJobState State = TJobState::Running;
};

class TPrintCapture : public TPrintDevice {
public:
    static constexpr int DefaultDpi = 600;
    // unprintable: the border of the paper the printer cannot reach, in device pixels.
    explicit TPrintCapture(int dpi = DefaultDpi, const QMargins &unprintable = {});
    ~TPrintCapture() override;

    int Dpi() const override { return dpi; }
    QSize PaperSize() const override;
    QRect PrintableRect() const override;

    void BeginDoc(const TPrintJobSettings &settings) override;
    void NewPage() override;
    void EndDoc() override;
    void Abort() override;
    bool Printing() const override;
    TPrintSurface &Surface() override;

    // Every job begun, in order, aborted ones included.
    const QList<TCapturedJob> &Jobs() const { return jobs; }
    // The jobs that came out of the printer (ended, not aborted).
    QList<TCapturedJob> PrintedJobs() const;
    void Clear() { jobs.clear(); }

    // Replays a page onto any surface at the capture's resolution (origin: the printable area).
    static void Replay(const TCapturedPage &page, TPrintSurface &surface);
    // The whole paper as an image at the given resolution, white background.
    QImage RenderPage(const TCapturedPage &page, int renderDpi = 150) const;
    bool SavePng(const TCapturedPage &page, const QString &fileName, int renderDpi = 150) const;
    bool SavePdf(const TCapturedJob &job, const QString &fileName) const;

private:
    class Recorder;
    TCapturedPage &currentPage();
    int dpi;
    QMargins unprintable;
    QList<TCapturedJob> jobs;
    std::unique_ptr<Recorder> recorder;
};

// Installs a fresh capture as the process-wide printer for the life of the scope, then puts the
// previous device back.
class TPrintCaptureScope {
public:
    explicit TPrintCaptureScope(int dpi = TPrintCapture::DefaultDpi, const QMargins &unprintable = {});
    ~TPrintCaptureScope();
    TPrintCaptureScope(const TPrintCaptureScope &) = delete;
    TPrintCaptureScope &operator=(const TPrintCaptureScope &) = delete;
    TPrintCapture &Capture() const { return *capture; }
    TPrintCapture *operator->() const { return capture; }

private:
    TPrintCapture *capture;
    std::unique_ptr<TPrintDevice> previous;
};
