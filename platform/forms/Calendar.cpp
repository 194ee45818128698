/*
 * Builds the calendar control and moves its held date one month on.
 */
#include "platform/forms/Calendar.h"

#include "platform/rtl/SysUtils.h"

TCalendar::TCalendar(QWidget *parent, const QString &name) : TControl<QWidget>(parent, name) {}

void TCalendar::NextMonth() {
    date = IncMonth(date, 1);
}
