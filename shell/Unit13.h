/*
 * Declares the about box form, its picture and OK button, and its global pointer.
 */
#pragma once
// The about box.
#include "platform/forms/Buttons.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"

class TForm13 : public TForm {
    Q_OBJECT
public:
    TForm13();

    TImage *Image2;
    TBitBtn *BitBtn1;

    void BitBtn1Click(QObject *Sender);
};

extern TForm13 *Form13;
