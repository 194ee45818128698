#pragma once
// Panels and pictures.
#include "platform/forms/Controls.h"

#include <QImage>
#include <QWidget>

enum class TBevelCut { bvNone, bvLowered, bvRaised };

// A surface with bevels; its font passes to the controls inside unless they have their own.
class TPanel : public TControl<QWidget> {
    Q_OBJECT
public:
    TPanel(QWidget *parent, const QString &name);

    void SetBevelOuter(TBevelCut value);
    void SetBevelInner(TBevelCut value);
    void SetBevelWidth(int value);
    void SetColor(const TColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TBevelCut bevelOuter = TBevelCut::bvRaised;
    TBevelCut bevelInner = TBevelCut::bvNone;
    int bevelWidth = 1;
};

// A picture held in the layout: stretched to the control, or drawn from its top-left corner and clipped.
class TImage : public TControl<QWidget> {
    Q_OBJECT
public:
    TImage(QWidget *parent, const QString &name);

    void SetPicture(const QImage &picture);
    const QImage &Picture() const { return picture; }
    void SetStretch(bool value);
    bool Stretch() const { return stretch; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage picture;
    bool stretch = false;
};
