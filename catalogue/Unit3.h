#pragma once
// The new-books entry window.
#include "platform/forms/Forms.h"

class TForm3 : public TForm {
    Q_OBJECT
public:
    TForm3();

    void FormCreate(QObject *Sender);
};

extern TForm3 *Form3;
