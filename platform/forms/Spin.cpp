/*
 * A line edit for whole numbers with two auto-repeating arrow buttons laid over its right edge.
 * The buttons, the Up/Down keys and leaving the field all go through Value, which parses the text,
 * and SetValue, which passes the number through bounded before writing it back. Stepping sums in
 * long long, so a step past the int range stops at the range's end instead of wrapping. Key
 * filtering beeps at printable characters other than digits, signs and the decimal separator, and
 * leaves editing keys and Ctrl or Alt combinations to QLineEdit.
 */
#include "platform/forms/Spin.h"

#include "platform/rtl/SysUtils.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QToolButton>
#include <algorithm>
#include <limits>

namespace {
// Width in pixels of the arrow column; the right text margin and both button rectangles use it, so
// text never runs under the buttons.
constexpr int ArrowWidth = 15;
}

TSpinEdit::TSpinEdit(QWidget *parent, const QString &name)
    : TWinControl<QLineEdit>(parent, name), upButton(new QToolButton(this)), downButton(new QToolButton(this)) {
    upButton->setObjectName(name + QStringLiteral("Up"));
    downButton->setObjectName(name + QStringLiteral("Down"));
    upButton->setArrowType(Qt::UpArrow);
    downButton->setArrowType(Qt::DownArrow);
    for (QToolButton *button : {upButton, downButton}) {
        // NoFocus keeps the keyboard in the edit when an arrow is clicked, and auto-repeat turns a
        // held arrow into repeated clicked signals, one step each.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
        button->setCursor(Qt::ArrowCursor);
    }
    // The lambdas read increment as each click arrives, so a later SetIncrement takes effect
    // without reconnecting.
    connect(upButton, &QToolButton::clicked, this, [this] { step(increment); });
    connect(downButton, &QToolButton::clicked, this, [this] { step(-increment); });
    setTextMargins(0, 0, ArrowWidth, 0);
    setText(QStringLiteral("0"));
}

int TSpinEdit::Value() const {
    // Text with no whole number, such as an empty field or a lone "-", reads as minValue.
    return TryStrToInt(text()).value_or(minValue);
}

int TSpinEdit::bounded(int value) const {
    // Equal bounds mean no bounds.
    if (maxValue == minValue)
        return value;
    // Example: with bounds 1 and 10, 15 becomes 10 and -3 becomes 1.
    return qBound(minValue, value, maxValue);
}

void TSpinEdit::SetValue(int value) {
    setText(IntToStr(bounded(value)));
}

void TSpinEdit::step(int delta) {
    // Example: a Value of 2147483647 plus an increment of 1 gives 2147483648 here, which is
    // clamped back to 2147483647 before SetValue applies the bounds.
    const long long next = static_cast<long long>(Value()) + delta;
    const long long limited =
        std::clamp<long long>(next, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    SetValue(static_cast<int>(limited));
}

bool TSpinEdit::acceptsCharacter(QChar c) const {
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+') || c == QLatin1Char('-') ||
           c == FormatSettings().DecimalSeparator;
}

void TSpinEdit::keyPressEvent(QKeyEvent *event) {
    // Shift and keypad are masked out, so a shifted '+' and keypad digits or arrows count as
    // unmodified; any other modifier skips the filter.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (modifiers == Qt::NoModifier) {
        if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
            step(event->key() == Qt::Key_Up ? increment : -increment);
            event->accept();
            return;
        }
        const QString typed = event->text();
        // Only printable text is checked, so Backspace, Delete, Tab and keys with empty text pass
        // through; one rejected character rejects the key's whole text.
        if (!typed.isEmpty() && typed.at(0).isPrint()) {
            for (QChar c : typed)
                if (!acceptsCharacter(c)) {
                    QApplication::beep();
                    event->accept();
                    return;
                }
        }
    }
    QLineEdit::keyPressEvent(event);
}

void TSpinEdit::focusInEvent(QFocusEvent *event) {
    QLineEdit::focusInEvent(event);
    // Typing replaces the value when the field is entered other than by a click.
    if (event->reason() != Qt::MouseFocusReason && event->reason() != Qt::PopupFocusReason)
        selectAll();
}

void TSpinEdit::focusOutEvent(QFocusEvent *event) {
    QLineEdit::focusOutEvent(event);
    // Switching to another window or opening a popup is not leaving the field, so the text stays
    // as typed.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    // A text that holds no whole number reads as MinValue, which is within the bounds: it stays.
    const int value = Value();
    // Only an out-of-range value is rewritten, so a text that is within the bounds, or holds no
    // whole number, keeps its exact characters.
    if (bounded(value) != value)
        SetValue(value);
}

void TSpinEdit::resizeEvent(QResizeEvent *event) {
    QLineEdit::resizeEvent(event);
    // The up button takes the top half and the down button the rest, so an odd height such as 21
    // splits into 10 and 11.
    const int upper = height() / 2;
    upButton->setGeometry(width() - ArrowWidth, 0, ArrowWidth, upper);
    downButton->setGeometry(width() - ArrowWidth, upper, ArrowWidth, height() - upper);
}
