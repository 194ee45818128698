// TCalendar as a date calculator: the month step, a shortened day staying shortened.
#include "platform/forms/Calendar.h"

#include <gtest/gtest.h>

TEST(CalendarTest, NextMonthKeepsTheDayOrTakesTheMonthsLast) {
    // Each start date is followed by the dates that successive NextMonth calls must give.
    const struct {
        QDate from;
        QList<QDate> steps;
    } cases[] = {
        {QDate(1999, 1, 31), {QDate(1999, 2, 28), QDate(1999, 3, 28), QDate(1999, 4, 28)}},
        {QDate(2000, 1, 30), {QDate(2000, 2, 29), QDate(2000, 3, 29)}},
        {QDate(2100, 1, 29), {QDate(2100, 2, 28)}},
        {QDate(2027, 3, 31), {QDate(2027, 4, 30)}},
        {QDate(2026, 12, 15), {QDate(2027, 1, 15)}},
    };
    // One calendar is reused, and SetCalendarDate resets it at the start of each case.
    TCalendar calendar(nullptr, QStringLiteral("Calendar1"));
    for (const auto &c : cases) {
        calendar.SetCalendarDate(c.from);
        for (const QDate &expected : c.steps) {
            calendar.NextMonth();
            EXPECT_EQ(calendar.CalendarDate(), expected) << c.from.toString(Qt::ISODate).toStdString();
        }
    }
}
