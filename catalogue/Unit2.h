#pragma once
// The books browse window.
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"

class TForm2 : public TForm {
    Q_OBJECT
public:
    TForm2();

    TLabel *Label6;
    QWidget *DBGrid1;

    void FormCreate(QObject *Sender);
};

extern TForm2 *Form2;
