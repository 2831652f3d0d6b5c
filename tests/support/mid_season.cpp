/*
 * Fills the global world with a fixed picture of week 12, computed from club, slot and side
 * numbers so that each field has a predictable value. It starts from the fixture world and its
 * divisions, then adds managers, players, tables, results, cups and national squads. Table rows
 * are booked from made-up matches and sorted only once all are in. Later steps reuse the managers'
 * clubs and the division lists, so those come first.
 */
#include "tests/support/mid_season.hpp"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "model/table_sort.hpp"
#include "model/world.hpp"
#include "tests/club/fixture_world.hpp"

namespace tl::test {
namespace {

// One match between two table rows, its score made from `seed`.
void book_match(TableRow& home, TableRow& away, int seed) {
    // Seed 7 gives the home side 1 try, 3 goals and 1 drop, 4 + 6 + 1 = 11 points, and the away
    // side 2, 2 and 1, 8 + 4 + 1 = 13: an away win.
    const int ht = seed % 6, hg = (seed / 2) % 5, hd = seed % 2;
    const int at = (seed * 5 + 3) % 6, ag = (seed / 3) % 4, ad = (seed / 5) % 2;
    const int hp = 4 * ht + 2 * hg + hd, ap = 4 * at + 2 * ag + ad;
    // Takes one side's tries, goals, drops and points, then the opponent's in the same order.
    auto book = [](TableRow& r, int t, int g, int d, int p, int ot, int og, int od, int op) {
        ++r.played;
        if (p > op)
            ++r.won;
        else if (p == op)
            ++r.drawn;
        else
            ++r.lost;
        // Worked out anew from the wins and draws instead of added to, so it must follow the
        // counting above.
        r.table_points = static_cast<uint8_t>(2 * r.won + r.drawn);
        r.tries_for = static_cast<uint16_t>(r.tries_for + t);
        r.goals_for = static_cast<uint16_t>(r.goals_for + g);
        r.drops_for = static_cast<uint8_t>(r.drops_for + d);
        r.points_for = static_cast<uint16_t>(r.points_for + p);
        r.tries_against = static_cast<uint16_t>(r.tries_against + ot);
        r.goals_against = static_cast<uint16_t>(r.goals_against + og);
        r.drops_against = static_cast<uint8_t>(r.drops_against + od);
        r.points_against = static_cast<uint16_t>(r.points_against + op);
    };
    book(home, ht, hg, hd, hp, at, ag, ad, ap);
    book(away, at, ag, ad, ap, ht, hg, hd, hp);
}

}  // namespace

void set_up_mid_season() {
    make_fixture_world();
    copy_fixture_divisions();
    GameState& s = game_state();
    s.manager_count = 2;
    s.manager_active[0] = s.manager_active[1] = 1;
    s.week = 12;
    s.day = 3;
    // The results on show are from the last day of the week before, not from the current day.
    s.results_day = 7;
    s.results_week = 11;
    // Club 0 is a real club, so an empty entry needs the explicit no-club mark.
    for (TransferEntry& e : s.transfer_list) e.club = kNoClub;
    s.scout_entry.club = kNoClub;
    s.viewed_competition = s.viewed_competition_copy = kLeagueDivision1;
    s.view_code = 1;

    ManagerRecord& a = manager(0);
    std::snprintf(a.name, sizeof a.name, "ARLO");
    a.club = division_club(kLeagueDivision1, 3);
    a.division = kLeagueDivision1;
    a.international_side = 255;
    a.scout = 2;
    a.ticket_price = 12;
    a.loan_available = 50000;
    a.bank_balance = 20000;
    a.highest_division = a.lowest_division = kLeagueDivision1;
    ManagerRecord& b = manager(1);
    std::snprintf(b.name, sizeof b.name, "BRYN");
    b.club = division_club(kUnionDivision2, 5);
    b.division = kUnionDivision2;
    b.international_side = 255;
    b.ticket_price = 12;
    b.loan_available = 50000;
    b.bank_balance = 20000;
    b.highest_division = b.lowest_division = kUnionDivision2;

    for (int c = 0; c < kClubsInPlay; ++c) {
        ClubRecord& club = club_record(c);
        club.code_kind = c >= 40 ? 2 : 1;
        club.colour1 = static_cast<uint8_t>(c % 10);
        club.colour2 = static_cast<uint8_t>((c + 3) % 10);
        std::snprintf(club.ground, sizeof club.ground, "GROUND%02d", c);
        for (int p = 0; p < occupied_slots(club); ++p) {
            PlayerRecord& pl = club.players[p];
            // The remainders keep each value in a plausible range while varying it by club and
            // slot: ages run from 18 to 32 and overall from 40 to 94.
            pl.age = static_cast<uint8_t>(18 + (c + p) % 15);
            pl.nationality = static_cast<uint8_t>((c >= 40 ? 5 : 0) + (c + p) % 5);
            pl.overall = static_cast<uint8_t>(40 + (c * 3 + p * 5) % 55);
            pl.scoring = static_cast<uint8_t>(30 + (c + p * 3) % 60);
            pl.kicking = static_cast<uint8_t>(20 + (c * 5 + p) % 70);
            pl.season_tries = static_cast<uint8_t>(p % 4);
            pl.season_goals = static_cast<uint8_t>(p % 3);
            pl.season_drops = static_cast<uint8_t>(p % 2);
            pl.games = static_cast<uint8_t>(8 + p % 4);
            // The first slots make up the team, as many as the club's code fields.
            pl.selected = p < team_size(c) ? 1 : 0;
        }
    }
    // Every row is booked from matches, both sides at once, so each division's sums agree.
    for (int c = 0; c < kClubsInPlay; ++c) {
        // Seven bytes are the six letters and the closing zero.
        std::memcpy(table_row(c).home_results, c % 2 ? "WWLDXX" : "LWWDWL", 7);
        std::memcpy(table_row(c).away_results, c % 3 ? "DLWXXX" : "WWWLLD", 7);
    }
    // Each club is at home to the next three in its list, wrapping at the end, so every row gets
    // three home and three away matches. In a division of 14, club 0 hosts 1, 2 and 3 and visits
    // 11, 12 and 13.
    for (int code : {1, 2, 11, 12, 13}) {
        const int n = division_size(code);
        for (int i = 0; i < n; ++i)
            for (int j = 1; j <= 3; ++j)
                book_match(table_row(division_club(code, i)),
                           table_row(division_club(code, (i + j) % n)), i * 7 + j * 3);
    }
    for (int side = 0; side < kNationalSides; ++side) {
        std::memcpy(table_row(79 + side).home_results, "XXXXXX", 7);
        std::memcpy(table_row(79 + side).away_results, "XXXXXX", 7);
    }
    // The first five sides form a ring of their own: side 4 hosts side 0, and each side plays
    // twice.
    for (int side = 0; side < 5; ++side)
        book_match(table_row(79 + side), table_row(79 + (side + 1) % 5), side * 5 + 2);
    // The other sides form a second ring starting at side 5: side 5 hosts side 6, and side 20
    // would wrap back to side 5.
    for (int side = 5; side < kNationalSides; ++side)
        book_match(table_row(79 + side), table_row(79 + 5 + (side - 4) % 16), side * 3 + 1);
    for (int g = 0; g < 4; ++g)
        for (int t = 0; t < 4; ++t) s.world_cup_groups[g][t] = static_cast<uint8_t>(4 * g + t);
    // Sorting has to wait until all matches above are booked, since the order depends on the rows.
    for (int code : {1, 2, 11, 12, 13, 16, 17, 18, 19, 10, 9}) sort_table(code);

    // The day's results: 18 fixtures, the first of them the manager's, ended by 99.
    for (int i = 0; i < kMidSeasonResults; ++i) {
        ResultEntry& e = s.results[i];
        // Other fixtures pair neighbouring numbers within clubs 14 to 34, so no club meets itself:
        // i = 1 gives 16 against 17, and i = 10 gives 34 against 14.
        e.home = static_cast<uint8_t>(i == 0 ? a.club : 14 + (i * 2) % 21);
        e.away = static_cast<uint8_t>(i == 0 ? division_club(kLeagueDivision1, 9)
                                             : 14 + (i * 2 + 1) % 21);
        e.home_points = static_cast<uint8_t>(i * 3 % 40);
        e.away_points = static_cast<uint8_t>(i * 5 % 37);
    }
    // The end mark takes one entry beyond the last fixture, and the count leaves it out.
    s.results[kMidSeasonResults].home = 99;
    s.results_count = kMidSeasonResults;

    // Manager 0's grid: a home win, a home draw, a home defeat, an away win, an away draw, and the
    // rest unplayed.
    // As the season start leaves them: the first and third arrays unplayed, the others zero.
    for (ResultsGrid& g : s.results_grids) {
        std::memset(&g, 0, sizeof g);
        // Must come after the zeroing, which would wipe the marks; 255 is needed because 0 is a
        // possible score.
        std::memset(g.home_own, 255, sizeof g.home_own);
        std::memset(g.away_opponent, 255, sizeof g.away_opponent);
    }
    ResultsGrid& g = s.results_grids[0];
    g.home_own[0] = 20;
    g.home_opponent[0] = 10;
    g.home_own[1] = 12;
    g.home_opponent[1] = 12;
    g.home_own[2] = 4;
    g.home_opponent[2] = 30;
    // In the away half the mark sits in the opponent's array, so both scores must be written for
    // the match to count as played.
    g.away_opponent[4] = 8;
    g.away_own[4] = 16;
    g.away_opponent[5] = 14;
    g.away_own[5] = 14;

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
    // The manager's own points come first, then the opponent's, then the opponent's club: 40 to 6
    // here, and 2 to 36 in the defeat below.
    a.best_win[0] = 40;
    a.best_win[1] = 6;
    a.best_win[2] = division_club(kLeagueDivision1, 7);
    a.worst_defeat[0] = 2;
    a.worst_defeat[1] = 36;
    a.worst_defeat[2] = division_club(kLeagueDivision1, 8);
    for (int w = 1; w <= 12; ++w) {
        // Positions stay within the division's size, 14 for the first manager and 13 for the
        // second; week 3 gives 1 + 15 % 14 = 2. Week 0 is not written.
        s.position_history[0][w] = static_cast<uint8_t>(1 + (w * 5) % 14);
        s.position_history[1][w] = static_cast<uint8_t>(1 + (w * 3) % 13);
    }
    // The Challenge Cup's first round (week 15) is drawn, with the manager's club at home in its
    // first tie; the second cup's preliminary round is drawn for week 22; both county cups have had
    // their finals.
    const uint8_t preliminary[] = {20, 21, 22, 23, 24, 26, 27, 28, 29, 30, 31, 32, 255};
    std::memcpy(s.cup_rounds_3[0], preliminary, sizeof preliminary);
    uint8_t first_round[33];
    first_round[0] = 3;
    first_round[1] = 25;
    for (int i = 2, club = 0; i < 32; ++i, ++club) {
        // Clubs 3 and 25 already hold the first tie and are stepped over, so the 30 remaining
        // places take the rest of clubs 0 to 31 once each. The repeated test would matter only if
        // the two numbers were adjacent.
        if (club == 3 || club == 25) ++club;
        if (club == 3 || club == 25) ++club;
        first_round[i] = static_cast<uint8_t>(club);
    }
    // The list needs 33 bytes: 32 clubs and the closing 255.
    first_round[32] = 255;
    std::memcpy(s.cup_rounds_3[1], first_round, sizeof first_round);
    const uint8_t second_cup[] = {30, 31, 12, 13, 14, 15, 16, 17, 18, 19, 5, 7, 255};
    std::memcpy(s.cup_rounds_4[0], second_cup, sizeof second_cup);
    // Each counter matches the latest list drawn above, round 1 for the first cup and round 0 for
    // the second; 4 stands one past a county cup's final.
    s.round_counters[0] = 1;
    s.round_counters[1] = 0;
    s.round_counters[2] = s.round_counters[3] = 4;
    winners_of(kYorkshireCup)[0] = 11;
    winners_of(kYorkshireCup)[1] = 4;
    winners_of(kLancashireCup)[0] = 17;
    winners_of(kLancashireCup)[1] = 30;
    a.cup_round_3 = 0;
    a.cup_round_4 = 255;
    a.cup_round_county = 2;
    a.prize_county = 1500;
    b.cup_round_3 = b.cup_round_4 = b.cup_round_county = 5;

    // National squads: side q takes slot q of clubs 0..19 (league sides) or 40..59 (union sides).
    for (int side = 0; side < kNationalSides; ++side) {
        NationalSquad& sq = s.national_squads[side];
        sq.count = 20;
        for (int e = 0; e < 20; ++e) {
            // Sides 0 to 9 draw on twenty clubs each, while a later side has one row of its own:
            // side 7 uses clubs 40 to 59, side 12 only number 81.
            const int base = side < 5 ? 0 : (side < 10 ? 40 : 79 + (side - 10));
            sq.entries[e].club = static_cast<uint8_t>(side < 10 ? base + e : base);
            // Sides sharing the same clubs take different slots, so no player is in two squads.
            // For the later sides the slot wraps at 18, so entries 18 and 19 name slots 0 and 1
            // again.
            sq.entries[e].slot = static_cast<uint8_t>(side < 10 ? side % 5 : e % 18);
            sq.entries[e].selected = e < (side < 5 ? 13 : 15) ? 1 : 0;
        }
    }
}

}  // namespace tl::test
