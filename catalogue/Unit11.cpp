#include "catalogue/Unit11.h"

TForm11 *Form11 = nullptr;

TForm11::TForm11() : TForm(QStringLiteral("Form11")) {
    SetCaption(QStringLiteral("INSERIMENTO NUOVI STRUMENTI MUSICALI"));
    SetBorderStyle(TFormBorderStyle::bsNone);
    SetFormStyle(TFormStyle::fsStayOnTop);
    SetWindowState(TWindowState::wsMaximized);

    OnCreate = Bind(this, &TForm11::FormCreate);
}

void TForm11::FormCreate(QObject *) {
    SetLeft(0);
    SetTop(50);
}
