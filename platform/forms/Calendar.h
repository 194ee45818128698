#pragma once
// The calendar control, kept hidden in a layout and used as a date calculator.
#include "platform/forms/Controls.h"

#include <QDate>
#include <QWidget>

class TCalendar : public TControl<QWidget> {
    Q_OBJECT
public:
    TCalendar(QWidget *parent, const QString &name);

    QDate CalendarDate() const { return date; }
    void SetCalendarDate(const QDate &value) { date = value; }
    // The same day of the next month (January after December), or that month's last day when the
    // month is shorter.
    void NextMonth();

private:
    QDate date = QDate::currentDate();
};
