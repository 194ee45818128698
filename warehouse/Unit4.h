#pragma once
// The stock-load dialog: works on the code in the main window's code label.
#include "platform/forms/Buttons.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Spin.h"
#include "platform/forms/StdCtrls.h"

class TForm4 : public TForm {
    Q_OBJECT
public:
    TForm4();

    TLabel *Label1;
    TSpinEdit *SpinEdit1;
    TBitBtn *BitBtn1;
    TBitBtn *BitBtn2;

    void BitBtn1Click(QObject *Sender);
    void BitBtn2Click(QObject *Sender);
    void carica2();
    void carica3();
};

extern TForm4 *Form4;
