#pragma once
// The month calendar control of the date picker: a month grid with today's date
// selected when it is created; a click on a day emits clicked(date), and value()
// is the selected date. Month and day names in Spanish.

#include <QCalendarWidget>
#include <QDate>

namespace platform {

class MonthCalendar : public QCalendarWidget {
public:
    explicit MonthCalendar(QWidget* parent = nullptr);
    QDate value() const { return selectedDate(); }
    void setValue(const QDate& date);
};

} // namespace platform
