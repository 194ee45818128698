#include "platform/forms/DBCtrls.h"

#include "platform/db/DB.h"

// Interim skeleton: the real data edit lands with the data-aware controls.
TDBEdit::TDBEdit(QWidget *parent, const QString &name) : TWinControl<QLineEdit>(parent, name) {}
void TDBEdit::SetDataSource(TDataSource *source) { dataSource = source; }
void TDBEdit::SetDataField(const QString &fieldName) { dataField = fieldName; }
TField *TDBEdit::Field() const {
    TTable *table = dataSource ? dataSource->DataSet() : nullptr;
    return table ? table->FindField(dataField) : nullptr;
}
