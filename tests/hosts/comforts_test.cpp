// What the program offers around the game, run as the player runs it, headless: the language from
// the command line, the settings file that headless runs leave alone, the help over the screen and
// the question before quitting, both driven by replay scripts (key F1, close).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/hosts/process.hpp"

namespace tl {
namespace {

namespace fs = std::filesystem;

const std::string kProgram = std::string(TOUCHLINE_BINARY_DIR) + "/touchline";

class Comforts : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!test::executable(kProgram)) GTEST_SKIP() << "the program is not built: " << kProgram;
        std::string pattern = (fs::temp_directory_path() / "touchline-comforts-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    // Runs the program headless on a disk of its own with `script`.
    test::Run headless(const std::string& script, std::vector<std::string> extra = {},
                       const std::vector<std::string>& env = {}) {
        std::ofstream(path("script.txt")) << script;
        std::vector<std::string> argv{kProgram,     "--headless", "--disk",
                                      path("disk"), "--replay",   path("script.txt")};
        argv.insert(argv.end(), extra.begin(), extra.end());
        return test::run_program(argv, {}, env);
    }
    // Whether the screenshot was written, and then whether two are the same picture.
    bool shot(const char* name) const { return fs::exists(dir_ / name); }
    bool same(const char* a, const char* b) const {
        const std::string x = test::read_text(path(a));
        return !x.empty() && x == test::read_text(path(b));
    }
    std::string shoot(const char* name) const { return "screenshot " + path(name) + "\n"; }
    fs::path dir_;
};

// English, a new game for one league manager at level 2 who takes the first club: the main menu.
const std::string kNewGame =
    "click 160 88\nclick 100 148\nkey 1\ntype ANNA\nkey RETURN\nkey L\nkey 2\nclick 150 102\n";
const std::string kDay = "click 290 140\n";
const std::string kSave = "click 290 80\nclick 160 96\n";
// The question's answers.
const std::string kYes = "click 120 126\n", kNo = "click 200 126\n";

// --language CODE stands for the click on the language screen: the game starts on the screen after
// it, in that language, exactly as after the click.
TEST_F(Comforts, TheLanguageFromTheCommandLineSkipsTheLanguageScreen) {
    const struct {
        const char* code;
        int button;  // 0 English .. 4 Spanish, from the top
    } cases[] = {{"en", 0}, {"fr", 1}, {"de", 2}, {"it", 3}, {"es", 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        test::Run clicked = headless("click 160 " + std::to_string(88 + 24 * c.button) +
                                     "\nscreenshot " + path("clicked.png") + "\n");
        ASSERT_EQ(clicked.status, 0) << clicked.err;
        test::Run given =
            headless("screenshot " + path("given.png") + "\n", {"--language", c.code});
        ASSERT_EQ(given.status, 0) << given.err;
        const std::string a = test::read_text(path("clicked.png"));
        ASSERT_FALSE(a.empty());
        EXPECT_TRUE(a == test::read_text(path("given.png")));
    }
    // Without it the first screen is the language screen, whose first click chooses.
    test::Run plain = headless("screenshot " + path("plain.png") + "\n");
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_FALSE(test::read_text(path("plain.png")) == test::read_text(path("given.png")));
}

// Headless runs never read nor write the window's settings: a damaged file is not even mentioned,
// and stays as it was.
TEST_F(Comforts, HeadlessRunsLeaveTheSettingsFileAlone) {
    fs::create_directories(path("config/touchline"));
    const std::string ini = path("config/touchline/touchline.ini");
    std::ofstream(ini) << "[window]\nscale = huge\n";
    test::Run r = headless("click 160 88\n", {}, {"XDG_CONFIG_HOME=" + path("config")});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(test::read_text(ini), "[window]\nscale = huge\n");
}

// F1 lays the help over the screen, at a wait for a click as at one for a key, until the next
// click; the picture underneath comes back pixel for pixel and the game goes on as if nothing had
// happened: the same save at the end as without the help.
TEST_F(Comforts, TheHelpComesAndGoesAndLeavesThePictureAsItWas) {
    const std::string typing = "click 160 88\nclick 100 148\nkey 1\ntype AN\n";
    test::Run r = headless(
        typing + shoot("typing.png") + "key F1\n" + shoot("typing-help.png") + "click 5 5\n" +
        shoot("typing-after.png") + "type NA\nkey RETURN\nkey L\nkey 2\nclick 150 102\n" +
        shoot("menu.png") + "key F1\n" + shoot("menu-help.png") + "click 290 140\n" +
        shoot("menu-after.png") + "click 112 83\n" + shoot("overview.png") + "key F1\n" +
        shoot("overview-help.png") + "click 300 190\n" + shoot("overview-after.png") +
        "click 304 190\n" + kDay + kSave);
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* before : {"typing", "menu", "overview"}) {
        SCOPED_TRACE(before);
        const std::string b = std::string(before) + ".png", h = std::string(before) + "-help.png",
                          a = std::string(before) + "-after.png";
        EXPECT_TRUE(same(b.c_str(), a.c_str()));
        EXPECT_TRUE(shot(h.c_str()));
        EXPECT_FALSE(same(b.c_str(), h.c_str()));
    }
    const std::string with_help = test::read_text(path("disk/RUGBY3.DAT"));
    fs::remove_all(path("disk"));
    test::Run plain = headless(kNewGame + "click 112 83\nclick 304 190\n" + kDay + kSave);
    ASSERT_EQ(plain.status, 0) << plain.err;
    ASSERT_EQ(with_help.size(), 8704u);
    EXPECT_TRUE(with_help == test::read_text(path("disk/RUGBY3.DAT")));
}

// Closing asks first only when a game runs that has moved on since it was saved or loaded; a
// second close while the question is up quits at once; no gives the picture back and the game goes
// on. A screenshot after the close is written only if the program is still there to take it.
TEST_F(Comforts, TheQuestionBeforeQuittingComesOnlyWithProgressUnsaved) {
    const struct {
        const char* what;
        std::string steps;  // ending with a close
        bool asks;
    } cases[] = {
        {"on the language screen", "close\n", false},
        {"while a new game is being set up", "click 160 88\nclick 100 148\nkey 1\nclose\n", false},
        {"a new game never saved", kNewGame + "close\n", true},
        {"a new game after a day", kNewGame + kDay + "close\n", true},
        {"right after the save", kNewGame + kDay + kSave + "close\n", false},
        {"after browsing what was saved",
         kNewGame + kDay + kSave +
             "click 112 83\nclick 240 190\nclick 304 190\nclick 175 83\nclick 304 190\nclose\n",
         false},
        {"a day after the save", kNewGame + kSave + kDay + "close\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(path("disk"));
        fs::remove(path("asked.png"));
        test::Run r = headless(c.steps + shoot("asked.png"));
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(shot("asked.png"), c.asks);
    }

    // Loaded, the game is as saved until it moves on.
    fs::remove_all(path("disk"));
    ASSERT_EQ(headless(kNewGame + kDay + kSave).status, 0);
    const std::string load = "click 160 88\nclick 230 148\n";
    fs::remove(path("asked.png"));
    EXPECT_EQ(headless(load + "close\n" + shoot("asked.png")).status, 0);
    EXPECT_FALSE(shot("asked.png"));
    EXPECT_EQ(headless(load + kDay + "close\n" + shoot("asked.png")).status, 0);
    EXPECT_TRUE(shot("asked.png"));
}

TEST_F(Comforts, NoStaysYesQuitsAndASecondCloseQuitsAtOnce) {
    test::Run r =
        headless(kNewGame + kDay + shoot("menu.png") + "close\n" + shoot("box.png") + kNo +
                 shoot("stayed.png") + kDay + "close\n" + kYes + shoot("never.png"));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(shot("box.png"));
    EXPECT_FALSE(same("menu.png", "box.png"));
    EXPECT_TRUE(same("menu.png", "stayed.png")) << "no gives the picture back";
    EXPECT_FALSE(shot("never.png"));

    // A click beside the answers does nothing; a second close, also with the question up, ends
    // the program.
    r = headless(kNewGame + kDay + "close\nclick 10 10\n" + shoot("still.png") + "close\n" +
                 shoot("gone.png"));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(shot("still.png"));
    EXPECT_TRUE(same("box.png", "still.png"));
    EXPECT_FALSE(shot("gone.png"));
}

// What the help and the question take is none of the game's: a recording leaves it out, and the
// recording replays to the same game.
TEST_F(Comforts, ARecordingLeavesTheHelpAndTheQuestionOut) {
    test::Run r = headless(kNewGame + "key F1\nclick 50 50\n" + kDay + "close\n" + kNo + kDay,
                           {"--record", path("session.txt")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(test::read_text(path("session.txt")),
              "# recorded session\nclick 160 88\nclick 100 148\nkey 1\nkey A\nkey N\nkey N\n"
              "key A\nkey RETURN\nkey L\nkey 2\nclick 150 102\nclick 290 140\nclick 290 140\n");
}

// At a wait for a click, a script's RETURN and SPACE press what the screen names as going on and
// ESCAPE what it names as leaving, at its middle, as the keys do in the window; where it names
// nothing they let a tick pass. The recording holds them as the clicks they are, and those clicks
// replay to the same game.
TEST_F(Comforts, ReturnSpaceAndEscapePressTheNamedTargets) {
    const std::string keys = "key RETURN\nkey ESCAPE\n" + kNewGame +
                             "key RETURN\nkey SPACE\nkey ESCAPE\nclick 40 83\nkey ESCAPE\n"
                             "key RETURN\n";
    test::Run r = headless(keys + kSave, {"--record", path("keys.txt")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(test::read_text(path("keys.txt")),
              "# recorded session\nclick 160 88\nclick 100 148\nkey 1\nkey A\nkey N\nkey N\n"
              "key A\nkey RETURN\nkey L\nkey 2\nclick 150 102\n"
              // the day button twice; Escape on the menu, which has no leave; the results, left
              "click 293 142\nclick 293 142\nclick 40 83\nclick 304 190\n"
              // the day button again, and the save
              "click 293 142\nclick 290 80\nclick 160 96\n");
    const std::string keyed = test::read_text(path("disk/RUGBY3.DAT"));
    ASSERT_EQ(keyed.size(), 8704u);
    fs::remove_all(path("disk"));
    test::Run clicked = headless(test::read_text(path("keys.txt")));
    ASSERT_EQ(clicked.status, 0) << clicked.err;
    EXPECT_TRUE(keyed == test::read_text(path("disk/RUGBY3.DAT")));
}

}  // namespace
}  // namespace tl
