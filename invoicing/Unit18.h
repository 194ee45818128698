#pragma once
// The letterhead layout: blank stationery with the shop's letterhead at its top left.
#include "platform/report/QuickRep.h"

class TQuickReport18 : public TQuickRep {
    Q_OBJECT
public:
    explicit TQuickReport18(QObject *owner);

    TQRBand *TitleBand1;
    TQRImage *QRImage1;
};

extern TQuickReport18 *QuickReport18;
