// A recorded season: the tests' two-manager game, played by managers who leave everything to the
// game, saved in the middle of its season and on its last day. The saved sets must equal the stored
// ones (tests/data/saves/, which the monkey and the save loader's fuzzer use too) byte for byte, so
// that any change to a draw or a booked value fails here with the field that changed.
//
// After a deliberate change to the game's rules, write the references anew with
//   TOUCHLINE_UPDATE_REFERENCES=1 build/season_reference_test
// and read the differences the failing run listed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/game_watch.hpp"
#include "model/world.hpp"
#include "platform/hosts/passive_host.hpp"
#include "rules/day_pass.hpp"
#include "screens/save_game.hpp"
#include "tests/support/fixture.hpp"
#include "tests/support/game_world.hpp"
#include "tests/support/passive_season.hpp"
#include "tests/support/save_sets.hpp"

namespace tl {
namespace {

namespace fs = std::filesystem;

const fs::path kReferences = fs::path(TOUCHLINE_SOURCE_DIR) / "tests/data/saves";

TEST(SaveFieldNames, NameTheBytesOfEveryFile) {
    EXPECT_EQ(test::save_field_at(0, 801 * 3 + 41 + 38 * 2 + 28), "club 3 players[2].absence");
    EXPECT_EQ(test::save_field_at(1, 0), "club 39 name[0]");
    EXPECT_EQ(test::save_field_at(2, 6851), "state.results_count");
    EXPECT_EQ(test::save_field_at(2, 4338 + 111 + 43 + 1), "state.managers[1].bank_balance byte 1");
    EXPECT_EQ(test::save_field_at(2, 108 + 37 * 5 + 22), "state.table_rows[5].table_points");
    EXPECT_EQ(test::save_field_at(2, 6857 + 2), "state.round_counters[2]");
    EXPECT_EQ(test::save_field_at(3, kSaveRecordsOffset + 801 * 4 + 35), "club 78 player_count");
    EXPECT_EQ(test::save_field_at(3, 9), "header byte 9");
}

class SeasonReference : public test::PassiveSeason {
  protected:
    // Plays on to the date, saves, and compares the set (or writes it as the new reference).
    void check_at(int week, int day, const char* folder) {
        while (!(game_state().week == week && game_state().day == day)) advance_day();
        fs::remove_all(disk_);
        save_game();
        ++game_state()
              .saves_left;  // the save counts; the season goes on as if it had not been made
        if (test::updating_references()) {
            test::write_references(disk_, kReferences / folder);
            return;
        }
        EXPECT_EQ(test::compare_save_sets(disk_, kReferences / folder), "") << folder;
    }
};

TEST_F(SeasonReference, TheSeasonPlaysToTheStoredSaves) {
    test::set_up_two_manager_game(3, 5);
    check_at(17, 3, "mid_season");
    check_at(39, 7, "season_end");
    if (test::updating_references()) GTEST_SKIP() << "references written to " << kReferences;
}

}  // namespace
}  // namespace tl
