// The built-in pairing tables of the leagues, the internationals and the World Cup groups, compiled
// from data/schedules at build time. Each round is a fixture list of 1-based list positions in a
// slot of fixed size: the pairs {home, away}, 255, then zeros.
#pragma once

#include <cstdint>

namespace tl {

extern const uint8_t league1_schedule[30][15];
extern const uint8_t league2_schedule[33][21];
extern const uint8_t union_schedule[14][13];          // union divisions 1, 2 and 3
extern const uint8_t world_cup_group_schedule[3][5];  // all four groups
extern const uint8_t league_international_schedule[10][5];
extern const uint8_t union_international_schedule[10][5];

// Rounds in the built-in schedule of competition code 1, 2, 9, 10, 11..13 or 16..19; 0 otherwise.
int scheduled_round_count(int code);
// The fixture list of round `round` (0-based) of that schedule; null for any other code or a round
// outside it.
const uint8_t* scheduled_round(int code, int round);

}  // namespace tl
