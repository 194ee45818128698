#pragma once
// The instalment letter.
#include "platform/forms/Forms.h"

class TForm16 : public TForm {
    Q_OBJECT
public:
    TForm16();
};

extern TForm16 *Form16;
