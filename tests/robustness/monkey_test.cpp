#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/state_check.hpp"
#include "model/world.hpp"
#include "platform/hosts/headless_host.hpp"
#include "platform/hosts/monkey_host.hpp"
#include "platform/hosts/replay_script.hpp"
#include "platform/input.hpp"
#include "screens/main_menu.hpp"
#include "tests/support/fixture.hpp"

namespace tl {
namespace {

namespace fs = std::filesystem;

struct RunResult {
    int status = -1;
    std::string summary;
    std::string finding;
    uint64_t inputs = 0;
    std::vector<uint8_t> world_bytes;
};

std::vector<uint8_t> world_bytes() {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(&world);
    return std::vector<uint8_t>(p, p + sizeof world);
}

class MonkeyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = fs::temp_directory_path() / (std::string("touchline-monkey-") + info->name() +
                                               "-" + std::to_string(getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "disk");
    }
    void TearDown() override { fs::remove_all(folder_); }

    // A fresh disk folder each run, so that one run's saves cannot change the next.
    RunResult run(MonkeyOptions options, MonkeyHost::Hook before_check = nullptr,
                  void* context = nullptr, bool check = true) {
        fs::remove_all(folder_ / "disk");
        fs::create_directories(folder_ / "disk");
        script_ = (folder_ / "script.txt").string();
        options.script_path = script_.c_str();
        options.watch = test::game_watch();
        if (!check) options.watch.find_fault = nullptr;
        MonkeyHost h((folder_ / "disk").string().c_str(), options);
        h.on_before_check(before_check, context);
        RunResult r;
        r.status = test::run_game_on(h);
        r.summary = h.summary();
        r.finding = h.finding();
        r.inputs = h.inputs();
        r.world_bytes = world_bytes();
        return r;
    }

    fs::path folder_;
    std::string script_;
};

TEST_F(MonkeyTest, TheSameSeedGivesTheSameRunAndAnotherSeedAnother) {
    MonkeyOptions options;
    options.seed = 7;
    options.inputs = 3000;
    RunResult a = run(options);
    ASSERT_EQ(a.status, 0) << a.finding;
    RunResult b = run(options);
    ASSERT_EQ(b.status, 0) << b.finding;
    EXPECT_EQ(a.summary, b.summary);
    EXPECT_EQ(a.inputs, 3000u);
    EXPECT_TRUE(a.world_bytes == b.world_bytes);
    EXPECT_NE(a.summary.find("monkey: seed 7: 3000 inputs, "), std::string::npos) << a.summary;

    options.seed = 8;
    RunResult c = run(options);
    ASSERT_EQ(c.status, 0) << c.finding;
    EXPECT_FALSE(a.world_bytes == c.world_bytes);
}

// The fault planted at one input: the world as it stood there is kept, then a byte is broken.
struct Plant {
    uint64_t at = 0;
    std::vector<uint8_t> before;
};

void plant_fault(void* context, uint64_t input) {
    auto* plant = static_cast<Plant*>(context);
    if (input != plant->at) return;
    plant->before = world_bytes();
    world.state.managers[0].ticket_price = 200;
}

TEST_F(MonkeyTest, AFindingEndsTheRunWithStatusThreeAndItsScriptReplaysToIt) {
    MonkeyOptions options;
    options.seed = 11;
    options.inputs = 5000;
    Plant plant;
    plant.at = 400;
    RunResult r = run(options, plant_fault, &plant);
    ASSERT_EQ(r.status, 3);
    EXPECT_EQ(r.inputs, 400u);
    ASSERT_NE(r.finding.find("monkey: seed 11: input 400: "), std::string::npos) << r.finding;
    EXPECT_NE(r.finding.find("ticket_price = 200"), std::string::npos) << r.finding;
    ASSERT_FALSE(plant.before.empty());

    std::vector<ReplayCommand> commands;
    std::string error;
    ASSERT_TRUE(load_replay_script(script_.c_str(), &commands, &error)) << error;
    EXPECT_EQ(commands.size(), 400u);

    // The replay starts from an empty disk, as the monkey did.
    fs::remove_all(folder_ / "disk");
    fs::create_directories(folder_ / "disk");
    HeadlessHost replay((folder_ / "disk").string());
    replay.set_commands(std::move(commands));
    ASSERT_EQ(test::run_game_on(replay), 0);
    EXPECT_TRUE(world_bytes() == plant.before) << "the replay did not reach the same state";
    world.state.managers[0].ticket_price = 200;
    Finding finding;
    ASSERT_GE(check_state(world, &finding, 1), 1);
    EXPECT_NE(r.finding.find(finding.text), std::string::npos) << finding.text;
}

// The monkey also presses Return, Space and Escape, asks for the help and closes the game where it
// would ask first, answering the question without ever quitting; its script holds all of it, and
// replays it to the same world.
TEST_F(MonkeyTest, TheKeysTheHelpAndTheQuestionArePlayedAndReplayed) {
    MonkeyOptions options;
    options.seed = 5;
    options.inputs = 20000;
    Plant plant;
    plant.at = 3000;
    RunResult r = run(options, plant_fault, &plant);
    ASSERT_EQ(r.status, 3) << r.summary;
    std::ifstream in(script_);
    const std::string script((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
    for (const char* line :
         {"\nkey F1\n", "\nclose\n", "\nkey RETURN\n", "\nkey SPACE\n", "\nkey ESCAPE\n"})
        EXPECT_NE(script.find(line), std::string::npos) << line;

    std::vector<ReplayCommand> commands;
    std::string error;
    ASSERT_TRUE(load_replay_script(script_.c_str(), &commands, &error)) << error;
    EXPECT_EQ(commands.size(), 3000u);
    fs::remove_all(folder_ / "disk");
    fs::create_directories(folder_ / "disk");
    HeadlessHost replay((folder_ / "disk").string());
    replay.set_commands(std::move(commands));
    ASSERT_EQ(test::run_game_on(replay), 0);
    EXPECT_TRUE(world_bytes() == plant.before) << "the replay did not reach the same state";

    options.inputs = 3000;
    RunResult whole = run(options);
    ASSERT_EQ(whole.status, 0) << whole.finding;
    EXPECT_EQ(whole.summary.find(" 0 helps"), std::string::npos) << whole.summary;
    EXPECT_EQ(whole.summary.find(" 0 questions"), std::string::npos) << whole.summary;
}

// Without a file named by the caller the script goes into the findings folder or, without one, a
// new file of its own in $TMPDIR: never the working folder. The run prints where it went.
TEST_F(MonkeyTest, TheScriptGoesToTheFindingsFolderOrTheTemporaryFolder) {
    const fs::path findings = folder_ / "findings";
    const fs::path tmp = folder_ / "tmp";
    const fs::path work = folder_ / "work";
    for (const fs::path& p : {findings, tmp, work}) fs::create_directories(p);
    const char* old_tmp = std::getenv("TMPDIR");
    const std::string saved_tmp = old_tmp ? old_tmp : "";
    setenv("TMPDIR", tmp.c_str(), 1);
    const fs::path old_work = fs::current_path();
    fs::current_path(work);

    struct Case {
        const char* findings_folder;
        fs::path folder;  // where the script must be
        std::string name_start, name_end;
    } cases[] = {
        {findings.c_str(), findings, "monkey-12.txt", ""},
        {nullptr, tmp, "monkey-12-", ".txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.string());
        MonkeyOptions options;
        options.seed = 12;
        options.inputs = 5000;
        options.findings_folder = c.findings_folder;
        options.watch = test::game_watch();
        Plant plant;
        plant.at = 300;
        fs::remove_all(folder_ / "disk");
        fs::create_directories(folder_ / "disk");
        MonkeyHost h((folder_ / "disk").string().c_str(), options);
        h.on_before_check(plant_fault, &plant);
        testing::internal::CaptureStderr();
        const int status = test::run_game_on(h);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 3);
        std::vector<fs::path> written;
        for (const auto& e : fs::directory_iterator(c.folder)) written.push_back(e.path());
        ASSERT_EQ(written.size(), 1u);
        const std::string name = written[0].filename().string();
        EXPECT_EQ(name.rfind(c.name_start, 0), 0u) << name;
        EXPECT_TRUE(name.size() >= c.name_end.size() &&
                    name.compare(name.size() - c.name_end.size(), c.name_end.size(), c.name_end) ==
                        0)
            << name;
        EXPECT_NE(
            err.find("monkey: the inputs that lead there are in " + written[0].string() + "\n"),
            std::string::npos)
            << err;
        std::vector<ReplayCommand> commands;
        std::string error;
        ASSERT_TRUE(load_replay_script(written[0].c_str(), &commands, &error)) << error;
        EXPECT_EQ(commands.size(), 300u);
        EXPECT_TRUE(fs::is_empty(work)) << "the monkey wrote into the working folder";
    }
    fs::current_path(old_work);
    if (old_tmp)
        setenv("TMPDIR", saved_tmp.c_str(), 1);
    else
        unsetenv("TMPDIR");
}

TEST_F(MonkeyTest, AScriptBeyondTheLogSaysItStopsShort) {
    MonkeyOptions options;
    options.seed = 11;
    options.log_capacity = 100;
    Plant plant;
    plant.at = 400;
    RunResult r = run(options, plant_fault, &plant);
    ASSERT_EQ(r.status, 3);
    std::ifstream in(script_);
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first, "# " + r.finding + " (only the first 100 of 400 inputs are logged)");
    std::vector<ReplayCommand> commands;
    std::string error;
    ASSERT_TRUE(load_replay_script(script_.c_str(), &commands, &error)) << error;
    EXPECT_EQ(commands.size(), 100u);
}

TEST_F(MonkeyTest, ALongSilenceIsReportedAsAHang) {
    MonkeyOptions options;
    options.seed = 3;
    options.hang_ticks = 2;  // the start-up alone lets three ticks pass
    RunResult r = run(options);
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.finding.find("input 0: the game passed 2 ticks without asking for input"),
              std::string::npos)
        << r.finding;
    std::vector<ReplayCommand> commands;
    std::string error;
    ASSERT_TRUE(load_replay_script(script_.c_str(), &commands, &error)) << error;
    EXPECT_TRUE(commands.empty());
}

// A key wait that names its characters gets one of them at every input, so that the script the
// monkey writes holds only keys the game took; a wait that no key can answer is a finding.
TEST_F(MonkeyTest, AKeyWaitGetsOneOfTheCharactersItAccepts) {
    script_ = (folder_ / "script.txt").string();
    MonkeyOptions options;
    options.seed = 4;
    options.script_path = script_.c_str();
    MonkeyHost h((folder_ / "disk").string().c_str(), options);
    test::reset_all();
    test::start(h);
    std::string typed;
    for (int i = 0; i < 40; ++i) typed += static_cast<char>(read_key_in("LU"));
    EXPECT_EQ(h.inputs(), 40u);
    EXPECT_NE(typed.find('L'), std::string::npos) << typed;
    EXPECT_NE(typed.find('U'), std::string::npos) << typed;
    EXPECT_EQ(typed.find_first_not_of("LU"), std::string::npos) << typed;

    testing::internal::CaptureStderr();
    int status = -1;
    try {
        read_key_in("~");
    } catch (const HostExit& e) {
        status = e.status;
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 3);
    EXPECT_EQ(std::string(h.finding()),
              "monkey: seed 4: input 40: the game waits for one of the keys \\x7E, which no key "
              "types");
    EXPECT_EQ(err.rfind(std::string(h.finding()) + "\n", 0), 0u) << err;
    set_host(nullptr);
}

// Moves the calendar one day at every input of a stretch, as day passes would, and counts the
// season ends it makes. The monkey also presses the day button, so the days the game itself passes
// between two inputs are counted too, from the date the hook last left.
struct Calendar {
    uint64_t from = 0, to = 0;
    unsigned seasons = 0;   // made by the hook
    unsigned all_days = 0;  // by the hook and by the game
    unsigned all_seasons = 0;
    int left = -1;  // week * 7 + day - 1 as the hook last left it; -1: no date yet
};

void pass_days(void* context, uint64_t input) {
    auto* c = static_cast<Calendar*>(context);
    GameState& st = world.state;
    const bool valid = st.day >= 1 && st.day <= 7 && st.week <= 40;
    const int now = st.week * 7 + st.day - 1;
    if (!valid) {
        c->left = -1;
        return;
    }
    if (c->left >= 0 && now > c->left) {
        c->all_days += static_cast<unsigned>(now - c->left);
        if (st.week == 40 && c->left < 40 * 7) ++c->all_seasons;
    } else if (c->left >= 0 && now < c->left) {
        c->all_days += static_cast<unsigned>(now + 40 * 7 - (c->left < 40 * 7 ? c->left : 40 * 7));
        if (c->left < 40 * 7) ++c->all_seasons;
    }
    c->left = now;
    if (input <= c->from || input > c->to) return;
    ++c->all_days;
    if (++st.day > 7) {
        st.day = 1;
        if (++st.week == 40) {
            st.week = 0;
            ++c->seasons;
            ++c->all_seasons;
        }
    }
    c->left = st.week * 7 + st.day - 1;
}

TEST_F(MonkeyTest, TheSummaryCountsDayPassesAndSeasonEnds) {
    MonkeyOptions options;
    options.seed = 1;
    options.inputs = 3000;
    Calendar calendar;
    calendar.from = 2000;
    calendar.to = 2600;
    // The calendar is moved by hand, past the draws that real days would make, so the season's
    // rules do not hold here and are not checked.
    RunResult r = run(options, pass_days, &calendar, false);
    ASSERT_EQ(r.status, 0) << r.finding;
    ASSERT_EQ(calendar.seasons, 2u);
    ASSERT_GE(calendar.all_days, 600u);
    const std::string expected = " " + std::to_string(calendar.all_days) + " days, " +
                                 std::to_string(calendar.all_seasons) + " seasons, ";
    EXPECT_NE(r.summary.find(expected), std::string::npos) << r.summary << " expected" << expected;
    EXPECT_NE(r.summary.find(" 0 loads"), std::string::npos) << r.summary;
}

// The program itself: `--monkey` runs headless, prints its summary and exits 0; the same seed
// prints the same line; unusable values end with status 2 before anything runs.
std::string run_program(const std::string& arguments, int* status) {
    std::string command = std::string(TOUCHLINE_BINARY_DIR) + "/touchline " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    if (!pipe) return out;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    int raw = pclose(pipe);
    *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
}

TEST_F(MonkeyTest, TheCommandLineRunsTheMonkey) {
    const std::string disk = (folder_ / "disk").string();
    int status = -1;
    std::string a = run_program("--headless --monkey 9 --inputs 500 --disk " + disk, &status);
    EXPECT_EQ(status, 0) << a;
    EXPECT_EQ(a.rfind("monkey: seed 9: 500 inputs, ", 0), 0u) << a;
    fs::remove_all(disk);
    std::string b = run_program("--headless --monkey=9 --inputs=500 --disk " + disk, &status);
    EXPECT_EQ(a, b);
    fs::remove_all(disk);
    const std::string findings = (folder_ / "findings").string();
    fs::create_directories(findings);
    std::string c = run_program(
        "--headless --monkey 9 --inputs 500 --findings " + findings + " --disk " + disk, &status);
    EXPECT_EQ(status, 0) << c;
    EXPECT_EQ(a, c);
    EXPECT_TRUE(fs::is_empty(findings)) << "a run without a finding wrote a script";

    const char* refused[] = {
        "--monkey 9",                // not headless
        "--headless --monkey nine",  // not a number
        "--headless --monkey -1",    // not a number of the range
        "--headless --monkey 18446744073709551616",
        "--headless --monkey 1 --inputs 0",
        "--headless --inputs 10",            // no monkey
        "--headless --monkey 1 --replay x",  // two sources of input
        "--headless --findings /tmp",        // no monkey
        "--headless --monkey 1 --findings /nonexistent/findings",
        "--headless --monkey 1 --findings",
    };
    for (const char* arguments : refused) {
        std::string out = run_program(std::string(arguments) + " --disk " + disk, &status);
        EXPECT_EQ(status, 2) << arguments << ": " << out;
        EXPECT_EQ(out.find("monkey: seed"), std::string::npos) << arguments;
    }
}

// Without --disk the monkey must not play in the player's own disk folder: its saves would replace
// the player's game, and whatever was saved there would change the run a seed gives.
TEST_F(MonkeyTest, WithoutADiskFolderTheMonkeyLeavesThePlayersFolderAlone) {
    const fs::path home = folder_ / "home";
    const fs::path players = home / ".local/share/touchline";
    fs::create_directories(players);
    const char* old_home = std::getenv("HOME");
    const std::string saved_home = old_home ? old_home : "";
    const char* old_data = std::getenv("XDG_DATA_HOME");
    const std::string saved_data = old_data ? old_data : "";
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_DATA_HOME");
    int status = -1;
    // Seed 1 saves within its first 600 inputs.
    const std::string first = run_program("--headless --monkey 1 --inputs 600", &status);
    EXPECT_EQ(status, 0) << first;
    EXPECT_NE(first.find(" saves, "), std::string::npos) << first;
    EXPECT_EQ(first.find(" 0 saves, "), std::string::npos) << "the run never saved: " << first;
    EXPECT_TRUE(fs::is_empty(players)) << "the monkey wrote into the player's folder";
    EXPECT_EQ(run_program("--headless --monkey 1 --inputs 600", &status), first);
    if (old_home)
        setenv("HOME", saved_home.c_str(), 1);
    else
        unsetenv("HOME");
    if (old_data) setenv("XDG_DATA_HOME", saved_data.c_str(), 1);
}

}  // namespace
}  // namespace tl
