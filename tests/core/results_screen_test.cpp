#include "screens/results_screen.hpp"

#include <gtest/gtest.h>

#include "model/state_check.hpp"
#include "model/world.hpp"
#include "tests/support/mid_season.hpp"
#include "tests/support/screen_driver.hpp"

namespace tl {
namespace {

constexpr const char* kMore = "click 270 190\n";
constexpr const char* kGrid = "click 240 190\n";
constexpr const char* kLeave = "click 300 190\n";

class Results : public ::testing::Test {
  protected:
    void SetUp() override { test::set_up_mid_season(); }
    void end_list_at(int n) { game_state().results[n].home = 99; }
};

TEST_F(Results, PagesOfSixteenAndTheEndMarker) {
    struct Case {
        int entries;  // where the end marker stands (40: no marker at all)
        int start;
        int rows;
        bool more;
        int next;
    };
    const Case cases[] = {
        {18, 0, 16, true, 16}, {18, 16, 2, false, 0},  {16, 0, 16, false, 0},
        {17, 0, 16, true, 16}, {17, 16, 1, false, 0},  {0, 0, 0, false, 0},
        {40, 0, 16, true, 16}, {40, 16, 16, true, 32}, {40, 32, 8, false, 0},
    };
    for (const Case& c : cases) {
        for (ResultEntry& e : game_state().results) e.home = 1;
        if (c.entries < 40) end_list_at(c.entries);
        const ResultsPage p = results_page(c.start);
        EXPECT_EQ(p.rows, c.rows) << c.entries << " entries from " << c.start;
        EXPECT_EQ(p.more, c.more) << c.entries << " entries from " << c.start;
        EXPECT_EQ(p.next, c.next) << c.entries << " entries from " << c.start;
    }
}

TEST_F(Results, TitleNamesADayOnlyOnceResultsCanExist) {
    struct Case {
        int week, day, results_day;
        bool names_day;
    };
    const Case cases[] = {{0, 1, 0, false}, {0, 7, 0, false}, {0, 7, 7, false},
                          {1, 1, 7, true},  {12, 3, 7, true}, {12, 3, 0, false}};
    for (const Case& c : cases) {
        game_state().week = static_cast<uint8_t>(c.week);
        game_state().day = static_cast<uint8_t>(c.day);
        game_state().results_day = static_cast<uint8_t>(c.results_day);
        EXPECT_EQ(results_title_names_day(), c.names_day) << c.week << "/" << c.day;
    }
}

TEST_F(Results, GridColoursTellWinsFromDefeatsAndDrawsByVenue) {
    EXPECT_EQ(home_result_colour(20, 10), 5);
    EXPECT_EQ(home_result_colour(12, 12), 5);
    EXPECT_EQ(home_result_colour(4, 30), 2);
    EXPECT_EQ(away_result_colour(8, 16), 5);
    EXPECT_EQ(away_result_colour(14, 14), 2);
    EXPECT_EQ(away_result_colour(30, 3), 2);
}

// "MORE..." at (280, 160) in colour 3, and the white score boxes of each row.
int more_pixels(const test::ScreenDriver& d) {
    return d.count(276, 158, 44, 8, 3);
}
bool row_box(const test::ScreenDriver& d, int row) {
    return d.count(124, 20 + 8 * row, 64, 7, 1) > 0;
}

TEST_F(Results, MoreTurnsThePageAndTheLastPageLeadsBackToTheFirst) {
    test::ScreenDriver d;
    EXPECT_FALSE(d.run(results_screen, ""));
    EXPECT_GT(more_pixels(d), 0);
    EXPECT_TRUE(row_box(d, 15));

    EXPECT_FALSE(d.run(results_screen, kMore));
    EXPECT_EQ(more_pixels(d), 0);
    EXPECT_TRUE(row_box(d, 1));
    EXPECT_FALSE(row_box(d, 2)) << "the second page holds two results";

    EXPECT_FALSE(d.run(results_screen, std::string(kMore) + kMore));
    EXPECT_GT(more_pixels(d), 0);
    EXPECT_TRUE(row_box(d, 15));

    EXPECT_TRUE(d.run(results_screen, std::string(kMore) + kLeave));
    Finding f[4];
    EXPECT_EQ(check_state(world, f, 4), 0);
}

TEST_F(Results, ManagersClubIsPickedOutInItsRow) {
    test::ScreenDriver d;
    d.run(results_screen, "");
    // Row 0 is the manager's home match: its home name is in colour 3, row 1's in colour 1.
    EXPECT_GT(d.count(8, 20, 112, 8, 3), 0);
    EXPECT_EQ(d.count(8, 28, 112, 8, 3), 0);
    EXPECT_GT(d.count(8, 28, 112, 8, 1), 0);
}

TEST_F(Results, NationsArePrintedByName) {
    GameState& s = game_state();
    s.results[0] = {128 + 6, 30, 128 + 0, 12};  // AUSTRALIA v ENGLAND
    s.results[1].home = 99;
    test::ScreenDriver d;
    d.run(results_screen, "");
    // Both names print (colour 1): the right-aligned home name ends at column 14.
    EXPECT_GT(d.count(8, 20, 112, 8, 1), 0);
    EXPECT_GT(d.count(192, 20, 72, 8, 1), 0);
}

TEST_F(Results, LeagueGridFromTheResultsScreenShowsPlayedMatchesOnly) {
    test::ScreenDriver d;
    EXPECT_FALSE(d.run(results_screen, kGrid));
    // 14 clubs less the manager's own give 13 rows; row 0 is position 0 (a home win in colour 5).
    EXPECT_GT(d.count(48, 15, 40, 7, 5), 0);
    // Position 2: a home defeat in colour 2; position 4 (row 3, the manager being position 3): an
    // away win in colour 5; position 5: an away draw in colour 2.
    EXPECT_GT(d.count(48, 31, 40, 7, 2), 0);
    EXPECT_GT(d.count(224, 39, 40, 7, 5), 0);
    EXPECT_GT(d.count(224, 47, 40, 7, 2), 0);
    // A club met only at home (position 0) has an empty away box.
    EXPECT_EQ(d.count(220, 15, 48, 7, 1), 48 * 7);
    EXPECT_EQ(d.count(44, 15 + 8 * 12, 48, 7, 1), 48 * 7) << "unplayed home box stays empty";
    // Leaving the grid returns to the same page of results.
    EXPECT_FALSE(d.run(results_screen, std::string(kMore) + kGrid + kLeave));
    EXPECT_EQ(more_pixels(d), 0);
    EXPECT_FALSE(row_box(d, 2));
}

}  // namespace
}  // namespace tl
