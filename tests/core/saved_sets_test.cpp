// Saved games the game itself wrote in the middle and at the end of a season load, keep every rule
// of the season, and play on: the season-end set through the season's end into the next season.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/day_pass.hpp"
#include "core/game_watch.hpp"
#include "core/main_menu.hpp"
#include "core/save_game.hpp"
#include "core/state_check.hpp"
#include "core/world.hpp"
#include "platform/hosts/passive_host.hpp"
#include "tests/support/fixture.hpp"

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

}  // namespace
}  // namespace tl
