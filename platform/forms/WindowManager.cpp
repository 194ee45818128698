/*
 * Talks to the X11 window manager directly through xcb when Qt runs on the xcb platform, and
 * otherwise falls back to Qt calls or does nothing. Owner links live in QWindow transient parents:
 * SetOwner sets them, Owner maps them back to a top-level widget, and AfterMapping writes
 * WM_TRANSIENT_FOR again once the window is mapped. BeforeMapping turns TFrameHints into
 * _MOTIF_WM_HINTS and _NET_WM_WINDOW_TYPE properties, which must be in place before the window is
 * mapped. Activate sends a _NET_ACTIVE_WINDOW request in the one case where Qt would set the focus
 * itself.
 */
#include "platform/forms/WindowManager.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWindow>
#include <cstdlib>
#include <cstring>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

namespace {
// _MOTIF_WM_HINTS bits.
enum : uint32_t { HintFunctions = 1, HintDecorations = 2 };
// Bits of the functions word, the property's second item.
enum : uint32_t { FuncResize = 2, FuncMove = 4, FuncMinimize = 8, FuncMaximize = 16, FuncClose = 32 };
// Bits of the decorations word, the property's third item.
enum : uint32_t {
    DecorBorder = 2,
    DecorResizeHandle = 4,
    DecorTitle = 8,
    DecorMenu = 16,
    DecorMinimize = 32,
    DecorMaximize = 64
};

// Walks up owner's chain of transient parents; true when window is owner itself or any window
// above it, where making window belong to owner would close a loop.
bool OwnedBy(const QWindow *window, const QWindow *owner) {
    for (const QWindow *w = owner; w; w = w->transientParent())
        if (w == window)
            return true;
    return false;
}

#if QT_CONFIG(xcb)
// Null unless Qt runs on xcb, so every X11 call below is skipped on other platforms.
xcb_connection_t *X11Connection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// One round trip to the server per call; a failed reply gives XCB_ATOM_NONE. xcb allocates the
// reply with malloc, hence free.
xcb_atom_t Atom(xcb_connection_t *connection, const char *name) {
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

xcb_window_t RootWindow(xcb_connection_t *connection) {
    // The root window of the first screen the server lists.
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

void SetAtoms(xcb_connection_t *connection, xcb_window_t window, const char *property, xcb_atom_t type,
              const QList<uint32_t> &values) {
    // Format 32, with the value count as length; REPLACE drops whatever the property held before.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, Atom(connection, property), type, 32,
                        uint32_t(values.size()), values.constData());
}

void SetWindowTypes(xcb_connection_t *connection, xcb_window_t window, const QList<QByteArray> &names) {
    // The names are interned one by one, keeping the given order, which ranks them by preference.
    QList<uint32_t> atoms;
    for (const QByteArray &name : names)
        atoms.append(Atom(connection, name.constData()));
    SetAtoms(connection, window, "_NET_WM_WINDOW_TYPE", XCB_ATOM_ATOM, atoms);
}
#endif
} // namespace

std::array<uint32_t, 5> MotifWmHints(const TFrameHints &hints) {
    // Moving is always offered, and a decorated frame always has border, title and menu; each hint
    // adds its function and its button.
    uint32_t functions = FuncMove;
    uint32_t decorations = DecorBorder | DecorTitle | DecorMenu;
    if (hints.sizeable) {
        functions |= FuncResize;
        decorations |= DecorResizeHandle;
    }
    if (hints.minimize) {
        functions |= FuncMinimize;
        decorations |= DecorMinimize;
    }
    if (hints.maximize) {
        functions |= FuncMaximize;
        decorations |= DecorMaximize;
    }
    if (hints.close)
        functions |= FuncClose;
    // Example: defaults with decorated and sizeable false give functions Move, Minimize, Maximize
    // and Close, which is 60, under flags 3.
    if (!hints.decorated) {
        // No frame; the window manager's own functions stay unless some are withheld.
        if (functions == (FuncMove | FuncResize | FuncMinimize | FuncMaximize | FuncClose))
            return {HintDecorations, 0, 0, 0, 0};
        return {HintFunctions | HintDecorations, functions, 0, 0, 0};
    }
    // Example: all defaults give flags 3, functions 62 and decorations 126.
    return {HintFunctions | HintDecorations, functions, decorations, 0, 0};
}

// Not every window manager takes the functions from _MOTIF_WM_HINTS: openbox offers to minimize any window
// but a torn-off toolbar (and minimizes a window's owners with it). A window with neither minimize nor
// maximize is named a toolbar first; the others read what the window is after it.
QList<QByteArray> WindowTypes(const TFrameHints &hints) {
    // A window with minimize or maximize keeps the type Qt gives it.
    if (hints.minimize || hints.maximize)
        return {};
    const QByteArray kind = !hints.decorated   ? "_NET_WM_WINDOW_TYPE_NORMAL"
                            : hints.smallTitle ? "_NET_WM_WINDOW_TYPE_UTILITY"
                                               : "_NET_WM_WINDOW_TYPE_DIALOG";
    return {"_NET_WM_WINDOW_TYPE_TOOLBAR", kind};
}

namespace WindowManager {

void SetOwner(QWidget *window, QWidget *owner) {
    // winId creates the native window if needed, so windowHandle is not null afterwards.
    window->winId();
    QWindow *handle = window->windowHandle();
    QWindow *ownerHandle = nullptr;
    // An owner inside the window itself is ignored, and an owner already owned by the window would
    // make a cycle; either case clears the owner.
    if (owner && owner->window() != window) {
        owner->window()->winId();
        ownerHandle = owner->window()->windowHandle();
        if (OwnedBy(handle, ownerHandle))
            ownerHandle = nullptr;
    }
    handle->setTransientParent(ownerHandle);
}

QWidget *Owner(const QWidget *window) {
    const QWindow *handle = window->windowHandle();
    const QWindow *ownerHandle = handle ? handle->transientParent() : nullptr;
    if (!ownerHandle)
        return nullptr;
    // A transient parent that belongs to no top-level widget gives null.
    for (QWidget *candidate : QApplication::topLevelWidgets())
        if (candidate->windowHandle() == ownerHandle)
            return candidate;
    return nullptr;
}

void BeforeMapping(QWidget *window, const TFrameHints &hints) {
#if QT_CONFIG(xcb)
    xcb_connection_t *connection = X11Connection();
    if (!connection)
        return;
    // winId also creates the native window if it does not exist yet.
    const auto id = xcb_window_t(window->winId());
    const std::array<uint32_t, 5> motif = MotifWmHints(hints);
    // The one atom serves as both the property's name and its type.
    const xcb_atom_t motifAtom = Atom(connection, "_MOTIF_WM_HINTS");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, motifAtom, motifAtom, 32, uint32_t(motif.size()),
                        motif.data());
    // Types are written only when WindowTypes gives some, so a window with minimize or maximize
    // keeps Qt's type.
    if (const QList<QByteArray> types = WindowTypes(hints); !types.isEmpty())
        SetWindowTypes(connection, id, types);
    // Sends the requests now, before Qt maps the window.
    xcb_flush(connection);
#else
    Q_UNUSED(window);
    Q_UNUSED(hints);
#endif
}

void AfterMapping(QWidget *window) {
#if QT_CONFIG(xcb)
    xcb_connection_t *connection = X11Connection();
    const QWidget *owner = Owner(window);
    // Without X11 or an owner nothing is written.
    if (!connection || !owner)
        return;
    const auto ownerId = uint32_t(owner->winId());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), XCB_ATOM_WM_TRANSIENT_FOR,
                        XCB_ATOM_WINDOW, 32, 1, &ownerId);
    xcb_flush(connection);
#else
    Q_UNUSED(window);
#endif
}

void Activate(QWidget *window) {
    QWindow *handle = window->windowHandle();
    if (!handle) {
        window->activateWindow();
        return;
    }
#if QT_CONFIG(xcb)
    // Qt sets the focus itself, past the window manager, when the focus window it knows of belongs to the
    // window; that one may have closed a moment ago, and the window manager then gives the keyboard to no
    // window. The window manager is asked instead.
    const QWindow *focus = QGuiApplication::focusWindow();
    xcb_connection_t *connection = X11Connection();
    if (connection && focus && focus != handle && handle->isAncestorOf(focus) && handle->isExposed()) {
        xcb_client_message_event_t request{};
        request.response_type = XCB_CLIENT_MESSAGE;
        request.format = 32;
        request.window = xcb_window_t(handle->winId());
        request.type = Atom(connection, "_NET_ACTIVE_WINDOW");
        request.data.data32[0] = 1; // from an application
        // The current time rather than the time of a user event.
        request.data.data32[1] = XCB_CURRENT_TIME;
        // The request goes to the root window with the substructure masks, as EWMH expects client
        // messages to the window manager to be sent.
        xcb_send_event(connection, 0, RootWindow(connection),
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&request));
        xcb_flush(connection);
        return;
    }
#endif
    // In every other case Qt asks for activation in its own way.
    handle->requestActivate();
}

void Flush() {
#if QT_CONFIG(xcb)
    if (xcb_connection_t *connection = X11Connection())
        xcb_flush(connection);
#endif
}

bool KeptOnTopShown() {
    // Only a visible top-level widget with the stay-on-top flag counts; hidden ones are skipped.
    for (const QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
            return true;
    return false;
}

} // namespace WindowManager
