#include "tests/support/mid_season.hpp"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "core/table_sort.hpp"
#include "core/world.hpp"
#include "tests/club/fixture_world.hpp"

namespace tl::test {

void set_up_mid_season() {
    make_fixture_world();
    copy_fixture_divisions();
    GameState& s = game_state();
    s.manager_count = 2;
    s.manager_active[0] = s.manager_active[1] = 1;
    s.week = 12;
    s.day = 3;
    s.results_day = 7;
    s.results_week = 11;
    s.viewed_competition = s.viewed_competition_copy = kLeagueDivision1;
    s.view_code = 1;

    ManagerRecord& a = manager(0);
    std::snprintf(a.name, sizeof a.name, "ARLO");
    a.club = division_club(kLeagueDivision1, 3);
    a.division = kLeagueDivision1;
    a.international_side = 255;
    a.scout = 2;
    a.ticket_price = 12;
    a.highest_division = a.lowest_division = kLeagueDivision1;
    ManagerRecord& b = manager(1);
    std::snprintf(b.name, sizeof b.name, "BRYN");
    b.club = division_club(kUnionDivision2, 5);
    b.division = kUnionDivision2;
    b.international_side = 255;
    b.ticket_price = 12;
    b.highest_division = b.lowest_division = kUnionDivision2;

    for (int c = 0; c < kClubsInPlay; ++c) {
        ClubRecord& club = club_record(c);
        club.code_kind = c >= 40 ? 2 : 1;
        club.colour1 = static_cast<uint8_t>(c % 10);
        club.colour2 = static_cast<uint8_t>((c + 3) % 10);
        std::snprintf(club.ground, sizeof club.ground, "GROUND%02d", c);
        for (int p = 0; p < occupied_slots(club); ++p) {
            PlayerRecord& pl = club.players[p];
            pl.age = static_cast<uint8_t>(18 + (c + p) % 15);
            pl.nationality = static_cast<uint8_t>((c >= 40 ? 5 : 0) + (c + p) % 5);
            pl.overall = static_cast<uint8_t>(40 + (c * 3 + p * 5) % 55);
            pl.scoring = static_cast<uint8_t>(30 + (c + p * 3) % 60);
            pl.kicking = static_cast<uint8_t>(20 + (c * 5 + p) % 70);
            pl.season_tries = static_cast<uint8_t>(p % 4);
            pl.season_goals = static_cast<uint8_t>(p % 3);
            pl.season_drops = static_cast<uint8_t>(p % 2);
            pl.games = static_cast<uint8_t>(8 + p % 4);
            pl.selected = p < team_size(c) ? 1 : 0;
        }
    }
    // Varied table rows: points rise with the club number's residue, so the sort has work to do.
    for (int c = 0; c < kClubsInPlay; ++c) {
        TableRow& r = table_row(c);
        r.played = 9;
        r.won = static_cast<uint8_t>((c * 7) % 10);
        if (r.won > 9) r.won = 9;
        r.drawn = static_cast<uint8_t>(r.won < 9 ? (c % 2) : 0);
        r.lost = static_cast<uint8_t>(9 - r.won - r.drawn);
        r.table_points = static_cast<uint8_t>(2 * r.won + r.drawn);
        r.tries_for = static_cast<uint16_t>(10 + c % 13);
        r.goals_for = static_cast<uint16_t>(5 + c % 7);
        r.drops_for = static_cast<uint8_t>(c % 3);
        r.tries_against = static_cast<uint16_t>(12 + c % 5);
        r.goals_against = static_cast<uint16_t>(4 + c % 6);
        r.drops_against = static_cast<uint8_t>(c % 2);
        r.points_for = static_cast<uint16_t>(4 * r.tries_for + 2 * r.goals_for + r.drops_for);
        r.points_against =
            static_cast<uint16_t>(4 * r.tries_against + 2 * r.goals_against + r.drops_against);
        std::memcpy(r.home_results, c % 2 ? "WWLDXX" : "LWWDWL", 7);
        std::memcpy(r.away_results, c % 3 ? "DLWXXX" : "WWWLLD", 7);
    }
    for (int side = 0; side < kNationalSides; ++side) {
        TableRow& r = table_row(79 + side);
        r.played = 2;
        r.won = static_cast<uint8_t>(side % 3);
        r.lost = static_cast<uint8_t>(2 - r.won);
        r.table_points = static_cast<uint8_t>(2 * r.won);
        r.points_for = static_cast<uint16_t>(20 + side);
        r.points_against = static_cast<uint16_t>(30 - side);
        std::memcpy(r.home_results, "XXXXXX", 7);
        std::memcpy(r.away_results, "XXXXXX", 7);
    }
    for (int g = 0; g < 4; ++g)
        for (int t = 0; t < 4; ++t) s.world_cup_groups[g][t] = static_cast<uint8_t>(4 * g + t);
    for (int code : {1, 2, 11, 12, 13, 16, 17, 18, 19, 10, 9}) sort_table(code);

    // The day's results: 18 fixtures, the first of them the manager's, ended by 99.
    for (int i = 0; i < kMidSeasonResults; ++i) {
        ResultEntry& e = s.results[i];
        e.home = static_cast<uint8_t>(i == 0 ? a.club : 14 + (i * 2) % 21);
        e.away = static_cast<uint8_t>(i == 0 ? division_club(kLeagueDivision1, 9) : 14 + (i * 2 + 1) % 21);
        e.home_points = static_cast<uint8_t>(i * 3 % 40);
        e.away_points = static_cast<uint8_t>(i * 5 % 37);
    }
    s.results[kMidSeasonResults].home = 99;
    s.results_count = kMidSeasonResults;

    // Manager 0's grid: a home win, a home draw, a home defeat, an away win, an away draw, and the
    // rest unplayed.
    for (ResultsGrid& g : s.results_grids) std::memset(&g, 255, sizeof g);
    ResultsGrid& g = s.results_grids[0];
    g.home_own[0] = 20; g.home_opponent[0] = 10;
    g.home_own[1] = 12; g.home_opponent[1] = 12;
    g.home_own[2] = 4; g.home_opponent[2] = 30;
    g.away_opponent[4] = 8; g.away_own[4] = 16;
    g.away_opponent[5] = 14; g.away_own[5] = 14;

    a.current_rating = 55;
    a.average_rating = 48;
    a.record_attendance = 12345;
    a.record_fee_paid = 80000;
    std::snprintf(a.record_fee_paid_player, sizeof a.record_fee_paid_player, "J.BUYER");
    a.record_fee_received = 65000;
    std::snprintf(a.record_fee_received_player, sizeof a.record_fee_received_player, "K.SELLER");
    a.highest_position = 2;
    a.highest_division = kLeagueDivision1;
    a.lowest_position = 9;
    a.lowest_division = kLeagueDivision1;
    a.best_win[0] = 40; a.best_win[1] = 6; a.best_win[2] = division_club(kLeagueDivision1, 7);
    a.worst_defeat[0] = 2; a.worst_defeat[1] = 36; a.worst_defeat[2] = division_club(kLeagueDivision1, 8);
    for (int w = 1; w <= 12; ++w) {
        s.position_history[0][w] = static_cast<uint8_t>(1 + (w * 5) % 14);
        s.position_history[1][w] = static_cast<uint8_t>(1 + (w * 3) % 13);
    }
    for (int t = 0; t < 4; ++t) s.round_counters[t] = 0;
    a.cup_round_3 = a.cup_round_4 = a.cup_round_county = 255;
    b.cup_round_3 = b.cup_round_4 = b.cup_round_county = 5;

    // National squads: side q takes slot q of clubs 0..19 (league sides) or 40..59 (union sides).
    for (int side = 0; side < kNationalSides; ++side) {
        NationalSquad& sq = s.national_squads[side];
        sq.count = 20;
        for (int e = 0; e < 20; ++e) {
            const int base = side < 5 ? 0 : (side < 10 ? 40 : 79 + (side - 10));
            sq.entries[e].club = static_cast<uint8_t>(side < 10 ? base + e : base);
            sq.entries[e].slot = static_cast<uint8_t>(side < 10 ? side % 5 : e % 18);
            sq.entries[e].selected = e < (side < 5 ? 13 : 15) ? 1 : 0;
        }
    }
}

}  // namespace tl::test
