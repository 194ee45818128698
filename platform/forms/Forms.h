#pragma once
// The application object and the window class every form derives from.
#include "platform/db/DB.h"
#include "platform/forms/WindowManager.h"
#include "platform/printing/Graphics.h"

#include <QEventLoop>
#include <QHash>
#include <QList>
#include <QPalette>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <exception>
#include <functional>
#include <type_traits>

class TForm;
class Exception;

using TNotifyEvent = std::function<void(QObject *Sender)>;

// The classic 3-D look of the period: Qt's "Windows" style with the classic standard colour scheme,
// for every window and box of the process. Creating the application object applies it.
QPalette ClassicPalette();
void ApplyClassicLook();

// Binds a form's handler to a control's event, as the form layout does.
template <class F> TNotifyEvent Bind(F *form, void (F::*handler)(QObject *)) {
    return [form, handler](QObject *sender) { (form->*handler)(sender); };
}

// Modal results.
enum TModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7
};

enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum class TWindowState { wsNormal, wsMaximized };
enum class TPosition { poDesigned, poScreenCenter };
enum class TCloseAction { caNone, caHide, caFree, caMinimize };
enum class TFormStyle { fsNormal, fsStayOnTop };
enum class TShowing { Modeless, Modal };

using TCloseEvent = std::function<void(QObject *Sender, TCloseAction &Action)>;

// Runs a handler as the toolkit does: an error thrown at the outermost level ends the handler and
// shows the application's error box; EAbort shows nothing. Nested raises (an event raised inside a
// running handler) let the error travel up to the outermost handler.
void RaiseEvent(const TNotifyEvent &handler, QObject *sender);

// The same for a handler that Qt's own event delivery calls (an event override or a slot). Nested, the
// error cannot travel through Qt's code: it is kept and RethrowPendingError throws it again once the
// call into Qt has returned.
void DeliverEvent(const TNotifyEvent &handler, QObject *sender);
void RethrowPendingError();

class TApplication : public QObject {
    Q_OBJECT
public:
    // Needs the QApplication; sets the process-wide Application reference.
    TApplication();
    ~TApplication() override;

    void Initialize();
    // Creates a form: the form is built (tables marked open in the layout open then; their errors
    // escape), the reference is set, then its OnCreate runs with errors shown in the box. The first
    // form created becomes the main form. The application owns the forms it creates. A component that
    // is no window (a report layout) is built with the application as its owner.
    template <class T> void CreateForm(T *&reference) {
        reference = nullptr;
        if constexpr (std::is_base_of_v<TForm, T>) {
            T *form = new T();
            reference = form;
            registerForm(form);
        } else {
            reference = new T(this);
        }
    }
    // Runs the message loop: shows the main form; ends when it closes.
    int Run();
    // Runs a nested message loop (a modal showing, a preview) until it is told to end. Once the program
    // ends, no nested loop runs: Terminate ends every one of them with the message loop.
    void RunNested(QEventLoop &loop, QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);
    void Terminate();
    bool Terminated() const { return terminated; }

    // The executable's base name.
    QString Title() const;
    TForm *MainForm() const { return mainForm; }

    // The standard error box: ErrorBoxText(message), the title as caption, error icon, OK.
    void ShowException(const Exception &error);
    // EAbort: nothing; our errors: ShowException; any other: the box with what().
    void HandleException(const std::exception &error);
    // The fatal start-up box ("Application Error") for an error that escaped form creation, then the
    // end of the process with the exit code.
    [[noreturn]] void ShowFatalStartupError(const std::exception &error, int exitCode = 1);
    static QString FatalStartupErrorText(const std::exception &error);

    // Activation bookkeeping: a window is deactivated only when another window of the program becomes
    // active (the old one's OnDeactivate first, then the new one's OnActivate). Windows that count are
    // forms and the platform's own windows registered with TrackWindow (confirmation boxes, preview,
    // progress window); the error box does not.
    QWidget *ActiveWindow() const { return activeWindow; }
    void SetActiveWindow(QWidget *window);
    void TrackWindow(QWidget *window);
    // Forgets a platform window; when it was the active one, the window active before it (or the main
    // form) becomes active again.
    void UntrackWindow(QWidget *window);
    bool IsTracked(const QWidget *window) const;
    // A tracked window was hidden: when it was the active one, the window it came from or the main
    // form becomes active.
    void WindowHidden(QWidget *window);
    // The active window ceases to be active with no window of the program taking its place (a modal
    // form closing over nothing): its OnDeactivate runs.
    void DeactivateWindow(QWidget *window);
    // Drops a window from the bookkeeping without any activation event (a form being destroyed).
    void ForgetWindow(QWidget *window);
    // Gives the keyboard back to the active window after an untracked box closed.
    void RestoreActivation();
    // The window a window, box or modal window opening now belongs to: the one active at this moment.
    QWidget *OwnerOfNewWindow(const QWidget *window) const;
    // A modal window is shown and the window takes no input meanwhile.
    bool BlockedByModal(const QWidget *window) const;

    // Nesting depth of running handlers; a nested event loop resets it while it runs.
    int handlerDepth = 0;
    // An error kept by DeliverEvent while Qt was running.
    std::exception_ptr pendingError;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void registerForm(TForm *form);
    void bringModalBack() const;
    QPointer<QWidget> activeWindow;
    TForm *mainForm = nullptr;
    QList<QPointer<QWidget>> tracked;
    QList<QPointer<TForm>> owned;
    QHash<const QWidget *, QPointer<QWidget>> returnTo;
    QList<QEventLoop *> runningLoops;      // the message loop and the nested ones, outermost first
    QPointer<QWidget> requestedActivation; // asked of the window system, not arrived yet
    bool terminated = false;
    TLockWaitHook previousLockWaitHook;
};

extern TApplication *Application;

// Runs a nested event loop (a modal showing, a preview); with the application running, its end ends it.
void RunNestedLoop(QEventLoop &loop, QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);

// Saves the handler depth and resets it for a nested event loop (modal form, box, preview).
class NestedLoopScope {
public:
    NestedLoopScope();
    ~NestedLoopScope();
    NestedLoopScope(const NestedLoopScope &) = delete;
    NestedLoopScope &operator=(const NestedLoopScope &) = delete;

private:
    int savedDepth;
};

class TForm : public QWidget {
    Q_OBJECT
public:
    explicit TForm(const QString &name, QWidget *parent = nullptr);
    ~TForm() override;

    // Layout properties.
    void SetCaption(const QString &caption);
    QString Caption() const;
    void SetBorderStyle(TFormBorderStyle style);
    TFormBorderStyle BorderStyle() const { return borderStyle; }
    void SetWindowState(TWindowState state);
    TWindowState WindowState() const { return windowState; }
    void SetPosition(TPosition position);
    void SetFormStyle(TFormStyle style);
    void SetColor(const TColor &color);
    void SetFont(const TFont &font);
    // The window's font, which its controls take unless they have their own.
    TFont Font() const { return layoutFont; }
    // The client area's size; SetSize gives the outer size, title bar and border included.
    void SetClientSize(int width, int height);
    void SetSize(int width, int height);
    int Left() const { return left; }
    int Top() const { return top; }
    void SetLeft(int value);
    void SetTop(int value);

    // Handlers bound in the layout.
    TNotifyEvent OnCreate, OnActivate, OnDeactivate, OnShow;
    TCloseEvent OnClose;

    // Shows without blocking; the form becomes visible and active.
    void Show();
    // Shows modally and returns the modal result when the form closes.
    int ShowModal();
    // Runs OnClose and hides the form; the main form's closing ends the program. A modal form takes
    // the result Cancel and closes when its modal showing notices.
    void Close();
    // Hides without OnClose.
    void Hide();
    int ModalResult() const { return modalResult; }
    void SetModalResult(int result); // a non-zero result closes a modal form
    bool IsModal() const { return modal; }

    // Enter presses the default button unless a button has the focus; Esc presses the cancel button.
    void SetDefaultButton(QWidget *button) { defaultButton = button; }
    void SetCancelButton(QWidget *button) { cancelButton = button; }
    QWidget *DefaultButton() const { return defaultButton; }
    QWidget *CancelButton() const { return cancelButton; }

    // Called by the application object: the form's OnActivate / OnDeactivate, run as the window system
    // would deliver them, with an error shown in the box where it happens.
    void DoActivate();
    void DoDeactivate();
    // OnCreate through RaiseEvent; called once by CreateForm.
    void DoCreate();

    // The form that holds a control.
    static TForm *ParentForm(const QWidget *control);
    // What a window's frame offers with the border style. A modal window offers neither minimize nor
    // maximize: minimized, it would take the windows it blocks along, and the program would be gone.
    static TFrameHints FrameHintsFor(TFormBorderStyle style, TShowing showing = TShowing::Modeless);

    // A close asked for by the window system (the close box, Alt+F4); without a handler the form closes as
    // Close() closes it. A window a modal window blocks refuses it.
    TNotifyEvent OnCloseRequest;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // The window a form shown without blocking belongs to: the one active as it opens.
    virtual QWidget *OwnerWhenShown() const;

private:
    void applyWindowFlags();
    void applySizeConstraint();
    void setFrameSize(int width, int height);
    void showOwnedBy(QWidget *owner, TShowing showing);
    void placeForShowing();
    void closeModal();
    bool pressButton(QWidget *button);
    QString caption;
    TFont layoutFont;
    TFormBorderStyle borderStyle = TFormBorderStyle::bsSizeable;
    TWindowState windowState = TWindowState::wsNormal;
    TPosition position = TPosition::poDesigned;
    TFormStyle formStyle = TFormStyle::fsNormal;
    int left = 0;
    int top = 0;
    int modalResult = mrNone;
    bool modal = false;
    QPointer<QWidget> defaultButton;
    QPointer<QWidget> cancelButton;
    QPointer<QWidget> modalOpener;
    QEventLoop *modalLoop = nullptr;
};
