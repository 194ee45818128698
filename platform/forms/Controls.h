#pragma once
// What every control of a form layout has: its component name, bounds, font, visibility, hint.
#include "platform/forms/Forms.h"
#include "platform/printing/Graphics.h"

#include <QList>
#include <QPalette>
#include <QString>
#include <QWidget>

class QMouseEvent;

enum class TAlign { alNone, alTop };
enum class TAlignment { taLeftJustify, taCenter, taRightJustify };

namespace ControlDetail {
// Lays the alTop controls of a parent out along its top edge, across its width, again whenever the
// parent is resized.
void AlignTop(QWidget *control);
// The font's colour for the text roles of a palette.
void ApplyFontColor(QWidget *widget, const TColor &color);
} // namespace ControlDetail

// A left press and a left release inside the same control make one click: what raises an edit's OnClick.
class TClickTracker {
public:
    void Press(const QMouseEvent *event);
    // True when this release completes a click on the control.
    bool Release(const QWidget *control, const QMouseEvent *event);

private:
    bool pressedInside = false;
};

// The Tab key visits the controls in the order given, each right after the one before it.
void SetTabOrder(const QList<QWidget *> &order);

template <class W> class TControl : public W {
public:
    TControl(QWidget *parent, const QString &name) : W(parent) { this->setObjectName(name); }

    void SetBounds(int left, int top, int width, int height) { this->setGeometry(left, top, width, height); }
    void SetLeft(int left) { this->move(left, this->y()); }
    void SetTop(int top) { this->move(this->x(), top); }
    void SetWidth(int width) { this->resize(width, this->height()); }
    void SetHeight(int height) { this->resize(this->width(), height); }
    int Left() const { return this->x(); }
    int Top() const { return this->y(); }
    int Width() const { return this->width(); }
    int Height() const { return this->height(); }

    // A font set on a control is its own; a control without one takes its parent's.
    void SetFont(const TFont &value) {
        fontValue = value;
        this->setFont(value.ToQFont());
        ControlDetail::ApplyFontColor(this, value.Color);
        fontChanged();
    }
    TFont Font() const { return fontValue; }

    // Showing, hiding or disabling may move the keyboard focus and so run OnExit handlers.
    void SetVisible(bool visible) {
        this->setVisible(visible);
        RethrowPendingError();
    }
    bool Visible() const { return !this->isHidden(); }
    void SetEnabled(bool enabled) {
        this->setEnabled(enabled);
        RethrowPendingError();
    }
    bool Enabled() const { return this->isEnabled(); }

    // The hint shows as a tooltip while ShowHint holds (the default here).
    void SetHint(const QString &text) {
        hint = text;
        this->setToolTip(showHint ? hint : QString());
    }
    QString Hint() const { return hint; }
    void SetShowHint(bool value) {
        showHint = value;
        this->setToolTip(showHint ? hint : QString());
    }

    void SetAlign(TAlign value) {
        if (value == TAlign::alTop)
            ControlDetail::AlignTop(this);
    }

protected:
    virtual void fontChanged() {}

private:
    TFont fontValue;
    QString hint;
    bool showHint = true;
};

// Focus for controls that take it: a control left out of the Tab order still takes it by a click.
template <class W> class TWinControl : public TControl<W> {
public:
    using TControl<W>::TControl;

    void SetTabStop(bool value) { this->setFocusPolicy(value ? Qt::StrongFocus : Qt::ClickFocus); }
    // Focus moves at once in the active window, or is kept for when the window is active next.
    void SetFocus() {
        this->setFocus(Qt::OtherFocusReason);
        RethrowPendingError();
    }
    bool Focused() const { return this->hasFocus(); }
};
