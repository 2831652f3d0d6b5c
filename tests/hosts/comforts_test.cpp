// What the program offers around the game, run as the player runs it, headless: the language from
// the command line, the settings file that headless runs leave alone.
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
    fs::path dir_;
};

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

}  // namespace
}  // namespace tl
