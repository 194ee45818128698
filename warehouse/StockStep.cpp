/*
 * Carries out one stock load or unload on an article table and builds the layout the two stock
 * dialogs share. MoveStock reads the article code from the main window's Label3 and writes the new
 * count to its Label9, so Form1 must exist before it is called.
 */
#include "warehouse/StockStep.h"

#include "platform/rtl/SysUtils.h"
#include "shell/Unit1.h"

bool MoveStock(TTable *table, const QString &fileName, TField *codeField, TField *piecesField, StockMove move,
               int pieces) {
    // The table is closed first so that the new file name and the codice index take effect on the
    // next Open. SetKey then opens the key buffer that the code is written into and GotoKey seeks.
    table->Close();
    table->SetTableName(fileName);
    table->SetIndexFieldNames(QStringLiteral("codice"));
    table->Open();
    table->SetKey();
    codeField->SetAsString(Form1->Label3->Caption());
    if (!table->GotoKey()) {
        table->Close();
        return false;
    }
    table->Edit();
    // The pieces are added to or taken from the stored count, with no bound: a count of 5 with
    // Load 3 posts 8, and with Unload 7 posts -2.
    const Extended count = piecesField->AsFloat();
    piecesField->SetAsFloat(double(move == StockMove::Load ? count + pieces : count - pieces));
    table->Post();
    Form1->Label9->SetCaption(FloatToStr(piecesField->AsFloat()));
    return true;
}

StockDialogControls BuildStockDialog(TForm *dialog, const QString &caption, QSize clientSize, const QString &prompt) {
    dialog->SetCaption(caption);
    dialog->SetBorderStyle(TFormBorderStyle::bsToolWindow);
    dialog->SetPosition(TPosition::poScreenCenter);
    dialog->SetClientSize(clientSize.width(), clientSize.height());
    dialog->SetFont(TFont::Pixels(QStringLiteral("MS Sans Serif"), 11));

    auto *label = new TLabel(dialog, QStringLiteral("Label1"));
    label->move(45, 40);
    label->SetFont(TFont::Pixels(QStringLiteral("MS Sans Serif"), 16, fsBold, clRed));
    label->SetCaption(prompt);

    auto *spin = new TSpinEdit(dialog, QStringLiteral("SpinEdit1"));
    spin->SetBounds(144, 96, 75, 30);
    spin->SetFont(TFont::Pixels(QStringLiteral("MS Sans Serif"), 16, fsBold));
    spin->SetMinValue(1);
    spin->SetMaxValue(9999);
    spin->SetValue(1);

    auto *cancel = new TBitBtn(dialog, QStringLiteral("BitBtn2"));
    cancel->SetBounds(248, 184, 75, 25);
    cancel->SetKind(TBitBtnKind::bkCancel);

    // The clerk types the count as soon as the dialog shows: every showing starts in the spin field with
    // its text selected, not on the button pressed at the showing before.
    dialog->OnShow = [spin](QObject *) {
        spin->SetFocus();
        spin->SelectAll();
    };
    return {label, spin, cancel};
}
