// A new game, and the season-start steps shared with the season's end.
#pragma once

#include <cstdint>

#include "core/random.hpp"
#include "core/records.hpp"

namespace tl {

void new_game_screen();

// The steps of a new game that follow the managers' answers (names, divisions and clubs chosen):
// cup rounds cleared, the season start, the draws, the generated players, the managers' clubs set up,
// the result strings and the empty results list.
void prepare_new_game();
void new_club_setup(int manager);

void season_start_reset();
void deal_divisions();
void draw_cup(int code);  // 3, 4, 5, 6 or 15
void build_national_squads();
void pick_national_sides();
void pick_national_side(int side);

// The completion of the built-in data at a new game, in the order written (ratings and ages,
// nationalities, values, wages, first selections, national squads).
void generate_player_values();

// The same completion, without the national squads, for the listed clubs of `records` (90 club
// records) only, drawing from `r`: a load uses it, with a source of its own, for the records a save
// does not hold.
void complete_club_records(ClubRecord* records, const uint8_t* clubs, int count, RandomSource& r);

}  // namespace tl
