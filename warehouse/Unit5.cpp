#include "warehouse/Unit5.h"

#include "shell/Unit1.h"
#include "warehouse/StockStep.h"

#include <QImage>

TForm5 *Form5 = nullptr;

TForm5::TForm5() : TForm(QStringLiteral("Form5")) {
    const StockDialogControls common = BuildStockDialog(this, QStringLiteral("SCARICO DI MAGAZZINO"), QSize(380, 231),
                                                        QStringLiteral("NUMERO DI UNITA' DA SCARICARE"));
    Label1 = common.prompt;
    SpinEdit1 = common.spin;
    BitBtn2 = common.cancel;

    // Neither default nor with a modal result: Enter in the spin field only beeps, and a failed
    // movement leaves the dialog open.
    BitBtn1 = new TBitBtn(this, QStringLiteral("BitBtn1"));
    BitBtn1->SetBounds(40, 184, 75, 25);
    BitBtn1->SetCaption(QStringLiteral("Ok"));
    BitBtn1->SetGlyph(TBitmap(QImage(QStringLiteral(":/calculator.png"))));
    BitBtn1->SetNumGlyphs(2);

    SetTabOrder({SpinEdit1, BitBtn2, BitBtn1});

    BitBtn1->OnClick = Bind(this, &TForm5::BitBtn1Click);
    BitBtn2->OnClick = Bind(this, &TForm5::BitBtn2Click);
}

// Books first, then instruments, then accessories: the first table that holds the code gives the pieces.
// The count may go below zero; nobody is told.
void TForm5::BitBtn1Click(QObject *) {
    Label1->SetCaption(QStringLiteral("NUMERO DI UNITA` DA SCARICARE"));
    if (!MoveStock(Form1->Table1, QStringLiteral("LIBRI.db"), Form1->Table1CODICE, Form1->Table1QUANTITA,
                   StockMove::Unload, SpinEdit1->Value()))
        scarica2();
    Form1->Edit1->SetFocus();
    Close();
}

void TForm5::scarica2() {
    if (!MoveStock(Form1->Table2, QStringLiteral("strum.db"), Form1->Table2Codice, Form1->Table2Quantita,
                   StockMove::Unload, SpinEdit1->Value()))
        scarica3();
}

void TForm5::scarica3() {
    MoveStock(Form1->Table3, QStringLiteral("artic.db"), Form1->Table3Codice, Form1->Table3Quantita, StockMove::Unload,
              SpinEdit1->Value());
}

void TForm5::BitBtn2Click(QObject *) {
    Close();
    Form1->Edit1->SetFocus();
}
