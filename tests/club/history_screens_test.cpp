/*
 * Checks the history, summary and table screens by what they draw and where their clicks lead.
 * Most tests set a few fields of the mid-season world, run a screen through ScreenDriver and count
 * pixels of a colour inside a box, since the drawn text itself cannot be read back. The driver's
 * run returns true when the script left the screen and false when the script ended with it still
 * open, which lets a test look at a screen mid-use. The scale and position helpers behind the
 * screens are also tested directly.
 */
#include "screens/history_screens.hpp"

#include <gtest/gtest.h>

#include <string>

#include "model/state_check.hpp"
#include "model/world.hpp"
#include "platform/print.hpp"
#include "platform/screen.hpp"
#include "screens/table_screen.hpp"
#include "tests/support/mid_season.hpp"
#include "tests/support/screen_driver.hpp"
#include "text/text_table.hpp"

namespace tl {
namespace {

constexpr const char* kLeave = "click 300 190\n";
constexpr const char* kNextManager = "click 270 190\n";

class History : public ::testing::Test {
  protected:
    void SetUp() override { test::set_up_mid_season(); }
    GameState& s = game_state();
};

// In every row k divided by positions is 6 in whole numbers (84 / 13, 126 / 21, 78 / 13), the
// height in pixels of one league position; base is where the positions are measured from.
TEST_F(History, SummaryScaleByDivision) {
    struct Case {
        int division, k, positions, base;
    };
    const Case cases[] = {
        {1, 84, 13, 73}, {2, 126, 21, 31}, {11, 78, 13, 79}, {12, 78, 13, 79}, {13, 78, 13, 79}};
    for (const Case& c : cases) {
        const SummaryScale sc = summary_scale(c.division);
        EXPECT_EQ(sc.k, c.k);
        EXPECT_EQ(sc.positions, c.positions);
        EXPECT_EQ(sc.base, c.base);
    }
}

// A bar's top is 73 + 6 * position in division 1, so a better position gives a taller bar. -1
// means no bar: a week before 3 or after the current one, a position of 0, or one beyond the
// division's 14 clubs.
TEST_F(History, BarsRunFromWeekThreeToTheCurrentWeek) {
    s.position_history[0][3] = 1;
    s.position_history[0][4] = 14;
    s.week = 2;
    for (int w = 0; w < 40; ++w) EXPECT_EQ(summary_bar_top(0, w), -1) << w;
    s.week = 3;
    EXPECT_EQ(summary_bar_top(0, 3), 73 + 6);
    EXPECT_EQ(summary_bar_top(0, 4), -1);
    s.week = 4;
    EXPECT_EQ(summary_bar_top(0, 4), 73 + 6 * 14) << "the bottom club still has a bar";
    s.position_history[0][4] = 0;
    EXPECT_EQ(summary_bar_top(0, 4), -1) << "no position recorded, no bar";
    s.position_history[0][4] = 15;
    EXPECT_EQ(summary_bar_top(0, 4), -1) << "beyond division 1";
}

// The bars' colours 2..5 inside the graph.
int bar_pixels(const test::ScreenDriver& d) {
    // The box covers y 30 to 160, so it ends on the bars' bottom line.
    int n = 0;
    for (int colour = 2; colour <= 5; ++colour) n += d.count(24, 30, 290, 131, colour);
    return n;
}

// Bars take colour 2 + week % 4, so week 3 is drawn in colour 5. Position 2 puts the top at 73 +
// 12 = 85, giving 76 lines of 6 pixels, 456 in all. The same total over all four colours proves
// that no second bar is there.
TEST_F(History, SummaryShowsOneBarInWeekThree) {
    test::ScreenDriver d;
    s.week = 2;
    d.run(league_summary_screen, "");
    EXPECT_EQ(bar_pixels(d), 0);
    s.week = 3;
    d.run(league_summary_screen, "");
    // Week 3's position 1 + (15 mod 14) = 2 gives a bar from y 85 to 160, 6 wide.
    EXPECT_EQ(d.count(24, 30, 290, 131, 2 + 3 % 4), 6 * (160 - 85 + 1));
    EXPECT_EQ(bar_pixels(d), 6 * (160 - 85 + 1));
}

TEST_F(History, NextManagerShowsTheOtherSummaryAndLeavingRestoresTheOpener) {
    test::ScreenDriver d;
    EXPECT_TRUE(d.run(league_summary_screen, std::string(kNextManager) + kLeave));
    EXPECT_EQ(s.current_manager, 0);
    // Without the leave click the screen is cut off before it can restore the opener, so manager 1
    // is still current.
    EXPECT_FALSE(d.run(league_summary_screen, kNextManager));
    EXPECT_EQ(s.current_manager, 1) << "the second manager's summary is on the screen";
    // Put back by hand, because the run above did not leave the screen.
    s.current_manager = 0;
    // With the other manager out of the game, the button shows the same summary again.
    s.manager_active[1] = 0;
    EXPECT_FALSE(d.run(league_summary_screen, kNextManager));
    EXPECT_EQ(s.current_manager, 0);
    // The count limits the search too: slot 1 is active again but lies outside a game of one
    // manager.
    s.manager_count = 1;
    s.manager_active[1] = 1;
    EXPECT_TRUE(d.run(league_summary_screen, std::string(kNextManager) + kLeave));
    EXPECT_EQ(s.current_manager, 0);
}

// Shadowed colour-3 text right of column 16 on a history line.
int figures_on_line(const test::ScreenDriver& d, int y) {
    // Column 16 at 8 pixels a character is x 128.
    return d.count(128, y, 190, 8, 3);
}

TEST_F(History, BestWinAndWorstDefeatOnlyOnceThereAreAny) {
    test::ScreenDriver d;
    d.run(club_history_screen, "");
    EXPECT_GT(figures_on_line(d, 37), 0);
    EXPECT_GT(figures_on_line(d, 47), 0);
    for (int i = 0; i < 3; ++i) current().best_win[i] = 0;
    current().highest_position = 0;
    d.run(club_history_screen, "");
    EXPECT_EQ(figures_on_line(d, 37), 0);
    EXPECT_GT(figures_on_line(d, 47), 0);
    EXPECT_EQ(d.count(176, 107, 140, 8, 3), 0) << "no highest position yet";
    EXPECT_GT(d.count(176, 117, 140, 8, 3), 0);
    EXPECT_TRUE(d.run(club_history_screen, kLeave));
}

TEST_F(History, TablesReadTheirStandingsFromTheLeaderDown) {
    for (int code : {kLeagueInternationals, kUnionInternationals}) {
        // Higher than the points expected in any row, so the leader passes the first comparison.
        int last = 1000;
        for (int r = 1; r <= 5; ++r) {
            const int side = international_side_at(code, r);
            EXPECT_EQ(side < 5, code == kLeagueInternationals);
            EXPECT_LE(table_row(79 + side).table_points, last);
            last = table_row(79 + side).table_points;
        }
    }
    for (int g = 0; g < 4; ++g) {
        const int leader = world_cup_team_at(g, 1);
        // The stored order runs from last to first, so index 3 of four is the leader. Team numbers
        // go by group in fours: group 2 holds 8 to 11.
        EXPECT_EQ(leader, s.world_cup_groups[g][s.standings_order[16 + g][3]]);
        EXPECT_EQ(leader / 4, g);
    }
}

// Colour-3 pixels of the national squad view's title line, and those the title of side g gives.
int title_pixels(const test::ScreenDriver& d) {
    return d.count(0, 1, 320, 8, 3);
}
// Draws the title afresh on an empty buffer and counts its pixels. Sides 5 to 9 share the nation
// names of 0 to 4, hence the minus 5.
int expected_title_pixels(int side) {
    clear_buffer(work_buffer());
    if (side < 5) {
        print_line(1, 1, 3, "%s - %s", text(Txt::RugbyLeague), text(Txt::NationEngland + side));
    } else {
        print_line(1, 2, 3, "%s - %s", text(Txt::RugbyUnion),
                   text(Txt::NationEngland + (side - 5)));
    }
    int n = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 320; ++x) n += pixel_at(work_buffer(), x, y) == 3;
    return n;
}

// Table rows are 6 pixels apart: y 44 is (44 - 20) / 6 = 4 rows below the first, position 5, and y
// 118 is 3 rows below y 100, position 4.
TEST_F(History, ARowOfEitherTableOpensThatSidesSquad) {
    struct Case {
        int y;
        int code, position;
    };
    const Case cases[] = {{20, kLeagueInternationals, 1},
                          {44, kLeagueInternationals, 5},
                          {100, kUnionInternationals, 1},
                          {118, kUnionInternationals, 4}};
    for (const Case& c : cases) {
        test::ScreenDriver d;
        EXPECT_FALSE(d.run(international_tables_screen, "click 100 " + std::to_string(c.y) + "\n"));
        const int side = international_side_at(c.code, c.position);
        // Counted before expected_title_pixels clears and redraws the work buffer.
        const int shown = title_pixels(d);
        EXPECT_EQ(shown, expected_title_pixels(side)) << "row at y " << c.y;
    }
}

TEST_F(History, TheTablesButtonOpensTheWorldCupGroupsFromWeekThirtySeven) {
    // The stored week is one less than the week shown, so 36 and 37 stand on either side of the
    // change.
    for (int week : {36, 37, 39}) {
        s.week = static_cast<uint8_t>(week);
        test::ScreenDriver d;
        d.run(league_table_screen, "click 176 190\n");
        // The international tables' box reaches x 24..299 at y 20; the groups' boxes start at 40.
        const bool groups = d.pixel(30, 20) != 6;
        EXPECT_EQ(groups, week > 36) << "week " << week + 1;
    }
    Finding f[4];
    s.week = 12;
    EXPECT_EQ(check_state(world, f, 4), 0) << f[0].text;
}

}  // namespace
}  // namespace tl
