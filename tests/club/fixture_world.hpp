// A small, fully known world for the new-game and appointment tests: every club present with 18
// players whose weights follow simple formulas, the built-in shape of the division lists, counties
// and international side lists.
#pragma once

#include <cstdio>
#include <cstring>

#include "core/random.hpp"
#include "core/world.hpp"

namespace tl::test {

inline void make_fixture_world() {
    reset_world();
    reset_random();
    for (int c = 0; c < kClubRecords; ++c) {
        ClubRecord& club = club_record(c);
        std::snprintf(club.name, sizeof club.name, "CLUB%02d", c);
        club.rating = static_cast<uint8_t>(30 + (c * 7) % 66);
        club.player_count = 18;
        club.support = 300;
        if (c < 16) club.county = 5;
        if (c >= 16 && c < 32) club.county = 6;
        for (int s = 0; s < 18; ++s) {
            PlayerRecord& p = club.players[s];
            std::snprintf(p.name, sizeof p.name, "P.C%02dS%02d", c, s);
            p.age = 18;
            p.fitness = 70;
            p.try_weight = static_cast<uint8_t>(1 + (c * 13 + s * 7) % 130);
            p.kick_weight = static_cast<uint16_t>(1 + (c * 31 + s * 17) % 350);
        }
    }
    GameState& st = game_state();
    for (int i = 0; i < 35; ++i) st.initial_division_lists[i] = static_cast<uint8_t>(i);
    for (int i = 0; i < 39; ++i) st.initial_division_lists[35 + i] = static_cast<uint8_t>(40 + i);
    for (int i = 0; i < 5; ++i) {
        st.league_international_sides[i] = static_cast<uint8_t>(i);
        st.union_international_sides[i] = static_cast<uint8_t>(5 + i);
    }
    for (NationalSquad& squad : st.national_squads) squad.count = 20;
    st.club_count = kClubsInPlay;
}

// The division lists as a new game starts them.
inline void copy_fixture_divisions() {
    std::memcpy(game_state().division_lists, game_state().initial_division_lists, 74);
}

}  // namespace tl::test
