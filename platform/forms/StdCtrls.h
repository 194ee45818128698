#pragma once
// Labels, edits, buttons, check boxes and group boxes.
#include "platform/forms/Controls.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

enum class TEditCharCase { ecNormal, ecUpperCase };
enum class TBorderStyle { bsNone, bsSingle };

class TLabel : public TControl<QLabel> {
    Q_OBJECT
public:
    TLabel(QWidget *parent, const QString &name);

    QString Caption() const { return text(); }
    void SetCaption(const QString &caption);
    // AutoSize (the default): the label takes the size of its text, keeping its top-left corner.
    void SetAutoSize(bool value);
    bool AutoSize() const { return autoSize; }
    void SetAlignment(TAlignment alignment);
    // A transparent label shows what lies under it; a coloured one fills its rectangle.
    void SetTransparent(bool value);
    void SetColor(const TColor &color);
    void SetBounds(int left, int top, int width, int height);
    // Along the parent's top edge the label keeps the height of its layout.
    void SetAlign(TAlign value);

protected:
    void fontChanged() override { fitText(); }

private:
    void fitText();
    bool autoSize = true;
    int layoutHeight = 0;
};

class TEdit : public TWinControl<QLineEdit> {
    Q_OBJECT
public:
    TEdit(QWidget *parent, const QString &name);

    QString Text() const { return text(); }
    // A text set by the program is kept whole (MaxLength bounds typing only) and raises OnChange when
    // it differs from the text shown.
    void SetText(const QString &value);
    // 0: no limit.
    void SetMaxLength(int value) { maxLength = value; }
    int MaxLength() const { return maxLength; }
    // ecUpperCase: letters show and read back in capitals, typed or set by the program.
    void SetCharCase(TEditCharCase value);
    void SetBorderStyle(TBorderStyle value) { setFrame(value != TBorderStyle::bsNone); }
    void SetColor(const TColor &color);
    void SelectAll() { selectAll(); }

    TNotifyEvent OnChange; // typing and SetText
    TNotifyEvent OnClick;  // a mouse click into the edit
    TNotifyEvent OnExit;   // the focus moves to another control

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void userEdited(const QString &edited);
    QString cased(const QString &value) const;
    int maxLength = 0;
    TEditCharCase charCase = TEditCharCase::ecNormal;
    QString shown; // the text before the clerk's latest edit
    bool pressedInside = false;
};

class TButton : public TWinControl<QPushButton> {
    Q_OBJECT
public:
    TButton(QWidget *parent, const QString &name);

    QString Caption() const { return text(); }
    void SetCaption(const QString &caption) { setText(caption); }
    // The form's default button: Enter presses it unless another button has the focus.
    void SetDefault(bool value);
    // The form's cancel button: Esc presses it.
    void SetCancel(bool value);
    // Pressing a button with a modal result gives that result to its form before OnClick runs.
    void SetModalResult(int result) { modalResult = result; }
    int ModalResult() const { return modalResult; }

    // A press: by mouse, Space, Enter, or the program.
    virtual void Click();
    TNotifyEvent OnClick;

private:
    int modalResult = 0;
};

class TCheckBox : public TWinControl<QCheckBox> {
    Q_OBJECT
public:
    TCheckBox(QWidget *parent, const QString &name);

    QString Caption() const { return text(); }
    void SetCaption(const QString &caption) { setText(caption); }
    bool Checked() const { return isChecked(); }
    void SetChecked(bool value) { setChecked(value); }
    void SetColor(const TColor &color);
};

// A frame with a caption; its font passes to the controls inside unless they have their own.
class TGroupBox : public TControl<QGroupBox> {
    Q_OBJECT
public:
    TGroupBox(QWidget *parent, const QString &name);

    QString Caption() const { return title(); }
    void SetCaption(const QString &caption) { setTitle(caption); }
    void SetColor(const TColor &color);
};
