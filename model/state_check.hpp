// A check of the whole game (club records and state block) against the ranges the records promise.
//
// Two levels. The load level holds only what would be unsafe to run (an index or a count that would
// leave its table, a code out of range, a string without its end): nothing may run on a game that
// fails it. The strict level adds every rule the season keeps (tables whose counts agree, dense
// squads, lists that name real players, money beyond the range every sum of money is held to):
// the save loader takes only a set that passes it, which every set the game itself saves does,
// and the tests and the monkey apply it after every action to catch a rule that broke the data.
#pragma once

#include <cstdint>

#include "model/world.hpp"

namespace tl {

// One broken promise, naming the field and its value: "state.managers[1].ticket_price = 30".
struct Finding {
    char text[96];
};

enum class CheckLevel : uint8_t { load, strict };

// Checks `w` and writes up to `max` findings to `out` (which may be null when max is 0). Returns
// the number of findings, which may exceed `max`. `season_ending` allows week 40, which the state
// holds only while the season's end runs, and the tables that the season's end is rearranging.
int check_state(const World& w, Finding* out, int max, CheckLevel level,
                bool season_ending = false);
// The strict level.
inline int check_state(const World& w, Finding* out, int max, bool season_ending = false) {
    return check_state(w, out, max, CheckLevel::strict, season_ending);
}

}  // namespace tl
