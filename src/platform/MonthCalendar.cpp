/*
 * A calendar widget in Spanish format, with weeks starting on Monday, a visible grid, no week
 * numbers, and today selected and shown when it opens.
 */
#include "platform/MonthCalendar.h"

#include <QLocale>

namespace platform {

MonthCalendar::MonthCalendar(QWidget* parent)
    : QCalendarWidget(parent)
{
    setLocale(QLocale(QLocale::Spanish, QLocale::Spain));
    setFirstDayOfWeek(Qt::Monday);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setGridVisible(true);
    setValue(QDate::currentDate());
}

void MonthCalendar::setValue(const QDate& date)
{
    setSelectedDate(date);
    setCurrentPage(date.year(), date.month());
}

} // namespace platform
