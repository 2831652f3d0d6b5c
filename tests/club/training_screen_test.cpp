/*
 * Checks how clicks on training rows move a player's activity on. Rows count from 1 and slots from
 * 0, so training_click(5) changes slot 4, in the table of the current manager. The fixture sets up
 * a mid-season world before each test, and activity() reads manager 0's table only. The last test
 * sends pixel clicks through the screen itself instead of calling training_click.
 */
#include "screens/training_screen.hpp"

#include <gtest/gtest.h>

#include <string>

#include "model/state_check.hpp"
#include "model/world.hpp"
#include "tests/support/mid_season.hpp"
#include "tests/support/screen_driver.hpp"

namespace tl {
namespace {

class Training : public ::testing::Test {
  protected:
    void SetUp() override { test::set_up_mid_season(); }
    uint8_t activity(int slot) { return game_state().training_activity[0][slot]; }
};

TEST_F(Training, FiveClicksBringAFitPlayerBackToHisActivity) {
    game_state().training_activity[0][4] = 2;
    // Activities run from 0 to 4 and wrap: from 2 the clicks give 3 and 4, then 0, and the fifth
    // is back at 2.
    const uint8_t expected[] = {3, 4, 0, 1, 2};
    for (uint8_t e : expected) {
        EXPECT_TRUE(training_click(5));
        EXPECT_EQ(activity(4), e);
    }
}

TEST_F(Training, UnavailablePlayersAndEmptyRowsChangeNothing) {
    club_record(club_of_current()).players[2].absence = 3;
    club_record(club_of_current()).players[3].absence = 133;
    game_state().training_activity[0][2] = 1;
    game_state().training_activity[0][3] = 4;
    game_state().training_activity[0][18] = 0;
    EXPECT_FALSE(training_click(3));
    EXPECT_FALSE(training_click(4));
    EXPECT_FALSE(training_click(19)) << "18 players: row 19 is below the last";
    EXPECT_FALSE(training_click(0));
    EXPECT_EQ(activity(2), 1);
    EXPECT_EQ(activity(3), 4);
    EXPECT_EQ(activity(18), 0);
}

TEST_F(Training, TheSecondManagersOwnTableIsUsed) {
    game_state().current_manager = 1;
    game_state().training_activity[0][0] = 0;
    game_state().training_activity[1][0] = 0;
    EXPECT_TRUE(training_click(1));
    EXPECT_EQ(game_state().training_activity[1][0], 1);
    EXPECT_EQ(game_state().training_activity[0][0], 0);
}

TEST_F(Training, ScreenRowsMatchTheSlots) {
    // Rows are 8 pixels apart and 7 of those take clicks, so row 18 spans y 17 + 8 * 17 = 153 to
    // 159, and 161 is already the top of row 19, which has no player.
    test::ScreenDriver d;
    // The first and last pixel rows of row 1, the line between rows 1 and 2, the last pixel row
    // of row 18 and the row below it.
    EXPECT_TRUE(d.run(training_screen,
                      "click 100 17\nclick 100 23\nclick 100 24\nclick 100 159\n"
                      "click 100 161\nclick 300 190\n"));
    EXPECT_EQ(activity(0), 2);
    EXPECT_EQ(activity(1), 0);
    EXPECT_EQ(activity(17), 1);
    EXPECT_EQ(activity(18), 0);
    Finding f[4];
    EXPECT_EQ(check_state(world, f, 4), 0) << f[0].text;
}

}  // namespace
}  // namespace tl
