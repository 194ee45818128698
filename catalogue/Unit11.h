#pragma once
// The new-instruments entry window.
#include "platform/forms/Forms.h"

class TForm11 : public TForm {
    Q_OBJECT
public:
    TForm11();

    void FormCreate(QObject *Sender);
};

extern TForm11 *Form11;
