/*
 * Builds the standard controls on Qt widgets, turning property setters into Qt calls and Qt
 * signals and events into the controls' notify events. TLabel resizes itself to its text when its
 * caption, font, bounds or AutoSize change, unless it is stretched along its parent's top. TEdit
 * keeps the text last reported in shown, so a program set and a user edit each raise OnChange only
 * on a real change, and typing past MaxLength is cut around the cursor. TButton sends Qt clicks
 * through the virtual Click, which gives its modal result to the parent form before OnClick.
 */
#include "platform/forms/StdCtrls.h"

#include <QFocusEvent>
#include <QMouseEvent>

// --- TLabel ---

TLabel::TLabel(QWidget *parent, const QString &name) : TControl<QLabel>(parent, name) {
    // Plain text makes markup characters in a caption show as they are.
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TLabel::SetCaption(const QString &caption) {
    setText(caption);
    fitText();
}

void TLabel::SetAutoSize(bool value) {
    autoSize = value;
    fitText();
}

void TLabel::SetAlignment(TAlignment alignment) {
    Qt::Alignment horizontal = Qt::AlignLeft;
    // Any value other than taCenter or taRightJustify stays left-aligned; vertically the text is
    // always at the top.
    if (alignment == TAlignment::taCenter)
        horizontal = Qt::AlignHCenter;
    else if (alignment == TAlignment::taRightJustify)
        horizontal = Qt::AlignRight;
    setAlignment(horizontal | Qt::AlignTop);
}

void TLabel::SetTransparent(bool value) {
    // Without a filled background the label paints only its text over the parent.
    setAutoFillBackground(!value);
}

void TLabel::SetColor(const TColor &color) {
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
    // Filling is turned on so the Window colour shows even after SetTransparent(true); whichever
    // of the two calls comes last wins.
    setAutoFillBackground(true);
}

void TLabel::SetBounds(int left, int top, int width, int height) {
    TControl<QLabel>::SetBounds(left, top, width, height);
    // The height given here is remembered so SetAlign(alTop) can bring it back after fitText has
    // sized the label to its text.
    layoutHeight = height;
    fitText();
}

void TLabel::SetAlign(TAlign value) {
    // The layout height is restored before the base class aligns the label, since fitText may have
    // resized it to its text.
    if (value == TAlign::alTop && layoutHeight > 0)
        resize(width(), layoutHeight);
    TControl<QLabel>::SetAlign(value);
}

void TLabel::fitText() {
    // A label stretched along its parent's top edge keeps the height of its layout.
    if (!autoSize || property("qvAlignTop").toBool())
        return;
    // resize keeps the top-left corner, so an auto-sized label grows or shrinks to the right and
    // downwards.
    resize(sizeHint());
}

// --- TEdit ---

TEdit::TEdit(QWidget *parent, const QString &name) : TWinControl<QLineEdit>(parent, name) {
    // textEdited fires only for the user's edits, not for setText, so a program set raises
    // OnChange through SetText alone and never twice.
    connect(this, &QLineEdit::textEdited, this, &TEdit::userEdited);
}

QString TEdit::cased(const QString &value) const {
    // Only upper casing is applied; ecNormal returns the text as given.
    return charCase == TEditCharCase::ecUpperCase ? value.toUpper() : value;
}

void TEdit::SetText(const QString &value) {
    const QString newText = cased(value);
    // The comparison is made after casing: with ecUpperCase, setting "abc" over a shown "ABC"
    // changes nothing and raises no OnChange.
    if (newText == text())
        return;
    setText(newText);
    // shown follows the program's text, so the next user edit is measured against it.
    shown = newText;
    RaiseEvent(OnChange, this);
}

void TEdit::SetCharCase(TEditCharCase value) {
    charCase = value;
    const QString newText = cased(text());
    // Recasing the current text updates shown without raising OnChange.
    if (newText != text()) {
        setText(newText);
        shown = newText;
    }
}

void TEdit::SetColor(const TColor &color) {
    QPalette p = palette();
    p.setColor(QPalette::Base, color);
    setPalette(p);
}

void TEdit::userEdited(const QString &edited) {
    QString result = cased(edited);
    qsizetype cursor = cursorPosition();
    // Cutting happens only when the edit made the text longer than before and longer than the
    // limit; an edit that shortens a long text set by the program keeps it.
    if (maxLength > 0 && result.size() > maxLength && result.size() > shown.size()) {
        // Keep only as much of what was just inserted (before the cursor) as the limit leaves room for;
        // a longer text set by the program is not cut.
        const qsizetype common = qMin(shown.size(), result.size());
        // The prefix matches shown from the start and stops at the cursor; the suffix matches from
        // the end, stays right of the cursor and never overlaps the prefix. Example: MaxLength 5,
        // shown "abcd", "xyz" typed after "ab" gives "abxyzcd" with the cursor at 5; prefix 2,
        // suffix 2, inserted "xyz", room 1, so the result is "abxcd" with the cursor at 3.
        qsizetype prefix = 0;
        while (prefix < common && prefix < cursor && shown[prefix] == result[prefix])
            ++prefix;
        qsizetype suffix = 0;
        while (prefix + suffix < common && result.size() - suffix > cursor &&
               shown[shown.size() - 1 - suffix] == result[result.size() - 1 - suffix])
            ++suffix;
        const QString inserted = result.mid(prefix, result.size() - prefix - suffix);
        const qsizetype room = qMax<qsizetype>(0, maxLength - (prefix + suffix));
        // With no room the edit is undone entirely: shown comes back, with the cursor where the
        // insertion began.
        if (room == 0) {
            result = shown;
            cursor = prefix;
        } else {
            result = result.left(prefix) + inserted.left(room) + result.right(suffix);
            cursor = prefix + qMin(room, inserted.size());
        }
    }
    // setText is called only on a change, since it moves the cursor to the end; the computed
    // cursor is put back right after.
    if (result != text()) {
        setText(result);
        setCursorPosition(int(cursor));
    }
    // An edit that casing or the limit turned back into shown, such as a fully rejected insertion,
    // raises no OnChange.
    if (result == shown)
        return;
    shown = result;
    DeliverEvent(OnChange, this);
}

void TEdit::mousePressEvent(QMouseEvent *event) {
    QLineEdit::mousePressEvent(event);
    // The press is recorded after the line edit has handled it; on release, clicks decides from it
    // whether the two made a click.
    clicks.Press(event);
}

void TEdit::mouseReleaseEvent(QMouseEvent *event) {
    QLineEdit::mouseReleaseEvent(event);
    if (clicks.Release(this, event))
        DeliverEvent(OnClick, this);
}

void TEdit::focusOutEvent(QFocusEvent *event) {
    QLineEdit::focusOutEvent(event);
    // Another window or a popup taking the keyboard is not leaving the control.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        DeliverEvent(OnExit, this);
}

// --- TButton ---

TButton::TButton(QWidget *parent, const QString &name) : TWinControl<QPushButton>(parent, name) {
    // With autoDefault off, Qt does not make a focused button the default; only SetDefault does.
    setAutoDefault(false);
    // Each Qt click, by mouse, key or animateClick, is routed through Click, so an override of
    // Click sees them all.
    connect(this, &QPushButton::clicked, this, [this] { DeliverEvent([this](QObject *) { Click(); }, this); });
}

void TButton::SetDefault(bool value) {
    setDefault(value);
    // The parent form's record follows the Qt flag; clearing releases the form's default only when
    // this button holds it, so another button's setting stays. Without a parent form only the Qt
    // flag changes.
    if (TForm *form = TForm::ParentForm(this)) {
        if (value)
            form->SetDefaultButton(this);
        else if (form->DefaultButton() == this)
            form->SetDefaultButton(nullptr);
    }
}

void TButton::SetCancel(bool value) {
    // Cancel has no Qt flag and lives only on the parent form; clearing leaves another button's
    // setting alone.
    if (TForm *form = TForm::ParentForm(this)) {
        if (value)
            form->SetCancelButton(this);
        else if (form->CancelButton() == this)
            form->SetCancelButton(nullptr);
    }
}

void TButton::Click() {
    // The result comes first, so a modal showing ends after the press even when the handler fails.
    if (modalResult != mrNone)
        if (TForm *form = TForm::ParentForm(this))
            form->SetModalResult(modalResult);
    RaiseEvent(OnClick, this);
}

// --- TCheckBox ---

TCheckBox::TCheckBox(QWidget *parent, const QString &name) : TWinControl<QCheckBox>(parent, name) {}

void TCheckBox::SetColor(const TColor &color) {
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
    // The Window role colours the check box's own background, which shows only once filling is on.
    setAutoFillBackground(true);
}

// --- TGroupBox ---

TGroupBox::TGroupBox(QWidget *parent, const QString &name) : TControl<QGroupBox>(parent, name) {}

// As for the check box, the Window role is filled behind the frame and its caption.
void TGroupBox::SetColor(const TColor &color) {
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
    setAutoFillBackground(true);
}
