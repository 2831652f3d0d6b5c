// Saved games the game itself wrote in the middle and at the end of a season load, keep every rule
// of the season, and play on: the season-end set through the season's end into the next season.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/game_watch.hpp"
#include "model/state_check.hpp"
#include "model/world.hpp"
#include "platform/hosts/passive_host.hpp"
#include "rules/day_pass.hpp"
#include "screens/main_menu.hpp"
#include "screens/save_game.hpp"
#include "tests/support/fixture.hpp"
#include "tests/support/game_world.hpp"
#include "tests/support/passive_season.hpp"

namespace tl {
namespace {

namespace fs = std::filesystem;

const fs::path kSets = fs::path(TOUCHLINE_SOURCE_DIR) / "tests/data/saves";

std::string first_finding() {
    Finding f;
    return check_state(world, &f, 1, world.state.week == 40) ? f.text : "";
}

struct StoredSet {
    const char* folder;
    int week, day;
};

class SavedSets : public ::testing::TestWithParam<StoredSet> {
  protected:
    SavedSets()
        : disk_(fs::temp_directory_path() /
                ("touchline-saved-sets-" + std::to_string(getpid()) + "-" + GetParam().folder)),
          host_(disk_.c_str(), season_target) {}
    ~SavedSets() override { fs::remove_all(disk_); }
    void SetUp() override {
        fs::remove_all(disk_);
        fs::create_directories(disk_);
        for (const char* f : {"RUGBY1.DAT", "RUGBY2.DAT", "RUGBY3.DAT", "RUGBY4.DAT"}) {
            ASSERT_TRUE(fs::exists(kSets / GetParam().folder / f)) << "missing test file " << f;
            fs::copy_file(kSets / GetParam().folder / f, disk_ / f);
        }
        test::reset_all();
        test::start(host_);
        host_.set_input_limit(100000);
    }
    void TearDown() override { set_host(nullptr); }
    fs::path disk_;
    PassiveHost host_;
};

TEST_P(SavedSets, LoadAndPlayOn) {
    ASSERT_EQ(load_game(), 1);
    complete_start_up();
    EXPECT_EQ(game_state().week, GetParam().week);
    EXPECT_EQ(game_state().day, GetParam().day);
    EXPECT_EQ(game_state().manager_count, 2);
    // The fourth file was taken: club 78 has played its union season.
    int games = 0;
    for (const PlayerRecord& p : club_record(78).players) games += p.games;
    EXPECT_GT(games, 0);
    EXPECT_EQ(first_finding(), "");
    for (int d = 0; d < 7; ++d) {
        advance_day();
        ASSERT_EQ(first_finding(), "") << "day " << d;
        // The last day of a season ends it and starts the next.
        if (d == 0 && GetParam().week == 39) {
            EXPECT_EQ(game_state().week, 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Stored, SavedSets,
                         ::testing::Values(StoredSet{"mid_season", 17, 3},
                                           StoredSet{"season_end", 39, 7}),
                         [](const auto& info) { return std::string(info.param.folder); });

// Every set the game saves while it plays loads again under the load's check: a two-manager and
// a one-manager game, each saved ten times from the first week of a season into the next, every
// set loaded at once.
class PlayedSets : public test::PassiveSeason {
  protected:
    // Plays on to the date, saves, loads the set and puts the game back as it was.
    void save_and_load_at(int week, int day) {
        while (!(game_state().week == week && game_state().day == day)) advance_day();
        static World kept;
        std::memcpy(&kept, &world, sizeof kept);
        const unsigned saves = saves_written();
        save_game();
        ASSERT_EQ(saves_written(), saves + 1) << "week " << week << " day " << day;
        ++tried_;
        EXPECT_EQ(load_game(), 1) << "week " << week << " day " << day << ": " << first_finding();
        std::memcpy(&world, &kept, sizeof world);
    }
    int tried_ = 0;
};

TEST_F(PlayedSets, EverySetTheGameSavesLoads) {
    const int dates[10][2] = {{0, 2},  {3, 7},  {8, 1},  {13, 4}, {19, 6},
                              {24, 3}, {30, 5}, {35, 2}, {39, 7}, {1, 3}};
    for (int game = 0; game < 2; ++game) {
        SetUp();
        if (game == 0)
            test::set_up_two_manager_game(3, 5);
        else
            test::set_up_one_manager_game(9);
        for (const auto& d : dates) save_and_load_at(d[0], d[1]);
    }
    EXPECT_EQ(tried_, 20);
}

}  // namespace
}  // namespace tl
