#include "catalogue/Unit6.h"

TForm6 *Form6 = nullptr;

TForm6::TForm6() : TForm(QStringLiteral("Form6")) {
    SetCaption(QStringLiteral("GESTIONE STUMENTI MUSICALI"));
    SetBorderStyle(TFormBorderStyle::bsNone);
    SetWindowState(TWindowState::wsMaximized);
    SetColor(clWhite);
    SetFont(TFont::Pixels(QStringLiteral("MS Sans Serif"), 11));

    DBGrid1 = new QWidget(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(7, 32, 785, 209);
    DBGrid1->hide();

    Label6 = new TLabel(this, QStringLiteral("Label6"));
    Label6->move(264, 248);
    Label6->SetFont(TFont::Pixels(QStringLiteral("MS Sans Serif"), 24, fsBold, clRed));
    Label6->SetAlignment(TAlignment::taCenter);

    OnCreate = Bind(this, &TForm6::FormCreate);
}

void TForm6::FormCreate(QObject *) {
    SetLeft(0);
    SetTop(50);
}
