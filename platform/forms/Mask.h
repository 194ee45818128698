#pragma once
// The masked edit: a single-line edit whose text follows an edit mask such as "9999999999;0; " or
// "!99/99/00;1;_" (the mask, whether the literal and blank characters are part of the text read
// back, the character shown for a position not yet typed).
#include "platform/forms/Controls.h"

#include <QLineEdit>

class TMaskEdit : public TWinControl<QLineEdit> {
    Q_OBJECT
public:
    TMaskEdit(QWidget *parent, const QString &name);

    void SetEditMask(const QString &mask);
    QString EditMask() const { return editMask; }
    void SetMaxLength(int value);
    int MaxLength() const { return maxLength; }
    // The text as the mask's second field says: with the blanks and literals (1) or without them (0).
    QString Text() const;
    // Text as shown, every position of the mask included.
    QString EditText() const;
    void SetText(const QString &value);
    void SelectAll() { selectAll(); }
    void SetColor(const TColor &color);

    TNotifyEvent OnChange;
    TNotifyEvent OnClick;
    TNotifyEvent OnExit;

private:
    QString editMask;
    int maxLength = 0;
};
