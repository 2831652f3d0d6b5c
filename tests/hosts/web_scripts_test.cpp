// The browser test's scripts do what their comments say: tests/web/play.txt starts a game and saves
// it, and tests/web/load.txt loads that game and passes a day from its main menu. Played here
// headless, one after the other on one disk folder, as the browser test plays them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/world.hpp"
#include "platform/hosts/headless_host.hpp"
#include "platform/hosts/replay_script.hpp"
#include "platform/picture.hpp"
#include "screens/save_game.hpp"
#include "tests/support/fixture.hpp"

namespace tl {
namespace {

namespace fs = std::filesystem;

// Notes the picture of the screen that took each click.
class ScreenNotingHost : public HeadlessHost {
  public:
    using HeadlessHost::HeadlessHost;
    void consumed_click(int x, int y) override {
        screens.emplace_back(loaded_picture_name);
        HeadlessHost::consumed_click(x, y);
    }
    std::vector<std::string> screens;
};

struct Played {
    int status = -1;
    size_t clicks = 0;  // in the script
    std::vector<std::string> screens;
};

Played play(const char* script, const std::string& disk) {
    std::vector<ReplayCommand> commands;
    std::string error;
    const std::string path = std::string(TOUCHLINE_SOURCE_DIR) + "/tests/web/" + script;
    Played p;
    EXPECT_TRUE(load_replay_script(path.c_str(), &commands, &error)) << error;
    for (const ReplayCommand& c : commands) p.clicks += c.op == ReplayOp::click;
    ScreenNotingHost host(disk);
    host.set_commands(std::move(commands));
    p.status = test::run_game_on(host);
    p.screens = host.screens;
    return p;
}

TEST(WebScripts, TheLoadScriptLoadsTheSavedGameAndPassesADay) {
    const fs::path disk =
        fs::temp_directory_path() / ("touchline-web-scripts-" + std::to_string(getpid()));
    fs::remove_all(disk);
    fs::create_directories(disk);
    const Played saved = play("play.txt", disk.string());
    ASSERT_EQ(saved.status, 0);
    ASSERT_TRUE(fs::exists(disk / "RUGBY1.DAT"));
    const int saved_week = world.state.week, saved_day = world.state.day;

    const Played loaded = play("load.txt", disk.string());
    ASSERT_EQ(loaded.status, 0);
    EXPECT_EQ(loads_done(), 1u);
    // Every click was taken: the language, the load, and from then on the loaded game's main menu
    // only (no disk prompt comes with a saved set there, and no other screen is opened).
    ASSERT_EQ(loaded.screens.size(), loaded.clicks);
    ASSERT_GE(loaded.screens.size(), 3u);
    for (size_t i = 2; i < loaded.screens.size(); ++i)
        EXPECT_EQ(loaded.screens[i], "stmainpi") << "click " << i + 1;
    EXPECT_EQ(world.state.week * 7 + world.state.day, saved_week * 7 + saved_day + 1);
    fs::remove_all(disk);
}

}  // namespace
}  // namespace tl
