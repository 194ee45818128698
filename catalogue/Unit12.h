#pragma once
// The new-accessories entry window.
#include "platform/forms/Forms.h"

class TForm12 : public TForm {
    Q_OBJECT
public:
    TForm12();

    void FormCreate(QObject *Sender);
};

extern TForm12 *Form12;
