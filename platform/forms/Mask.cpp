#include "platform/forms/Mask.h"

#include "platform/rtl/Exceptions.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

namespace {

const QString InvalidInputMessage = QStringLiteral("Invalid input value.  Use escape key to abandon changes");

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// A click that tried to take the focus from an edit that refuses to be left must not reach the control
// clicked: it would press a button the clerk cannot have pressed yet. Eats the one mouse press being
// delivered; removed once the event loop runs again.
class MousePressSwallower : public QObject {
public:
    MousePressSwallower() { qApp->installEventFilter(this); }
    // The press is delivered right after the focus change, before the event loop runs again (the
    // error box's own loop comes before, so the removal is armed after it).
    void RemoveLater() {
        QTimer::singleShot(0, this, [this] { deleteLater(); });
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
            return false;
        qApp->removeEventFilter(this);
        return true;
    }
};

} // namespace

TMaskEdit::TMaskEdit(QWidget *parent, const QString &name) : TWinControl<QLineEdit>(parent, name) {
    setAcceptDrops(false);
    // Whatever QLineEdit changes on its own (undo, shortcuts we do not handle) is taken back.
    connect(this, &QLineEdit::textEdited, this, &TMaskEdit::revertForeignEdit);
}

void TMaskEdit::SetEditMask(const QString &mask) {
    editMask = mask;
    const QStringList parts = mask.split(QLatin1Char(';'));
    positions.clear();
    for (QChar c : parts.value(0)) {
        if (c == QLatin1Char('!'))
            continue;
        if (c == QLatin1Char('0'))
            positions.append({PositionKind::RequiredDigit, QChar()});
        else if (c == QLatin1Char('9'))
            positions.append({PositionKind::OptionalDigit, QChar()});
        else
            positions.append({PositionKind::Literal, c});
    }
    saveLiterals = parts.size() < 2 || parts[1] != QLatin1String("0");
    blankChar = parts.size() >= 3 && !parts[2].isEmpty() ? parts[2].at(0) : QLatin1Char('_');
    display(isMasked() ? fitToMask(QString()) : QString());
    modified = false;
}

void TMaskEdit::SetMaxLength(int value) {
    maxLength = value;
    // A mask has its own length; the limit bounds an edit without one.
    if (!isMasked())
        setMaxLength(value > 0 ? value : 32767);
}

QString TMaskEdit::blankText() const {
    QString shown;
    for (const Position &p : positions)
        shown.append(p.kind == PositionKind::Literal ? p.literal : blankChar);
    return shown;
}

QString TMaskEdit::fitToMask(const QString &value) const {
    QString shown = blankText();
    const auto place = [&](qsizetype index, QChar c) {
        if (isDigit(c))
            shown[index] = c;
    };
    if (saveLiterals) {
        // The text carries the literals: position by position.
        for (qsizetype i = 0; i < positions.size() && i < value.size(); ++i)
            if (isEditable(i))
                place(i, value[i]);
    } else {
        qsizetype next = 0;
        for (qsizetype i = 0; i < positions.size() && next < value.size(); ++i)
            if (isEditable(i))
                place(i, value[next++]);
    }
    return shown;
}

QString TMaskEdit::Text() const {
    if (!isMasked())
        return text();
    const QString shown = text();
    QString result;
    for (qsizetype i = 0; i < positions.size(); ++i) {
        if (!isEditable(i)) {
            if (saveLiterals)
                result.append(shown[i]);
            continue;
        }
        result.append(shown[i] == blankChar ? QLatin1Char(' ') : shown[i]);
    }
    if (!saveLiterals) {
        while (result.endsWith(QLatin1Char(' ')))
            result.chop(1);
    }
    return result;
}

QString TMaskEdit::EditText() const {
    return text();
}

void TMaskEdit::SetText(const QString &value) {
    const QString shown = isMasked() ? fitToMask(value) : value;
    modified = false;
    // A text set by the program, even the one shown, leaves the cursor at the start, so digits typed
    // right after a click that set it are taken from the first position.
    if (shown == text()) {
        setCursorPosition(0);
        return;
    }
    display(shown);
    setCursorPosition(0);
    RaiseEvent(OnChange, this);
}

void TMaskEdit::SetColor(const TColor &color) {
    QPalette p = palette();
    p.setColor(QPalette::Base, color);
    setPalette(p);
}

bool TMaskEdit::IsComplete() const {
    const QString shown = text();
    for (qsizetype i = 0; i < positions.size(); ++i)
        if (positions[i].kind == PositionKind::RequiredDigit && !isDigit(shown[i]))
            return false;
    return true;
}

// --- the clerk's editing ---

void TMaskEdit::showEdited(const QString &edited, qsizetype cursor) {
    if (edited == text()) {
        setCursorPosition(int(cursor));
        return;
    }
    if (!modified)
        beforeChange = text();
    modified = true;
    display(edited);
    setCursorPosition(int(cursor));
    DeliverEvent(OnChange, this);
}

// Places a digit at the first editable position from the cursor on and moves past it and the literals
// after it; false when the character is no digit or no position is left.
bool TMaskEdit::placeDigit(QString &edited, qsizetype &cursor, QChar c) const {
    if (!isDigit(c))
        return false;
    qsizetype at = cursor;
    while (at < positions.size() && !isEditable(at))
        ++at;
    if (at >= positions.size())
        return false;
    edited[at] = c;
    ++at;
    while (at < positions.size() && !isEditable(at))
        ++at;
    cursor = at;
    return true;
}

void TMaskEdit::blankRange(QString &edited, qsizetype start, qsizetype end) const {
    const QString blank = blankText();
    for (qsizetype i = start; i < end; ++i)
        edited[i] = blank[i];
}

// Typing over a selection blanks it first; a refused character leaves everything as it was.
void TMaskEdit::typeCharacters(const QString &typed) {
    QString edited = text();
    qsizetype cursor = cursorPosition();
    if (hasSelectedText()) {
        cursor = selectionStart();
        blankRange(edited, cursor, cursor + selectedText().size());
    }
    for (qsizetype i = 0; i < typed.size(); ++i) {
        if (!placeDigit(edited, cursor, typed[i])) {
            QApplication::beep();
            if (i == 0)
                return;
            break;
        }
    }
    deselect();
    showEdited(edited, cursor);
}

void TMaskEdit::blankSelection() {
    const qsizetype start = selectionStart();
    QString edited = text();
    blankRange(edited, start, start + selectedText().size());
    deselect();
    showEdited(edited, start);
}

void TMaskEdit::deleteBackward() {
    qsizetype at = cursorPosition() - 1;
    while (at >= 0 && !isEditable(at))
        --at;
    if (at < 0)
        return;
    QString edited = text();
    edited[at] = blankChar;
    showEdited(edited, at);
}

void TMaskEdit::deleteForward() {
    qsizetype at = cursorPosition();
    while (at < positions.size() && !isEditable(at))
        ++at;
    if (at >= positions.size())
        return;
    QString edited = text();
    edited[at] = blankChar;
    showEdited(edited, cursorPosition());
}

void TMaskEdit::copySelection() const {
    if (hasSelectedText())
        QApplication::clipboard()->setText(selectedText());
}

void TMaskEdit::abandonChanges() {
    modified = false;
    display(beforeChange);
    setCursorPosition(0);
    DeliverEvent(OnChange, this);
}

void TMaskEdit::display(const QString &shown) {
    accepted = shown;
    setText(shown);
}

void TMaskEdit::revertForeignEdit() {
    if (isMasked() && text() != accepted)
        setText(accepted);
}

void TMaskEdit::keyPressEvent(QKeyEvent *event) {
    if (!isMasked()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (event->key() == Qt::Key_Escape && modified) {
        abandonChanges();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        typeCharacters(QApplication::clipboard()->text());
    } else if (event->matches(QKeySequence::Cut)) {
        copySelection();
        if (hasSelectedText())
            blankSelection();
    } else if (event->key() == Qt::Key_Backspace && modifiers == Qt::NoModifier) {
        if (hasSelectedText())
            blankSelection();
        else
            deleteBackward();
    } else if (event->key() == Qt::Key_Delete && modifiers == Qt::NoModifier) {
        if (hasSelectedText())
            blankSelection();
        else
            deleteForward();
    } else if (modifiers == Qt::NoModifier && !event->text().isEmpty() && event->text().at(0).isPrint()) {
        typeCharacters(event->text());
    } else {
        // Moving, selecting, copying, Enter for the form: QLineEdit's own.
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TMaskEdit::contextMenuEvent(QContextMenuEvent *event) {
    // The standard menu would paste and delete around the mask.
    if (!isMasked())
        QLineEdit::contextMenuEvent(event);
}

void TMaskEdit::mousePressEvent(QMouseEvent *event) {
    QLineEdit::mousePressEvent(event);
    clicks.Press(event);
}

void TMaskEdit::mouseReleaseEvent(QMouseEvent *event) {
    QLineEdit::mouseReleaseEvent(event);
    if (clicks.Release(this, event))
        DeliverEvent(OnClick, this);
}

void TMaskEdit::refuseLeaving(Qt::FocusReason reason) {
    MousePressSwallower *swallower = reason == Qt::MouseFocusReason ? new MousePressSwallower() : nullptr;
    DeliverEvent([](QObject *) { throw EDBEditError(InvalidInputMessage); }, this);
    setFocus(Qt::OtherFocusReason);
    if (swallower)
        swallower->RemoveLater();
}

void TMaskEdit::focusOutEvent(QFocusEvent *event) {
    QLineEdit::focusOutEvent(event);
    // Another window or a popup taking the keyboard is not leaving the control.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    if (isMasked() && modified && !IsComplete()) {
        refuseLeaving(event->reason());
        return;
    }
    DeliverEvent(OnExit, this);
}
