// Wages and the weekly money of the managers' clubs.
#pragma once

#include <cstdint>

#include "core/records.hpp"

namespace tl {

// The weekly wage of a player from his overall rating and kicking weight.
uint16_t wage_for(int overall, int kick_weight);
// The playing bonus that goes with a wage the game itself sets.
inline uint16_t bonus_for(uint16_t wage) {
    return static_cast<uint16_t>(wage * 25 / 100);
}

// The weekly wage bill of a club: every wage, plus the bonus of each selected player (16-bit).
uint16_t wage_bill_of(int club);
// Books the week of every active manager; the day pass calls it when Sunday ends.
void book_week();

// A new game's wages and bonuses for every player of clubs 0..78.
void set_initial_wages();
// The same for one club record and its club number (clubs above 35 are paid half).
void set_initial_wages(ClubRecord& record, int club);

}  // namespace tl
