#pragma once
// What the window manager is told about the program's windows beyond what Qt tells it: the window that
// owns a window, the functions its frame offers, and which window is to have the keyboard. Without a window
// system this is bookkeeping only.
#include <QByteArray>
#include <QList>
#include <QWidget>
#include <array>
#include <cstdint>

// The functions a window's frame offers the clerk.
struct TFrameHints {
    bool decorated = true; // border and title bar
    bool smallTitle = false;
    bool sizeable = true;
    bool minimize = true;
    bool maximize = true;
    bool close = true;
    bool operator==(const TFrameHints &) const = default;
};

// The _MOTIF_WM_HINTS property for the hints: flags, functions, decorations, input mode, status.
std::array<uint32_t, 5> MotifWmHints(const TFrameHints &hints);
// The _NET_WM_WINDOW_TYPE names for the hints, most wanted first; none where the window keeps Qt's own.
QList<QByteArray> WindowTypes(const TFrameHints &hints);

namespace WindowManager {
// The window belongs to owner: shown above it, with it in front of the other windows, and in its layer
// (above the kept-on-top windows when the owner is one). A null owner leaves the window on its own.
void SetOwner(QWidget *window, QWidget *owner);
QWidget *Owner(const QWidget *window);
// Before the window is mapped: the frame hints. After it is mapped: the owner again, since Qt withdraws
// the owner of every window it does not take for a dialog as it maps it.
void BeforeMapping(QWidget *window, const TFrameHints &hints);
void AfterMapping(QWidget *window);
// Asks the window manager to make the window active, with the keyboard.
void Activate(QWidget *window);
// One of the program's windows kept above the others is shown.
bool KeptOnTopShown();
// Sends what the program has asked of the window system so far, taking no event from it: for a change
// that must reach the screen while an action holds the event loop still.
void Flush();
} // namespace WindowManager
