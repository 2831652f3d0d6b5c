#include "rules/season_end.hpp"

#include <cstddef>
#include <cstring>

#include "model/world.hpp"
#include "rules/decisions.hpp"
#include "rules/finances.hpp"
#include "rules/manager_review.hpp"
#include "rules/player_generation.hpp"
#include "rules/player_moves.hpp"
#include "rules/season_start.hpp"
#include "rules/team_selection.hpp"

namespace tl {
namespace {

constexpr int kRetirementAge = 33;
constexpr int kFirstYouthClub = 35;
constexpr int kYouthClubs = 5;

// The active manager who runs the club, or -1.
int manager_running(int club) {
    for (const int g : active_managers()) {
        if (manager(g).club == club) return g;
    }
    return -1;
}

int held(int v, int low, int high) {
    return v < low ? low : (v > high ? high : v);
}

// --- ageing ---------------------------------------------------------------------------------

uint32_t value_of(const PlayerRecord& p) {
    int c = 20;
    if (p.overall > 95) {
        c = 1000;
    } else if (p.overall > 85) {
        c = 500;
    } else if (p.overall > 50) {
        c = 200;
    }
    return static_cast<uint32_t>((p.kick_weight + 2 * p.try_weight + c) / 20) * 1000u;
}

// A manager's retiring player makes way for a youth player, who takes his slot; the retired player
// goes to the youth place. Returns false, and moves nobody, when the drawn youth club has nobody
// to give (its squad was emptied by promotions): the slot is then renewed like a computer club's.
bool replace_from_youth(int g, int club, int slot, int& youth_club, int& youth_slot) {
    youth_club = kFirstYouthClub + random_below(kYouthClubs);
    youth_slot = random_below(club_record(youth_club).player_count);
    if (youth_slot >= occupied_slots(club_record(youth_club))) return false;
    char retiring[sizeof(PlayerRecord::name) + 1] = {};
    std::memcpy(retiring, player_record(club, slot).name, sizeof(PlayerRecord::name));
    decisions().see_retirement(g, retiring, player_record(youth_club, youth_slot).name);
    swap_players(slot, club, youth_slot, youth_club);
    return true;
}

}  // namespace

// --- positions -------------------------------------------------------------------------------

uint8_t& standings_club(int division, int entry) {
    int place = game_state().standings_order[division][entry];
    if (place >= division_size(division)) place = division_size(division) - 1;
    return division_club(division, place);
}

int club_at_position(int division, int from_top) {
    return standings_club(division, division_size(division) - from_top);
}

int position_of(int division, int club) {
    if (!is_division(division)) return 0;
    const int size = division_size(division);
    for (int j = 0; j < size; ++j) {
        if (standings_club(division, j) == club) return size - j;
    }
    return 0;
}

// --- club ratings ----------------------------------------------------------------------------

// The top division of each world sets the higher standard; union division 1 is held to the
// standard of league division 1, and union divisions 2 and 3 to that of league division 2.
int club_standard(int division, int position) {
    const bool top = division == kLeagueDivision1 || division == kUnionDivision1;
    if (top) return position <= 7 ? 75 : 60;
    return position <= 7 ? 45 : 30;
}

void set_club_ratings() {
    for (const int g : active_managers()) {
        const ManagerRecord& m = manager(g);
        int division = m.division;
        if (division < kUnionDivision1 && division != kLeagueDivision1) division = kLeagueDivision2;
        const int p = position_of(division, m.club);
        if (p == 0) continue;  // a club outside its division's table has no standard to meet
        const int s = club_standard(division, p);
        ClubRecord& club = club_record(m.club);
        club.rating = static_cast<uint8_t>(s);
        const int count = occupied_slots(club);
        for (int k = 0; k < count; ++k) {
            PlayerRecord& player = club.players[k];
            if (player.overall >= s) continue;
            const int overall = s - 15 + random_below(25);
            player.overall = static_cast<uint8_t>(overall > 99 ? 99 : overall);
        }
    }
}

// --- promotion and relegation ----------------------------------------------------------------

void exchange_promoted_clubs() {
    struct Move {
        int division;
        bool from_top;  // the top three of the division, else the bottom three
        int to;
    };
    // The managers' divisions first, in this order, then the lists.
    static const Move kMoves[] = {
        {kLeagueDivision2, true, kLeagueDivision1}, {kUnionDivision2, true, kUnionDivision1},
        {kUnionDivision3, true, kUnionDivision2},   {kLeagueDivision1, false, kLeagueDivision2},
        {kUnionDivision1, false, kUnionDivision2},  {kUnionDivision2, false, kUnionDivision3},
    };
    static const int kPairs[][2] = {
        {kLeagueDivision1, kLeagueDivision2},
        {kUnionDivision1, kUnionDivision2},
        {kUnionDivision2, kUnionDivision3},
    };
    for (int i = 0; i < 3; ++i) {
        // Every club is looked up before any manager's division changes, so that a manager
        // promoted in one move cannot be found again by the next.
        int movers[6];
        for (int k = 0; k < 6; ++k) {
            const Move& mv = kMoves[k];
            const int entry = mv.from_top ? division_size(mv.division) - 1 - i : i;
            movers[k] = standings_club(mv.division, entry);
        }
        for (int k = 0; k < 6; ++k) {
            for (int g = 0; g < managers_in_play(); ++g) {
                if (manager(g).club == movers[k])
                    manager(g).division = static_cast<uint8_t>(kMoves[k].to);
            }
        }
        for (const auto& pair : kPairs) {
            const int upper = pair[0];
            const int lower = pair[1];
            uint8_t& down = standings_club(upper, i);
            uint8_t& up = standings_club(lower, division_size(lower) - 1 - i);
            const uint8_t club = down;
            down = up;
            up = club;
        }
    }
}

void promote_and_relegate() {
    exchange_promoted_clubs();
    decisions().see_season_summary();
}

// --- ageing ----------------------------------------------------------------------------------

// Worked in signed arithmetic: an old value below 10 must give 20, not wrap to a byte near 255.
void make_new_player(PlayerRecord& player, const PlayerRecord& base) {
    const int overall = held(base.overall + random_below(20) - 10, 20, 99);
    const int try_weight = held(base.try_weight + random_below(20) - 10, 20, 99);
    const int kick_weight =
        held(static_cast<int>(base.kick_weight) + random_below(20) - 10, 20, 99);
    player.age = 18;
    player.overall = static_cast<uint8_t>(overall);
    player.try_weight = static_cast<uint8_t>(try_weight);
    player.kick_weight = static_cast<uint16_t>(kick_weight);
    player.value = value_of(player);
    player.wage = wage_for(player.overall, player.kick_weight);
    player.bonus = bonus_for(player.wage);
}

void age_players() {
    const int clubs =
        game_state().club_count < kClubRecords ? game_state().club_count : kClubRecords;
    // A manager's retired player goes to a youth place. When that youth club comes later in the
    // club order he would be a year older again and retire a second time in the same season's end,
    // which happens only to league managers' players; every player ages once.
    bool arrived[kYouthClubs][kSquadSlots] = {};
    for (int c = 0; c < clubs; ++c) {
        const int count = occupied_slots(club_record(c));
        for (int k = 0; k < count; ++k) {
            const bool youth_club = c >= kFirstYouthClub && c < kFirstYouthClub + kYouthClubs;
            if (youth_club && arrived[c - kFirstYouthClub][k]) continue;
            PlayerRecord& player = player_record(c, k);
            if (player.age < 255) ++player.age;
            if (player.age < kRetirementAge) continue;
            // A computer club's new player grows from the retiring player's own values.
            PlayerRecord base = player;
            const int g = manager_running(c);
            int from_club = 0;
            int from_slot = 0;
            if (g >= 0 && replace_from_youth(g, c, k, from_club, from_slot)) {
                base = player_record(from_club, from_slot);
                arrived[from_club - kFirstYouthClub][from_slot] = true;
            }
            make_new_player(player_record(c, k), base);
        }
    }
}

// --- clearing --------------------------------------------------------------------------------

void clear_club_tables() {
    for (int row = 0; row < kClubsInPlay; ++row) {
        std::memset(&table_row(row), 0, offsetof(TableRow, home_results));
    }
}

void clear_international_tables() {
    for (int row = kClubsInPlay; row < kTableRows; ++row) {
        std::memset(&table_row(row), 0, offsetof(TableRow, home_results));
    }
}

void clear_player_season_stats() {
    for (int c = 0; c < kClubRecords; ++c) {
        ClubRecord& club = club_record(c);
        const int count = occupied_slots(club);
        for (int k = 0; k < count; ++k) {
            PlayerRecord& p = club.players[k];
            p.season_tries = 0;
            p.season_goals = 0;
            p.season_drops = 0;
            p.games = 0;
        }
    }
}

// --- the season's end ------------------------------------------------------------------------

void end_season() {
    GameState& s = game_state();
    set_club_ratings();
    s.saves_left = static_cast<uint8_t>(3 * s.manager_count);
    promote_and_relegate();
    season_start_reset();
    // The reset gives the turn to manager 0, who may have left the game in an earlier season.
    give_turn_to_first_manager();
    deal_divisions();
    s.results[0].home = 99;
    s.results_count = 0;
    for (int c = 0; c < 40; ++c) {
        std::memcpy(table_row(c).home_results, "XXXXXX", 7);
        std::memcpy(table_row(c).away_results, "XXXXXX", 7);
    }
    clear_club_tables();
    // The World Cup groups booked into the union home nations' rows; without this the next
    // union internationals would start from the World Cup's results.
    clear_international_tables();
    age_players();
    clear_player_season_stats();

    select_computer_teams();
    draw_season_cups();
    for (const int g : active_managers()) set_new_season_cup_fields(g);
    build_national_squads();
    pick_national_sides();

    int32_t advance_sales[kManagers];
    review_managers(advance_sales);
    pay_advance_ticket_sales(advance_sales);
    if (managers_left() == 0) game_over();
}

}  // namespace tl
