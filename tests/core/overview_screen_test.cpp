/*
 * Checks which competition the overview shows, which icons its bar offers and where each button
 * leads. The first tests call enter_overview, overview_click and overview_icons directly; the last
 * two run competition_overview_screen with scripted pointer clicks, which also covers the copies
 * stored on leaving. They all work on the one global game state, where view_code picks league (1)
 * or union (2) and viewed_competition the division. What a button does depends on that state and
 * on whether the current manager's own code is in view.
 */
#include "screens/overview_screen.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "model/state_check.hpp"
#include "model/world.hpp"
#include "tests/support/mid_season.hpp"
#include "tests/support/screen_driver.hpp"

namespace tl {
namespace {

// The first byte holds the number of icons and the icons follow it. They run leftwards from button
// 99: the first belongs to 99, the second to 98, and a fifth to 95.
std::vector<int> icons() {
    uint8_t i[6] = {};
    overview_icons(i);
    return std::vector<int>(i + 1, i + 1 + i[0]);
}

class Overview : public ::testing::Test {
  protected:
    void SetUp() override { test::set_up_mid_season(); }
    // Bound before SetUp runs, so the set-up has to fill this same object in place for the tests
    // to see its game.
    GameState& s = game_state();
    void union_manager() { s.current_manager = 1; }
};

TEST_F(Overview, EntryStartsAtTheOwnCodesFirstDivisionWithTheStoredCup) {
    s.cups_mode = 1;
    s.detail_mode = 1;
    s.viewed_competition = 13;
    s.view_code = 2;
    s.cup_choice = 1;
    // Differs from the live choice of 1, so the 3 expected after entry can only come from the
    // copy.
    s.cup_choice_copy = 3;
    enter_overview();
    EXPECT_EQ(s.view_code, 1);
    EXPECT_EQ(s.viewed_competition, 1);
    EXPECT_EQ(s.cups_mode, 0);
    EXPECT_EQ(s.detail_mode, 0);
    EXPECT_EQ(s.cup_choice, 3);
    union_manager();
    enter_overview();
    EXPECT_EQ(s.view_code, 2);
    EXPECT_EQ(s.viewed_competition, 11);
}

TEST_F(Overview, IconsOfEveryRowOfTheTable) {
    struct Case {
        int manager;
        int view_code, cups, detail;
        std::vector<int> icons;
    };
    // Icon 4 becomes 5 while cups mode is on, and 2 becomes 3 while detail mode is on. Icon 9
    // leads to union and 10 to league, but their buttons shift: 10 is on 96 for a union manager
    // viewing union and on 97 for a league manager browsing it.
    const Case cases[] = {
        {0, 1, 0, 0, {6, 0, 4, 2, 9}}, {0, 1, 1, 0, {6, 0, 5, 2, 9}}, {0, 1, 0, 1, {6, 0, 4, 3, 9}},
        {0, 1, 1, 1, {6, 0, 5, 3, 9}}, {0, 2, 0, 0, {6, 0, 10}},      {1, 2, 0, 0, {6, 0, 2, 10}},
        {1, 2, 0, 1, {6, 0, 3, 10}},   {1, 1, 0, 0, {6, 0, 9}},
    };
    for (const Case& c : cases) {
        s.current_manager = static_cast<uint8_t>(c.manager);
        s.view_code = static_cast<uint8_t>(c.view_code);
        s.cups_mode = static_cast<uint8_t>(c.cups);
        s.detail_mode = static_cast<uint8_t>(c.detail);
        EXPECT_EQ(icons(), c.icons) << "manager " << c.manager << " code " << c.view_code
                                    << " cups " << c.cups << " detail " << c.detail;
    }
}

TEST_F(Overview, LeagueManagerSteps) {
    enter_overview();
    overview_click(98);
    EXPECT_EQ(s.viewed_competition, 2);
    overview_click(98);
    EXPECT_EQ(s.viewed_competition, 1);
    overview_click(97);
    EXPECT_EQ(s.cups_mode, 1);
    // The choice wraps after 3, so five clicks from cup 0 give 1, 2, 3, 0, 1.
    const int expected[] = {1, 2, 3, 0, 1};
    for (int e : expected) {
        overview_click(98);
        EXPECT_EQ(s.cup_choice, e);
        EXPECT_EQ(s.viewed_competition, 1) << "next cup leaves the division alone";
    }
    overview_click(96);
    EXPECT_EQ(s.detail_mode, 1);
    // Both modes are on here, so this also shows that changing code switches them off.
    overview_click(95);
    EXPECT_EQ(s.view_code, 2);
    EXPECT_EQ(s.viewed_competition, 11);
    EXPECT_EQ(s.cups_mode, 0);
    EXPECT_EQ(s.detail_mode, 0);
    // Browsing union: only next division and back.
    overview_click(96);
    overview_click(95);
    EXPECT_EQ(s.view_code, 2);
    EXPECT_EQ(s.viewed_competition, 11);
    EXPECT_EQ(s.detail_mode, 0);
    const int divisions[] = {12, 13, 11};
    for (int d : divisions) {
        overview_click(98);
        EXPECT_EQ(s.viewed_competition, d);
    }
    overview_click(97);
    EXPECT_EQ(s.view_code, 1);
    EXPECT_EQ(s.viewed_competition, 1);
    EXPECT_EQ(s.cups_mode, 0);
    EXPECT_TRUE(overview_click(99));
}

TEST_F(Overview, UnionManagerNeverSeesTheCups) {
    union_manager();
    enter_overview();
    // Every click of every button, many times over: cups mode never comes on.
    const int codes[] = {97, 98, 96, 98, 97, 95, 98, 96, 97, 97, 98, 95, 96, 97, 98};
    for (int round = 0; round < 3; ++round) {
        // Nothing is reset between clicks or rounds, so each code meets whatever view the clicks
        // before it left.
        for (int code : codes) {
            overview_click(code);
            EXPECT_EQ(s.cups_mode, 0);
            for (int icon : icons()) EXPECT_TRUE(icon != 4 && icon != 5) << "cups icon " << icon;
            if (s.view_code == 1) {
                EXPECT_EQ(s.detail_mode, 0);
                EXPECT_TRUE(s.viewed_competition == 1 || s.viewed_competition == 2);
            } else {
                EXPECT_TRUE(s.viewed_competition >= 11 && s.viewed_competition <= 13);
            }
        }
    }
    enter_overview();
    // On the union view 96 carries icon 10, the way to league; there the way back is icon 9, on
    // 97.
    overview_click(96);
    EXPECT_EQ(s.view_code, 1);
    EXPECT_EQ(s.viewed_competition, 1);
    overview_click(97);
    EXPECT_EQ(s.view_code, 2);
    EXPECT_EQ(s.viewed_competition, 11);
}

// The bar's buttons as clicks.
constexpr const char* k95 = "click 176 190\n";
constexpr const char* k97 = "click 240 190\n";
constexpr const char* k98 = "click 272 190\n";
constexpr const char* k99 = "click 304 190\n";

TEST_F(Overview, LeavingOnTheLancashireCupKeepsOnlyTheCupChoice) {
    test::ScreenDriver d;
    s.cup_choice_copy = 0;
    // Turns cups on, steps from cup 0 to cup 3 and leaves. The run gives true when the script
    // leaves the screen, false when it ends with the screen still open.
    EXPECT_TRUE(d.run(competition_overview_screen, std::string(k97) + k98 + k98 + k98 + k99));
    EXPECT_EQ(s.cup_choice_copy, 3);
    EXPECT_EQ(s.cups_mode_copy, 1);
    EXPECT_EQ(s.viewed_competition_copy, 1);
    EXPECT_EQ(s.detail_mode_copy, 0);
    // Back again: the division 1 fixture list, and the Lancashire cup once cups mode is on.
    EXPECT_FALSE(d.run(competition_overview_screen, ""));
    EXPECT_EQ(s.cups_mode, 0);
    EXPECT_EQ(s.viewed_competition, 1);
    EXPECT_FALSE(d.run(competition_overview_screen, k97));
    EXPECT_EQ(s.cups_mode, 1);
    EXPECT_EQ(s.cup_choice, 3);
    Finding f[4];
    EXPECT_EQ(check_state(world, f, 4), 0) << f[0].text;
}

TEST_F(Overview, ClicksOnBareBarPositionsChangeNothing) {
    test::ScreenDriver d;
    EXPECT_TRUE(d.run(competition_overview_screen, std::string(k95) + k99));
    EXPECT_EQ(s.view_code, 2);
    // Browsing union from a league club: 95 and 96 carry no icon.
    EXPECT_TRUE(
        d.run(competition_overview_screen, std::string(k95) + k95 + "click 208 190\n" + k99));
    // The first 95 went to union division 11; the second, and the click at x 208 where 96 stands,
    // left it there.
    EXPECT_EQ(s.viewed_competition_copy, 11);
}

}  // namespace
}  // namespace tl
