/*
 * Holds the global world and random source, and maps club numbers, division codes and manager
 * indices onto that world. The record accessors use an index unchecked, so callers must keep it in
 * range.
 */
#include "core/world.hpp"

#include <cstring>

#include "core/random.hpp"
#include "text/text_table.hpp"

namespace tl {

World world;
RandomSource random_source;

void reset_world() { std::memset(&world, 0, sizeof world); }

ClubRecord& club_record(int club) { return world.clubs[club]; }

PlayerRecord& player_record(int club, int slot) { return world.clubs[club].players[slot]; }

bool is_union_club(int club) { return world.clubs[club].code_kind == 2; }

int team_size(int club) { return is_union_club(club) ? 15 : 13; }

const char* club_name(int club) {
    // Codes 128..143 take texts 260..275, so 130 gives text 262.
    if (club >= kNationCode && club < kNationCode + 16) return text(260 + (club - kNationCode));
    if (club >= 0 && club < kClubRecords) return world.clubs[club].name;
    return "";
}

ManagerRecord& manager(int index) { return world.state.managers[index]; }

ManagerRecord& current() { return world.state.managers[world.state.current_manager]; }

int club_of_current() { return current().club; }

TableRow& table_row(int row) { return world.state.table_rows[row]; }

bool is_division(int code) { return code == 1 || code == 2 || (code >= 11 && code <= 13); }

int division_size(int code) {
    switch (code) {
        case 1: return 14;
        case 2: return 21;
        default: return 13;
    }
}

// A start is the sum of the division sizes before it: 14 + 21 = 35, then 48 and 61.
int division_start(int code) {
    switch (code) {
        case 1: return 0;
        case 2: return 14;
        case 11: return 35;
        case 12: return 48;
        default: return 61;
    }
}

uint8_t& division_club(int code, int position) {
    return world.state.division_lists[division_start(code) + position];
}

// Codes 14 and 15 run past the winners array, so the address is taken from the whole state: code
// 14 lands on byte 6810 + 28 = 6838.
uint8_t* winners_of(int code) {
    return reinterpret_cast<uint8_t*>(&world.state) + offsetof(GameState, winners) + 2 * code;
}

// Table 2 counts from club 39, so club 40 gives {2, 1}.
ClubTableRef club_table_of(int club) {
    if (club <= 38) return {1, club};
    return {2, club - 39};
}

}  // namespace tl
