/*
 * Plays one international from the score to the list of scorers. Nation numbers become side
 * numbers, the strengths of the two squads decide the score, and that score then feeds the table
 * rows, the result list and the scorers in the returned report. The squads are only read, and both
 * the strength and the scorer steps go through the same helpers, which bound the entry count and
 * turn an entry outside the club records into null.
 */
#include "rules/internationals.hpp"

#include "model/world.hpp"
#include "rules/match_rules.hpp"
#include "text/text_table.hpp"

namespace tl {
namespace {

constexpr int kSquadEntries = 20;
static_assert(kSquadEntries <= kMostScorers, "every entry of a squad can be listed as a scorer");

// The squad entry's player, or null for an entry that names no record (a damaged save).
const PlayerRecord* entry_player(const NationalEntry& e) {
    if (e.club >= kClubRecords || e.slot >= kSquadSlots) return nullptr;
    return &player_record(e.club, e.slot);
}

// The stored count is capped at twenty because it bounds loops over the local arrays in the
// crediting below.
int entry_count(const NationalSquad& squad) {
    return squad.count < kSquadEntries ? squad.count : kSquadEntries;
}

int national_strength(int side_number) {
    const NationalSquad& squad = game_state().national_squads[side_number];
    int sum = 0;
    for (int i = 0; i < entry_count(squad); ++i) {
        const PlayerRecord* p = entry_player(squad.entries[i]);
        if (squad.entries[i].selected == 1 && p != nullptr) sum += p->overall;
    }
    // The divisor stays 16 however many are selected, so gaps weaken a side: sixteen players of 70
    // give 70, fifteen give 1050 / 16 = 65.
    return sum / 16;
}

// League sides are 0 to 4 and union sides 5 to 9, so nation 2 is side 2 or side 7.
int side_number_of(int nation, int competition) {
    return competition == kLeagueInternationals ? nation : nation + 5;
}

}  // namespace

MatchReport play_international_match(int home, int away, int competition) {
    const int home_side = side_number_of(home, competition);
    const int away_side = side_number_of(away, competition);
    MatchReport report;
    report.competition = static_cast<uint8_t>(competition);
    report.international = true;
    report.ground = nullptr;
    report.attendance = 0;
    report.injuries = 0;

    const MatchScore score =
        decide_international_score(national_strength(home_side), national_strength(away_side),
                                   competition != kLeagueInternationals);
    report.score = score;
    GameState& s = game_state();
    // From week 38 the tables stay as they are, but the result is still appended.
    if (s.week < 38) book_table_rows(table_row(79 + home_side), table_row(79 + away_side), score);
    append_result(static_cast<uint8_t>(kNationCode + home), score.home.points,
                  static_cast<uint8_t>(kNationCode + away), score.away.points);
    credit_international_scorers(home_side, score.home.tries, score.home.goals, score.home.drops,
                                 report.home);
    credit_international_scorers(away_side, score.away.tries, score.away.goals, score.away.drops,
                                 report.away);
    return report;
}

void credit_international_scorers(int side_number, uint8_t tries, uint8_t goals, uint8_t drops,
                                  SideReport& side) {
    const NationalSquad& squad = game_state().national_squads[side_number];
    const int n = entry_count(squad);
    uint16_t try_weights[kSquadEntries] = {};
    uint16_t kick_weights[kSquadEntries] = {};
    const char* names[kSquadEntries] = {};
    for (int i = 0; i < n; ++i) {
        const PlayerRecord* p = entry_player(squad.entries[i]);
        names[i] = p != nullptr ? p->name : "";
        // A skipped entry keeps zero weights but also its index, so weights, names, counts and
        // bits all refer to the same squad entry.
        if (p == nullptr || squad.entries[i].selected != 1) continue;
        try_weights[i] = p->try_weight;
        kick_weights[i] = p->kick_weight;
    }
    uint8_t try_counts[kSquadEntries] = {};
    uint8_t goal_counts[kSquadEntries] = {};
    uint8_t drop_counts[kSquadEntries] = {};
    uint32_t credited[kScoreKinds] = {};
    for (int k = 0; k < tries; ++k) {
        const int i = weighted_walk(try_weights, n);
        // A negative index credits nobody, so the listed tries can total fewer than the score.
        if (i < 0) continue;
        ++try_counts[i];
        // Bit i marks entry i as a scorer: tries by entries 4, 4 and 7 give counts of 2 and 1 and
        // the mask 0x90.
        credited[kTriesBlock] |= 1u << i;
    }
    for (int k = 0; k < goals; ++k) {
        const int i = weighted_walk(kick_weights, n);
        if (i < 0) continue;
        ++goal_counts[i];
        credited[kGoalsBlock] |= 1u << i;
    }
    for (int k = 0; k < drops; ++k) {
        const int i = weighted_walk(kick_weights, n);
        if (i < 0) continue;
        ++drop_counts[i];
        credited[kDropsBlock] |= 1u << i;
    }
    side.team = static_cast<uint8_t>(side_number);
    side.union_scoring = side_number >= 5;
    side.name = text(Txt::NationEngland + (side_number < 5 ? side_number : side_number - 5));
    list_scorers(side.scorers[kTriesBlock], names, try_counts, credited[kTriesBlock]);
    list_scorers(side.scorers[kGoalsBlock], names, goal_counts, credited[kGoalsBlock]);
    list_scorers(side.scorers[kDropsBlock], names, drop_counts, credited[kDropsBlock]);
}

}  // namespace tl
