#include "payments/Unit16.h"

TForm16 *Form16 = nullptr;

TForm16::TForm16() : TForm(QStringLiteral("Form16")) {
    SetCaption(QStringLiteral("Stampa"));
    SetBorderStyle(TFormBorderStyle::bsSizeToolWin);
    SetPosition(TPosition::poScreenCenter);
    SetSize(565, 338);
}
