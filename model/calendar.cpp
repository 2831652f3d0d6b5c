/*
 * Fills the constant season calendar from an included data file.
 */
#include "model/calendar.hpp"

namespace tl {

const CalendarEntry season_calendar[kCalendarEntries + 1] = {
#include "data/calendar.inc"
};

}  // namespace tl
