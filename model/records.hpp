// The game's byte images: the club database and the game state block.
//
// These structs are the in-memory layout and, byte for byte, the save-file layout, so every size
// and every field offset is asserted below. Multi-byte numbers are little-endian on disk and the
// host is required to be little-endian, so the files are the bytes themselves.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

namespace tl {

static_assert(std::endian::native == std::endian::little,
              "save files are raw little-endian images");

constexpr int kClubRecords = 90;  // 0..89
constexpr int kClubsInPlay = 79;  // 0..78 take part in competitions
constexpr int kSquadSlots = 20;
constexpr int kManagers = 4;
constexpr int kNationalSides = 21;
constexpr int kTableRows = 100;  // 79 clubs + 21 national sides
constexpr int kTransferListSize = 16;
constexpr int kScoutEntry = 16;  // the scout's entry, after the sixteen public ones
constexpr uint8_t kNoClub = 255;
constexpr uint8_t kNationCode = 128;  // 128 + t names nation t in fixtures and results

// Players in a side: 13 in the league code, 15 in the union code.
constexpr int kLeagueTeamSize = 13;
constexpr int kUnionTeamSize = 15;
constexpr int team_size_of_code(bool union_code) {
    return union_code ? kUnionTeamSize : kLeagueTeamSize;
}
// The fewest players a club keeps: no sale, release or listing takes a player from a squad this
// small.
constexpr int kMinimumSquad = 15;

// PlayerRecord::absence: 0 when the player can play, 1..127 the days an ordinary injury keeps
// him out, kLongInjury + d a long injury with d days to go. The day pass counts both down and
// ends a long injury when it comes down to kLongInjury itself.
constexpr uint8_t kLongInjury = 128;
// The fewest days an injury in a match keeps a player out, ordinary or long.
constexpr int kShortestInjury = 7;
constexpr bool is_long_injury(int absence) {
    return absence >= kLongInjury;
}
// The days out that an absence stands for, either kind.
constexpr int injury_days(int absence) {
    return is_long_injury(absence) ? absence - kLongInjury : absence;
}

#pragma pack(push, 1)

struct PlayerRecord {
    char name[14];
    uint8_t age;
    uint8_t nationality;
    uint8_t overall;
    uint8_t try_weight;
    uint16_t kick_weight;
    uint8_t fitness;
    uint8_t scoring;
    uint8_t kicking;
    uint8_t season_tries;
    uint8_t season_goals;
    uint8_t season_drops;
    uint8_t games;
    uint8_t selected;
    uint8_t absence;
    uint8_t transfer_listed;
    uint32_t value;
    uint16_t wage;
    uint16_t bonus;
};

struct ClubRecord {
    char name[15];
    uint8_t code_kind;
    char ground[18];
    uint8_t rating;
    uint8_t player_count;
    uint16_t support;
    uint8_t county;
    uint8_t colour1;
    uint8_t colour2;
    PlayerRecord players[kSquadSlots];
};

struct TableRow {
    uint8_t played;
    uint8_t won;
    uint8_t drawn;
    uint8_t lost;
    uint16_t tries_for;
    uint16_t goals_for;
    uint8_t reserved_for[2];
    uint8_t drops_for;
    uint16_t tries_against;
    uint16_t goals_against;
    uint8_t reserved_against[2];
    uint8_t drops_against;
    uint16_t points_for;
    uint16_t points_against;
    uint8_t table_points;
    char home_results[7];
    char away_results[7];
};

struct ResultEntry {
    uint8_t home;
    uint8_t home_points;
    uint8_t away;
    uint8_t away_points;
};
// The day's results hold 40 entries; a home byte of 99 closes a list that does not fill them.
constexpr int kResultEntries = 40;
constexpr uint8_t kEndOfResults = 99;
// A list of fixture slots (club or World Cup team numbers) ends with a 255.
constexpr uint8_t kEndOfList = 255;

struct TransferEntry {
    uint8_t club;  // 255 = empty entry
    uint8_t slot;
    int32_t asking_price;
};

struct ManagerRecord {
    char name[13];
    uint8_t club;
    uint8_t international_side;
    uint8_t division;
    uint8_t cup_round_3;
    uint8_t physio;
    uint8_t scout;
    uint8_t coach;
    uint16_t prize_3;
    uint8_t cup_round_4;
    uint16_t prize_4;
    uint8_t cup_round_county;
    uint16_t prize_county;
    uint8_t offers_this_week;
    uint16_t gate_this_week;
    uint16_t wage_bill;
    uint16_t gate_last_week;
    int32_t other_income;
    int32_t other_costs;
    int32_t bank_balance;
    int32_t loan_available;
    int32_t loan_outstanding;
    uint16_t loan_repayment;
    uint16_t ticket_price;
    uint8_t current_rating;
    uint8_t average_rating;
    int32_t record_attendance;
    int32_t record_fee_paid;
    char record_fee_paid_player[14];
    int32_t record_fee_received;
    char record_fee_received_player[14];
    uint8_t highest_position;
    uint8_t highest_division;
    uint8_t lowest_position;
    uint8_t lowest_division;
    uint8_t best_win[3];
    uint8_t worst_defeat[3];
};

struct NationalEntry {
    uint8_t club;
    uint8_t slot;
    uint8_t selected;
};

struct NationalSquad {
    uint8_t reserved;
    uint8_t colour1;
    uint8_t colour2;
    uint8_t count;
    NationalEntry entries[20];
};

// Four arrays of 21 bytes indexed by the opponent's position in the manager's division list:
// own points at home, opponent's points there, opponent's points at home, own points away.
struct ResultsGrid {
    uint8_t home_own[21];
    uint8_t home_opponent[21];
    uint8_t away_opponent[21];
    uint8_t away_own[21];
};

struct GameState {
    uint8_t saves_left;
    uint8_t reserved_1;
    uint8_t manager_active[kManagers];
    TransferEntry transfer_list[kTransferListSize];
    TransferEntry scout_entry;
    TableRow table_rows[kTableRows];
    uint8_t reserved_3808[370];
    ResultEntry results[kResultEntries];
    ManagerRecord managers[kManagers];
    uint8_t job_offers[6];
    uint8_t reserved_4788[2];
    uint8_t international_posts_free[10];
    uint8_t standings_order[20][21];
    uint8_t training_activity[kManagers][kSquadSlots];
    uint8_t reserved_5300[200];
    uint8_t position_history[kManagers][40];
    int8_t balance_history[kManagers][40];
    ResultsGrid results_grids[kManagers];
    uint8_t cup_rounds_3[6][33];
    uint8_t cup_rounds_4[6][33];
    uint8_t cup_rounds_5[4][17];
    uint8_t cup_rounds_6[4][17];
    uint8_t cup_rounds_7[3][9];
    uint8_t cup_rounds_8[3][9];
    uint8_t cup_rounds_15[4][17];  // the draw of the 16 teams and a 255, then the knock-out rounds
    // Winner and runner-up per competition code 0..13. The pairs of codes 14 and 15 share their
    // bytes with the overview screen's state below (see `winners_of`).
    uint8_t winners[14][2];
    uint8_t viewed_competition;
    uint8_t viewed_competition_copy;
    uint8_t cups_mode;
    uint8_t cups_mode_copy;
    uint8_t detail_mode;
    uint8_t detail_mode_copy;
    uint8_t view_code;
    uint8_t season_flag;
    uint8_t cup_choice;
    uint8_t cup_choice_copy;
    uint8_t week;
    uint8_t day;
    uint8_t current_manager;
    uint8_t results_count;
    uint8_t results_mark;
    uint8_t results_day;
    uint8_t results_week;
    uint8_t manager_count;
    uint8_t club_count;
    uint8_t round_counters[7];
    uint8_t message_y;
    uint8_t reserved_6865;
    uint8_t initial_division_lists[74];
    uint8_t division_lists[74];
    uint8_t world_cup_groups[4][4];
    uint8_t league_international_sides[5];
    uint8_t union_international_sides[5];
    int32_t valuations[kManagers][kSquadSlots];
    NationalSquad national_squads[kNationalSides];
};

// One day of the season calendar: week 1..40, day 1..7, up to four {competition, round} pairs;
// a competition code of 0 ends the pairs. A week byte of 255 ends the calendar.
struct CalendarEntry {
    uint8_t week;
    uint8_t day;
    uint8_t pairs[4][2];
};

#pragma pack(pop)

#define TL_AT(type, field, offset) \
    static_assert(offsetof(type, field) == (offset), #type "." #field)

static_assert(sizeof(PlayerRecord) == 38);
TL_AT(PlayerRecord, name, 0);
TL_AT(PlayerRecord, age, 14);
TL_AT(PlayerRecord, nationality, 15);
TL_AT(PlayerRecord, overall, 16);
TL_AT(PlayerRecord, try_weight, 17);
TL_AT(PlayerRecord, kick_weight, 18);
TL_AT(PlayerRecord, fitness, 20);
TL_AT(PlayerRecord, scoring, 21);
TL_AT(PlayerRecord, kicking, 22);
TL_AT(PlayerRecord, season_tries, 23);
TL_AT(PlayerRecord, season_goals, 24);
TL_AT(PlayerRecord, season_drops, 25);
TL_AT(PlayerRecord, games, 26);
TL_AT(PlayerRecord, selected, 27);
TL_AT(PlayerRecord, absence, 28);
TL_AT(PlayerRecord, transfer_listed, 29);
TL_AT(PlayerRecord, value, 30);
TL_AT(PlayerRecord, wage, 34);
TL_AT(PlayerRecord, bonus, 36);

static_assert(sizeof(ClubRecord) == 801);
TL_AT(ClubRecord, name, 0);
TL_AT(ClubRecord, code_kind, 15);
TL_AT(ClubRecord, ground, 16);
TL_AT(ClubRecord, rating, 34);
TL_AT(ClubRecord, player_count, 35);
TL_AT(ClubRecord, support, 36);
TL_AT(ClubRecord, county, 38);
TL_AT(ClubRecord, colour1, 39);
TL_AT(ClubRecord, colour2, 40);
TL_AT(ClubRecord, players, 41);

static_assert(sizeof(TableRow) == 37);
TL_AT(TableRow, played, 0);
TL_AT(TableRow, won, 1);
TL_AT(TableRow, drawn, 2);
TL_AT(TableRow, lost, 3);
TL_AT(TableRow, tries_for, 4);
TL_AT(TableRow, goals_for, 6);
TL_AT(TableRow, reserved_for, 8);
TL_AT(TableRow, drops_for, 10);
TL_AT(TableRow, tries_against, 11);
TL_AT(TableRow, goals_against, 13);
TL_AT(TableRow, reserved_against, 15);
TL_AT(TableRow, drops_against, 17);
TL_AT(TableRow, points_for, 18);
TL_AT(TableRow, points_against, 20);
TL_AT(TableRow, table_points, 22);
TL_AT(TableRow, home_results, 23);
TL_AT(TableRow, away_results, 30);

static_assert(sizeof(ResultEntry) == 4);
TL_AT(ResultEntry, home, 0);
TL_AT(ResultEntry, home_points, 1);
TL_AT(ResultEntry, away, 2);
TL_AT(ResultEntry, away_points, 3);

static_assert(sizeof(TransferEntry) == 6);
TL_AT(TransferEntry, club, 0);
TL_AT(TransferEntry, slot, 1);
TL_AT(TransferEntry, asking_price, 2);

static_assert(sizeof(ManagerRecord) == 111);
TL_AT(ManagerRecord, name, 0);
TL_AT(ManagerRecord, club, 13);
TL_AT(ManagerRecord, international_side, 14);
TL_AT(ManagerRecord, division, 15);
TL_AT(ManagerRecord, cup_round_3, 16);
TL_AT(ManagerRecord, physio, 17);
TL_AT(ManagerRecord, scout, 18);
TL_AT(ManagerRecord, coach, 19);
TL_AT(ManagerRecord, prize_3, 20);
TL_AT(ManagerRecord, cup_round_4, 22);
TL_AT(ManagerRecord, prize_4, 23);
TL_AT(ManagerRecord, cup_round_county, 25);
TL_AT(ManagerRecord, prize_county, 26);
TL_AT(ManagerRecord, offers_this_week, 28);
TL_AT(ManagerRecord, gate_this_week, 29);
TL_AT(ManagerRecord, wage_bill, 31);
TL_AT(ManagerRecord, gate_last_week, 33);
TL_AT(ManagerRecord, other_income, 35);
TL_AT(ManagerRecord, other_costs, 39);
TL_AT(ManagerRecord, bank_balance, 43);
TL_AT(ManagerRecord, loan_available, 47);
TL_AT(ManagerRecord, loan_outstanding, 51);
TL_AT(ManagerRecord, loan_repayment, 55);
TL_AT(ManagerRecord, ticket_price, 57);
TL_AT(ManagerRecord, current_rating, 59);
TL_AT(ManagerRecord, average_rating, 60);
TL_AT(ManagerRecord, record_attendance, 61);
TL_AT(ManagerRecord, record_fee_paid, 65);
TL_AT(ManagerRecord, record_fee_paid_player, 69);
TL_AT(ManagerRecord, record_fee_received, 83);
TL_AT(ManagerRecord, record_fee_received_player, 87);
TL_AT(ManagerRecord, highest_position, 101);
TL_AT(ManagerRecord, highest_division, 102);
TL_AT(ManagerRecord, lowest_position, 103);
TL_AT(ManagerRecord, lowest_division, 104);
TL_AT(ManagerRecord, best_win, 105);
TL_AT(ManagerRecord, worst_defeat, 108);

static_assert(sizeof(NationalEntry) == 3);
static_assert(sizeof(NationalSquad) == 64);
TL_AT(NationalSquad, reserved, 0);
TL_AT(NationalSquad, colour1, 1);
TL_AT(NationalSquad, colour2, 2);
TL_AT(NationalSquad, count, 3);
TL_AT(NationalSquad, entries, 4);

static_assert(sizeof(ResultsGrid) == 84);
TL_AT(ResultsGrid, home_own, 0);
TL_AT(ResultsGrid, home_opponent, 21);
TL_AT(ResultsGrid, away_opponent, 42);
TL_AT(ResultsGrid, away_own, 63);

static_assert(sizeof(CalendarEntry) == 10);

static_assert(sizeof(GameState) == 8704);
TL_AT(GameState, saves_left, 0);
TL_AT(GameState, reserved_1, 1);
TL_AT(GameState, manager_active, 2);
TL_AT(GameState, transfer_list, 6);
TL_AT(GameState, scout_entry, 102);
TL_AT(GameState, table_rows, 108);
TL_AT(GameState, reserved_3808, 3808);
TL_AT(GameState, results, 4178);
TL_AT(GameState, managers, 4338);
TL_AT(GameState, job_offers, 4782);
TL_AT(GameState, reserved_4788, 4788);
TL_AT(GameState, international_posts_free, 4790);
TL_AT(GameState, standings_order, 4800);
TL_AT(GameState, training_activity, 5220);
TL_AT(GameState, reserved_5300, 5300);
TL_AT(GameState, position_history, 5500);
TL_AT(GameState, balance_history, 5660);
TL_AT(GameState, results_grids, 5820);
TL_AT(GameState, cup_rounds_3, 6156);
TL_AT(GameState, cup_rounds_4, 6354);
TL_AT(GameState, cup_rounds_5, 6552);
TL_AT(GameState, cup_rounds_6, 6620);
TL_AT(GameState, cup_rounds_7, 6688);
TL_AT(GameState, cup_rounds_8, 6715);
TL_AT(GameState, cup_rounds_15, 6742);
TL_AT(GameState, winners, 6810);
TL_AT(GameState, viewed_competition, 6838);
TL_AT(GameState, viewed_competition_copy, 6839);
TL_AT(GameState, cups_mode, 6840);
TL_AT(GameState, cups_mode_copy, 6841);
TL_AT(GameState, detail_mode, 6842);
TL_AT(GameState, detail_mode_copy, 6843);
TL_AT(GameState, view_code, 6844);
TL_AT(GameState, season_flag, 6845);
TL_AT(GameState, cup_choice, 6846);
TL_AT(GameState, cup_choice_copy, 6847);
TL_AT(GameState, week, 6848);
TL_AT(GameState, day, 6849);
TL_AT(GameState, current_manager, 6850);
TL_AT(GameState, results_count, 6851);
TL_AT(GameState, results_mark, 6852);
TL_AT(GameState, results_day, 6853);
TL_AT(GameState, results_week, 6854);
TL_AT(GameState, manager_count, 6855);
TL_AT(GameState, club_count, 6856);
TL_AT(GameState, round_counters, 6857);
TL_AT(GameState, message_y, 6864);
TL_AT(GameState, reserved_6865, 6865);
TL_AT(GameState, initial_division_lists, 6866);
TL_AT(GameState, division_lists, 6940);
TL_AT(GameState, world_cup_groups, 7014);
TL_AT(GameState, league_international_sides, 7030);
TL_AT(GameState, union_international_sides, 7035);
TL_AT(GameState, valuations, 7040);
TL_AT(GameState, national_squads, 7360);

#undef TL_AT

// Competition codes (one byte).
enum CompetitionCode : uint8_t {
    kLeagueDivision1 = 1,
    kLeagueDivision2 = 2,
    kChallengeCup = 3,
    kSecondCup = 4,
    kYorkshireCup = 5,
    kLancashireCup = 6,
    kPlayOffs1 = 7,
    kPlayOffs2 = 8,
    kUnionInternationals = 9,
    kLeagueInternationals = 10,
    kUnionDivision1 = 11,
    kUnionDivision2 = 12,
    kUnionDivision3 = 13,
    kWorldCup = 14,
    kWorldCupKnockOut = 15,
    kWorldCupGroup1 = 16,
    kWorldCupGroup2 = 17,
    kWorldCupGroup3 = 18,
    kWorldCupGroup4 = 19,
};

}  // namespace tl
