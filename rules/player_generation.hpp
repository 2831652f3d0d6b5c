// The new game's completion of the built-in database: the generated parts of every player.
#pragma once

#include <cstdint>

#include "model/random.hpp"
#include "model/records.hpp"

namespace tl {

// The completion at a new game, in the order written (ratings and ages, abilities, nationalities,
// values, wages, first selections, then the national squads), drawing from the game's source.
void generate_player_values();

// The same completion, without the national squads, for the listed clubs of `records` (90 club
// records) only, drawing from `r`: a load uses it, with a source of its own, for the records a save
// does not hold.
void complete_club_records(ClubRecord* records, const uint8_t* clubs, int count, RandomSource& r);

}  // namespace tl
