#pragma once
// The masked edit: a single-line edit whose text follows an edit mask such as "9999999999;0; " or
// "!99/99/00;1;_" (the mask, whether the literal and blank characters are part of the text read
// back, the character shown for a position not yet typed).
#include "platform/forms/Controls.h"

#include <QLineEdit>
#include <QList>

// Mask characters: "0" a digit that must be typed, "9" a digit that may stay blank, "!" kept for the
// layouts' sake (the text is aligned position by position either way), any other character a literal
// that is shown and skipped while typing. Typing overwrites one position at a time and takes digits
// only; Backspace and Delete blank a position. Leaving the edit after the clerk changed it with a
// required digit missing raises "Invalid input value.  Use escape key to abandon changes" and keeps
// the focus; Esc brings back the text from before the change.
class TMaskEdit : public TWinControl<QLineEdit> {
    Q_OBJECT
public:
    TMaskEdit(QWidget *parent, const QString &name);

    void SetEditMask(const QString &mask);
    QString EditMask() const { return editMask; }
    void SetMaxLength(int value);
    int MaxLength() const { return maxLength; }
    // The text as the mask's second field says: with the blanks and literals (1), a position not
    // typed reading as a blank; or without the literals and without trailing blanks (0).
    QString Text() const;
    // Text as shown, every position of the mask included.
    QString EditText() const;
    // A text by the program fills the positions from the left (with literals when the mask saves
    // them, without otherwise); the positions it does not reach stay blank. It counts as unchanged.
    void SetText(const QString &value);
    void SelectAll() { selectAll(); }
    void SetColor(const TColor &color);
    // Whether the clerk changed the text since the program last set it.
    bool Modified() const { return modified; }
    // Every required position typed.
    bool IsComplete() const;

    TNotifyEvent OnChange; // typing and SetText
    TNotifyEvent OnClick;  // a mouse click into the edit
    TNotifyEvent OnExit;   // the focus moves to another control with the text complete

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    enum class PositionKind { RequiredDigit, OptionalDigit, Literal };
    struct Position {
        PositionKind kind;
        QChar literal;
    };

    bool isMasked() const { return !positions.isEmpty(); }
    bool isEditable(qsizetype index) const { return positions[index].kind != PositionKind::Literal; }
    QString blankText() const;
    QString fitToMask(const QString &value) const;
    void typeCharacters(const QString &typed);
    bool placeDigit(QString &edited, qsizetype &cursor, QChar c) const;
    void blankRange(QString &edited, qsizetype start, qsizetype end) const;
    void blankSelection();
    void deleteBackward();
    void deleteForward();
    void copySelection() const;
    void showEdited(const QString &edited, qsizetype cursor);
    void display(const QString &shown);
    void revertForeignEdit();
    void abandonChanges();
    void refuseLeaving(Qt::FocusReason reason);

    QString editMask;
    QList<Position> positions;
    bool saveLiterals = true;
    QChar blankChar = QLatin1Char('_');
    int maxLength = 0;
    bool modified = false;
    QString beforeChange; // what Esc brings back
    QString accepted;     // the text as we last showed it
    TClickTracker clicks;
};
