// The window's settings file: what is read from it, what is refused as a whole, what is written,
// and how it is written.
#include "platform/hosts/settings_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/hosts/process.hpp"

namespace tl {
namespace {

namespace fs = std::filesystem;

// Each text is parsed over settings that are not the defaults, and the whole struct is compared.
// The cases fix the defaults as scale 3 with both switches off, let a repeated key's last value
// win (aspect_4_3 = 1, then off, gives false), and accept a repeated section header, a byte order
// mark, CRLF line ends and a last line without a newline.
TEST(SettingsFile, ReadsWhatAPersonMightWrite) {
    const struct {
        const char* text;
        WindowSettings want;
    } cases[] = {
        {"", {}},
        {"# nothing set\n\n", {}},
        {"[window]\nscale = 4\naspect_4_3 = yes\nfullscreen = no\n", {4, true, false}},
        {"[window]\nscale=10\nfullscreen=on\n", {10, false, true}},
        {"\xEF\xBB\xBF[window]\r\n  scale\t= 1 \r\n; a comment\r\naspect_4_3 = true\r\n",
         {1, true, false}},
        {"[ window ]\naspect_4_3 = 1\naspect_4_3 = off\nfullscreen = 1", {3, false, true}},
        {"[window]\n[window]\nscale = 7\n", {7, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // All three fields differ from the defaults, so a setting the text leaves out must be
        // reset, not kept: "scale=10, fullscreen=on" has to turn aspect_4_3 from true to false.
        WindowSettings got{9, true, true};
        std::string why;
        ASSERT_TRUE(parse_settings(c.text, &got, &why)) << why;
        EXPECT_EQ(got, c.want);
    }
}

// A file that is not the game's is refused whole, and says where; the settings given stay as they
// were.
TEST(SettingsFile, RefusesAFileThatIsNotTheGamesAsAWhole) {
    const struct {
        std::string text;
        const char* why;
    } cases[] = {
        {"scale = 4\n", "line 1: the setting 'scale' is outside [window]"},
        {"[window]\nscale = 11\n", "line 2: '11' is not a value of scale (1 to 10)"},
        {"[window]\nscale = 0\n", "line 2: '0' is not a value of scale (1 to 10)"},
        {"[window]\nscale = 3 # big\n", "line 2: '3 # big' is not a value of scale (1 to 10)"},
        {"[window]\nscale = -3\n", "line 2: '-3' is not a value of scale (1 to 10)"},
        {"[window]\nfullscreen = maybe\n",
         "line 2: 'maybe' is not a value of fullscreen (yes or no)"},
        {"[window]\ncolour = red\n", "line 2: unknown setting 'colour'"},
        {"[audio]\nvolume = 3\n", "line 1: unknown section '[audio]'"},
        {"[window\n", "line 1: a section without its ']'"},
        {"[window]\nscale 3\n", "line 2: neither a setting nor a section: 'scale 3'"},
        {std::string("[window]\nscale = 3\0\n", 20), "line 2: not a text file"},
        {"\x89PNG\r\n\x1a\n", "line 2: not a text file"},
        {std::string(kMaxSettingsBytes + 1, '#'),
         "larger than the 16 KiB a settings file may have"},
        {"[window]\nscale = \x1b[2J\n", "line 2: not a text file"},
        {"[window]\n\xC3\xA9t\xC3\xA9 = 1\n", "line 2: unknown setting '\\xC3\\xA9t\\xC3\\xA9'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Scale 5 and aspect on are not the defaults, so a parser that reset the settings before
        // finding the error would be caught.
        WindowSettings got{5, true, false};
        std::string why;
        EXPECT_FALSE(parse_settings(c.text, &got, &why));
        EXPECT_EQ(why, c.why);
        EXPECT_EQ(got, (WindowSettings{5, true, false}));
    }
}

TEST(SettingsFile, WhatIsWrittenReadsBackTheSame) {
    for (int scale = 1; scale <= 10; ++scale)
        for (int flags = 0; flags < 4; ++flags) {
            // Bit 0 of flags is aspect_4_3 and bit 1 is fullscreen, so flags 2 gives {scale,
            // false, true}; with ten scales that makes 40 combinations.
            const WindowSettings s{scale, (flags & 1) != 0, (flags & 2) != 0};
            char text[256];
            const size_t n = format_settings(s, text, sizeof text);
            // This must stop the test: an empty text parses as the defaults, so for scale 3 with
            // both switches off a failed format would still read back equal.
            ASSERT_GT(n, 0u);
            WindowSettings back;
            std::string why;
            // The length must not count the terminating NUL, since a NUL in the text is refused as
            // not a text file; the string comparison below still needs the terminator in the
            // buffer.
            ASSERT_TRUE(parse_settings(std::string_view(text, n), &back, &why)) << why;
            EXPECT_EQ(back, s);
        }
    char text[256];
    format_settings({4, true, false}, text, sizeof text);
    EXPECT_STREQ(text,
                 "# Touchline's settings, written by the game whenever one of them changes.\n"
                 "[window]\nscale = 4\naspect_4_3 = yes\nfullscreen = no\n");
    // Twenty bytes cannot hold even the opening comment line; the result must then be 0, not the
    // length of a truncated text.
    char small[20];
    EXPECT_EQ(format_settings({}, small, sizeof small), 0u);
}

class SettingsFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the six X's, so this has to be a writable array, not
        // a pointer to a literal.
        char pattern[] = "/tmp/touchline-settings-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        // Removing the entries needs the owner's rights on the folder, so they are added back
        // before remove_all.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir_);
    }
    fs::path dir_;
};

// Written as a new file beside the old and renamed over it, into folders made for it (0700, as a
// configuration folder is made): nothing but the file is left, and it reads back.
TEST_F(SettingsFolder, WritesTheWholeFileThroughARename) {
    const fs::path file = dir_ / "config" / "touchline" / "touchline.ini";
    ASSERT_TRUE(write_settings_file(file.c_str(), {6, false, true}));
    struct stat st {};
    ASSERT_EQ(stat((dir_ / "config").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // The second write finds the folders and the file already there, so this one has to replace an
    // existing file.
    ASSERT_TRUE(write_settings_file(file.c_str(), {2, true, false}));
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(file.parent_path()))
        names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"touchline.ini"});
    WindowSettings back;
    std::string why;
    EXPECT_EQ(read_settings_file(file.c_str(), &back, &why), SettingsRead::ok) << why;
    EXPECT_EQ(back, (WindowSettings{2, true, false}));

    // A link put where the new file is written is replaced, never written through.
    const fs::path elsewhere = dir_ / "elsewhere";
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the next step.
    std::ofstream(elsewhere) << "keep";
    // The link only tests something while the writer's temporary name is the file's name plus
    // ".new"; if that name changes, it must change here and in the failure test below.
    fs::create_symlink(elsewhere, file.string() + ".new");
    ASSERT_TRUE(write_settings_file(file.c_str(), {3, false, false}));
    EXPECT_EQ(test::read_text(elsewhere.string()), "keep");
    EXPECT_EQ(read_settings_file(file.c_str(), &back, &why), SettingsRead::ok);
    // The values written are the defaults, but back still held {2, true, false} from the earlier
    // read, so equality shows that this read filled it.
    EXPECT_EQ(back, WindowSettings{});
}

// A name in the way (a folder where the file goes, a file where a folder goes) fails the write
// and leaves what was there, and no new file beside it.
TEST_F(SettingsFolder, AWriteThatFailsLeavesWhatWasThere) {
    const fs::path in_the_way = dir_ / "touchline.ini";
    // With something inside it, the folder can be neither renamed over nor removed as an empty
    // one.
    fs::create_directories(in_the_way / "kept");
    EXPECT_FALSE(write_settings_file(in_the_way.c_str(), {5, true, true}));
    EXPECT_TRUE(fs::is_directory(in_the_way / "kept"));
    EXPECT_FALSE(fs::exists(dir_ / "touchline.ini.new"));

    std::ofstream(dir_ / "file") << "a file";
    EXPECT_FALSE(write_settings_file((dir_ / "file" / "touchline.ini").c_str(), {}));
    EXPECT_EQ(test::read_text((dir_ / "file").string()), "a file");
}

// The same settings pass through all five reads without being reset, so the one comparison at the
// end covers every missing or ignored file.
TEST_F(SettingsFolder, ReadsMissingDamagedAndStrangeFiles) {
    WindowSettings s{4, true, false};
    std::string why;
    EXPECT_EQ(read_settings_file((dir_ / "none.ini").c_str(), &s, &why), SettingsRead::missing);
    EXPECT_EQ(read_settings_file(dir_.c_str(), &s, &why), SettingsRead::ignored);
    EXPECT_EQ(why, "not a regular file");
    // A plain blocking open of a FIFO for reading waits for a writer; here there is none, so a
    // reader that did that would hang the test instead of failing it.
    ASSERT_EQ(mkfifo((dir_ / "fifo.ini").c_str(), 0600), 0);
    EXPECT_EQ(read_settings_file((dir_ / "fifo.ini").c_str(), &s, &why), SettingsRead::ignored);
    EXPECT_EQ(why, "not a regular file");
    std::ofstream(dir_ / "bad.ini") << "[window]\nscale = big\n";
    EXPECT_EQ(read_settings_file((dir_ / "bad.ini").c_str(), &s, &why), SettingsRead::ignored);
    EXPECT_EQ(why, "line 2: 'big' is not a value of scale (1 to 10)");
    // A reader that stopped at the limit and parsed what it had would see only blanks, so the
    // excess itself has to be noticed.
    std::ofstream(dir_ / "big.ini") << std::string(kMaxSettingsBytes + 100, ' ');
    EXPECT_EQ(read_settings_file((dir_ / "big.ini").c_str(), &s, &why), SettingsRead::ignored);
    EXPECT_EQ(s, (WindowSettings{4, true, false}));
}

TEST(SettingsFile, ThePathComesFromTheEnvironment) {
    const struct {
        const char* config;  // XDG_CONFIG_HOME, nullptr for unset
        const char* home;
        const char* path;
    } cases[] = {
        {"/cfg", "/home/a", "/cfg/touchline/touchline.ini"},
        {"relative", "/home/a", "/home/a/.config/touchline/touchline.ini"},
        {"", "/home/a", "/home/a/.config/touchline/touchline.ini"},
        {nullptr, "/home/a", "/home/a/.config/touchline/touchline.ini"},
        {nullptr, "", ""},
        {nullptr, nullptr, ""},
        {"/cfg", nullptr, "/cfg/touchline/touchline.ini"},
    };
    const char* old_config = std::getenv("XDG_CONFIG_HOME");
    const char* old_home = std::getenv("HOME");
    // The values are copied before the loop because setenv and unsetenv may invalidate what getenv
    // returned; afterwards the old pointers serve only to tell unset from empty.
    const std::string keep_config = old_config ? old_config : "",
                      keep_home = old_home ? old_home : "";
    for (const auto& c : cases) {
        if (c.config)
            setenv("XDG_CONFIG_HOME", c.config, 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        if (c.home)
            setenv("HOME", c.home, 1);
        else
            unsetenv("HOME");
        // A mismatch must not leave the test early, or the restoring below would be skipped and
        // later tests in this process would see the changed variables.
        EXPECT_EQ(settings_path_from_environment(), c.path);
    }
    if (old_config)
        setenv("XDG_CONFIG_HOME", keep_config.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    if (old_home)
        setenv("HOME", keep_home.c_str(), 1);
    else
        unsetenv("HOME");
}

}  // namespace
}  // namespace tl
