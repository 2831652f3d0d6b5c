/*
 * Exercises the league table through its query functions and through the screen itself, which a
 * ScreenDriver plays from scripts of click lines. The fixture sets up a mid-season world before
 * each test, so a test may overwrite the global game state freely. Within one test that state
 * carries over: the division one run leaves in viewed_competition is where the next run opens.
 * Selection is read back from the colours of the drawn rows.
 */
#include "screens/table_screen.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "model/state_check.hpp"
#include "model/table_sort.hpp"
#include "model/world.hpp"
#include "tests/support/mid_season.hpp"
#include "tests/support/screen_driver.hpp"

namespace tl {
namespace {

// A click on table row r (1-based) and on the bar's buttons.
std::string row(int r) {
    // Rows are 6 pixels apart and the click lands 2 pixels into one: row 1 is y 20, row 15 is y
    // 104. The newline ends the script line, so clicks can be joined with +.
    return "click 100 " + std::to_string(18 + 6 * (r - 1) + 2) + "\n";
}
constexpr const char* kNextDivision = "click 270 190\n";
constexpr const char* kOtherCode = "click 210 190\n";
constexpr const char* kLeave = "click 300 190\n";

class Table : public ::testing::Test {
  protected:
    void SetUp() override { test::set_up_mid_season(); }
};

TEST_F(Table, PositionsFollowTheStandingsOrderOfEachDivision) {
    for (int code : {1, 2, 11, 12, 13}) {
        const int n = division_size(code);
        std::set<int> seen;
        int last_points = 1000;
        for (int r = 1; r <= n; ++r) {
            const int club = table_club_at(code, r);
            // The order is stored worst first, as places in the division's list: with 14 clubs,
            // position 1 is entry 13 and position 14 is entry 0.
            EXPECT_EQ(club, division_club(code, game_state().standings_order[code][n - r]));
            EXPECT_LE(table_row(club).table_points, last_points) << "code " << code << " pos " << r;
            last_points = table_row(club).table_points;
            seen.insert(club);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), n) << "every club of code " << code << " once";
    }
}

TEST_F(Table, AnUnwrittenOrderNeverLeavesTheDivision) {
    // Entry 13 is the leader of the 14 clubs. Place 200 lies outside the list, so the lookup must
    // fall back to place 0.
    game_state().standings_order[1][13] = 200;
    EXPECT_EQ(table_club_at(1, 1), division_club(1, 0));
}

TEST_F(Table, DivisionStepsAndCodeChanges) {
    EXPECT_EQ(next_division_of_code(1), 2);
    EXPECT_EQ(next_division_of_code(2), 1);
    EXPECT_EQ(next_division_of_code(11), 12);
    EXPECT_EQ(next_division_of_code(12), 13);
    EXPECT_EQ(next_division_of_code(13), 11);
    EXPECT_EQ(other_code_first_division(2), 11);
    EXPECT_EQ(other_code_first_division(13), 1);
}

TEST_F(Table, OpensOnTheDivisionLastBrowsedOrTheManagersOwn) {
    game_state().viewed_competition = 12;
    EXPECT_EQ(table_start_division(), 12);
    game_state().viewed_competition = 0;  // never browsed
    EXPECT_EQ(table_start_division(), 1);
    // viewed_competition is still 0, so the 12 now comes from manager 1's own division.
    game_state().current_manager = 1;
    EXPECT_EQ(table_start_division(), 12);
}

// Whether the name of position r is printed in colour 1 (the selected club) rather than 3.
bool selected(const test::ScreenDriver& d, int r) {
    const int y = 18 + 6 * (r - 1);
    // The box is 5 high where rows are 6 apart, which keeps the next row out. A row without a name
    // has neither colour and is not selected.
    return d.count(48, y, 90, 5, 1) > 0 && d.count(48, y, 90, 5, 3) == 0;
}

TEST_F(Table, ClickingARowSelectsItAndRowsBeyondTheDivisionDoNothing) {
    test::ScreenDriver d;
    d.run(league_table_screen, "");
    EXPECT_TRUE(selected(d, 1));
    EXPECT_FALSE(selected(d, 3));
    const int p0 = d.presents();
    d.run(league_table_screen, row(3));
    EXPECT_TRUE(selected(d, 3));
    EXPECT_FALSE(selected(d, 1));
    // Row 15 is beyond the 14 of division 1: no new picture at all.
    const int p1 = d.presents();
    d.run(league_table_screen, row(3) + row(15));
    // presents() counts across runs, so each difference is the pictures of one run: the click on
    // row 15 adds none.
    EXPECT_EQ(d.presents() - p1, p1 - p0);
    EXPECT_TRUE(selected(d, 3));
}

TEST_F(Table, RowsOfDivisionTwoReachTwentyOne) {
    game_state().viewed_competition = 2;
    test::ScreenDriver d;
    d.run(league_table_screen, row(21));
    EXPECT_TRUE(selected(d, 21));
}

TEST_F(Table, DivisionChangesSelectTheLeader) {
    GameState& s = game_state();
    test::ScreenDriver d;
    // Row 4 is clicked first so that the leader's selection must come from the division change.
    d.run(league_table_screen, row(4) + kNextDivision);
    EXPECT_EQ(s.viewed_competition, 2);
    EXPECT_TRUE(selected(d, 1));
    d.run(league_table_screen, row(4) + kOtherCode);
    EXPECT_EQ(s.viewed_competition, 11);
    EXPECT_EQ(s.view_code, 2);
    EXPECT_TRUE(selected(d, 1));
    d.run(league_table_screen, std::string(kNextDivision) + kNextDivision + kNextDivision);
    EXPECT_EQ(s.viewed_competition, 11);
    s.viewed_competition = 1;
    d.run(league_table_screen, std::string(kOtherCode) + row(2) + kOtherCode);
    EXPECT_EQ(s.viewed_competition, 1);
    EXPECT_EQ(s.view_code, 1);
    EXPECT_TRUE(selected(d, 1));
    EXPECT_TRUE(d.run(league_table_screen, kLeave));
    Finding f[4];
    EXPECT_EQ(check_state(world, f, 4), 0) << f[0].text;
}

TEST_F(Table, BeforeAnyMatchEveryRowIsZeroAndTheSortOrderStands) {
    for (int c = 0; c < kClubsInPlay; ++c) {
        TableRow& r = table_row(c);
        r.played = r.won = r.drawn = r.lost = r.table_points = 0;
        r.points_for = r.points_against = 0;
    }
    // The stored order is still the mid-season one until the zeroed rows are sorted.
    sort_table(1);
    // Equal rows are never exchanged, so the list order stands: the last entry heads the table.
    for (int r = 1; r <= 14; ++r) EXPECT_EQ(table_club_at(1, r), division_club(1, 14 - r));
}

}  // namespace
}  // namespace tl
