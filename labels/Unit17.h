#pragma once
// The label report form: never shown, it carries the label table for the label report.
#include "platform/db/DB.h"
#include "platform/forms/Forms.h"

class TQRLabelForm : public TForm {
    Q_OBJECT
public:
    // Opens the label table; its error escapes and ends start-up.
    TQRLabelForm();

    TTable *MasterTable;
    TStringField *MasterTableCod;
};

extern TQRLabelForm *QRLabelForm;
