#pragma once
// The spin field: a whole-number edit with up and down arrow buttons.
#include "platform/forms/Controls.h"

#include <QLineEdit>

class QToolButton;

// Typing takes digits, signs and the decimal separator (anything else beeps); the arrows and the
// Up/Down keys step the value within the bounds; entering it by keyboard or program selects the whole
// text; leaving it brings a number outside the bounds to the nearer bound. Enter is left to the form.
class TSpinEdit : public TWinControl<QLineEdit> {
    Q_OBJECT
public:
    TSpinEdit(QWidget *parent, const QString &name);

    void SetMinValue(int value) { minValue = value; }
    void SetMaxValue(int value) { maxValue = value; }
    int MinValue() const { return minValue; }
    int MaxValue() const { return maxValue; }
    void SetIncrement(int value) { increment = value; }
    int Increment() const { return increment; }

    // The whole number the text holds, with no bound applied; MinValue when the text holds none.
    int Value() const;
    // Shows the value brought within the bounds.
    void SetValue(int value);
    QString Text() const { return text(); }
    void SelectAll() { selectAll(); }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int bounded(int value) const;
    void step(int delta);
    bool acceptsCharacter(QChar c) const;
    QToolButton *upButton;
    QToolButton *downButton;
    int minValue = 0;
    int maxValue = 0;
    int increment = 1;
};
