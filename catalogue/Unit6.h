#pragma once
// The instruments browse window.
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"

class TForm6 : public TForm {
    Q_OBJECT
public:
    TForm6();

    TLabel *Label6;
    QWidget *DBGrid1;

    void FormCreate(QObject *Sender);
};

extern TForm6 *Form6;
