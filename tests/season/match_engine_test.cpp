/*
 * Checks how matches are drawn, scored, booked and shown, from single rules up to whole fixture
 * lists. The rule tests set the global generator, take a copy of it with shadow(), repeat the
 * expected draws on the copy and compare both the results and the final generator state, so an
 * extra or missing draw fails too. The world and the generator are global, so the fixtures reset
 * the world in SetUp, and loops that need a fresh world for each case call SetUp again. The last
 * group plays lists through play_fixture_list with a scripted host that answers the match screen
 * with clicks. Such a host is a local object and is detached with set_host(nullptr) before its
 * scope ends.
 */
#include "rules/match_engine.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "model/random.hpp"
#include "model/schedules.hpp"
#include "model/state_check.hpp"
#include "model/table_sort.hpp"
#include "model/widths.hpp"
#include "model/world.hpp"
#include "platform/hosts/headless_host.hpp"
#include "platform/hosts/png_writer.hpp"
#include "platform/screen.hpp"
#include "rules/day_pass.hpp"
#include "rules/match_rules.hpp"
#include "screens/match_screen.hpp"
#include "tests/support/fixture.hpp"
#include "tests/support/game_world.hpp"

namespace tl {
namespace {

// A copy of the game's generator, stepped by the tests to know what the rules will draw.
RandomSource shadow() {
    // Returned by value, so draws on the copy leave the global generator where it is. Take the
    // copy after set_state and before the call under test, or the two sequences start from
    // different points.
    return random_source;
}

// Sets the generator so that its next draw of random(n) gives `value`.
void seed_next_draw(int n, int value) {
    // Tries the states 1, 2, 3 and so on until one gives the wanted draw, then hands that state to
    // the global generator unused. The loop has no other end, so value must be one that below(n)
    // can return.
    for (uint32_t x = 1;; ++x) {
        RandomSource r;
        r.set_state(x);
        if (r.below(n) == value) {
            random_source.set_state(x);
            return;
        }
    }
}

// ---- the score table and the score rules ---------------------------------------------------

TEST(ScoreTable, RowsAreTheTablesTriesAndGoals) {
    // Row k is worth 2 * k points without drop goals, and the third check below ties the two lists
    // together. Row 8 has 2 tries and 4 goals, and 4 * 2 + 2 * 4 = 16 = 2 * 8.
    const int tries[kScoreRows] = {0, 0, 1, 1, 1, 1, 2, 3, 2, 3,  2, 3, 3, 4,  4, 6,
                                   5, 7, 5, 7, 6, 8, 7, 8, 9, 10, 9, 9, 9, 10, 10};
    const int goals[kScoreRows] = {0, 1, 0, 1, 2, 3, 2, 1, 4, 3, 6, 5, 6,  5, 6, 3,
                                   6, 3, 8, 5, 8, 5, 8, 7, 6, 5, 8, 9, 10, 9, 10};
    for (int k = 0; k < kScoreRows; ++k) {
        EXPECT_EQ(score_table[k].tries, tries[k]) << "row " << k;
        EXPECT_EQ(score_table[k].goals, goals[k]) << "row " << k;
        EXPECT_EQ(4 * score_table[k].tries + 2 * score_table[k].goals, 2 * k) << "row " << k;
    }
}

TEST(KickingRule, ASideThatCannotKickFallsThreeRowsFromEveryRowOfMoreThanThreeGoals) {
    const std::vector<int> falling = {8,  10, 11, 12, 13, 14, 16, 18, 19, 20,
                                      21, 22, 23, 24, 25, 26, 27, 28, 29};
    // Rows 0 to 29 are those a draw can give, because a draw is folded below 60 and halved, and 59
    // / 2 = 29.
    for (int k = 0; k < 30; ++k) {
        const bool falls = std::find(falling.begin(), falling.end(), k) != falling.end();
        // The totals 19 and 20 stand on the two sides of the limit: at 19 a listed row falls by
        // three, at 20 the same row stays.
        EXPECT_EQ(apply_kicking_rule(k, 19), falls ? k - 3 : k) << "row " << k;
        EXPECT_EQ(apply_kicking_rule(k, 20), k) << "row " << k << " with a kicking total of 20";
    }
    // Rows of exactly 3 goals stay.
    for (int k : {9, 15, 17}) EXPECT_EQ(apply_kicking_rule(k, 0), k);
}

// One start row with its drop goals, and the side's figures expected after apply_union_scoring.
struct UnionCase {
    int row;
    int drops;
    bool takes_penalties;
    // pen_drops is the final drops figure, which holds the penalties as well. Row 8 with 1 drop
    // goal and 2 penalties gives 3.
    int points, goals, pen_drops, penalties;
};

// For row 28 with 3 drop goals, the 10 goals exceed the 9 tries by 1. That goal becomes a penalty,
// leaving 9 goals, drops of 3 + 1 = 4 and 66 points. A side that takes no penalties keeps its
// goals.
TEST(UnionScoring, SurplusGoalsBecomePenaltiesAndKicksCountThree) {
    const UnionCase cases[] = {
        {8, 0, true, 18, 2, 2, 2},   // 2 tries 4 goals: 8 + 4 + 6
        {8, 1, true, 21, 2, 3, 2},   // and a drop goal
        {7, 0, true, 14, 1, 0, 0},   // 3 tries 1 goal: no surplus
        {8, 0, false, 16, 4, 0, 0},  // a visitor from the league kicks no penalties
        {0, 2, true, 6, 0, 2, 0},    // two drop goals only
        {28, 3, true, 66, 9, 4, 1},  // 9 tries 10 goals and 3 drops: 36 + 18 + 12
    };
    for (const UnionCase& c : cases) {
        // The row gives tries and goals but no drop goals, so these are set by hand before the
        // union rule recounts the points.
        SideScore s = side_from_row(c.row);
        s.drops = static_cast<uint8_t>(c.drops);
        apply_union_scoring(s, c.takes_penalties);
        EXPECT_EQ(s.points, c.points) << "row " << c.row;
        EXPECT_EQ(s.goals, c.goals) << "row " << c.row;
        EXPECT_EQ(s.drops, c.pen_drops) << "row " << c.row;
        EXPECT_EQ(s.penalties, c.penalties) << "row " << c.row;
        EXPECT_EQ(s.tries, score_table[c.row].tries);
    }
}

// The club match's score as its steps say, drawn from a copy of the generator.
MatchScore expected_club_score(RandomSource& r, int sh, int sa, int kh, int ka, int code, bool uh,
                               bool ua) {
    // The home side's range is 8 wider at equal strength, 44 against 36. The floor of 20 keeps the
    // range positive however far apart the sides are: 10 against 90 gives -36, which becomes 20.
    const int rh = std::max(sh - sa + 44, 20);
    const int ra = std::max(sa - sh + 36, 20);
    // The remainder folds a range above 60 back to the bottom: a draw of 70 becomes 10 and gives
    // row 5. Home is drawn before away, and swapping the two lines would change both scores.
    int ih = (r.below(rh) % 60) / 2;
    int ia = (r.below(ra) % 60) / 2;
    // The kicking rule takes no draw, but it must come before the comparison of the rows, because
    // a fall of three can make them equal or part them. With kh below 20, row 10 with its 6 goals
    // becomes row 7.
    if (kh < 20 && score_table[ih].goals > 3) ih -= 3;
    if (ka < 20 && score_table[ia].goals > 3) ia -= 3;
    // The coin is drawn only when the rows are equal, since the && skips it otherwise. The number
    // of draws therefore depends on the score, which is why the tests compare the generator state
    // as well.
    if (ih == ia && r.below(2) != 0) ++ih;
    // One side in nine gets drop goals, 1 to 3 of them, and the second draw happens only after a
    // hit. Home and away are separate statements so that the order of their draws is fixed.
    int dh = r.below(9) == 1 ? 1 + r.below(3) : 0;
    const int da = r.below(9) == 1 ? 1 + r.below(3) : 0;
    // A row is worth twice its number and a drop goal one point here. Row 9 with 2 drop goals
    // gives 20.
    int ph = 2 * ih + dh;
    int pa = 2 * ia + da;
    // Codes 3 to 10 may not end level. Points are compared and not rows, because different rows
    // can meet: row 5 without a drop goal and row 4 with two both make 10. The extra home drop
    // goal takes no draw.
    if (code >= 3 && code <= 10 && ph == pa) {
        ++dh;
        ++ph;
    }
    MatchScore m{};
    // Penalties are not set here. They stay 0 from the empty MatchScore unless the union block
    // below fills them.
    auto fill = [](SideScore& s, int i, int d, int p) {
        s.index = static_cast<uint8_t>(i);
        s.tries = score_table[i].tries;
        s.goals = score_table[i].goals;
        s.drops = static_cast<uint8_t>(d);
        s.points = static_cast<uint8_t>(p);
    };
    fill(m.home, ih, dh, ph);
    fill(m.away, ia, da, pa);
    // The home club alone decides whether union scoring applies, and then both sides are
    // recounted. The visitor turns surplus goals into penalties only if ua is set too.
    if (uh) {
        for (SideScore* s : {&m.home, &m.away}) {
            const bool takes = s == &m.home || ua;
            const int p = takes && s->goals > s->tries ? s->goals - s->tries : 0;
            // Goals beyond the number of tries become penalties. Row 4 has 1 try and 2 goals, so
            // one goal moves over and the side scores 4 + 2 + 3 = 9 instead of 8.
            s->penalties = static_cast<uint8_t>(p);
            s->goals = static_cast<uint8_t>(s->goals - p);
            // Drops carries the penalties too, because both count three points. The points line
            // below relies on that sum and does not add penalties again.
            s->drops = static_cast<uint8_t>(s->drops + p);
            s->points = static_cast<uint8_t>(4 * s->tries + 2 * s->goals + 3 * s->drops);
        }
    }
    return m;
}

// Compares the parts as well as the points, since different rows and drop goals can give the same
// total. The checks do not stop at the first difference, so one failing seed reports the whole
// side.
void expect_side(const SideScore& got, const SideScore& want, const char* which, uint32_t seed) {
    EXPECT_EQ(got.index, want.index) << which << " seed " << seed;
    EXPECT_EQ(got.tries, want.tries) << which << " seed " << seed;
    EXPECT_EQ(got.goals, want.goals) << which << " seed " << seed;
    EXPECT_EQ(got.drops, want.drops) << which << " seed " << seed;
    EXPECT_EQ(got.penalties, want.penalties) << which << " seed " << seed;
    EXPECT_EQ(got.points, want.points) << which << " seed " << seed;
}

// Inputs in the argument order shared by decide_club_score and expected_club_score.
struct ScoreCase {
    // The difference of sh and sa sets the ranges of the two row draws, while kh and ka are
    // compared with the kicking limit of 20. The cases with 10 and 5 lie below it.
    int sh, sa, kh, ka, code;
    bool uh, ua;
};

TEST(ClubScore, DrawsInTheOrderOfTheSteps) {
    const ScoreCase cases[] = {
        {60, 60, 400, 400, 1, false, false},  // equal league sides
        {90, 40, 10, 400, 2, false, false},   // a strong home side that cannot kick
        {40, 95, 400, 5, 3, false, false},    // a cup tie
        {70, 70, 300, 300, 11, true, true},   // union league
        {70, 70, 300, 300, 3, true, false},   // a union home club against a league visitor
    };
    for (const ScoreCase& c : cases) {
        for (uint32_t seed = 1; seed < 400; ++seed) {
            // The factor spreads the small loop numbers over the generator's states.
            random_source.set_state(seed * 7919u);
            RandomSource r = shadow();
            const MatchScore want =
                expected_club_score(r, c.sh, c.sa, c.kh, c.ka, c.code, c.uh, c.ua);
            const MatchScore got = decide_club_score(c.sh, c.sa, c.kh, c.ka, c.code, c.uh, c.ua);
            expect_side(got.home, want.home, "home", seed);
            expect_side(got.away, want.away, "away", seed);
            // An equal state means that both took the same draws. It stops the test at once,
            // because a difference here makes the comparisons of further seeds of little use.
            ASSERT_EQ(random_source.state(), r.state()) << "draw count, seed " << seed;
        }
    }
}

// At equal strength the home draw is 0 to 43 and the away draw 0 to 35, so the top rows are 43 / 2
// = 21 and 35 / 2 = 17. The coin cannot lift the home side past 21, because it needs equal rows
// and the visitor stops at 17.
TEST(ClubScore, EqualSidesReachRows21And17AndKnockOutsNeverEndLevel) {
    int home_max = 0, away_max = 0, league_draws = 0, cup_draws = 0, strong_zero = 0;
    for (uint32_t seed = 1; seed < 5000; ++seed) {
        random_source.set_state(seed * 2654435761u);
        const MatchScore league = decide_club_score(50, 50, 500, 500, 1, false, false);
        home_max = std::max<int>(home_max, league.home.index);
        away_max = std::max<int>(away_max, league.away.index);
        if (league.home.points == league.away.points) ++league_draws;
        // These matches go on from wherever the generator stands after the league match, so each
        // code sees different draws for the same seed.
        for (int code = 3; code <= 8; ++code) {
            const MatchScore cup = decide_club_score(50, 50, 500, 500, code, false, false);
            if (cup.home.points == cup.away.points) ++cup_draws;
        }
        // A range of 84 folds back through 60: a far stronger side can still score nothing.
        const MatchScore folded = decide_club_score(90, 50, 500, 500, 1, false, false);
        // In the range of 84, draws of 0, 1, 60 and 61 all give row 0 before the coin.
        if (folded.home.index == 0) ++strong_zero;
    }
    EXPECT_EQ(home_max, 21);
    EXPECT_EQ(away_max, 17);
    EXPECT_GT(league_draws, 0);
    EXPECT_EQ(cup_draws, 0);
    EXPECT_GT(strong_zero, 0);
}

// Searches for a seed whose draws leave the sides level, then plays that seed once as a cup tie
// and once as a league match. Only the cup tie may gain the deciding drop goal.
TEST(ClubScore, ALevelKnockOutTieGoesToTheHomeSideByOneDropGoal) {
    // Both indices 0 after the coin and no drop goals: 0-0, settled by one more home drop goal.
    for (uint32_t seed = 1; seed < 20000; ++seed) {
        random_source.set_state(seed);
        RandomSource r = shadow();
        // The next lines repeat the engine's draws for strengths 50 and 50, in order. The kicking
        // figures of 500 are far above the limit, so no row falls and the draws decide alone.
        const int ih = (r.below(44) % 60) / 2;
        const int ia = (r.below(36) % 60) / 2;
        if (ih != ia) continue;
        // A draw other than 0 would give the home side the next row and end the level score.
        if (r.below(2) != 0) continue;
        // The || may skip the second draw, but only for a seed that is rejected anyway, so an
        // accepted seed has been checked on both sides.
        if (r.below(9) == 1 || r.below(9) == 1) continue;
        const MatchScore cup = decide_club_score(50, 50, 500, 500, kChallengeCup, false, false);
        EXPECT_EQ(cup.home.drops, 1);
        EXPECT_EQ(cup.home.points, cup.away.points + 1);
        // The cup tie has moved the global generator on. Without this reset the league match would
        // use other draws and need not be level.
        random_source.set_state(seed);
        const MatchScore league =
            decide_club_score(50, 50, 500, 500, kLeagueDivision1, false, false);
        EXPECT_EQ(league.home.points, league.away.points);
        EXPECT_EQ(league.home.drops, 0);
        return;
    }
    // Reached only if no seed fits. Without it the test would pass with nothing checked.
    FAIL() << "no level seed found";
}

// ---- the weighted walk -------------------------------------------------------------------

struct WalkCase {
    int target;  // the value random(total) gives
    int expected;
};

// The running sums here are 0, 3, 3, 3, 5 and 10. A target of 4 passes the sum of 3 and stops at
// entry 4, whose sum is 5. A target of 0 still gives entry 1, because an entry without weight is
// never chosen, even though the sum at entry 0 is already 0.
TEST(WeightedWalk, StopsAtTheFirstEntryWhoseRunningSumReachesTheTarget) {
    const uint16_t weights[6] = {0, 3, 0, 0, 2, 5};  // total 10
    const WalkCase cases[] = {{0, 1}, {1, 1}, {3, 1}, {4, 4}, {5, 4}, {6, 5}, {9, 5}};
    for (const WalkCase& c : cases) {
        // The 10 must equal the sum of the weights. With another range the walk's own draw would
        // not give the target.
        seed_next_draw(10, c.target);
        EXPECT_EQ(weighted_walk(weights, 6), c.expected) << "target " << c.target;
    }
}

// A total of 0 gives -1, not entry 0, so the caller can tell that nobody was chosen. The copy
// draws over the same total of 0, and the walk must leave the generator in the same state.
TEST(WeightedWalk, NoWeightCreditsNobodyAfterOneDraw) {
    const uint16_t weights[4] = {0, 0, 0, 0};
    random_source.set_state(99);
    RandomSource r = shadow();
    r.below(0);
    EXPECT_EQ(weighted_walk(weights, 4), -1);
    EXPECT_EQ(random_source.state(), r.state());
}

// ---- attendance and money -----------------------------------------------------------------

class MatchWorld : public ::testing::Test {
  protected:
    // Also called from inside the case loops, so that support, prices, gates and records left by
    // one case do not reach the next.
    void SetUp() override {
        test::reset_all();
        GameState& s = game_state();
        // Both managers are active but hold no club, so a lookup by club finds neither of them
        // until a test assigns one.
        s.manager_count = 2;
        s.manager_active[0] = 1;
        s.manager_active[1] = 1;
        manager(0).club = kNoClub;  // no club of these tests until a case sets one
        manager(1).club = kNoClub;
        manager(0).ticket_price = 12;
        manager(1).ticket_price = 12;
    }
};

// One crowd calculation: the inputs of club_attendance, the manager's price, and both the returned
// crowd and the figure for the screen.
struct CrowdCase {
    // The h and a values are the table positions handed to club_attendance.
    int support_home, support_away, code, round, h, a;
    int home_price;  // 0: no manager at the home club
    int home;        // home club number
    int crowd, shown;
};

// The base is a quarter of the summed support, and a home manager's price scales it with
// whole-number division. At price 12 the divisor is 12 - 4 = 8, so 1500 / 8 = 187 and 187 * 8 =
// 1496. From price 21 the factor drops from 8 to 5, which gives 1500 / 17 = 88 and 88 * 5 = 440.
TEST_F(MatchWorld, AttendanceFollowsSupportCupRoundAndTicketPrice) {
    const CrowdCase cases[] = {
        {4000, 2000, 1, 0, 0, 0, 0, 5, 1500, 1500},   // (4000 + 2000) / 4
        {4000, 2000, 3, 3, 0, 0, 0, 5, 3000, 3000},   // + 1500 / 3 * 3
        {4000, 2001, 5, 2, 0, 0, 0, 5, 2500, 2500},   // 1500 + 500 * 2
        {4000, 2000, 7, 2, 0, 0, 0, 5, 1500, 1500},   // play-offs have no cup term
        {4000, 2000, 1, 0, 0, 0, 12, 5, 1496, 1496},  // price 12: 1500 / 8 * 8
        {4000, 2000, 1, 0, 0, 0, 8, 5, 3000, 3000},   // price 8: 1500 / 4 * 8
        {4000, 2000, 1, 0, 0, 0, 20, 5, 744, 744},    // price 20: 1500 / 16 * 8
        {4000, 2000, 1, 0, 0, 0, 21, 5, 440, 440},    // price 21: 1500 / 17 * 5
        {4000, 2000, 1, 0, 0, 0, 24, 5, 375, 375},    // price 24: 1500 / 20 * 5
        {300, 300, 11, 0, 0, 0, 0, 40, 150, 225},     // a union ground: half as many again
        {300, 300, 3, 0, 0, 0, 0, 36, 150, 225},      // an amateur ground
        {300, 300, 3, 0, 0, 0, 0, 35, 150, 150},      // club 35 is below the line
        {4000, 2000, 1, 0, 0, 0, 3, 5, 7500, 7500},  // a damaged price below 5: divided by 1, not 0
    };
    for (const CrowdCase& c : cases) {
        // A price or a cup round from the previous case would otherwise change this crowd.
        SetUp();
        club_record(c.home).support = static_cast<uint16_t>(c.support_home);
        club_record(60).support = static_cast<uint16_t>(c.support_away);
        // The counters start at code 3, so the limits keep league and union codes from indexing
        // outside the cups.
        if (c.code >= 3 && c.code <= 8)
            game_state().round_counters[c.code - 3] = static_cast<uint8_t>(c.round);
        if (c.home_price != 0) {
            manager(1).club = static_cast<uint8_t>(c.home);
            manager(1).ticket_price = static_cast<uint16_t>(c.home_price);
        }
        // Both positions are 0 in each case, which removes the position term and the random term,
        // so the expected crowds are exact numbers.
        const uint16_t crowd = club_attendance(c.home, 60, c.code, c.h, c.a);
        EXPECT_EQ(crowd, c.crowd) << "code " << c.code << " price " << c.home_price;
        // The increase for a union or amateur ground is in the shown figure alone; the crowd
        // checked above stays at 150.
        EXPECT_EQ(shown_attendance(crowd, c.home), c.shown) << "club " << c.home;
    }
}

// The base is (1000 + 1000) / 4 = 500. Positions 9 and 4 add 13 * 70 = 910 and a draw below 13 *
// 20 = 260, so the crowd lies between 1410 and 1669.
TEST_F(MatchWorld, AttendanceAddsTablePositionsAndOneDraw) {
    club_record(5).support = 1000;
    club_record(6).support = 1000;
    random_source.set_state(4242);
    RandomSource r = shadow();
    const int draw = r.below((9 + 4) * 20);
    EXPECT_EQ(club_attendance(5, 6, 1, 9, 4), 500 + 13 * 70 + draw);
    EXPECT_EQ(random_source.state(), r.state());
}

// A position is the entry in the standings order, counted from the bottom, so a larger number is a
// better place. Club 25 has list index 5, and index 5 stands at entry 13 - 5 = 8.
TEST_F(MatchWorld, TablePositionsComeFromTheStandingsAndAreFifteenOutsideTheLeague) {
    for (int i = 0; i < 14; ++i) {
        game_state().division_lists[i] = static_cast<uint8_t>(20 + i);
        game_state().standings_order[1][i] =
            static_cast<uint8_t>(13 - i);  // list index 13 is bottom
    }
    EXPECT_EQ(table_position(20, 1), 13);  // list index 0 at entry 13: the leader
    EXPECT_EQ(table_position(33, 1), 0);
    EXPECT_EQ(table_position(25, 1), 8);
    EXPECT_EQ(table_position(25, kChallengeCup), 15);
    EXPECT_EQ(table_position(25, kPlayOffs1), 15);
}

// Prices and the starting gate are given to the managers of both clubs, so one match shows both
// shares.
struct GateCase {
    int code;
    int crowd;
    int home_price, away_price;
    int gate_before;
    int home_gate, away_gate;
};

// Prices count four to the pound. In the league a price of 12 gives the home club (12 - 4) / 4 = 2
// pounds a head, so 1000 people bring 2000. In a cup each share is worked out from the club's own
// price and halved, so a visitor at 16 gets 3 * 1000 / 2 = 1500.
TEST_F(MatchWorld, GateMoneyPaysBothClubsAndHoldsAtTheTopOfItsField) {
    const GateCase cases[] = {
        {1, 1000, 12, 12, 0, 2000, 1000},        // league: price less a pound; the visitor a pound
        {1, 1000, 20, 8, 0, 4000, 1000},         // the visitor's price plays no part in the league
        {3, 1000, 12, 16, 0, 1000, 1500},        // cups: both halved, each at his own price
        {7, 1000, 24, 8, 0, 2500, 500},          // play-offs as cups
        {1, 33060, 24, 12, 0, 65535, 33060},     // 165300 would not fit: held, not wrapped
        {3, 33060, 24, 24, 0, 65535, 65535},     // 82650 each
        {1, 1000, 12, 12, 64000, 65535, 65000},  // a full week's gate is held too
    };
    for (const GateCase& c : cases) {
        SetUp();
        manager(0).club = 5;
        manager(1).club = 6;
        manager(0).ticket_price = static_cast<uint16_t>(c.home_price);
        manager(1).ticket_price = static_cast<uint16_t>(c.away_price);
        // Gate money is added to what the week already holds, so the limit must apply to the sum:
        // 64000 + 2000 is held at 65535, while the visitor's 64000 + 1000 still fits.
        manager(0).gate_this_week = static_cast<uint16_t>(c.gate_before);
        manager(1).gate_this_week = static_cast<uint16_t>(c.gate_before);
        book_gate_money(5, 6, c.code, static_cast<uint16_t>(c.crowd));
        // The unary plus makes a plain value of the field, so the macro binds its reference to
        // that value and not to the field itself.
        EXPECT_EQ(+manager(0).gate_this_week, c.home_gate)
            << "code " << c.code << " crowd " << c.crowd;
        EXPECT_EQ(+manager(1).gate_this_week, c.away_gate)
            << "code " << c.code << " crowd " << c.crowd;
    }
}

// At price 24 each person brings 5 pounds, so the field is full at a crowd of 13107. A sum that
// wrapped above that point would show as a drop from one step to the next.
TEST_F(MatchWorld, ABiggerCrowdNeverBringsLessMoney) {
    manager(0).club = 5;
    manager(0).ticket_price = 24;
    uint16_t last = 0;
    // The counter is an int because a 16-bit one could never exceed 65535 and the loop would not
    // end.
    for (int crowd = 0; crowd <= 65535; crowd += 97) {
        // The booking adds to the gate, so it starts from 0 each time to compare single matches.
        manager(0).gate_this_week = 0;
        book_gate_money(5, 6, 1, static_cast<uint16_t>(crowd));
        ASSERT_GE(+manager(0).gate_this_week, last) << crowd;
        last = manager(0).gate_this_week;
    }
}

// The second, smaller crowd must not replace 3000, and the visiting manager's record stays 0 until
// his own club plays at home.
TEST_F(MatchWorld, RecordAttendanceIsTheHomeManagersLargestCrowd) {
    manager(0).club = 5;
    manager(1).club = 6;
    book_gate_money(5, 6, 1, 3000);
    book_gate_money(5, 6, 1, 2000);
    EXPECT_EQ(+manager(0).record_attendance, 3000);
    EXPECT_EQ(+manager(1).record_attendance, 0);  // crowds away from home are no record
    book_gate_money(6, 5, 1, 2500);
    EXPECT_EQ(+manager(1).record_attendance, 2500);
}

// Prizes are looked up by the round counter. The index after the final is valid too and pays two
// sums at once, so the Challenge Cup gives 16000 + 14000 = 30000 there.
TEST(CupPrize, EachCupPaysItsRoundsPrize) {
    const uint16_t challenge[] = {2000, 2000, 3250, 5000, 8000, 16000};
    const uint16_t second[] = {1750, 1750, 2750, 4800, 8250, 15500};
    const uint16_t county[] = {750, 1000, 2000, 4000};
    for (int r = 0; r < 6; ++r) {
        EXPECT_EQ(cup_prize(kChallengeCup, r), challenge[r]);
        EXPECT_EQ(cup_prize(kSecondCup, r), second[r]);
    }
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(cup_prize(kYorkshireCup, r), county[r]);
        EXPECT_EQ(cup_prize(kLancashireCup, r), county[r]);
    }
    // The entry after the final is the final's prize and the winner's bonus together.
    EXPECT_EQ(cup_prize(kChallengeCup, 6), 16000 + 14000);
    EXPECT_EQ(cup_prize(kSecondCup, 6), 15500 + 12500);
    EXPECT_EQ(cup_prize(kYorkshireCup, 4), 4000 + 4000);
    EXPECT_EQ(cup_prize(kPlayOffs1, 0), 0);
}

// ---- injuries -----------------------------------------------------------------------------

class Injuries : public MatchWorld {
  protected:
    // The first `available` players are fit and the others are absent for 5. The first 13 are
    // selected, so with 16 available there are three fit players outside the side.
    void make_squad(int available) {
        ClubRecord& c = club_record(7);
        c.player_count = 18;
        for (int s = 0; s < 18; ++s) {
            PlayerRecord& p = c.players[s];
            p.absence = s < available ? 0 : 5;
            p.selected = s < 13 ? 1 : 0;
            p.fitness = 70;
        }
    }
};

// With just 13 fit players an injury would leave fewer than the 13 places, so the rule returns
// before it draws.
TEST_F(Injuries, ThirteenAvailablePlayersMeanNoInjuryAndNoDraw) {
    make_squad(13);
    const ClubRecord before = club_record(7);
    random_source.set_state(12345);
    Injury hurt{};
    EXPECT_FALSE(match_injuries(7, hurt));
    EXPECT_EQ(random_source.state(), 12345u);
    // Comparing the whole record catches a change to any field, not only to absence and fitness.
    EXPECT_EQ(std::memcmp(&before, &club_record(7), sizeof before), 0);
}

// Repeats the injury draws on the copy and then checks the whole squad, so a change to the wrong
// player fails as well as a missing one.
TEST_F(Injuries, OneSelectedPlayerInFourMatchesIsHurtAsTheDrawsSay) {
    int long_injuries = 0, short_injuries = 0, misses = 0;
    for (uint32_t seed = 1; seed < 3000; ++seed) {
        // The previous seed may have hurt someone, so the squad is built again each time.
        make_squad(16);
        club_record(7).players[2].fitness = 15;  // a worn-down player does not wrap to full fitness
        random_source.set_state(seed * 40503u);
        RandomSource r = shadow();
        int slot = -1, absence = 0;
        if (r.below(4) == 1) {
            // The slot is drawn from the whole squad of 18 and not from the side. A slot of 13 or
            // more hurts nobody and takes no further draw.
            const int s = r.below(18);
            if (s < 13) {  // available and selected
                slot = s;
                // A long injury lasts 135 to 174 and a short one 7 to 46, so the ranges cannot
                // overlap and the length alone tells them apart below.
                absence = r.below(4) == 1 ? 135 + r.below(40) : 7 + r.below(40);
            }
        }
        Injury hurt{};
        const bool reported = match_injuries(7, hurt);
        ASSERT_EQ(random_source.state(), r.state()) << seed;
        EXPECT_EQ(reported, slot >= 0) << seed;
        if (reported) {
            EXPECT_EQ(hurt.club, 7) << seed;
            EXPECT_EQ(hurt.slot, slot) << seed;
            EXPECT_EQ(hurt.absence, absence) << seed;
        }
        for (int s = 0; s < 18; ++s) {
            const PlayerRecord& p = club_record(7).players[s];
            const int fitness_before = s == 2 ? 15 : 70;
            if (s == slot) {
                EXPECT_EQ(p.absence, absence) << seed;
                // A hurt player also loses his place in the side.
                EXPECT_EQ(p.selected, 0) << seed;
                if (absence >= 135) {
                    EXPECT_EQ(p.fitness, fitness_before);
                    ++long_injuries;
                } else {
                    // A short injury costs 20 fitness but stops at 0: 70 becomes 50, and 15
                    // becomes 0. A long one leaves fitness as it was.
                    EXPECT_EQ(p.fitness, fitness_before > 20 ? fitness_before - 20 : 0);
                    ++short_injuries;
                }
            } else {
                // Slots 16 and 17 were absent before the match and must keep their 5.
                EXPECT_EQ(p.absence, s < 16 ? 0 : 5) << seed;
                EXPECT_EQ(p.selected, s < 13 ? 1 : 0) << seed;
                EXPECT_EQ(p.fitness, fitness_before);
            }
        }
        if (slot < 0) ++misses;
    }
    // About 1 in 4 times 13 in 18 of the 2999 matches hurt someone, roughly 540. A quarter of
    // those are long, which leaves about 135 long, 405 short and 2460 misses, far enough apart for
    // these comparisons.
    EXPECT_GT(long_injuries, 0);
    EXPECT_GT(short_injuries, long_injuries);
    EXPECT_GT(misses, short_injuries);
}

// ---- scorers ------------------------------------------------------------------------------

TEST_F(MatchWorld, ScorersAreDrawnByWeightAndPlayingKeepsPlayersFit) {
    ClubRecord& c = club_record(9);
    c.player_count = 5;
    // The values lie around both limits. A selected player gains 1 up to 88, so 87 becomes 88 and
    // 88 stays. One left out loses 1 down to 48, so 49 becomes 48 and 48 stays.
    const uint8_t fitness[5] = {87, 88, 49, 48, 60};
    const uint8_t selected[5] = {1, 1, 0, 0, 1};
    for (int s = 0; s < 5; ++s) {
        PlayerRecord& p = c.players[s];
        std::snprintf(p.name, sizeof p.name, "P%d", s);
        p.fitness = fitness[s];
        p.selected = selected[s];
        // Players 2 and 3 have weights too, but they are not selected, so the walks below count
        // them as 0.
        p.try_weight = static_cast<uint8_t>(10 * (s + 1));
        p.kick_weight = static_cast<uint16_t>(s == 4 ? 0 : 100);
    }
    random_source.set_state(777);
    RandomSource r = shadow();
    // Tries over weights 10, 20, -, -, 50; goals and drops over 100, 100, -, -, 0.
    auto walk = [&r](const std::vector<int>& w) {
        int total = 0;
        for (int x : w) total += x;
        int target = r.below(total);
        // Targets of 0 and 1 both mean the first entry that has weight.
        if (target == 0) target = 1;
        int sum = 0;
        for (size_t i = 0; i < w.size(); ++i) {
            sum += w[i];
            if (w[i] != 0 && sum >= target) return static_cast<int>(i);
        }
        return 5;  // a sixth bucket for nobody; none of these walks should reach it
    };
    int tries[6] = {}, goals[6] = {}, drops[6] = {};
    // Tries are drawn first, then goals, then drop goals, one draw for each score. Another order
    // would credit other players from the same seed.
    for (int k = 0; k < 4; ++k) ++tries[walk({10, 20, 0, 0, 50})];
    for (int k = 0; k < 3; ++k) ++goals[walk({100, 100, 0, 0, 0})];
    for (int k = 0; k < 2; ++k) ++drops[walk({100, 100, 0, 0, 0})];
    SideReport side{};
    credit_scorers(9, 4, 3, 2, side);
    EXPECT_EQ(random_source.state(), r.state());
    EXPECT_EQ(side.team, 9);
    EXPECT_STREQ(side.name, c.name);
    // The side's report lists every player credited, in squad order, with his count.
    const int* counted[kScoreKinds] = {tries, goals, drops};
    for (int kind = 0; kind < kScoreKinds; ++kind) {
        const ScorerBlock& block = side.scorers[kind];
        int line = 0;
        for (int s = 0; s < 5; ++s) {
            // A player without a score of this kind has no line, so the line number advances
            // separately from the squad slot.
            if (counted[kind][s] == 0) continue;
            // Stops before a line beyond the block's count is read.
            ASSERT_LT(line, block.count) << kind << " " << s;
            EXPECT_EQ(block.lines[line].name, c.players[s].name) << kind << " " << s;
            EXPECT_EQ(block.lines[line].count, counted[kind][s]) << kind << " " << s;
            ++line;
        }
        EXPECT_EQ(line, block.count) << kind;
    }
    const uint8_t fitness_after[5] = {88, 88, 48, 48, 61};
    for (int s = 0; s < 5; ++s) {
        const PlayerRecord& p = c.players[s];
        EXPECT_EQ(p.season_tries, tries[s]) << s;
        EXPECT_EQ(p.season_goals, goals[s]) << s;
        EXPECT_EQ(p.season_drops, drops[s]) << s;
        EXPECT_EQ(p.games, selected[s]) << s;
        EXPECT_EQ(p.fitness, fitness_after[s]) << s;
    }
    EXPECT_EQ(tries[5] + goals[5] + drops[5], 0);
    EXPECT_EQ(c.players[2].season_tries + c.players[3].season_tries, 0);  // not in the side
}

// The try goes to player 0, the only one selected. The kick weights of the side sum to 0, so the
// walk returns -1, and the stronger kicker outside the side must not be used instead.
TEST_F(MatchWorld, AGoalNoSelectedPlayerCanKickIsNobodys) {
    ClubRecord& c = club_record(9);
    c.player_count = 3;
    // Clears the whole array, including slots beyond player_count.
    for (PlayerRecord& p : c.players) p.selected = 0;
    c.players[0].selected = 1;
    c.players[0].try_weight = 5;
    c.players[0].kick_weight = 0;
    c.players[1].kick_weight = 300;  // a kicker on the bench
    SideReport side{};
    credit_scorers(9, 1, 2, 1, side);
    EXPECT_EQ(c.players[0].season_tries, 1);
    EXPECT_EQ(c.players[0].season_goals + c.players[1].season_goals + c.players[2].season_goals, 0);
    EXPECT_EQ(c.players[0].season_drops + c.players[1].season_drops + c.players[2].season_drops, 0);
    // Nobody's goals and drop goals leave their blocks empty.
    ASSERT_EQ(side.scorers[kTriesBlock].count, 1);
    EXPECT_EQ(side.scorers[kTriesBlock].lines[0].name, c.players[0].name);
    EXPECT_EQ(side.scorers[kGoalsBlock].count, 0);
    EXPECT_EQ(side.scorers[kDropsBlock].count, 0);
}

// ---- records of a match -------------------------------------------------------------------

TEST(ResultsList, KeepsItsLastPlaceForTheDaysEndMarker) {
    reset_world();
    GameState& s = game_state();
    // Tries to add 45 results, of which the first 39 fill entries 0 to 38. The rest are dropped
    // without moving the count.
    for (int k = 0; k < 45; ++k) append_result(static_cast<uint8_t>(k), 2, 70, 4);
    EXPECT_EQ(s.results_count, 39);
    EXPECT_EQ(s.results[38].home, 38);
    EXPECT_EQ(s.results[39].home, 0);     // untouched: the match day writes 99 there
    EXPECT_EQ(s.managers[0].name[0], 0);  // nothing written past the list
}

TEST(DivisionIndex, PositionInTheListOrItsLength) {
    reset_world();
    // Builds 74 entries: 14 and 21 league clubs numbered 0 to 34, then three union lists of 13
    // numbered from 40. A club that is not in the list of its code gives the list's length, so
    // club 3 in division 2 gives 21. A cup code has no list and gives 0.
    for (int i = 0; i < 74; ++i)
        game_state().division_lists[i] = static_cast<uint8_t>(i < 35 ? i : i + 5);
    const struct {
        int club, code, index;
    } cases[] = {{0, 1, 0},   {13, 1, 13},  {14, 1, 14}, {14, 2, 0},   {34, 2, 20},  {3, 2, 21},
                 {40, 11, 0}, {52, 11, 12}, {53, 12, 0}, {78, 13, 12}, {40, 13, 13}, {5, 3, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(division_index(c.club, c.code), c.index) << c.club << " in " << c.code;
}

// The score from the manager's own side and the two records expected after it.
struct MarginCase {
    int own, other;
    int best[2], worst[2];  // expected after the match, starting from best 20-4 and worst 2-30
};

// The starting margins are 16 and 28. A 31-14 win by 17 replaces the best win and a 9-38 defeat by
// 29 replaces the worst, while equal margins and a draw change nothing.
TEST_F(MatchWorld, BestWinAndWorstDefeatNeedAStrictlyLargerMargin) {
    const MarginCase cases[] = {
        {30, 14, {20, 4}, {2, 30}},                               // 16: not larger than 16
        {31, 14, {31, 14}, {2, 30}}, {10, 38, {20, 4}, {2, 30}},  // 28: not larger than 28
        {9, 38, {20, 4}, {9, 38}},   {12, 12, {20, 4}, {2, 30}},
    };
    for (const MarginCase& c : cases) {
        SetUp();
        manager(0).club = 5;
        ManagerRecord& m = manager(0);
        // The third entry is the opponent's club number. The 9 is a marker that shows whether the
        // record was replaced.
        m.best_win[0] = 20, m.best_win[1] = 4, m.best_win[2] = 9;
        m.worst_defeat[0] = 2, m.worst_defeat[1] = 30, m.worst_defeat[2] = 9;
        // Once as the home club, once as the visitor: the same margins from his side.
        for (int away_side = 0; away_side < 2; ++away_side) {
            // The first pass may have replaced a record. Without this reset the second pass would
            // meet an equal margin and prove nothing.
            m.best_win[0] = 20, m.best_win[1] = 4, m.best_win[2] = 9;
            m.worst_defeat[0] = 2, m.worst_defeat[1] = 30, m.worst_defeat[2] = 9;
            // The arguments are home club first, so both the clubs and the points change places
            // when the manager is the visitor.
            if (away_side)
                book_best_and_worst(6, 5, static_cast<uint8_t>(c.other),
                                    static_cast<uint8_t>(c.own));
            else
                book_best_and_worst(5, 6, static_cast<uint8_t>(c.own),
                                    static_cast<uint8_t>(c.other));
            EXPECT_EQ(m.best_win[0], c.best[0]) << c.own << "-" << c.other;
            EXPECT_EQ(m.best_win[1], c.best[1]) << c.own << "-" << c.other;
            // An unchanged score must keep the old opponent 9, and a new one must bring club 6
            // with it.
            EXPECT_EQ(m.best_win[2], c.best[0] == 20 ? 9 : 6);
            EXPECT_EQ(m.worst_defeat[0], c.worst[0]) << c.own << "-" << c.other;
            EXPECT_EQ(m.worst_defeat[1], c.worst[1]) << c.own << "-" << c.other;
            EXPECT_EQ(m.worst_defeat[2], c.worst[0] == 2 ? 9 : 6);
        }
    }
}

// Palette entries 8 and 9 belong to the first side, 10 and 11 to the second. Clubs 3 and 8 both
// wear 2 and 4, so the second side gets 4 and 2 and the first stays as it is.
TEST(KitColours, TheSecondSideTurnsItsPairWhenBothWearTheSame) {
    test::reset_all();
    club_record(3).colour1 = 2, club_record(3).colour2 = 4;
    club_record(8).colour1 = 2, club_record(8).colour2 = 4;
    club_record(9).colour1 = 4, club_record(9).colour2 = 2;
    game_state().national_squads[7].colour1 = 5;
    game_state().national_squads[7].colour2 = 1;
    // Bound once and read after each call below, so it has to refer to the live palette and not to
    // a snapshot.
    const Palette& p = current_palette();
    set_kit_colours(3, 8);
    EXPECT_EQ(p[8], kit_colour_words[2]);
    EXPECT_EQ(p[9], kit_colour_words[4]);
    EXPECT_EQ(p[10], kit_colour_words[4]);
    EXPECT_EQ(p[11], kit_colour_words[2]);
    set_kit_colours(3, 9);  // the same colours the other way round are left as they are
    EXPECT_EQ(p[10], kit_colour_words[4]);
    EXPECT_EQ(p[11], kit_colour_words[2]);
    // Numbers from kNationCode upwards pick a national squad, here squad 7 with colours 5 and 1.
    set_kit_colours(kNationCode + 7, 3);
    EXPECT_EQ(p[8], kit_colour_words[5]);
    EXPECT_EQ(p[9], kit_colour_words[1]);
    EXPECT_EQ(p[10], kit_colour_words[2]);
    club_record(3).colour1 = 200;  // outside the table
    set_kit_colours(3, 9);
    // A colour number outside the table falls back to entry 0 instead of reading past the end.
    EXPECT_EQ(p[8], kit_colour_words[0]);
}

// ---- whole matches in a real game ----------------------------------------------------------

class RealGame : public ::testing::Test {
  protected:
    // Starts each test from a full two-manager game. Manager 0's club plays in league division 2
    // and manager 1's in union division 3, and the later tests count on that.
    void SetUp() override {
        test::reset_all();
        test::set_up_two_manager_game(4, 6);
    }
    static void expect_sound_state() {
        GameState& s = game_state();
        // The tests call the match functions directly, without the match day that ends the list,
        // so the marker 99 is written here before the state is checked.
        s.results[s.results_count].home = 99;
        Finding findings[8];
        const int n = check_state(world, findings, 8);
        // The returned count may be larger than the array, hence the second limit on the index.
        for (int i = 0; i < n && i < 8; ++i) ADD_FAILURE() << findings[i].text;
        EXPECT_EQ(n, 0);
    }
};

// Plays one match and follows its score through the places that must agree: result list, both
// table rows, letter strings, results grid, gate and player counts.
TEST_F(RealGame, ALeagueMatchBooksTablesResultsGridAndGate) {
    GameState& s = game_state();
    const int home = manager(0).club;
    // Entry 11 of the division's list, which is also the opponent's column in the grid checked
    // below.
    const int away = division_club(kLeagueDivision2, 11);
    const ManagerRecord before = manager(0);
    // 255 marks a cell without a score, so a cell that was written can be told from a real 0.
    std::memset(&s.results_grids[0], 255, sizeof s.results_grids[0]);
    play_club_match(home, away, kLeagueDivision2);
    ASSERT_EQ(s.results_count, 1);
    const ResultEntry& e = s.results[0];
    EXPECT_EQ(e.home, home);
    EXPECT_EQ(e.away, away);
    const TableRow& h = table_row(home);
    const TableRow& a = table_row(away);
    EXPECT_EQ(h.played, 1);
    EXPECT_EQ(a.played, 1);
    EXPECT_EQ(+h.points_for, e.home_points);
    EXPECT_EQ(+h.points_against, e.away_points);
    EXPECT_EQ(+a.points_for, e.away_points);
    // In a league match a drop goal counts one point, so the three booked figures must give the
    // points exactly.
    EXPECT_EQ(4 * h.tries_for + 2 * h.goals_for + h.drops_for, e.home_points);
    EXPECT_EQ(4 * a.tries_for + 2 * a.goals_for + a.drops_for, e.away_points);
    const char letter = e.home_points > e.away_points   ? 'W'
                        : e.home_points < e.away_points ? 'L'
                                                        : 'D';
    const char other = letter == 'W' ? 'L' : letter == 'L' ? 'W' : 'D';
    // The newest letter is at the right end and X stands for no match. A home win gives XXXXXW
    // here and XXXXXL in the visitor's away string.
    EXPECT_STREQ(h.home_results, (std::string("XXXXX") + letter).c_str());
    EXPECT_STREQ(h.away_results, "XXXXXX");
    EXPECT_STREQ(a.away_results, (std::string("XXXXX") + other).c_str());
    EXPECT_STREQ(a.home_results, "XXXXXX");
    const ResultsGrid& g = s.results_grids[0];
    EXPECT_EQ(g.home_own[11], e.home_points);
    EXPECT_EQ(g.home_opponent[11], e.away_points);
    EXPECT_EQ(g.away_own[11], 255);
    EXPECT_GT(+manager(0).gate_this_week, +before.gate_this_week);
    // Turns the gate back into the crowd. At price 12 each person brings (12 - 4) / 4 = 2 pounds,
    // so a gate of 4000 means 2000 people.
    EXPECT_EQ(+manager(0).record_attendance,
              (manager(0).gate_this_week - before.gate_this_week) * 4 / 8);
    // Scorers: the side's season counts add up to the booked figures.
    int tries = 0, goals = 0, drops = 0;
    for (const PlayerRecord& p : club_record(home).players)
        tries += p.season_tries, goals += p.season_goals, drops += p.season_drops;
    EXPECT_EQ(tries, +h.tries_for);
    EXPECT_LE(goals, +h.goals_for);  // a goal no selected player can kick is nobody's
    EXPECT_LE(drops, h.drops_for);
    expect_sound_state();
}

// Club 60 has no index in division 2, so no cell may be written for it, whether it visits or is at
// home. Both matches still reach the result list.
TEST_F(RealGame, AnOpponentOutsideTheManagersDivisionHasNoPlaceInHisGrid) {
    GameState& s = game_state();
    std::memset(s.results_grids, 255, sizeof s.results_grids);
    const std::vector<uint8_t> before(
        reinterpret_cast<uint8_t*>(s.results_grids),
        reinterpret_cast<uint8_t*>(s.results_grids) + sizeof s.results_grids);
    // Manager 0 is in division 2; club 60 is in no league division.
    play_club_match(manager(0).club, 60, kLeagueDivision2);
    play_club_match(60, manager(0).club, kLeagueDivision2);
    EXPECT_EQ(std::memcmp(before.data(), s.results_grids, before.size()), 0);
    EXPECT_EQ(s.results_count, 2);
}

TEST_F(RealGame, AUnionMatchBooksPenaltiesWithTheDropGoals) {
    int with_kicks = 0;
    for (int k = 0; k < 40; ++k) {
        // Home and away places are 5 apart in a list of 13, so a club never meets itself.
        const int home = division_club(kUnionDivision3, k % 13);
        const int away = division_club(kUnionDivision3, (k + 5) % 13);
        // Keeps the current match at entry 0 and the list short of its 39 places over the forty
        // matches.
        game_state().results_count = 0;
        // The table adds up over the matches, so each one is measured as a difference from this
        // copy.
        const TableRow before = table_row(home);
        play_club_match(home, away, kUnionDivision3);
        const TableRow& h = table_row(home);
        const ResultEntry& e = game_state().results[0];
        const int tries = h.tries_for - before.tries_for;
        const int goals = h.goals_for - before.goals_for;
        const int kicks = h.drops_for - before.drops_for;
        // Drop goals and penalties share one table figure at three points each, unlike the single
        // point in a league match.
        EXPECT_EQ(4 * tries + 2 * goals + 3 * kicks, e.home_points);
        EXPECT_LE(goals, tries);  // every goal beyond the tries became a penalty
        if (kicks > 0) ++with_kicks;
    }
    EXPECT_GT(with_kicks, 0);  // the forty matches did take the penalty path
    expect_sound_state();
}

TEST_F(RealGame, AWholeRoundWithoutManagersIsPlayedUnseenAndSorted) {
    // Round of six union division 1 pairs: no manager plays in that division.
    const uint8_t list[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 255};
    // List bytes are places counted from 1, in pairs of home and away, with 255 as the end. The
    // twelve places leave the thirteenth club idle, which is checked below.
    play_fixture_list(list, kUnionDivision1, 97);
    GameState& s = game_state();
    ASSERT_EQ(s.results_count, 6);
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(s.results[k].home, division_club(kUnionDivision1, 2 * k));
        EXPECT_EQ(s.results[k].away, division_club(kUnionDivision1, 2 * k + 1));
    }
    EXPECT_EQ(table_row(division_club(kUnionDivision1, 12)).played, 0);
    // The table is sorted after the round: the leader has the most points.
    const uint8_t* order = s.standings_order[kUnionDivision1];
    const int leader = division_club(kUnionDivision1, order[12]);
    const int bottom = division_club(kUnionDivision1, order[0]);
    EXPECT_GE(table_row(leader).table_points, table_row(bottom).table_points);
    uint8_t sorted[21];
    std::memcpy(sorted, order, 21);
    // Sorting again must leave the order as it is, which shows that the round had already sorted
    // it.
    sort_table(kUnionDivision1);
    EXPECT_EQ(std::memcmp(sorted, order, 21), 0);
    expect_sound_state();
}

// The 17 bytes of the slot hold 8 whole pairs, and the odd last byte starts no match. The array is
// longer than the slot, so reading past it would book more than 8.
TEST_F(RealGame, AListWithoutItsEndStopsAtItsSlot) {
    // A damaged county cup slot: 17 bytes of pairs and no 255.
    uint8_t slot[40];
    // The values run from 1 to 30, so no byte can be taken for the end mark.
    for (int i = 0; i < 40; ++i) slot[i] = static_cast<uint8_t>(i % 30 + 1);
    game_state().manager_active[0] = game_state().manager_active[1] = 0;  // nothing to show
    play_fixture_list(slot, kYorkshireCup, 97);
    EXPECT_EQ(game_state().results_count, 8);
}

// An unknown code and a null list must return before anything is booked, drawn into the world or
// sorted, so the whole world is compared.
TEST_F(RealGame, ACodeWithoutFixturesOrAMissingListPlaysNothing) {
    const World before = world;
    const uint8_t list[] = {1, 2, 3, 4, 255};
    for (int code : {0, 14, 20, 200}) play_fixture_list(list, code, 97);
    play_fixture_list(nullptr, kLeagueDivision1, 97);
    EXPECT_EQ(std::memcmp(&before, &world, sizeof world), 0);
}

// A host that clicks a fixed point whenever the game waits for the pointer, and counts the
// pictures shown.
class ClickingHost : public HeadlessHost {
  public:
    ClickingHost(std::string folder, int x, int y)
        : HeadlessHost(std::move(folder)), x_(x), y_(y) {}
    void wait(const WaitRequest& request, InputSink& sink) override {
        if (request.kind == WaitKind::pointer) {
            // The picture and palette are copied before the click is sent, so they hold what stood
            // on the screen during the wait.
            shown.assign(pixels(), pixels() + kScreenWidth * kScreenHeight);
            shown_palette.assign(palette(), palette() + 16);
            sink.on_mouse(x_, y_, 1);
            ++clicks;
            return;
        }
        // The press above stays down until the game waits for the release. Answering that wait
        // with button state 0 completes the click.
        if (request.kind == WaitKind::release) {
            sink.on_mouse(x_, y_, 0);
            return;
        }
        // Other kinds of wait keep the headless host's behaviour.
        HeadlessHost::wait(request, sink);
    }
    void set_click(int x, int y) { x_ = x, y_ = y; }
    int clicks = 0;
    std::vector<uint8_t> shown;  // the picture on the screen when the game last waited for a click
    std::vector<uint16_t> shown_palette;

  private:
    int x_, y_;
};

// The manager's club is the visitor in the middle pair, and that is the one tie shown. The round
// counter of 2 picks the prize of 3250, which is stored with the round and added to his other
// income.
TEST_F(RealGame, ACupTieOfAManagerIsShownAndPaysTheRoundsPrize) {
    ClickingHost host(std::filesystem::temp_directory_path().string(), 240, 190);  // code 97
    test::start(host);
    GameState& s = game_state();
    const int club = manager(0).club;
    s.round_counters[kChallengeCup - 3] = 2;
    manager(0).other_income = 100;
    // Cup lists hold club numbers, unlike division lists, which hold places counted from 1.
    const uint8_t list[] = {3, 4, 5, static_cast<uint8_t>(club), 6, 7, 255};
    play_fixture_list(list, kChallengeCup, 97);
    EXPECT_EQ(host.clicks, 1);  // only the manager's tie was shown
    EXPECT_EQ(manager(0).cup_round_3, 2);
    EXPECT_EQ(+manager(0).prize_3, 3250);
    EXPECT_EQ(+manager(0).other_income, 100 + 3250);
    EXPECT_EQ(s.results_count, 3);
    EXPECT_EQ(table_row(club).played, 0);  // cups book no table
    set_host(nullptr);
}

// The round's prize joins the income as every sum of money does (model/widths.hpp): held at the
// top of the money range, also from a figure beyond it that a damaged game could hold.
TEST_F(RealGame, ACupTiesPrizeIsHeldAtTheTopOfTheMoneyRange) {
    // The first income passes the limit by 3150 once the prize is added. The second would overflow
    // a 32-bit sum, so the limit has to be applied without that addition wrapping.
    for (const int32_t income : {kMoneyLimit - 100, INT32_MAX - 100}) {
        SetUp();
        ClickingHost host(std::filesystem::temp_directory_path().string(), 240, 190);  // code 97
        test::start(host);
        const int club = manager(0).club;
        game_state().round_counters[kChallengeCup - 3] = 2;
        manager(0).other_income = income;
        const uint8_t list[] = {3, 4, 5, static_cast<uint8_t>(club), 6, 7, 255};
        play_fixture_list(list, kChallengeCup, 97);
        // The prize itself is recorded in full, although the income cannot take all of it.
        EXPECT_EQ(+manager(0).prize_3, 3250);
        EXPECT_EQ(+manager(0).other_income, kMoneyLimit) << income;
        // The host belongs to this pass of the loop and must be detached before it is destroyed.
        set_host(nullptr);
    }
}

// No manager plays in this division. Starting with 98 still shows the first match, and the click
// made there decides about the rest: code 99 shows all six, code 98 shows no further one.
TEST_F(RealGame, TheRightHandButtonShowsEveryLaterMatchAndTheMiddleOneOnlyTheManagers) {
    ClickingHost host(std::filesystem::temp_directory_path().string(), 300, 190);  // code 99
    test::start(host);
    const uint8_t list[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 255};
    play_fixture_list(list, kUnionDivision1, 98);
    EXPECT_EQ(host.clicks, 6);
    host.set_click(270, 190);  // code 98: from the first match on, only managers' matches
    host.clicks = 0;
    game_state().results_count = 0;
    play_fixture_list(list, kUnionDivision1, 98);
    EXPECT_EQ(host.clicks, 1);
    set_host(nullptr);
}

// Plays the full schedules of seven codes and compares the totals with what the schedules require,
// so a fixture lost or booked twice shows in some count.
TEST_F(RealGame, EveryLeagueScheduleRunsThroughTheEngineWithEveryMatchBooked) {
    ClickingHost host(std::filesystem::temp_directory_path().string(), 240, 190);  // code 97
    test::start(host);
    GameState& s = game_state();
    const int codes[] = {kLeagueDivision1,    kLeagueDivision2, kUnionDivision1,
                         kUnionDivision2,     kUnionDivision3,  kLeagueInternationals,
                         kUnionInternationals};
    std::memset(s.results_grids, 255, sizeof s.results_grids);
    int matches = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int code : codes) {
        for (int round = 0; round < scheduled_round_count(code); ++round) {
            // The result list is emptied for each round, because it would be full after 39 matches
            // and the sum below would come out short.
            s.results_count = 0;
            play_fixture_list(scheduled_round(code, round), code, 97);
            matches += s.results_count;
        }
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // The time is printed for information and is not checked.
    std::printf("%d matches in %.2f ms\n", matches, ms);
    // The parts are 182, 294, 234 and 40, together 750. They agree with the games per side below:
    // 14 clubs with 26 games each make 14 * 26 / 2 = 182 matches.
    EXPECT_EQ(matches, 14 * 13 + 21 * 14 + 3 * 13 * 6 + 2 * 20);
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(table_row(division_club(kLeagueDivision1, i)).played, 26) << i;
    for (int i = 0; i < 21; ++i)
        EXPECT_EQ(table_row(division_club(kLeagueDivision2, i)).played, 28) << i;
    for (int code = kUnionDivision1; code <= kUnionDivision3; ++code)
        for (int i = 0; i < 13; ++i)
            EXPECT_EQ(table_row(division_club(code, i)).played, 12) << code << " " << i;
    // The ten national sides have their table rows from 79 on. Eight games each make the 40
    // internationals in the total.
    for (int side = 0; side < 10; ++side) EXPECT_EQ(table_row(79 + side).played, 8) << side;
    // The managers saw their own matches and nothing else: 28 in division 2, 12 in union
    // division 3.
    EXPECT_EQ(host.clicks, 28 + 12);
    // The results grids hold a score for every match the managers played: division 2 clubs meet 14
    // others at home and away, union clubs their 12 opponents once.
    const int expected_home[2] = {14, -1}, expected_all[2] = {28, 12};
    for (int g = 0; g < 2; ++g) {
        const ResultsGrid& grid = s.results_grids[g];
        const int own = division_index(manager(g).club, manager(g).division);
        int home = 0, away = 0;
        for (int i = 0; i < 21; ++i) {
            // Both halves of a score are written together, so a cell with only one of them filled
            // is an error.
            EXPECT_EQ(grid.home_own[i] == 255, grid.home_opponent[i] == 255) << g << " " << i;
            EXPECT_EQ(grid.away_own[i] == 255, grid.away_opponent[i] == 255) << g << " " << i;
            if (i == own) {
                EXPECT_TRUE(grid.home_own[i] == 255 && grid.away_own[i] == 255);
            }
            home += grid.home_own[i] != 255;
            away += grid.away_own[i] != 255;
        }
        // The -1 leaves out the check at home, because a club that meets each opponent once has no
        // fixed split here; only the sum of 12 is checked.
        if (expected_home[g] >= 0) {
            EXPECT_EQ(home, expected_home[g]) << g;
        }
        EXPECT_EQ(home + away, expected_all[g]) << g;
    }
    expect_sound_state();
    set_host(nullptr);
}

// Plays the same three lists twice from the same start, once shown and once unseen, and expects
// the same world and the same generator state. A draw made for display alone would shift the later
// scores.
TEST_F(RealGame, ShowingTheMatchesChangesNothingOfTheGame) {
    ClickingHost host(std::filesystem::temp_directory_path().string(), 300, 190);  // code 99
    test::start(host);
    const World start = world;
    // The generator is not part of the world copy, so its state is saved and restored separately.
    const uint32_t seed = random_source.state();
    auto play_round = [](int choice) {
        play_fixture_list(scheduled_round(kUnionDivision1, 3), kUnionDivision1, choice);
        play_fixture_list(scheduled_round(kLeagueInternationals, 2), kLeagueInternationals, choice);
        play_fixture_list(scheduled_round(kLeagueDivision1, 5), kLeagueDivision1, choice);
    };
    // The choice 98 shows the first match of each list, and the clicks give 99, which shows the
    // remaining ones.
    play_round(98);
    const int lists = game_state().results_count;
    EXPECT_EQ(host.clicks, lists);
    EXPECT_EQ(lists, 4 + 2 + 6);  // union round 4 has four pairs
    const World seen = world;
    const uint32_t seen_seed = random_source.state();
    // Both the world and the generator go back to the start, or the second run would play other
    // matches.
    world = start;
    random_source.set_state(seed);
    play_round(97);
    EXPECT_EQ(host.clicks, lists);  // nobody's match: none shown
    EXPECT_EQ(random_source.state(), seen_seed);
    EXPECT_EQ(std::memcmp(&seen, &world, sizeof world), 0);
    set_host(nullptr);
}

// The match screen as a player sees it, kept as a PNG beside the build for a look.
TEST_F(RealGame, TheMatchScreenShowsGroundCrowdScoreAndScorers) {
    ClickingHost host(std::filesystem::temp_directory_path().string(), 240, 190);
    test::start(host);
    const struct {
        int code;
        // Places in the division's list counted from 1, so the club is found below at the byte
        // less one.
        uint8_t home_byte, away_byte;
        const char* file;
    } cases[] = {{kLeagueDivision2, 5, 12, "match_screen_league.png"},
                 {kUnionDivision3, 7, 2, "match_screen_union.png"}};
    for (const auto& c : cases) {
        host.clicks = 0;
        game_state().results_count = 0;
        const uint8_t list[] = {c.home_byte, c.away_byte, 255};
        // The manager of that division plays at home in both.
        const int g = c.code == kLeagueDivision2 ? 0 : 1;
        // Gives the manager the home club of this pair, since with 97 a match without a manager
        // would not be shown.
        manager(g).club = division_club(c.code, c.home_byte - 1);
        play_fixture_list(list, c.code, 97);
        ASSERT_EQ(host.clicks, 1);
        const std::string path = std::string(TOUCHLINE_BINARY_DIR) + "/" + c.file;
        ASSERT_TRUE(write_png(path.c_str(), host.shown.data(), host.shown_palette.data()));
        // Pixels are stored row by row, one byte each, so the offset is y * width + x.
        auto at = [&host](int x, int y) { return host.shown[y * kScreenWidth + x]; };
        EXPECT_EQ(at(254, 4), 1);  // the attendance box's frame
        EXPECT_EQ(at(317, 19), 1);
        EXPECT_EQ(at(255, 18), 0);  // and its black ground below the figures
        EXPECT_EQ(at(12, 3), 3);    // the ground's name plate
        // The home side's kit colours are in the palette.
        const ClubRecord& home = club_record(manager(g).club);
        EXPECT_EQ(host.shown_palette[8], kit_colour_words[home.colour1]);
        EXPECT_EQ(host.shown_palette[9], kit_colour_words[home.colour2]);
    }
    set_host(nullptr);
}

}  // namespace
}  // namespace tl
