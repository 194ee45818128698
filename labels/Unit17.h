#pragma once
// The label report form: never shown, it carries the label table and the label report, one label per
// record, three columns of eight on an A4 sheet.
#include "platform/db/DB.h"
#include "platform/forms/Forms.h"
#include "platform/report/QuickRep.h"

class TQRLabelForm : public TForm {
    Q_OBJECT
public:
    // Opens the label table; its error escapes and ends start-up.
    TQRLabelForm();

    // Open from start-up on; the label sheet opens it afresh before each print, on the file as it is then.
    TTable *MasterTable;
    TStringField *MasterTableCod;
    TQuickRep *QuickRep1;
    TQRBand *DetailBand1;
    TQRDBText *QRDBText1;
};

extern TQRLabelForm *QRLabelForm;
