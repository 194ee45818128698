/*
 * Sets up a report on the shared A4 page with a 38.89 mm title band holding the stretched
 * letterhead.
 */
#include "invoicing/Unit18.h"

#include "invoicing/ReportParts.h"

TQuickReport18 *QuickReport18 = nullptr;

TQuickReport18::TQuickReport18(QObject *owner) : TQuickRep(owner, QStringLiteral("QuickReport18")) {
    ReportParts::SetUpPage(*this);
    TitleBand1 = ReportParts::TitleBand(*this, 38.89);
    QRImage1 = ReportParts::Letterhead(TitleBand1, 84.93, 36.25);
}
