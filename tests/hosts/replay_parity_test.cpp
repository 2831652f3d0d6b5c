// A session played in the window as a player plays it (the pointer moved and pressed on a real X
// server, keys typed) and recorded with --record replays headless to the same saved game, byte for
// byte: the recording holds everything that decided the game.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/hosts/process.hpp"

namespace tl {
namespace {

namespace fs = std::filesystem;

const std::string kProgram = std::string(TOUCHLINE_BINARY_DIR) + "/touchline";
const char* const kSaveFiles[] = {"RUGBY1.DAT", "RUGBY2.DAT", "RUGBY3.DAT", "RUGBY4.DAT"};

// An X server of our own: Xvfb picks a free display and tells us which (-displayfd), and keeps
// its screen in a file we can read.
class OwnXServer {
  public:
    OwnXServer() {
        const std::string binary = test::find_program("Xvfb");
        if (binary.empty()) {
            problem_ = "no Xvfb";
            return;
        }
        fb_dir_ = (fs::temp_directory_path() / ("touchline-parity-x-" + std::to_string(getpid())))
                      .string();
        fs::create_directories(fb_dir_);
        int fds[2];
        if (pipe(fds) != 0) {
            problem_ = "no pipe";
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            const std::string fd = std::to_string(fds[1]);
            execl(binary.c_str(), binary.c_str(), "-displayfd", fd.c_str(), "-screen", "0",
                  "1280x1024x24", "-nolisten", "tcp", "-fbdir", fb_dir_.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        char number[16] = {};
        ssize_t n = 0, got = 0;
        while (got < 15 && (n = read(fds[0], number + got, 15 - got)) > 0) {
            got += n;
            if (std::memchr(number, '\n', static_cast<size_t>(got))) break;
        }
        close(fds[0]);
        if (got <= 0) {
            problem_ = "Xvfb did not start";
            return;
        }
        display_ = ":" + std::string(number, std::strcspn(number, "\n"));
    }
    ~OwnXServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        if (!fb_dir_.empty()) fs::remove_all(fb_dir_);
    }
    const std::string& problem() const { return problem_; }
    const std::string& display() const { return display_; }
    // The screen's bytes as Xvfb keeps them; equal strings mean an unchanged screen.
    std::string screen() const { return test::read_text(fb_dir_ + "/Xvfb_screen0"); }

  private:
    pid_t pid_ = -1;
    std::string fb_dir_, display_, problem_;
};

class ReplayParity : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!test::executable(kProgram)) GTEST_SKIP() << "the program is not built";
        xdotool_ = test::find_program("xdotool");
        if (xdotool_.empty()) GTEST_SKIP() << "no xdotool";
        if (!x_.problem().empty()) GTEST_SKIP() << x_.problem();
        dir_ = fs::temp_directory_path() / ("touchline-parity-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        if (!dir_.empty()) fs::remove_all(dir_);
    }

    int xdo(const std::vector<std::string>& args) {
        std::vector<std::string> argv = {xdotool_};
        argv.insert(argv.end(), args.begin(), args.end());
        return test::run_program(argv, {}, {"DISPLAY=" + x_.display()}).status;
    }
    // Waits until the screen has stayed the same for 250 ms (at most `seconds`).
    void settle(double seconds = 4) {
        std::string last = x_.screen();
        int still = 0;
        for (int i = 0; i < seconds * 100 && still < 25; ++i) {
            usleep(10000);
            std::string now = x_.screen();
            still = now == last ? still + 1 : 0;
            last.swap(now);
        }
    }
    // A press and release of the left button at game pixel (x, y): the window stands centred on
    // the 1280x1024 screen without a window manager, at a scale of 3.
    void click(int x, int y) {
        settle();
        const std::string sx = std::to_string(160 + 3 * x + 1),
                          sy = std::to_string(212 + 3 * y + 1);
        ASSERT_EQ(xdo({"mousemove", sx, sy, "mousedown", "1", "sleep", "0.08", "mouseup", "1"}), 0);
    }
    void key(const std::string& name) {
        settle();
        ASSERT_EQ(xdo({"key", "--delay", "80", name}), 0);
    }

    OwnXServer x_;
    std::string xdotool_;
    fs::path dir_;
};

TEST_F(ReplayParity, AWindowSessionRecordedReplaysHeadlessToTheSameSave) {
    const std::string disk_w = (dir_ / "window").string(), disk_h = (dir_ / "headless").string();
    const std::string record = (dir_ / "session.txt").string();
    test::Child window = test::spawn({kProgram, "--disk", disk_w, "--record", record}, {},
                                     {"DISPLAY=" + x_.display(), "ASAN_OPTIONS=detect_leaks=0"});
    // The window takes the keyboard once it is there.
    bool focused = false;
    for (int i = 0; i < 100 && !focused; ++i) {
        focused = xdo({"search", "--sync", "--name", "Touchline", "windowfocus", "--sync"}) == 0;
        if (!focused) usleep(100000);
    }
    ASSERT_TRUE(focused) << test::read_text(window.err_path);

    // English; a new game for one league manager at skill level 4, who takes the first club.
    click(160, 88);
    click(100, 148);
    key("1");
    for (const char* k : {"A", "N", "N", "A", "Return", "L", "4"}) key(k);
    click(150, 102);
    // The first week: six day passes, then the first match day, whose managers' match is watched.
    for (int d = 0; d < 7; ++d) click(290, 140);
    click(230, 190);
    click(230, 190);
    // Save, and answer the disk prompt.
    click(290, 80);
    click(160, 96);
    settle();
    bool saved = false;
    for (int i = 0; i < 300 && !saved; ++i) {
        saved = true;
        for (const char* f : kSaveFiles) saved = saved && fs::exists(fs::path(disk_w) / f);
        if (!saved) usleep(10000);
    }
    settle();
    kill(window.pid, SIGTERM);
    EXPECT_EQ(test::finish(window, 10), 0) << test::read_text(window.err_path);
    ASSERT_TRUE(saved) << "the window session did not save; it recorded:\n"
                       << test::read_text(record);

    test::Run headless =
        test::run_program({kProgram, "--headless", "--disk", disk_h, "--replay", record});
    EXPECT_EQ(headless.status, 0) << headless.err;
    for (const char* f : kSaveFiles) {
        const std::string a = test::read_text((fs::path(disk_w) / f).string());
        const std::string b = test::read_text((fs::path(disk_h) / f).string());
        ASSERT_FALSE(a.empty()) << f;
        EXPECT_TRUE(a == b) << f << " differs between the window session and its replay";
    }
    // The session went through a match day: the state file holds its results.
    const std::string state = test::read_text((fs::path(disk_w) / "RUGBY3.DAT").string());
    ASSERT_EQ(state.size(), 8704u);
    EXPECT_GT(static_cast<uint8_t>(state[6851]), 0) << "no results were booked";
}

}  // namespace
}  // namespace tl
