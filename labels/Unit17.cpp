#include "labels/Unit17.h"

TQRLabelForm *QRLabelForm = nullptr;

TQRLabelForm::TQRLabelForm() : TForm(QStringLiteral("QRLabelForm")) {
    MasterTable = new TTable(this, QStringLiteral("MasterTable"));
    MasterTable->SetTableName(QStringLiteral("codice.db"));
    MasterTableCod = new TStringField(MasterTable, QStringLiteral("Cod"), 10);
    MasterTable->Open();
}
