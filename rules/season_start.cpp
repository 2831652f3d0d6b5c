#include "rules/season_start.hpp"

#include <cstddef>
#include <cstring>

#include "model/random.hpp"
#include "model/widths.hpp"
#include "model/world.hpp"

namespace tl {
namespace {

constexpr int kNationalEntries = 20;
constexpr int kDrawnSides = 10;  // sides 0..9 are drawn from the clubs; 10..20 are fixed squads
// The threshold falls by 5 every 201 attempts, reaching "any player of the nationality" after
// 18 falls. Another 22 falls' worth of attempts without a full side means the clubs do not hold
// enough such players, and the rest of the side is filled without the draw.
constexpr int kAttemptsPerFall = 201;
constexpr int kSquadAttemptLimit = kAttemptsPerFall * 40;

bool valid_player(int club, int slot) {
    return club >= 0 && club < kClubRecords && slot >= 0 && slot < kSquadSlots;
}

// Writes a random order of source[0..count) into target, one draw per position, drawing again
// while the drawn element is already placed. Elements are told apart by their index, so the walk
// ends even if the source holds a club twice.
void deal(const uint8_t* source, int count, uint8_t* target) {
    uint8_t copy[32];
    bool placed[32] = {};
    std::memcpy(copy, source, static_cast<size_t>(count));
    for (int position = 0; position < count; ++position) {
        int k;
        do {
            k = random_below(count);
        } while (placed[k]);
        placed[k] = true;
        target[position] = copy[k];
    }
}

void draw_national_cup(uint8_t (*rounds)[33]) {
    bool drawn[40] = {};
    uint8_t* round0 = rounds[0];
    int n = 0;
    while (n < 9) {
        const int c = random_below(35);
        if (drawn[c]) continue;
        drawn[c] = true;
        round0[n++] = static_cast<uint8_t>(c);
    }
    while (n < 12) {
        const int c = 35 + random_below(5);
        if (drawn[c]) continue;
        drawn[c] = true;
        round0[n++] = static_cast<uint8_t>(c);
    }
    round0[12] = kNoClub;
    int k = 0;
    for (int c = 0; c < 35; ++c) {
        if (!drawn[c]) rounds[1][k++] = static_cast<uint8_t>(c);
    }
}

bool in_round(const uint8_t* round, int size, int club) {
    for (int i = 0; i < size && round[i] != kNoClub; ++i) {
        if (round[i] == club) return true;
    }
    return false;
}

void draw_county_cup(int code, uint8_t* round0) {
    uint8_t clubs[16];
    int count = 0;
    for (int c = 0; c < 35 && count < 16; ++c) {
        if (club_record(c).county == code) clubs[count++] = static_cast<uint8_t>(c);
    }
    deal(clubs, count, round0);
    round0[count] = kNoClub;
}

bool in_side(const NationalSquad& squad, int filled, int club, int slot) {
    for (int j = 0; j < filled; ++j) {
        if (squad.entries[j].club == club && squad.entries[j].slot == slot) return true;
    }
    return false;
}

// The rest of a side whose draw found too few players: the best unused players of the
// nationality in the side's club range (ties to the lower club, then slot), then, should the
// nationality run out, the best unused players of the range at all.
void fill_side_without_draw(int side, NationalSquad& squad, int filled, int first, int count) {
    for (int pass = 0; pass < 2 && filled < kNationalEntries; ++pass) {
        while (filled < kNationalEntries) {
            int best_club = -1, best_slot = -1, best_overall = -1;
            for (int c = first; c < first + count; ++c) {
                for (int s = 0; s < occupied_slots(club_record(c)); ++s) {
                    const PlayerRecord& p = player_record(c, s);
                    if (pass == 0 && p.nationality != side) continue;
                    if (p.overall <= best_overall || in_side(squad, filled, c, s)) continue;
                    best_club = c;
                    best_slot = s;
                    best_overall = p.overall;
                }
            }
            if (best_club < 0) break;
            squad.entries[filled].club = static_cast<uint8_t>(best_club);
            squad.entries[filled].slot = static_cast<uint8_t>(best_slot);
            ++filled;
        }
    }
    // Only clubs without players are left: the entries repeat the range's first slot, which
    // names an empty record rather than a foreign one.
    for (; filled < kNationalEntries; ++filled) {
        squad.entries[filled].club = static_cast<uint8_t>(first);
        squad.entries[filled].slot = 0;
    }
}

void build_drawn_side(int side) {
    NationalSquad& squad = game_state().national_squads[side];
    const int first = side < 5 ? 0 : 35;
    const int count = side < 5 ? 35 : 40;
    int threshold = 85;
    int attempts = 0;
    int total = 0;
    int filled = 0;
    while (filled < kNationalEntries) {
        if (total == kSquadAttemptLimit) {
            fill_side_without_draw(side, squad, filled, first, count);
            return;
        }
        const int club = first + random_below(count);
        const int slot = random_below(occupied_slots(club_record(club)));
        const PlayerRecord& p = player_record(club, slot);
        // A club without players yields its empty first slot, which is never taken.
        if (slot < occupied_slots(club_record(club)) && p.nationality == side &&
            p.overall > threshold && !in_side(squad, filled, club, slot)) {
            squad.entries[filled].club = static_cast<uint8_t>(club);
            squad.entries[filled].slot = static_cast<uint8_t>(slot);
            ++filled;
        }
        ++total;
        if (++attempts == kAttemptsPerFall) {
            threshold -= 5;
            attempts = 0;
        }
    }
}

}  // namespace

void new_club_setup(int m) {
    GameState& s = game_state();
    ManagerRecord& r = manager(m);
    for (int slot = 0; slot < kSquadSlots; ++slot) {
        s.training_activity[m][slot] = static_cast<uint8_t>(random_below(4));
    }
    r.bank_balance = 20000;
    r.loan_available = 50000;
    r.loan_outstanding = 0;
    r.loan_repayment = 0;
    // What the last week's accounts left due belongs to the club he leaves (its interest, loan
    // repayment and staff, or its interest earned): his first week here books only this club's.
    r.other_income = 0;
    r.other_costs = 0;
    // The stored byte is 240 (as a signed chart value, -16); the week's accounts overwrite it
    // before the chart ever shows week 1.
    s.balance_history[m][0] = as_s8(240);
    for (int slot = 0; slot < kSquadSlots; ++slot) s.valuations[m][slot] = 1000;
    r.physio = 0;
    r.scout = 0;
    r.coach = 0;
    r.ticket_price = 12;
    uint8_t* bytes = reinterpret_cast<uint8_t*>(&r);
    std::memset(
        bytes + offsetof(ManagerRecord, current_rating), 0,
        offsetof(ManagerRecord, highest_position) - offsetof(ManagerRecord, current_rating));
    std::memset(bytes + offsetof(ManagerRecord, best_win), 0,
                sizeof(ManagerRecord) - offsetof(ManagerRecord, best_win));
}

void season_start_reset() {
    GameState& s = game_state();
    s.week = 0;
    s.day = 1;
    s.viewed_competition = 1;
    s.viewed_competition_copy = 1;
    s.cups_mode_copy = 0;
    s.detail_mode_copy = 0;
    s.cup_choice_copy = 0;
    s.season_flag = 1;
    std::memset(s.round_counters, 0, sizeof s.round_counters);
    s.results_day = 0;
    s.results_week = 0;
    s.current_manager = 0;
    for (int m = 0; m < managers_in_play(s); ++m) {
        std::memset(s.results_grids[m].home_own, 255, sizeof s.results_grids[m].home_own);
        std::memset(s.results_grids[m].away_opponent, 255, sizeof s.results_grids[m].away_opponent);
    }
}

void deal_divisions() {
    static const int kDivisions[] = {kLeagueDivision1, kLeagueDivision2, kUnionDivision1,
                                     kUnionDivision2, kUnionDivision3};
    for (int code : kDivisions) {
        uint8_t* list = &division_club(code, 0);
        deal(list, division_size(code), list);
    }
}

void draw_season_cups() {
    draw_cup(kChallengeCup);
    draw_cup(kSecondCup);
    draw_cup(kYorkshireCup);
    draw_cup(kLancashireCup);
    draw_cup(kWorldCupKnockOut);
    GameState& s = game_state();
    for (int g = 0; g < 4; ++g) {
        for (int t = 0; t < 4; ++t) s.world_cup_groups[g][t] = s.cup_rounds_15[0][4 * g + t];
    }
}

void draw_cup(int code) {
    GameState& s = game_state();
    switch (code) {
        case kChallengeCup:
            draw_national_cup(s.cup_rounds_3);
            break;
        case kSecondCup:
            draw_national_cup(s.cup_rounds_4);
            break;
        case kYorkshireCup:
            draw_county_cup(code, s.cup_rounds_5[0]);
            break;
        case kLancashireCup:
            draw_county_cup(code, s.cup_rounds_6[0]);
            for (int g = 0; g < managers_in_play(s); ++g) {
                const int club = manager(g).club;
                if (!in_round(s.cup_rounds_5[0], 16, club) &&
                    !in_round(s.cup_rounds_6[0], 16, club)) {
                    manager(g).cup_round_county = 5;
                }
            }
            break;
        case kWorldCupKnockOut: {
            uint8_t teams[16];
            for (int t = 0; t < 16; ++t) teams[t] = static_cast<uint8_t>(t);
            deal(teams, 16, s.cup_rounds_15[0]);
            s.cup_rounds_15[0][16] = kNoClub;
            break;
        }
        default:
            break;
    }
}

void build_national_squads() {
    for (int side = 0; side < kDrawnSides; ++side) build_drawn_side(side);
    for (int side = kDrawnSides; side < kNationalSides; ++side) {
        NationalSquad& squad = game_state().national_squads[side];
        for (int j = 0; j < kNationalEntries; ++j) {
            squad.entries[j].club = static_cast<uint8_t>(79 + (side - kDrawnSides));
            squad.entries[j].slot = static_cast<uint8_t>(j);
        }
    }
}

void pick_national_sides() {
    for (int side = 0; side < kNationalSides; ++side) pick_national_side(side);
}

void pick_national_side(int side) {
    NationalSquad& squad = game_state().national_squads[side];
    int absent = 0;
    for (NationalEntry& e : squad.entries) {
        e.selected = 0;
        if (!valid_player(e.club, e.slot)) continue;
        PlayerRecord& p = player_record(e.club, e.slot);
        if (p.absence != 0 && ++absent > 3) p.absence = 0;
    }
    // An entry naming no record (damaged save data) counts as available, so the draw still ends:
    // at most three entries stay absent.
    const int wanted = team_size_of_code(side >= 5);
    for (int picked = 0; picked < wanted;) {
        NationalEntry& e = squad.entries[random_below(kNationalEntries)];
        if (e.selected) continue;
        if (valid_player(e.club, e.slot) && player_record(e.club, e.slot).absence != 0) continue;
        e.selected = 1;
        ++picked;
    }
}

}  // namespace tl
