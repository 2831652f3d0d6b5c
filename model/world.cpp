/*
 * Holds the game's one World and turns club numbers, competition codes and table rows into
 * references, pointers and sizes within it. The references and pointers lead into the live state,
 * so a write through them changes the game at once. Most lookups index without a range check and
 * rely on the caller's number, while the cup and counter lookups refuse codes outside their set.
 */
#include "model/world.hpp"

#include <cstring>

#include "model/random.hpp"
#include "text/text_table.hpp"

namespace tl {

World world;
RandomSource random_source;

void reset_world() {
    // Clears the records as raw bytes, so World must stay a plain type without constructors or
    // pointers it owns. random_source is left as it is.
    std::memset(&world, 0, sizeof world);
}

bool is_union_club(int club) {
    return world.clubs[club].code_kind == 2;
}

int team_size(int club) {
    return team_size_of_code(is_union_club(club));
}

const char* club_name(int club) {
    if (club >= kNationCode && club < kNationCode + 16)
        return text(Txt::NationEngland + (club - kNationCode));
    // A number outside both ranges, such as the 255 of a manager who has left, falls through to
    // the empty name instead of indexing past the records.
    if (club >= 0 && club < kClubRecords) return world.clubs[club].name;
    return "";
}

int club_of_current() {
    return current().club;
}

bool is_manager_club(int club) {
    const GameState& s = world.state;
    for (int m = 0; m < managers_in_play(s); ++m) {
        if (s.managers[m].club == club) return true;
    }
    return false;
}

TableRow& table_row(int row) {
    return world.state.table_rows[row];
}

bool is_division(int code) {
    return code == kLeagueDivision1 || code == kLeagueDivision2 ||
           (code >= kUnionDivision1 && code <= kUnionDivision3);
}

// Sizes and starts must agree, since the lists lie end to end: 0 + 14 = 14, 14 + 21 = 35, 35 + 13
// = 48, 48 + 13 = 61. Any other code gets the default, so test is_division first.
int division_size(int code) {
    switch (code) {
        case kLeagueDivision1:
            return 14;
        case kLeagueDivision2:
            return 21;
        default:
            return 13;
    }
}

int division_start(int code) {
    switch (code) {
        case kLeagueDivision1:
            return 0;
        case kLeagueDivision2:
            return 14;
        case kUnionDivision1:
            return 35;
        case kUnionDivision2:
            return 48;
        default:
            return 61;
    }
}

uint8_t& division_club(int code, int position) {
    return world.state.division_lists[division_start(code) + position];
}

uint8_t* winners_of(int code) {
    // Works from the start of the state in bytes, because codes 14 and 15 reach beyond the winners
    // themselves. Code 3 lies 6 bytes after the first pair.
    return reinterpret_cast<uint8_t*>(&world.state) + offsetof(GameState, winners) + 2 * code;
}

namespace {

struct CupSlots {
    uint8_t* first;
    int size;
    int count;
};

CupSlots cup_slots(int code) {
    GameState& s = world.state;
    switch (code) {
        case kChallengeCup:
            return {&s.cup_rounds_3[0][0], 33, 6};
        case kSecondCup:
            return {&s.cup_rounds_4[0][0], 33, 6};
        case kYorkshireCup:
            return {&s.cup_rounds_5[0][0], 17, 4};
        case kLancashireCup:
            return {&s.cup_rounds_6[0][0], 17, 4};
        case kPlayOffs1:
            return {&s.cup_rounds_7[0][0], 9, 3};
        case kPlayOffs2:
            return {&s.cup_rounds_8[0][0], 9, 3};
        case kWorldCupKnockOut:
            return {&s.cup_rounds_15[0][0], 17, 4};
        default:
            return {nullptr, 0, 0};
    }
}

}  // namespace

uint8_t* cup_round(int code, int round) {
    const CupSlots slots = cup_slots(code);
    // Round 2 of kYorkshireCup starts 2 * 17 = 34 bytes in; round 4 is past its four rounds and
    // gives null.
    if (slots.first == nullptr || round < 0 || round >= slots.count) return nullptr;
    return slots.first + round * slots.size;
}

int cup_round_size(int code) {
    return cup_slots(code).size;
}
int cup_round_count(int code) {
    return cup_slots(code).count;
}

uint8_t* round_counter_of(int code) {
    GameState& s = world.state;
    // Relies on the six codes being consecutive from kChallengeCup to kPlayOffs2, which fill
    // counters 0 to 5.
    if (code >= kChallengeCup && code <= kPlayOffs2) return &s.round_counters[code - kChallengeCup];
    if (code == kWorldCupKnockOut) return &s.round_counters[6];
    return nullptr;
}

int round_counter(int code) {
    const uint8_t* counter = round_counter_of(code);
    return counter != nullptr ? *counter : 0;
}

TransferEntry& transfer_entry(int entry) {
    GameState& s = world.state;
    return entry < kTransferListSize ? s.transfer_list[entry] : s.scout_entry;
}

ClubTableRef club_table_of(int club) {
    // Club 38 is the last of table 1; club 39 becomes record 0 of table 2.
    if (club <= 38) return {1, club};
    return {2, club - 39};
}

}  // namespace tl
