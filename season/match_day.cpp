#include "season/match_day.hpp"

namespace tl {

void play_match_day(const CalendarEntry&) { }  // not built yet
void draw_next_round(int) { }  // not built yet

}  // namespace tl
