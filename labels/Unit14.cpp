#include "labels/Unit14.h"

TForm14 *Form14 = nullptr;

TForm14::TForm14() : TForm(QStringLiteral("Form14")) {
    SetBorderStyle(TFormBorderStyle::bsNone);
    SetWindowState(TWindowState::wsMaximized);
    SetColor(clWhite);

    OnCreate = Bind(this, &TForm14::FormCreate);
}

void TForm14::FormCreate(QObject *) {
    SetLeft(0);
    SetTop(50);
}
