#pragma once
#include <QDate>

namespace sys {
// Today's date from the system clock; tests may set a date of their own.
QDate today();
void setTodayOverride(const QDate &date);   // a null date = the system clock again
}
