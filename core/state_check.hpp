// A check of the whole game (club records and state block) against the ranges the records promise.
//
// The save loader refuses a set of files whose images fail it, so that no screen can later index
// outside a table; test players call it after every action to catch a rule that broke the data.
#pragma once

#include "core/world.hpp"

namespace tl {

// One broken promise, naming the field and its value: "state.managers[1].ticket_price = 30".
struct Finding {
    char text[96];
};

// Checks `w` and writes up to `max` findings to `out` (which may be null when max is 0). Returns
// the number of findings, which may exceed `max`. `season_ending` allows week 40, which the state
// holds only while the season's end runs.
int check_state(const World& w, Finding* out, int max, bool season_ending = false);

}  // namespace tl
