#include "catalogue/Unit7.h"

TForm7 *Form7 = nullptr;

TForm7::TForm7() : TForm(QStringLiteral("Form7")) {
    SetCaption(QStringLiteral("Gestione Accessori"));
    SetBorderStyle(TFormBorderStyle::bsNone);
    SetWindowState(TWindowState::wsMaximized);
    SetColor(clWhite);
    SetFont(TFont::Pixels(QStringLiteral("MS Sans Serif"), 11));

    DBGrid1 = new QWidget(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(7, 32, 785, 201);
    DBGrid1->hide();

    Label6 = new TLabel(this, QStringLiteral("Label6"));
    Label6->move(280, 232);
    Label6->SetFont(TFont::Pixels(QStringLiteral("MS Sans Serif"), 24, fsBold, clRed));
    Label6->SetAlignment(TAlignment::taCenter);

    OnCreate = Bind(this, &TForm7::FormCreate);
}

void TForm7::FormCreate(QObject *) {
    SetLeft(0);
    SetTop(50);
}
