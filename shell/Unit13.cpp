/*
 * Builds the about box in code: a teal, screen-centred tool window with a stretched picture from
 * the Qt resource about.png and an OK button whose click handler closes the form.
 */
#include "shell/Unit13.h"

#include <QImage>

TForm13 *Form13 = nullptr;

TForm13::TForm13() : TForm(QStringLiteral("Form13")) {
    SetCaption(QStringLiteral("Info Quintavolare Ver 1.0"));
    SetBorderStyle(TFormBorderStyle::bsSizeToolWin);
    SetPosition(TPosition::poScreenCenter);
    SetSize(435, 364);
    SetColor(clTeal);

    Image2 = new TImage(this, QStringLiteral("Image2"));
    Image2->SetBounds(80, 40, 257, 185);
    Image2->SetStretch(true);
    Image2->SetPicture(QImage(QStringLiteral(":/about.png")));

    BitBtn1 = new TBitBtn(this, QStringLiteral("BitBtn1"));
    BitBtn1->SetBounds(176, 296, 75, 25);
    BitBtn1->SetKind(TBitBtnKind::bkOK);

    BitBtn1->OnClick = Bind(this, &TForm13::BitBtn1Click);
}

void TForm13::BitBtn1Click(QObject *) {
    Close();
}
