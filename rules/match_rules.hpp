// The rules both match engines share: the score table, the score draws, union scoring, table
// booking and the weighted walk that picks a scorer. Nothing here draws on the screen, so tests can
// call each rule on its own; every function that draws random numbers says so.
#pragma once

#include <cstdint>

#include "model/records.hpp"

namespace tl {

// Row k splits an even points total of 2k in league values (4 a try, 2 a goal).
struct ScoreRow {
    uint8_t tries;
    uint8_t goals;
};
constexpr int kScoreRows = 31;
extern const ScoreRow score_table[kScoreRows];

// One side's score. `goals` and `drops` are as booked: under union scoring the penalty goals are
// taken out of the row's goals and counted with the drop goals.
struct SideScore {
    uint8_t index;
    uint8_t tries;
    uint8_t goals;
    uint8_t drops;
    uint8_t penalties;
    uint8_t points;
};

struct MatchScore {
    SideScore home;
    SideScore away;
};

// Draws random(range) and folds it onto a score table row: (r mod 60) / 2.
int draw_score_index(int range);
// range for a side of strength `own` against `other` with the given home or away allowance,
// held at 20 at least.
int score_range(int own, int other, int allowance);
// A side that cannot kick (total below 20) falls three rows from any row of more than 3 goals.
int apply_kicking_rule(int index, int32_t kicking_total);
// Draws random(9) and, on a 1, random(3): the drop goals of one side.
uint8_t draw_drop_goals();

// Tries, goals and league-value points of a score table row.
SideScore side_from_row(int index);
// Re-scores a side in union values: the row's surplus of goals over tries becomes penalty goals
// (only when `takes_penalties`), and drop goals and penalties count 3.
void apply_union_scoring(SideScore& side, bool takes_penalties);

// Steps of the club match that decide the score, in their draw order: the two indices, the coin
// for equal indices, the drop goals, the knock-out extra drop goal and the union re-scoring.
MatchScore decide_club_score(int strength_home, int strength_away, int32_t kicking_home,
                             int32_t kicking_away, int competition, bool union_home,
                             bool union_away);
// The same for national sides: no home allowance, no kicking rule, every level match is settled.
MatchScore decide_international_score(int strength_home, int strength_away, bool union_scoring);

// Books one match into two table rows: counts, scores, and the result (2 points a win, 1 a draw).
void book_table_rows(TableRow& home_row, TableRow& away_row, const MatchScore& score);
// Drops the oldest letter of a last-six string and appends the newest.
void push_result_letter(char* last_six, char letter);

// The weighted choice of a scorer: target random(total) (1 when 0), then the first entry whose
// running sum reaches it. Returns -1 when the weights add up to 0: such a score is nobody's.
int weighted_walk(const uint16_t* weights, int count);

// Appends a result to the day's list; the list keeps the last place free for the day's end marker.
void append_result(uint8_t home, uint8_t home_points, uint8_t away, uint8_t away_points);

}  // namespace tl
