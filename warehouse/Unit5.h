#pragma once
// The stock-unload dialog: works on the code in the main window's code label.
#include "platform/forms/Buttons.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Spin.h"
#include "platform/forms/StdCtrls.h"

class TForm5 : public TForm {
    Q_OBJECT
public:
    TForm5();

    TLabel *Label1;
    TSpinEdit *SpinEdit1;
    TBitBtn *BitBtn1;
    TBitBtn *BitBtn2;

    void BitBtn1Click(QObject *Sender);
    void BitBtn2Click(QObject *Sender);
    void scarica2();
    void scarica3();
};

extern TForm5 *Form5;
