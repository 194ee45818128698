#pragma once
// The label sheet.
#include "platform/forms/Forms.h"

class TForm14 : public TForm {
    Q_OBJECT
public:
    TForm14();

    void FormCreate(QObject *Sender);
};

extern TForm14 *Form14;
