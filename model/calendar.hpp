// The fixed season calendar (not saved).
#pragma once

#include "model/records.hpp"

namespace tl {

constexpr int kCalendarEntries = 90;

// 90 entries followed by the terminating entry (week 255).
extern const CalendarEntry season_calendar[kCalendarEntries + 1];

}  // namespace tl
