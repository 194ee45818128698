#include "warehouse/StockStep.h"

#include "platform/rtl/SysUtils.h"
#include "shell/Unit1.h"

bool MoveStock(TTable *table, const QString &fileName, TField *codeField, TField *piecesField, StockMove move,
               int pieces) {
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
    const Extended count = piecesField->AsFloat();
    piecesField->SetAsFloat(double(move == StockMove::Load ? count + pieces : count - pieces));
    table->Post();
    Form1->Label9->SetCaption(FloatToStr(piecesField->AsFloat()));
    return true;
}
