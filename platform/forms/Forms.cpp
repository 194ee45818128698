#include "platform/forms/Forms.h"

#include "platform/forms/Dialogs.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/Exceptions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <optional>
#include <typeinfo>

TApplication *Application = nullptr;

namespace {
class DepthGuard {
public:
    DepthGuard() { ++Application->handlerDepth; }
    ~DepthGuard() { --Application->handlerDepth; }
    DepthGuard(const DepthGuard &) = delete;
    DepthGuard &operator=(const DepthGuard &) = delete;
};

QString TypeName(const std::exception &error) {
    const char *mangled = typeid(error).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void *)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                      std::free);
    return QString::fromLatin1(status == 0 && demangled ? demangled.get() : mangled);
}

// Stacking needs a window system; the headless one says it has none.
void BringToFront(QWidget *window) {
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        window->raise();
}

// A window that may take the activation: visible and known to the application.
bool Usable(const QWidget *window) {
    return window && window->isVisible() && Application->IsTracked(window);
}

// The top-level widget an event goes to; keys of a blocked window reach only its window-system window.
QWidget *WindowOf(QObject *receiver) {
    if (receiver->isWidgetType())
        return static_cast<QWidget *>(receiver)->window();
    if (receiver->isWindowType())
        for (QWidget *window : QApplication::topLevelWidgets())
            if (static_cast<QObject *>(window->windowHandle()) == receiver)
                return window;
    return nullptr;
}
} // namespace

void RaiseEvent(const TNotifyEvent &handler, QObject *sender) {
    if (!handler)
        return;
    if (!Application || Application->handlerDepth > 0) {
        std::optional<DepthGuard> guard;
        if (Application)
            guard.emplace();
        handler(sender);
        return;
    }
    try {
        DepthGuard guard;
        handler(sender);
        RethrowPendingError();
    } catch (const std::exception &error) {
        Application->pendingError = nullptr;
        Application->HandleException(error);
    }
}

void DeliverEvent(const TNotifyEvent &handler, QObject *sender) {
    if (!handler)
        return;
    if (Application && Application->handlerDepth == 0) {
        RaiseEvent(handler, sender);
        return;
    }
    try {
        std::optional<DepthGuard> guard;
        if (Application)
            guard.emplace();
        handler(sender);
    } catch (...) {
        if (!Application)
            qCritical("An event handler failed with no application object to report it");
        else if (!Application->pendingError)
            Application->pendingError = std::current_exception();
    }
}

void RethrowPendingError() {
    if (Application && Application->pendingError) {
        std::exception_ptr error = Application->pendingError;
        Application->pendingError = nullptr;
        std::rethrow_exception(error);
    }
}

QPalette ClassicPalette() {
    QPalette palette;
    const auto set = [&palette](QPalette::ColorRole role, const TColor &color) { palette.setColor(role, color); };
    set(QPalette::Window, clBtnFace);
    set(QPalette::WindowText, clWindowText);
    set(QPalette::Base, clWindow);
    set(QPalette::AlternateBase, clBtnFace);
    set(QPalette::Text, clWindowText);
    set(QPalette::Button, clBtnFace);
    set(QPalette::ButtonText, clBtnText);
    set(QPalette::Light, clBtnHighlight);
    set(QPalette::Midlight, cl3DLight);
    set(QPalette::Mid, clBtnShadow);
    set(QPalette::Dark, clBtnShadow);
    set(QPalette::Shadow, cl3DDkShadow);
    set(QPalette::Highlight, clHighlight);
    set(QPalette::HighlightedText, clHighlightText);
    set(QPalette::ToolTipBase, clInfoBk);
    set(QPalette::ToolTipText, clWindowText);
    set(QPalette::PlaceholderText, clGrayText);
    set(QPalette::BrightText, clWhite);
    set(QPalette::Link, clBlue);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, clGrayText);
    return palette;
}

void ApplyClassicLook() {
    const QString classic = QStringLiteral("Windows");
    if (QApplication::style()->name().compare(classic, Qt::CaseInsensitive) != 0)
        QApplication::setStyle(QStyleFactory::create(classic));
    const QPalette palette = ClassicPalette();
    if (QApplication::palette() != palette)
        QApplication::setPalette(palette);
}

// --- TApplication ---

namespace {
// A wait on a table file that another program holds locked blocks the windows: the busy cursor says so.
void ShowLockWait(TLockWait event) {
    if (event == TLockWait::Started) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        // The event loop stands still while the action waits: the cursor must reach the screen now. No
        // event may be taken here: the wait may run inside a handler, a paint or the engine's own call.
        WindowManager::Flush();
    } else {
        QGuiApplication::restoreOverrideCursor();
    }
}
// The clerk's input starts an action: a key, a click, the wheel, a close from the window manager. What
// the program sends itself meanwhile belongs to the action under way.
bool StartsAction(const QEvent *event) {
    switch (event->type()) {
    case QEvent::Shortcut:
        return true;
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::Close:
        return event->spontaneous();
    default:
        return false;
    }
}
} // namespace

TApplication::TApplication() {
    Application = this;
    ApplyClassicLook();
    qApp->installEventFilter(this);
    previousLockWaitHook = SetLockWaitHook(ShowLockWait);
}

TApplication::~TApplication() {
    SetLockWaitHook(std::move(previousLockWaitHook));
    qApp->removeEventFilter(this);
    // The forms go in the reverse order of their creation, without activation events.
    for (qsizetype i = owned.size() - 1; i >= 0; --i)
        delete owned[i].data();
    if (Application == this)
        Application = nullptr;
}

void TApplication::Initialize() {
    // The program ends when its main form closes, not when its last window hides.
    QApplication::setQuitOnLastWindowClosed(false);
    RegisterFontSubstitutions();
}

void TApplication::registerForm(TForm *form) {
    owned.append(form);
    if (!mainForm)
        mainForm = form;
    form->DoCreate();
}

int TApplication::Run() {
    if (terminated || !mainForm)
        return 0;
    mainForm->Show();
    if (terminated)
        return 0;
    QEventLoop loop;
    RunNested(loop);
    return 0;
}

void TApplication::RunNested(QEventLoop &loop, QEventLoop::ProcessEventsFlags flags) {
    if (terminated)
        return;
    runningLoops.append(&loop);
    loop.exec(flags);
    runningLoops.removeOne(&loop);
}

// The handlers waiting in nested loops go on from where they waited and end; the message loop ends after them.
void TApplication::Terminate() {
    terminated = true;
    for (QEventLoop *loop : std::as_const(runningLoops))
        loop->exit(0);
}

QString TApplication::Title() const {
    return QCoreApplication::applicationName();
}

void TApplication::ShowException(const Exception &error) {
    TMessageBox::ShowError(ErrorBoxText(error.Message));
}

void TApplication::HandleException(const std::exception &error) {
    if (dynamic_cast<const EAbort *>(&error))
        return;
    if (const auto *ours = dynamic_cast<const Exception *>(&error))
        ShowException(*ours);
    else
        TMessageBox::ShowError(ErrorBoxText(QString::fromLocal8Bit(error.what())));
}

QString TApplication::FatalStartupErrorText(const std::exception &error) {
    QString className;
    QString message;
    if (const auto *ours = dynamic_cast<const Exception *>(&error)) {
        className = ours->ClassName();
        message = ours->Message;
    } else {
        className = TypeName(error);
        message = QString::fromLocal8Bit(error.what());
    }
    const QString module = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const QString address =
        QStringLiteral("%1").arg(reinterpret_cast<quintptr>(&error), QT_POINTER_SIZE * 2, 16, QLatin1Char('0'));
    return QStringLiteral("Exception %1 in module %2 at %3.\n%4").arg(className, module, address.toUpper(), message);
}

void TApplication::ShowFatalStartupError(const std::exception &error, int exitCode) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Application Error"), FatalStartupErrorText(error),
                    QMessageBox::Ok);
    box.setObjectName(QStringLiteral("FatalErrorBox"));
    box.setTextFormat(Qt::PlainText);
    {
        NestedLoopScope scope;
        box.exec();
    }
    // The process ends here, as the platform ends it: no window is closed and no handler runs.
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

bool TApplication::IsTracked(const QWidget *window) const {
    for (const QPointer<QWidget> &known : tracked)
        if (known.data() == window)
            return true;
    return false;
}

void TApplication::TrackWindow(QWidget *window) {
    if (window && !IsTracked(window))
        tracked.append(window);
}

void TApplication::ForgetWindow(QWidget *window) {
    tracked.removeAll(window);
    returnTo.remove(window);
    if (activeWindow == window)
        activeWindow = nullptr;
}

void TApplication::DeactivateWindow(QWidget *window) {
    if (activeWindow != window)
        return;
    activeWindow = nullptr;
    if (auto *form = qobject_cast<TForm *>(window))
        form->DoDeactivate();
}

void TApplication::UntrackWindow(QWidget *window) {
    const QPointer<QWidget> back = returnTo.take(window);
    tracked.removeAll(window);
    if (activeWindow != window)
        return;
    if (Usable(back))
        SetActiveWindow(back);
    else if (Usable(mainForm))
        SetActiveWindow(mainForm);
    else
        activeWindow = nullptr;
}

void TApplication::WindowHidden(QWidget *window) {
    if (activeWindow != window)
        return;
    const QPointer<QWidget> back = returnTo.take(window);
    if (Usable(back))
        SetActiveWindow(back);
    else if (Usable(mainForm) && mainForm != window)
        SetActiveWindow(mainForm);
    else
        activeWindow = nullptr; // nothing of the program is left to take it, as when another program does
}

void TApplication::SetActiveWindow(QWidget *window) {
    if (!window || window == activeWindow)
        return;
    const QPointer<QWidget> old = activeWindow;
    activeWindow = window;
    if (!qobject_cast<TForm *>(window))
        returnTo.insert(window, old);
    if (auto *form = qobject_cast<TForm *>(old.data()))
        form->DoDeactivate();
    if (activeWindow != window)
        return; // the deactivation handler made yet another window active
    if (auto *form = qobject_cast<TForm *>(window))
        form->DoActivate();
    RestoreActivation();
}

void TApplication::RestoreActivation() {
    // A window a modal window blocks gets the keyboard when the modal window closes: asked for now, the
    // window manager would give it to the modal window, which may be going.
    if (activeWindow && activeWindow->isVisible() && !BlockedByModal(activeWindow)) {
        BringToFront(activeWindow);
        requestedActivation = activeWindow;
        WindowManager::Activate(activeWindow);
        // A window system may still count a hidden window as focused; shown again, the window is then
        // never reported active, so the widgets are told directly.
        if (QApplication::activeWindow() != activeWindow &&
            QGuiApplication::focusWindow() == activeWindow->windowHandle())
            QApplication::setActiveWindow(activeWindow);
    }
}

QWidget *TApplication::OwnerOfNewWindow(const QWidget *window) const {
    const QWidget *opening = window ? window->window() : nullptr;
    if (!opening || opening == mainForm)
        return nullptr;
    const QList<QWidget *> candidates = {activeWindow.data(), QApplication::activeModalWidget(),
                                         QApplication::activeWindow(), mainForm};
    for (QWidget *candidate : candidates)
        if (candidate && candidate->window() != opening && candidate->isVisible())
            return candidate->window();
    return nullptr;
}

// The window manager may minimize a modal window or a taskbar hide it; the clerk must still be able to
// answer it, and it is the only window that takes input.
void TApplication::bringModalBack() const {
    QPointer<QWidget> modal = QApplication::activeModalWidget();
    if (!modal)
        return;
    if (modal->isMinimized())
        modal->setWindowState(modal->windowState() & ~Qt::WindowMinimized);
    // After the activation being delivered now, which would take the keyboard back.
    QTimer::singleShot(0, modal, [modal] {
        if (modal && modal->isVisible() && modal == QApplication::activeModalWidget()) {
            BringToFront(modal);
            WindowManager::Activate(modal);
        }
    });
}

bool TApplication::BlockedByModal(const QWidget *window) const {
    const QWidget *modalWidget = QApplication::activeModalWidget();
    if (!modalWidget || !window || window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip)
        return false;
    for (const QWidget *w = window; w; w = w->parentWidget())
        if (w == modalWidget)
            return false;
    return true;
}

bool TApplication::eventFilter(QObject *watched, QEvent *event) {
    if (StartsAction(event))
        StartLockWaitAction();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        if (!watched->isWidgetType())
            break;
        QWidget *window = static_cast<QWidget *>(watched)->window();
        // While a modal window is shown the others take no input, also from synthesized clicks; a press
        // brings the modal window back in front.
        if (BlockedByModal(window)) {
            if (event->type() == QEvent::MouseButtonPress)
                bringModalBack();
            return true;
        }
        // A click into an inactive window of the program activates it, before the click acts.
        if (event->type() == QEvent::MouseButtonPress && window != activeWindow && Usable(window))
            SetActiveWindow(window);
        break;
    }
    case QEvent::KeyPress: {
        QWidget *window = WindowOf(watched);
        if (window && BlockedByModal(window)) {
            bringModalBack();
            return true;
        }
        break;
    }
    case QEvent::WindowActivate: {
        // The window system activated one of our windows. Activations we asked for arrive late, one
        // after the other: until the last one asked for has arrived they are ours and settled already.
        // Any other one (a window manager, a click we did not see) is followed.
        if (!watched->isWidgetType() || !static_cast<QWidget *>(watched)->isWindow())
            break;
        QWidget *window = static_cast<QWidget *>(watched);
        if (BlockedByModal(window)) {
            bringModalBack();
            break;
        }
        if (requestedActivation && requestedActivation->isVisible()) {
            if (window == requestedActivation)
                requestedActivation = nullptr;
            break;
        }
        requestedActivation = nullptr;
        if (window != activeWindow && Usable(window) && !BlockedByModal(window))
            SetActiveWindow(window);
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void RunNestedLoop(QEventLoop &loop, QEventLoop::ProcessEventsFlags flags) {
    if (Application)
        Application->RunNested(loop, flags);
    else
        loop.exec(flags);
}

// --- NestedLoopScope ---

NestedLoopScope::NestedLoopScope() : savedDepth(Application ? Application->handlerDepth : 0) {
    if (Application)
        Application->handlerDepth = 0;
}

NestedLoopScope::~NestedLoopScope() {
    if (Application)
        Application->handlerDepth = savedDepth;
}

// --- TForm ---

TForm::TForm(const QString &name, QWidget *parent) : QWidget(parent, Qt::Window) {
    setObjectName(name);
    SetFont(TFont());
    applyWindowFlags();
    if (Application)
        Application->TrackWindow(this);
}

TForm::~TForm() {
    if (modalLoop)
        modalLoop->exit(0);
    if (Application)
        Application->ForgetWindow(this);
}

void TForm::SetCaption(const QString &value) {
    caption = value;
    setWindowTitle(value);
}

QString TForm::Caption() const {
    return caption;
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
    borderStyle = style;
    applyWindowFlags();
}

void TForm::SetWindowState(TWindowState state) {
    windowState = state;
    if (isVisible())
        placeForShowing();
}

void TForm::SetPosition(TPosition value) {
    position = value;
}

void TForm::SetFormStyle(TFormStyle style) {
    formStyle = style;
    applyWindowFlags();
}

TFrameHints TForm::FrameHintsFor(TFormBorderStyle style, TShowing showing) {
    TFrameHints hints;
    switch (style) {
    case TFormBorderStyle::bsNone:
        // No frame; what the window manager offers in its own menu stays.
        hints = {.decorated = false};
        break;
    case TFormBorderStyle::bsSingle:
        hints = {.sizeable = false};
        break;
    case TFormBorderStyle::bsSizeable:
        break;
    case TFormBorderStyle::bsDialog:
        hints = {.sizeable = false, .minimize = false, .maximize = false};
        break;
    case TFormBorderStyle::bsToolWindow:
        hints = {.smallTitle = true, .sizeable = false, .minimize = false, .maximize = false};
        break;
    case TFormBorderStyle::bsSizeToolWin:
        hints = {.smallTitle = true, .minimize = false, .maximize = false};
        break;
    }
    if (showing == TShowing::Modal)
        hints.minimize = hints.maximize = false;
    return hints;
}

void TForm::applyWindowFlags() {
    const Qt::WindowFlags titleAndClose = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    Qt::WindowFlags flags;
    switch (borderStyle) {
    case TFormBorderStyle::bsNone:
        flags = Qt::Window | Qt::FramelessWindowHint;
        break;
    case TFormBorderStyle::bsSingle:
        flags = Qt::Window | titleAndClose | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint;
        break;
    case TFormBorderStyle::bsSizeable:
        flags = Qt::Window;
        break;
    case TFormBorderStyle::bsDialog:
        flags = Qt::Dialog | titleAndClose;
        break;
    case TFormBorderStyle::bsToolWindow:
    case TFormBorderStyle::bsSizeToolWin:
        flags = Qt::Tool | titleAndClose;
        break;
    }
    if (formStyle == TFormStyle::fsStayOnTop)
        flags |= Qt::WindowStaysOnTopHint;
    const bool wasVisible = isVisible();
    setWindowFlags(flags);
    applySizeConstraint();
    if (wasVisible)
        show();
}

// A frame that is not sizeable keeps the layout's size: the window manager then offers neither resizing
// nor maximizing.
void TForm::applySizeConstraint() {
    const TFrameHints hints = FrameHintsFor(borderStyle);
    if (hints.decorated && !hints.sizeable) {
        setFixedSize(size());
    } else {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

void TForm::setFrameSize(int width, int height) {
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(width, height);
    applySizeConstraint();
}

void TForm::showOwnedBy(QWidget *owner, TShowing showing) {
    WindowManager::SetOwner(this, owner);
    WindowManager::BeforeMapping(this, FrameHintsFor(borderStyle, showing));
    setVisible(true);
    WindowManager::AfterMapping(this);
}

void TForm::SetColor(const TColor &color) {
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
    setAutoFillBackground(true);
}

void TForm::SetFont(const TFont &value) {
    layoutFont = value;
    setFont(value.ToQFont());
    QPalette p = palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(role, value.Color);
    setPalette(p);
}

void TForm::SetClientSize(int width, int height) {
    setFrameSize(width, height);
}

void TForm::SetSize(int width, int height) {
    // The frame the window system would draw around the client area.
    int frameWidth = 0;
    int frameHeight = 0;
    switch (borderStyle) {
    case TFormBorderStyle::bsNone:
        break;
    case TFormBorderStyle::bsToolWindow:
    case TFormBorderStyle::bsSizeToolWin:
        frameWidth = 8;
        frameHeight = 8 + 17;
        break;
    default:
        frameWidth = 8;
        frameHeight = 8 + 23;
        break;
    }
    setFrameSize(qMax(0, width - frameWidth), qMax(0, height - frameHeight));
}

void TForm::SetLeft(int value) {
    left = value;
    if (isVisible())
        placeForShowing();
}

void TForm::SetTop(int value) {
    top = value;
    if (isVisible())
        placeForShowing();
}

void TForm::placeForShowing() {
    const QScreen *shown = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect area = shown ? shown->geometry() : QRect(0, 0, 800, 600);
    if (windowState == TWindowState::wsMaximized) {
        // There may be no window manager to maximize: the form fills the screen's free area (without
        // panels) from its own top-left corner, so a section window set to top 50 leaves the main
        // window's toolbar in view.
        const QRect free = shown ? shown->availableGeometry() : area;
        setGeometry(free.x() + left, free.y() + top, free.width() - left, free.height() - top);
    } else if (position == TPosition::poScreenCenter) {
        // The client area is centred; the window system adds its frame around it.
        setGeometry(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2, width(),
                    height());
    } else {
        move(area.x() + left, area.y() + top);
    }
}

QWidget *TForm::OwnerWhenShown() const {
    return Application ? Application->OwnerOfNewWindow(this) : nullptr;
}

void TForm::Show() {
    if (isHidden()) {
        QWidget *owner = OwnerWhenShown();
        placeForShowing();
        RaiseEvent(OnShow, this);
        showOwnedBy(owner, isModal() ? TShowing::Modal : TShowing::Modeless);
        RethrowPendingError();
    }
    BringToFront(this);
    if (Application)
        Application->SetActiveWindow(this);
}

int TForm::ShowModal() {
    if (modal || isVisible())
        throw EInvalidOperation(QStringLiteral("Cannot make a visible window modal"));
    // Whatever happens while the form is shown is handled inside the showing; the caller only gets
    // the result.
    NestedLoopScope scope;
    modalOpener = Application ? Application->ActiveWindow() : nullptr;
    QWidget *owner = Application ? Application->OwnerOfNewWindow(this) : nullptr;
    modal = true;
    modalResult = mrNone;
    setWindowModality(Qt::ApplicationModal);
    placeForShowing();
    RaiseEvent(OnShow, this);
    showOwnedBy(owner, TShowing::Modal);
    BringToFront(this);
    if (Application)
        Application->SetActiveWindow(this);

    QEventLoop loop;
    modalLoop = &loop;
    for (;;) {
        if (modalResult == mrNone)
            RunNestedLoop(loop, QEventLoop::DialogExec);
        TCloseAction action = TCloseAction::caHide;
        if (OnClose)
            RaiseEvent([this, &action](QObject *sender) { OnClose(sender, action); }, this);
        if (action != TCloseAction::caNone || modalResult == mrNone)
            break;
        modalResult = mrNone;
    }
    modalLoop = nullptr;
    closeModal();
    return modalResult;
}

void TForm::closeModal() {
    setVisible(false);
    setWindowModality(Qt::NonModal);
    modal = false;
    if (!Application)
        return;
    // A modal form is deactivated as it closes; the window that opened it becomes active again.
    QWidget *back = modalOpener;
    if (!back || !back->isVisible() || !Application->IsTracked(back))
        back = Application->MainForm() && Application->MainForm()->isVisible() ? Application->MainForm() : nullptr;
    if (back == Application->ActiveWindow())
        Application->RestoreActivation(); // made active while it waited, it gets the keyboard only now
    else if (back && back != this)
        Application->SetActiveWindow(back);
    else
        Application->DeactivateWindow(this);
}

void TForm::Close() {
    if (modal) {
        SetModalResult(mrCancel);
        return;
    }
    TCloseAction action = TCloseAction::caHide;
    if (OnClose)
        RaiseEvent([this, &action](QObject *sender) { OnClose(sender, action); }, this);
    if (action == TCloseAction::caNone)
        return;
    Hide();
    if (Application && Application->MainForm() == this)
        Application->Terminate();
}

void TForm::Hide() {
    if (!isHidden())
        setVisible(false);
    if (Application)
        Application->WindowHidden(this);
    RethrowPendingError();
}

void TForm::SetModalResult(int result) {
    modalResult = result;
    if (modal && result != mrNone && modalLoop)
        modalLoop->exit(0);
}

void TForm::DoActivate() {
    // Activation comes as a message of the window system: an error ends this handler alone.
    NestedLoopScope scope;
    RaiseEvent(OnActivate, this);
}

void TForm::DoDeactivate() {
    NestedLoopScope scope;
    RaiseEvent(OnDeactivate, this);
}

void TForm::DoCreate() {
    RaiseEvent(OnCreate, this);
}

TForm *TForm::ParentForm(const QWidget *control) {
    for (QWidget *w = const_cast<QWidget *>(control); w; w = w->parentWidget())
        if (auto *form = qobject_cast<TForm *>(w))
            return form;
    return nullptr;
}

bool TForm::pressButton(QWidget *button) {
    if (!button || !button->isVisible() || !button->isEnabled())
        return false;
    if (auto *ours = qobject_cast<TButton *>(button))
        DeliverEvent([ours](QObject *) { ours->Click(); }, ours);
    else if (auto *other = qobject_cast<QAbstractButton *>(button))
        other->click();
    else
        return false;
    return true;
}

void TForm::keyPressEvent(QKeyEvent *event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            // A focused button takes Enter itself; otherwise the default button is pressed.
            QWidget *focused = focusWidget();
            if (qobject_cast<QPushButton *>(focused) && pressButton(focused)) {
                event->accept();
                return;
            }
            if (!pressButton(defaultButton))
                QApplication::beep();
            event->accept();
            return;
        }
        case Qt::Key_Escape:
            if (pressButton(cancelButton)) {
                event->accept();
                return;
            }
            break;
        default:
            break;
        }
    }
    QWidget::keyPressEvent(event);
}

void TForm::closeEvent(QCloseEvent *event) {
    // The close box: the form's own closing, not Qt's.
    event->ignore();
    if (Application && Application->BlockedByModal(this))
        return;
    if (OnCloseRequest)
        DeliverEvent(OnCloseRequest, this);
    else
        DeliverEvent([this](QObject *) { Close(); }, this);
}
