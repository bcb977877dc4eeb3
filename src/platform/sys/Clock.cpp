/*
 * Gives the system date, or the date set by setTodayOverride while that date is non-null.
 */
#include "Clock.h"

namespace sys {

namespace {
QDate s_override;
}

QDate today()
{
    return s_override.isNull() ? QDate::currentDate() : s_override;
}

void setTodayOverride(const QDate &date)
{
    s_override = date;
}

} // namespace sys
