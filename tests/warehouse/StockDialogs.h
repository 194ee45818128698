#pragma once
// What the stock dialog tests share: the clerk's ways with the spin field and the tables they start from.
#include "fixtures/Articles.h"
#include "fixtures/GuiTest.h"
#include "platform/forms/Spin.h"
#include "platform/rtl/SysUtils.h"
#include "shell/Unit1.h"

#include <QApplication>

// Clicks into the spin field and replaces its text as typed; an empty text empties it.
inline void TypeIntoSpin(TSpinEdit *spin, const QString &text) {
    Click(spin);
    // The field must really hold the focus, or leaving it would not bring the number within bounds.
    WaitForFocus(spin, 2000);
    PressKey(spin, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        PressKey(spin, Qt::Key_Backspace);
    else
        Type(spin, text);
}

enum class Confirm { Click, Enter };

// The code the dialogs work on, as the clerk puts it into the main window's code label: by typing it over
// whatever the code edit holds.
inline void TypeCode(const QString &code) {
    PressKey(Form1->Edit1, Qt::Key_A, Qt::ControlModifier);
    Type(Form1->Edit1, code);
}

inline bool EditHasFocusAgain() {
    return WaitFor([] { return QApplication::focusWidget() == Form1->Edit1; }, 2000) ||
           Form1->focusWidget() == Form1->Edit1;
}
