// A small, fully known world for the new-game and appointment tests: every club present with 18
// players whose weights follow simple formulas, the built-in shape of the division lists, counties
// and international side lists.
#pragma once

#include <cstdio>
#include <cstring>

#include "model/random.hpp"
#include "model/world.hpp"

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

namespace tl::test {

// The fixture world completed into one the state checker accepts: both worlds' club kinds and
// nationalities, one active league manager at club 5 and one union manager at club 44, a played
// calendar's bytes in range, the division and side orders, and national squads that name real
// players (league sides from clubs 0..34, union sides from clubs 40..74).
inline void make_sound_fixture_world() {
    make_fixture_world();
    copy_fixture_divisions();
    GameState& st = game_state();
    for (int c = 0; c < kClubRecords; ++c) {
        ClubRecord& club = club_record(c);
        club.code_kind = static_cast<uint8_t>(c < 40 ? 1 : (c < kClubsInPlay ? 2 : 0));
        for (int s = 0; s < club.player_count; ++s) {
            PlayerRecord& p = club.players[s];
            p.nationality = static_cast<uint8_t>((c < 40 ? 0 : 5) + (c + s) % 5);
            p.overall = static_cast<uint8_t>(20 + (c * 3 + s * 5) % 75);
            p.scoring = static_cast<uint8_t>((c + s * 3) % 90);
            p.kicking = static_cast<uint8_t>((c * 2 + s) % 90);
            p.value = 1000u * (10u + static_cast<uint32_t>((c * 11 + s * 3) % 80));
            p.wage = static_cast<uint16_t>(100 + (c + s) % 200);
            p.bonus = static_cast<uint16_t>(50 + (c * 3 + s) % 100);
        }
    }
    st.manager_count = 2;
    st.manager_active[0] = 1;
    st.manager_active[1] = 1;
    st.current_manager = 0;
    st.week = 5;
    st.day = 2;
    st.message_y = 80;
    const uint8_t divisions[2] = {kLeagueDivision2, kUnionDivision3};
    const uint8_t clubs[2] = {5, 44};
    for (int m = 0; m < kManagers; ++m) {
        ManagerRecord& r = manager(m);
        std::snprintf(r.name, sizeof r.name, "BOSS%d", m);
        r.club = m < 2 ? clubs[m] : 0;
        r.division = r.highest_division = r.lowest_division = divisions[m < 2 ? m : 0];
        r.ticket_price = 12;
        r.bank_balance = 200000;
        r.loan_available = 50000;
        for (int s = 0; s < kSquadSlots; ++s) st.valuations[m][s] = 1000;
    }
    for (TableRow& row : st.table_rows) {
        std::memcpy(row.home_results, "XXXXXX", 7);
        std::memcpy(row.away_results, "XXXXXX", 7);
    }
    st.results[0].home = 99;
    static const struct {
        int code, sides;
    } orders[] = {{1, 14},  {2, 21}, {9, 5},  {10, 5}, {11, 13}, {12, 13},
                  {13, 13}, {16, 4}, {17, 4}, {18, 4}, {19, 4}};
    for (const auto& o : orders)
        for (int i = 0; i < o.sides; ++i) st.standings_order[o.code][i] = static_cast<uint8_t>(i);
    for (int i = 0; i < 16; ++i) st.world_cup_groups[i / 4][i % 4] = static_cast<uint8_t>(i);
    st.viewed_competition = st.viewed_competition_copy = kLeagueDivision1;
    for (int side = 0; side < kNationalSides; ++side) {
        NationalSquad& squad = st.national_squads[side];
        for (int j = 0; j < 20; ++j) {
            if (side < 5) {
                squad.entries[j] = {static_cast<uint8_t>(side * 7 + j % 7),
                                    static_cast<uint8_t>(j % 18), 0};
            } else if (side < 10) {
                squad.entries[j] = {static_cast<uint8_t>(40 + (side - 5) * 7 + j % 7),
                                    static_cast<uint8_t>(j % 18), 0};
            } else {
                squad.entries[j] = {static_cast<uint8_t>(79 + side - 10), static_cast<uint8_t>(j),
                                    0};
            }
        }
    }
    for (TransferEntry& e : st.transfer_list) e.club = kNoClub;
    st.scout_entry.club = kNoClub;
}

}  // namespace tl::test
