#pragma once
// The accessories browse window.
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"

class TForm7 : public TForm {
    Q_OBJECT
public:
    TForm7();

    TLabel *Label6;
    QWidget *DBGrid1;

    void FormCreate(QObject *Sender);
};

extern TForm7 *Form7;
