// The match day: line-ups, the day's fixtures screen, the playing order and every follow-up.
#pragma once

#include <cstdint>

#include "core/records.hpp"

namespace tl {

void play_match_day(const CalendarEntry& entry);
// The knock-out draw of competition 3..8 or 15 for the round its counter now names.
void draw_next_round(int code);

}  // namespace tl
