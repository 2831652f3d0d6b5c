// The program's command line, run as the player would run it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/hosts/process.hpp"

namespace tl {
namespace {

// TOUCHLINE_BINARY_DIR has to come from the build as a string; these tests start the built program
// as a separate process and see only its exit status, its output and the files it leaves.
const std::string kProgram = std::string(TOUCHLINE_BINARY_DIR) + "/touchline";

class CommandLine : public ::testing::Test {
  protected:
    // The skip returns before a folder is made, so disk_ stays empty. GoogleTest still calls
    // TearDown after a skipped or failed SetUp, which is why that one checks for an empty disk_.
    void SetUp() override {
        if (!test::executable(kProgram)) GTEST_SKIP() << "the program is not built: " << kProgram;
        // One folder per test: CTest runs the cases of this program side by side.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "touchline-cli-XXXXXX").string();
        // mkdtemp replaces the six X characters in the string's own buffer, so from here on
        // pattern holds the name of the new folder.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        // Only a name inside the new folder: the disk folder itself does not exist yet. Tests form
        // their other files by appending to it, as in disk_ + "-script.txt", which puts them
        // beside the disk folder and not in it.
        disk_ = pattern + "/disk";
    }
    void TearDown() override {
        // Removing the parent takes the scripts, pictures and recordings beside the disk folder
        // along with it.
        if (!disk_.empty()) std::filesystem::remove_all(std::filesystem::path(disk_).parent_path());
    }
    std::string disk_;
};

TEST_F(CommandLine, HelpVersionAndWrongOptions) {
    test::Run help = test::run_program({kProgram, "--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"--disk", "--language", "--scale", "--fullscreen", "--headless",
                               "--replay", "--record", "touchline.ini"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    test::Run version = test::run_program({kProgram, "--version"});
    EXPECT_EQ(version.status, 0);
    // rfind from position 0 can match only at the very start, so this checks a prefix: the result
    // is 0 or npos.
    EXPECT_EQ(version.out.rfind("touchline ", 0), 0u);

    // Each message is a part of the expected error text, so "--scale needs a number" would also
    // match the longer text with the range. Values are tried both as an argument of their own and
    // joined with an equals sign.
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--scale", "0"}, "--scale needs a number from 1 to 10"},
        {{"--scale", "11"}, "--scale needs a number from 1 to 10"},
        {{"--scale=3x"}, "--scale needs a number from 1 to 10"},
        {{"--scale"}, "--scale needs a number"},
        {{"--replay"}, "--replay needs a file"},
        {{"--language"}, "--language needs one of en fr de it es"},
        {{"--language", "nl"}, "--language needs one of en fr de it es, not 'nl'"},
        {{"--language=EN"}, "--language needs one of en fr de it es, not 'EN'"},
        {{"--headless=yes"}, "takes no value"},
        {{"--headless", "--replay", "/nonexistent/script"}, "replay: /nonexistent/script: "},
        {{"--headless", "--replay", "/dev/zero"}, "replay: /dev/zero: not a regular file"},
        {{"--headless", "--replay", "/tmp"}, "replay: /tmp: a folder, not a script"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> argv{kProgram};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        test::Run r = test::run_program(argv);
        // args[0] labels the failure, so a case needs at least one argument.
        EXPECT_EQ(r.status, 2) << c.args[0];
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST_F(CommandLine, HeadlessReplayEndsWithTheScriptAndMakesTheDiskFolder) {
    std::string script = disk_ + "-script.txt";
    std::string shot = disk_ + "-first.png";
    // The temporary stream closes at the end of the statement, so the script is complete on disk
    // before the program starts.
    std::ofstream(script) << "screenshot " << shot << "\n";
    // Neither disk_ nor deeper exists, so the program has to make the whole chain of folders and
    // not just the last one.
    std::string disk = disk_ + "/deeper/drive-a";
    test::Run r = test::run_program({kProgram, "--headless", "--disk", disk, "--replay", script});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::filesystem::is_directory(disk));
    // file_size throws when the file is missing, so a screenshot that was not written fails the
    // test here too.
    EXPECT_GT(std::filesystem::file_size(shot), 0u);

    // The first screen waits for a click; a key in its place ends the run with status 2.
    std::ofstream(script) << "# the first screen\nkey A\n";
    r = test::run_program({kProgram, "--headless", "--disk", disk, "--replay", script});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "replay: line 2: the game waits for a click but the script has a key\n");
}

// A recording that cannot be written fails the run, and a recording never overwrites the script
// being played, under its own name or another.
TEST_F(CommandLine, RecordFailsLoudlyAndNeverReplacesTheReplay) {
    const std::string script = disk_ + "-script.txt";
    const std::string other_name = disk_ + "-link.txt";
    const std::string kept = "# the language screen\nclick 160 88\n";
    std::ofstream(script) << kept;
    // A hard link gives the same file a second name, so comparing the two paths as text would not
    // show that they are one file.
    ASSERT_EQ(link(script.c_str(), other_name.c_str()), 0);

    // /dev/full can be opened, but writes to it fail for lack of space, so this reaches the error
    // of writing and not that of opening.
    test::Run full =
        test::run_program({kProgram, "--headless", "--disk", disk_, "--record", "/dev/full"});
    EXPECT_EQ(full.status, 2);
    EXPECT_EQ(full.err, "record: /dev/full: No space left on device\n");

    for (const std::string& record : {script, other_name}) {
        test::Run same = test::run_program(
            {kProgram, "--headless", "--disk", disk_, "--replay", script, "--record", record});
        EXPECT_EQ(same.status, 2) << record;
        EXPECT_NE(same.err.find("--record would overwrite the script that --replay plays"),
                  std::string::npos)
            << same.err;
        // Opening the script for writing would already have emptied it, so the refusal has to come
        // before the recording is opened.
        EXPECT_EQ(test::read_text(script), kept);
    }
    // This drops one name only; the script keeps its contents under the other and is played again
    // below.
    std::remove(other_name.c_str());

    // A file of its own records what the replay played.
    const std::string recording = disk_ + "-recording.txt";
    test::Run both = test::run_program(
        {kProgram, "--headless", "--disk", disk_, "--replay", script, "--record", recording});
    EXPECT_EQ(both.status, 0) << both.err;
    // The recording starts with a heading of its own and holds the commands played; the script's
    // comment is not carried over.
    EXPECT_EQ(test::read_text(recording), "# recorded session\nclick 160 88\n");
}

// Without HOME (unset or empty) and without XDG_DATA_HOME the saved games have no folder but the
// one --disk gives: the program says so in one line and ends with status 2, rather than saving
// under the folder it was started from.
TEST_F(CommandLine, WithoutHomeTheDiskFolderMustBeGiven) {
    const std::string script = disk_ + "-script.txt";
    std::ofstream(script) << "# the first screen only\n";
    const std::vector<std::string> headless = {kProgram, "--headless", "--replay", script};
    struct Case {
        const char* what;
        std::vector<std::string> set;
    };
    // The relative XDG_DATA_HOME has to be refused just as if it were unset, since a relative
    // folder would depend on where the program was started.
    const Case cases[] = {
        {"no HOME", {}},
        {"an empty HOME", {"HOME="}},
        {"a relative XDG_DATA_HOME", {"HOME=", "XDG_DATA_HOME=games"}},
    };
    for (const Case& c : cases) {
        // Both variables are taken out of the inherited environment, so that the case alone
        // decides what the program sees and not the account running the test.
        test::Run r = test::run_program(headless, {"HOME", "XDG_DATA_HOME"}, c.set);
        EXPECT_EQ(r.status, 2) << c.what;
        EXPECT_NE(r.err.find("--disk"), std::string::npos) << c.what << ": " << r.err;
        EXPECT_NE(r.err.find("HOME"), std::string::npos) << c.what << ": " << r.err;
        // Counting line ends pins the message to exactly one line.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.what << ": " << r.err;
        // Relative like the variable's value, so it looks in the folder the test runs in.
        EXPECT_FALSE(std::filesystem::exists("games")) << c.what;
    }
    // With --disk, or a folder the environment names, the program starts.
    std::vector<std::string> with_disk = headless;
    with_disk.insert(with_disk.end(), {"--disk", disk_});
    EXPECT_EQ(test::run_program(with_disk, {"HOME", "XDG_DATA_HOME"}).status, 0);
    const std::string data = disk_ + "-data";
    test::Run r = test::run_program(headless, {"HOME"}, {"XDG_DATA_HOME=" + data});
    EXPECT_EQ(r.status, 0) << r.err;
    // The program adds a folder of its own below the one the environment names, and creates both.
    EXPECT_TRUE(std::filesystem::is_directory(data + "/touchline"));
    std::filesystem::remove_all(data);
}

TEST_F(CommandLine, NoDisplayMeansRequiresEgaOrVga) {
    // Without --headless the program needs a window. SDL_VIDEODRIVER goes as well, because it
    // could pick a driver that needs no display and the start would then succeed.
    test::Run r = test::run_program({kProgram, "--disk", disk_},
                                    {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
    EXPECT_EQ(r.status, 100);
    // The player's message goes to standard output and must match exactly; standard error only has
    // to say something.
    EXPECT_EQ(r.out, "Requires EGA or VGA\n");
    EXPECT_FALSE(r.err.empty());
}

}  // namespace
}  // namespace tl
