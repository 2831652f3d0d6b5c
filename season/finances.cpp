/*
 * Sets the starting wage and bonus for the occupied squad slots of the clubs in play, from each
 * player's overall rating and kick weight.
 */
#include "season/finances.hpp"

#include "core/world.hpp"

namespace tl {

uint16_t wage_for(int overall, int kick_weight) {
    // Whole-number division makes pay move in steps: overall 70 and kick weight 85 give k = 78,
    // then 78 / 8 = 9 and a wage of 116.
    const int k = overall + kick_weight / 10;
    int wage;
    if (k < 50) {
        wage = (k / 7) * 5 + 80;
    } else if (k < 80) {
        wage = (k / 8) * 4 + 80;
    } else if (k < 90) {
        wage = (k / 6) * 15 + 80;
    } else {
        wage = (k / 6) * 20 + 80;
    }
    return static_cast<uint16_t>(wage);
}

void set_initial_wages(ClubRecord& club, int c) {
    const int count = occupied_slots(club);
    for (int s = 0; s < count; ++s) {
        PlayerRecord& p = club.players[s];
        uint16_t wage = wage_for(p.overall, p.kick_weight);
        // Clubs from 36 on start at half pay, and the bonus follows from the halved wage.
        if (c > 35) wage = static_cast<uint16_t>(wage / 2);
        p.wage = wage;
        p.bonus = bonus_for(wage);
    }
}

uint16_t wage_bill_of(int) { return 0; }  // not built yet
void book_week() {}  // not built yet

void set_initial_wages() {
    for (int c = 0; c < kClubsInPlay; ++c) set_initial_wages(club_record(c), c);
}

}  // namespace tl
