#include "warehouse/Unit4.h"

#include "platform/rtl/SysUtils.h"
#include "shell/Unit1.h"

TForm4 *Form4 = nullptr;

TForm4::TForm4() : TForm(QStringLiteral("Form4")) {
    SetCaption(QStringLiteral("CARICO DI MAGAZZINO"));
    SetBorderStyle(TFormBorderStyle::bsToolWindow);
    SetPosition(TPosition::poScreenCenter);
    SetClientSize(381, 245);
    SetFont(TFont::Pixels(QStringLiteral("MS Sans Serif"), 11));

    Label1 = new TLabel(this, QStringLiteral("Label1"));
    Label1->move(45, 40);
    Label1->SetFont(TFont::Pixels(QStringLiteral("MS Sans Serif"), 16, fsBold, clRed));
    Label1->SetCaption(QStringLiteral("NUMERO DI UNITA' DA CARICARE"));

    SpinEdit1 = new TSpinEdit(this, QStringLiteral("SpinEdit1"));
    SpinEdit1->SetBounds(144, 96, 75, 30);
    SpinEdit1->SetFont(TFont::Pixels(QStringLiteral("MS Sans Serif"), 16, fsBold));
    SpinEdit1->SetMinValue(1);
    SpinEdit1->SetMaxValue(9999);
    SpinEdit1->SetValue(1);

    BitBtn1 = new TBitBtn(this, QStringLiteral("BitBtn1"));
    BitBtn1->SetBounds(48, 184, 75, 25);
    BitBtn1->SetKind(TBitBtnKind::bkOK);

    BitBtn2 = new TBitBtn(this, QStringLiteral("BitBtn2"));
    BitBtn2->SetBounds(248, 184, 75, 25);
    BitBtn2->SetKind(TBitBtnKind::bkCancel);

    QWidget::setTabOrder(SpinEdit1, BitBtn1);
    QWidget::setTabOrder(BitBtn1, BitBtn2);
    SpinEdit1->setFocus();

    BitBtn1->OnClick = Bind(this, &TForm4::BitBtn1Click);
    BitBtn2->OnClick = Bind(this, &TForm4::BitBtn2Click);
}

// Books first, then instruments, then accessories: the first table that holds the code takes the load.
void TForm4::BitBtn1Click(QObject *) {
    Form1->Table1->Close();
    Form1->Table1->SetTableName(QStringLiteral("LIBRI.db"));
    Form1->Table1->SetIndexFieldNames(QStringLiteral("codice"));
    Form1->Table1->Open();
    Form1->Table1->SetKey();
    Form1->Table1CODICE->SetAsString(Form1->Label3->Caption());
    if (Form1->Table1->GotoKey()) {
        Form1->Table1->Edit();
        const Extended pezzi = Form1->Table1QUANTITA->AsFloat();
        Form1->Table1QUANTITA->SetAsFloat(double(pezzi + SpinEdit1->Value()));
        Form1->Table1->Post();
        Form1->Label9->SetCaption(FloatToStr(Form1->Table1QUANTITA->AsFloat()));
    } else {
        Form1->Table1->Close();
        carica2();
    }
    Form1->Edit1->SetFocus();
    Close();
}

void TForm4::carica2() {
    Form1->Table2->Close();
    Form1->Table2->SetTableName(QStringLiteral("strum.db"));
    Form1->Table2->SetIndexFieldNames(QStringLiteral("codice"));
    Form1->Table2->Open();
    Form1->Table2->SetKey();
    Form1->Table2Codice->SetAsString(Form1->Label3->Caption());
    if (Form1->Table2->GotoKey()) {
        Form1->Table2->Edit();
        const Extended pezzi = Form1->Table2Quantita->AsFloat();
        Form1->Table2Quantita->SetAsFloat(double(pezzi + SpinEdit1->Value()));
        Form1->Table2->Post();
        Form1->Label9->SetCaption(FloatToStr(Form1->Table2Quantita->AsFloat()));
    } else {
        Form1->Table2->Close();
        carica3();
    }
}

void TForm4::carica3() {
    Form1->Table3->Close();
    Form1->Table3->SetTableName(QStringLiteral("artic.db"));
    Form1->Table3->SetIndexFieldNames(QStringLiteral("codice"));
    Form1->Table3->Open();
    Form1->Table3->SetKey();
    Form1->Table3Codice->SetAsString(Form1->Label3->Caption());
    if (Form1->Table3->GotoKey()) {
        Form1->Table3->Edit();
        const Extended pezzi = Form1->Table3Quantita->AsFloat();
        Form1->Table3Quantita->SetAsFloat(double(pezzi + SpinEdit1->Value()));
        Form1->Table3->Post();
        Form1->Label9->SetCaption(FloatToStr(Form1->Table3Quantita->AsFloat()));
    } else {
        Form1->Table3->Close();
    }
}

void TForm4::BitBtn2Click(QObject *) {
    Close();
    Form1->Edit1->SetFocus();
}
