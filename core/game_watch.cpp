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

int season_target(const PointerTarget* targets, int count) {
    // The main menu's ten buttons, the day button last.
    if (count != 10 || targets == nullptr) return -1;
    const PointerTarget& day = targets[9];
    if (day.x != 265 || day.y != 122 || day.width != 55 || day.height != 40) return -1;
    return 9;
}

void game_calendar(int* week, int* day) {
    *week = world.state.week;
    *day = world.state.day;
}

}  // namespace tl
