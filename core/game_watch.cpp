#include "core/game_watch.hpp"

#include <cstdio>

#include "core/state_check.hpp"
#include "core/world.hpp"

namespace tl {

bool find_state_fault(char* text, size_t size) {
    Finding finding;
    // Week 40 is held only while the season's end runs, which the monkey may well be inside.
    const bool season_ending = world.state.week == 40;
    if (check_state(world, &finding, 1, season_ending) == 0) return false;
    if (size > 0) std::snprintf(text, size, "%s", finding.text);
    return true;
}

void game_calendar(int* week, int* day) {
    *week = world.state.week;
    *day = world.state.day;
}

}  // namespace tl
