#include "catalogue/Unit12.h"

TForm12 *Form12 = nullptr;

TForm12::TForm12() : TForm(QStringLiteral("Form12")) {
    SetCaption(QStringLiteral("INSERIMENTO NUOVI ACCESSORI"));
    SetBorderStyle(TFormBorderStyle::bsNone);
    SetFormStyle(TFormStyle::fsStayOnTop);
    SetWindowState(TWindowState::wsMaximized);

    OnCreate = Bind(this, &TForm12::FormCreate);
}

void TForm12::FormCreate(QObject *) {
    SetLeft(0);
    SetTop(50);
}
