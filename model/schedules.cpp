/*
 * Maps a competition code to its built-in pairing table and answers how many rounds it has and
 * where a given round starts. Both lookups go through one switch, so the count and the bound on a
 * round come from the same entry.
 */
#include "model/schedules.hpp"

#include "model/records.hpp"

namespace tl {
namespace {

struct ScheduleView {
    const uint8_t* first;
    int rounds;
    int slot_size;
};

ScheduleView schedule_of(int code) {
    switch (code) {
        case kLeagueDivision1:
            return {&league1_schedule[0][0], 30, 15};
        case kLeagueDivision2:
            return {&league2_schedule[0][0], 33, 21};
        case kUnionDivision1:
        case kUnionDivision2:
        case kUnionDivision3:
            return {&union_schedule[0][0], 14, 13};
        case kUnionInternationals:
            return {&union_international_schedule[0][0], 10, 5};
        case kLeagueInternationals:
            return {&league_international_schedule[0][0], 10, 5};
        case kWorldCupGroup1:
        case kWorldCupGroup1 + 1:
        case kWorldCupGroup1 + 2:
        case kWorldCupGroup1 + 3:
            return {&world_cup_group_schedule[0][0], 3, 5};
        default:
            // Zero rounds and a null table let both callers handle an unknown code.
            return {nullptr, 0, 0};
    }
}

}  // namespace

int scheduled_round_count(int code) {
    return schedule_of(code).rounds;
}

const uint8_t* scheduled_round(int code, int round) {
    const ScheduleView s = schedule_of(code);
    if (s.first == nullptr || round < 0 || round >= s.rounds) return nullptr;
    // Slots lie end to end: with 15-byte slots, round 2 starts at byte 30.
    return s.first + round * s.slot_size;
}

}  // namespace tl
