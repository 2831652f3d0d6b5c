/*
 * Turns two strengths into a finished score and books it. The strength difference sets the range
 * of a random draw, the draw picks a row of a fixed table of tries and goals, and drop goals are
 * added on top in league values. Union re-scoring comes last, because it recomputes the points
 * from the final counts. The finished score can then be booked into two table rows; the last-six
 * string, the scorer choice and the day's result list are separate steps for the callers.
 */
#include "rules/match_rules.hpp"

#include "model/random.hpp"
#include "model/world.hpp"

namespace tl {

// Row 27 (54 points) is 9 tries and 9 goals, in keeping with its neighbours 26 and 28.
const ScoreRow score_table[kScoreRows] = {
    {0, 0}, {0, 1}, {1, 0}, {1, 1},  {1, 2}, {1, 3}, {2, 2},  {3, 1},  {2, 4},   {3, 3}, {2, 6},
    {3, 5}, {3, 6}, {4, 5}, {4, 6},  {6, 3}, {5, 6}, {7, 3},  {5, 8},  {7, 5},   {6, 8}, {8, 5},
    {7, 8}, {8, 7}, {9, 6}, {10, 5}, {9, 8}, {9, 9}, {9, 10}, {10, 9}, {10, 10},
};

// The result is 0 to 29, so row 30 cannot come from here. A range above 60 wraps round: with a
// range of 70 the draws 60 to 69 land on rows 0 to 4 again, so even a much stronger side can end
// on a low row.
int draw_score_index(int range) {
    return (random_below(range) % 60) / 2;
}

// Strength 50 at home to strength 40 gives 50 - 40 + 44 = 54, rows 0 to 26; the visitor gets 40 -
// 50 + 36 = 26, rows 0 to 12.
int score_range(int own, int other, int allowance) {
    const int range = own - other + allowance;
    return range < 20 ? 20 : range;
}

int apply_kicking_rule(int index, int32_t kicking_total) {
    // The first row with more than 3 goals is row 8, so the result cannot drop below 5. The fall
    // happens once: row 13 becomes row 10, which still has 6 goals.
    if (kicking_total < 20 && score_table[index].goals > 3) return index - 3;
    return index;
}

uint8_t draw_drop_goals() {
    if (random_below(9) != 1) return 0;
    return static_cast<uint8_t>(1 + random_below(3));
}

SideScore side_from_row(int index) {
    SideScore side{};
    side.index = static_cast<uint8_t>(index);
    side.tries = score_table[index].tries;
    side.goals = score_table[index].goals;
    side.points = static_cast<uint8_t>(2 * index);
    return side;
}

void apply_union_scoring(SideScore& side, bool takes_penalties) {
    // The surplus has to be taken before goals is reduced. Row 8 (2 tries, 4 goals) without drop
    // goals becomes 2 goals and 2 penalties, 8 + 4 + 6 = 18 points; a side that takes no penalties
    // keeps 16.
    const uint8_t p = takes_penalties && side.goals > side.tries
                          ? static_cast<uint8_t>(side.goals - side.tries)
                          : 0;
    side.penalties = p;
    side.goals = static_cast<uint8_t>(side.goals - p);
    side.drops = static_cast<uint8_t>(side.drops + p);
    // Replaces the league total, in which a drop goal counted 1.
    side.points = static_cast<uint8_t>(4 * side.tries + 2 * side.goals + 3 * side.drops);
}

namespace {

void add_drop_goals(SideScore& side, uint8_t drops) {
    side.drops = static_cast<uint8_t>(side.drops + drops);
    side.points = static_cast<uint8_t>(side.points + drops);
}

bool never_level(int competition) {
    return competition >= kChallengeCup && competition <= kLeagueInternationals;
}

}  // namespace

MatchScore decide_club_score(int strength_home, int strength_away, int32_t kicking_home,
                             int32_t kicking_away, int competition, bool union_home,
                             bool union_away) {
    int ih = draw_score_index(score_range(strength_home, strength_away, 44));
    int ia = draw_score_index(score_range(strength_away, strength_home, 36));
    ih = apply_kicking_rule(ih, kicking_home);
    ia = apply_kicking_rule(ia, kicking_away);
    // The coin is drawn for equal rows alone, so the number of draws varies from match to match.
    // Row 29 can rise to 30, the last row of the table.
    if (ih == ia && random_below(2) != 0) ++ih;

    MatchScore score{side_from_row(ih), side_from_row(ia)};
    add_drop_goals(score.home, draw_drop_goals());
    add_drop_goals(score.away, draw_drop_goals());
    // Different rows can still come out level through drop goals: row 5 with 2 drops and row 6
    // with none both make 12.
    if (never_level(competition) && score.home.points == score.away.points)
        add_drop_goals(score.home, 1);

    // The home club decides the code of the match; a visitor from the other code kicks no
    // penalties.
    if (union_home) {
        apply_union_scoring(score.home, true);
        apply_union_scoring(score.away, union_away);
    }
    return score;
}

MatchScore decide_international_score(int strength_home, int strength_away, bool union_scoring) {
    const int ih = draw_score_index(score_range(strength_home, strength_away, 44));
    const int ia = draw_score_index(score_range(strength_away, strength_home, 44));
    MatchScore score{side_from_row(ih), side_from_row(ia)};
    add_drop_goals(score.home, draw_drop_goals());
    add_drop_goals(score.away, draw_drop_goals());
    if (score.home.points == score.away.points) add_drop_goals(score.home, 1);
    if (union_scoring) {
        apply_union_scoring(score.home, true);
        apply_union_scoring(score.away, true);
    }
    return score;
}

namespace {

void book_side(TableRow& row, const SideScore& own, const SideScore& other) {
    row.played = static_cast<uint8_t>(row.played + 1);
    row.points_for = static_cast<uint16_t>(row.points_for + own.points);
    row.points_against = static_cast<uint16_t>(row.points_against + other.points);
    row.tries_for = static_cast<uint16_t>(row.tries_for + own.tries);
    row.goals_for = static_cast<uint16_t>(row.goals_for + own.goals);
    row.drops_for = static_cast<uint8_t>(row.drops_for + own.drops);
    row.tries_against = static_cast<uint16_t>(row.tries_against + other.tries);
    row.goals_against = static_cast<uint16_t>(row.goals_against + other.goals);
    row.drops_against = static_cast<uint8_t>(row.drops_against + other.drops);
}

}  // namespace

void book_table_rows(TableRow& home_row, TableRow& away_row, const MatchScore& score) {
    book_side(home_row, score.home, score.away);
    book_side(away_row, score.away, score.home);
    TableRow* winner = nullptr;
    TableRow* loser = nullptr;
    // Compares the points as the score holds them, so a match under union scoring is decided on
    // its re-scored totals.
    if (score.home.points == score.away.points) {
        home_row.drawn = static_cast<uint8_t>(home_row.drawn + 1);
        away_row.drawn = static_cast<uint8_t>(away_row.drawn + 1);
        home_row.table_points = static_cast<uint8_t>(home_row.table_points + 1);
        away_row.table_points = static_cast<uint8_t>(away_row.table_points + 1);
        return;
    }
    if (score.home.points > score.away.points) {
        winner = &home_row;
        loser = &away_row;
    } else {
        winner = &away_row;
        loser = &home_row;
    }
    winner->won = static_cast<uint8_t>(winner->won + 1);
    winner->table_points = static_cast<uint8_t>(winner->table_points + 2);
    loser->lost = static_cast<uint8_t>(loser->lost + 1);
}

void push_result_letter(char* last_six, char letter) {
    // Copies from the front so that each letter is read before it is overwritten: WWLDWL followed
    // by W becomes WLDWLW. The buffer needs seven bytes.
    for (int i = 0; i < 5; ++i) last_six[i] = last_six[i + 1];
    last_six[5] = letter;
    last_six[6] = '\0';
}

int weighted_walk(const uint16_t* weights, int count) {
    int32_t total = 0;
    for (int i = 0; i < count; ++i) total += weights[i];
    int32_t target = random_below(total);
    if (target == 0) target = 1;
    int32_t sum = 0;
    for (int i = 0; i < count; ++i) {
        sum += weights[i];
        // With weights 0, 3, 2 the total is 5: a target of 3 stops at entry 1, a target of 4 at
        // entry 2. Entries of weight 0 are passed over.
        if (weights[i] != 0 && sum >= target) return i;
    }
    return -1;
}

void append_result(uint8_t home, uint8_t home_points, uint8_t away, uint8_t away_points) {
    GameState& s = game_state();
    constexpr int kEntries = static_cast<int>(sizeof s.results / sizeof s.results[0]);
    // Once only the last place is left, further results are dropped without notice.
    if (s.results_count >= kEntries - 1) return;
    ResultEntry& e = s.results[s.results_count];
    e.home = home;
    e.home_points = home_points;
    e.away = away;
    e.away_points = away_points;
    s.results_count = static_cast<uint8_t>(s.results_count + 1);
}

}  // namespace tl
