/*
 * Stock-load dialog: OK adds the spin count to the quantity of the code's record in the books,
 * instruments or accessories table, then refocuses the main window's code field and closes.
 * BitBtn1Click, carica2 and carica3 form a chain in that order.
 */
#include "warehouse/Unit4.h"

#include "shell/Unit1.h"
#include "warehouse/StockStep.h"

TForm4 *Form4 = nullptr;

TForm4::TForm4() : TForm(QStringLiteral("Form4")) {
    // BuildStockDialog builds the title, size, prompt, spin field and cancel button, the same way
    // the unload dialog builds its own; only the OK button is made here.
    const StockDialogControls common = BuildStockDialog(this, QStringLiteral("CARICO DI MAGAZZINO"), QSize(381, 245),
                                                        QStringLiteral("NUMERO DI UNITA' DA CARICARE"));
    Label1 = common.prompt;
    SpinEdit1 = common.spin;
    BitBtn2 = common.cancel;

    BitBtn1 = new TBitBtn(this, QStringLiteral("BitBtn1"));
    BitBtn1->SetBounds(48, 184, 75, 25);
    BitBtn1->SetKind(TBitBtnKind::bkOK);

    SetTabOrder({SpinEdit1, BitBtn1, BitBtn2});

    BitBtn1->OnClick = Bind(this, &TForm4::BitBtn1Click);
    BitBtn2->OnClick = Bind(this, &TForm4::BitBtn2Click);
}

// Books first, then instruments, then accessories: the first table that holds the code takes the load.
void TForm4::BitBtn1Click(QObject *) {
    // A false return from MoveStock hands the same spin count on to carica2.
    if (!MoveStock(Form1->Table1, QStringLiteral("LIBRI.db"), Form1->Table1CODICE, Form1->Table1QUANTITA,
                   StockMove::Load, SpinEdit1->Value()))
        carica2();
    Form1->Edit1->SetFocus();
    Close();
}

void TForm4::carica2() {
    if (!MoveStock(Form1->Table2, QStringLiteral("strum.db"), Form1->Table2Codice, Form1->Table2Quantita,
                   StockMove::Load, SpinEdit1->Value()))
        carica3();
}

void TForm4::carica3() {
    // The last table in the chain; its return value is not checked.
    MoveStock(Form1->Table3, QStringLiteral("artic.db"), Form1->Table3Codice, Form1->Table3Quantita, StockMove::Load,
              SpinEdit1->Value());
}

void TForm4::BitBtn2Click(QObject *) {
    Close();
    Form1->Edit1->SetFocus();
}
