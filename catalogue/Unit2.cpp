#include "catalogue/Unit2.h"

TForm2 *Form2 = nullptr;

TForm2::TForm2() : TForm(QStringLiteral("Form2")) {
    SetCaption(QStringLiteral("libri"));
    SetBorderStyle(TFormBorderStyle::bsNone);
    SetWindowState(TWindowState::wsMaximized);
    SetColor(clWhite);
    SetFont(TFont::Pixels(QStringLiteral("MS Sans Serif"), 11));

    DBGrid1 = new QWidget(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(8, 24, 785, 209);
    DBGrid1->hide();

    Label6 = new TLabel(this, QStringLiteral("Label6"));
    Label6->move(288, 240);
    Label6->SetFont(TFont::Pixels(QStringLiteral("MS Sans Serif"), 24, fsBold, clRed));
    Label6->SetAlignment(TAlignment::taCenter);

    OnCreate = Bind(this, &TForm2::FormCreate);
}

void TForm2::FormCreate(QObject *) {
    SetLeft(0);
    SetTop(50);
}
