#include "catalogue/Unit3.h"

TForm3 *Form3 = nullptr;

TForm3::TForm3() : TForm(QStringLiteral("Form3")) {
    SetCaption(QStringLiteral("INSERIMENTO NUOVI LIBRI"));
    SetBorderStyle(TFormBorderStyle::bsNone);
    SetFormStyle(TFormStyle::fsStayOnTop);
    SetWindowState(TWindowState::wsMaximized);

    OnCreate = Bind(this, &TForm3::FormCreate);
}

void TForm3::FormCreate(QObject *) {
    SetLeft(0);
    SetTop(50);
}
