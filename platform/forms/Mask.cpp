#include "platform/forms/Mask.h"

// Interim skeleton: the real masked edit lands with the data-aware controls.
TMaskEdit::TMaskEdit(QWidget *parent, const QString &name) : TWinControl<QLineEdit>(parent, name) {}
void TMaskEdit::SetEditMask(const QString &mask) { editMask = mask; }
void TMaskEdit::SetMaxLength(int value) { maxLength = value; }
QString TMaskEdit::Text() const { return text(); }
QString TMaskEdit::EditText() const { return text(); }
void TMaskEdit::SetText(const QString &value) { setText(value); }
void TMaskEdit::SetColor(const TColor &) {}
