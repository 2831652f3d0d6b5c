// The window host on a real X server (Xvfb): what the window shows, screenshots, scripted input,
// recording, and how the program ends.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <poll.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/hosts/window_frame.hpp"
#include "tests/hosts/process.hpp"
#include "tests/support/png_read.hpp"

namespace tl {
namespace {

namespace fs = std::filesystem;

// One X server for the whole program: our own Xvfb (with its screen readable as a file) when the
// binary exists, else the DISPLAY we were given.
struct XServer {
    test::Child xvfb;
    std::string fb_dir;
    std::string skip_reason;
    std::string display;
    bool own = false;

    XServer() {
        std::string binary = test::find_program("Xvfb");
        if (binary.empty()) {
            if (!std::getenv("DISPLAY")) skip_reason = "no Xvfb binary and no DISPLAY";
            return;
        }
        fb_dir =
            (fs::temp_directory_path() / ("touchline-xvfb-" + std::to_string(getpid()))).string();
        fs::create_directories(fb_dir);
        // The server picks a free display itself and writes its number once it accepts clients,
        // so test programs running side by side never share or stop one another's server.
        int ready[2];
        if (pipe(ready) != 0) {
            skip_reason = "no pipe for Xvfb";
            return;
        }
        xvfb = test::spawn({binary, "-displayfd", std::to_string(ready[1]), "-screen", "0",
                            "1280x1024x24", "-br", "-nolisten", "tcp", "-fbdir", fb_dir});
        close(ready[1]);
        std::string number;
        pollfd p{ready[0], POLLIN, 0};
        while (poll(&p, 1, 10000) == 1) {
            char c;
            if (read(ready[0], &c, 1) != 1 || c == '\n') break;
            number += c;
        }
        close(ready[0]);
        if (number.empty()) {
            kill(xvfb.pid, SIGTERM);
            waitpid(xvfb.pid, nullptr, 0);
            skip_reason = "Xvfb would not start";
            return;
        }
        display = ":" + number;
        setenv("DISPLAY", display.c_str(), 1);
        own = true;
    }
    ~XServer() {
        if (own) {
            kill(xvfb.pid, SIGTERM);
            waitpid(xvfb.pid, nullptr, 0);
        }
        if (!fb_dir.empty()) fs::remove_all(fb_dir);
    }
};

XServer& x_server() {
    static XServer server;
    return server;
}

// The X screen as 0x00RRGGBB values, read from Xvfb's frame buffer file (XWD format).
bool read_x_screen(std::vector<uint32_t>* out, int* width, int* height) {
    std::string data = test::read_text(x_server().fb_dir + "/Xvfb_screen0");
    if (data.size() < 100) return false;
    auto field = [&](int i) {
        const auto* p = reinterpret_cast<const unsigned char*>(data.data()) + 4 * i;
        return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
    };
    uint32_t header = field(0), w = field(4), h = field(5), bpp = field(11), line = field(12),
             ncolours = field(19);
    if (bpp != 32) return false;
    size_t start = header + 12u * ncolours;
    if (data.size() < start + size_t{line} * h) return false;
    out->resize(size_t{w} * h);
    for (uint32_t y = 0; y < h; ++y)
        std::memcpy(&(*out)[size_t{y} * w], data.data() + start + size_t{y} * line, 4u * w);
    for (uint32_t& v : *out) v &= 0xFFFFFF;
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

std::vector<uint8_t> read_png_rgb(const std::string& path) {
    unsigned width = 0, height = 0;
    std::vector<uint8_t> rgb = test::read_png_rgb(path, &width, &height);
    if (width != 320 || height != 200) return {};
    return rgb;
}

const std::string kProgram = std::string(TOUCHLINE_BINARY_DIR) + "/touchline";

class SdlWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!x_server().skip_reason.empty()) GTEST_SKIP() << x_server().skip_reason;
        if (!test::executable(kProgram)) GTEST_SKIP() << "the program is not built: " << kProgram;
        dir_ = fs::temp_directory_path() / ("touchline-window-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    std::string path(const char* name) const { return (dir_ / name).string(); }
    fs::path dir_;
};

bool wait_for_file(const std::string& file, int seconds) {
    for (int i = 0; i < seconds * 100; ++i) {
        if (fs::exists(file)) return true;
        usleep(10000);
    }
    return false;
}

// The window program, driven by a script, shows and writes the same pictures as the headless one;
// its window holds the picture at a scale of 3 with the pointer laid over it; it records the click
// it took; SIGTERM ends it with status 0.
TEST_F(SdlWindow, ReplayedWindowMatchesHeadlessAndShowsThePointer) {
    std::ofstream(path("window.txt")) << "screenshot " << path("w1.png")
                                      << "\nclick 160 136\nscreenshot " << path("w2.png") << "\n";
    std::ofstream(path("headless.txt")) << "screenshot " << path("h1.png")
                                        << "\nclick 160 136\nscreenshot " << path("h2.png") << "\n";
    // The system's display libraries (D-Bus, the GL driver) keep allocations past exit; in a
    // sanitizer build their leak report would hide the exit status. Our own code's leaks are
    // checked by the headless runs.
    test::Child window = test::spawn({kProgram, "--disk", path("disk-w"), "--replay",
                                      path("window.txt"), "--record", path("rec.txt")},
                                     {}, {"ASAN_OPTIONS=detect_leaks=0"});
    bool shown = wait_for_file(path("w2.png"), 20);
    usleep(300000);  // the window keeps running: the player has taken over
    int early = 0;
    bool running = waitpid(window.pid, &early, WNOHANG) == 0;
    std::vector<uint32_t> screen;
    int w = 0, h = 0;
    bool screen_read = x_server().own && read_x_screen(&screen, &w, &h);
    kill(window.pid, SIGTERM);
    EXPECT_EQ(test::finish(window, 5), 0) << test::read_text(window.err_path);
    ASSERT_TRUE(shown) << test::read_text(window.err_path);
    EXPECT_TRUE(running);
    EXPECT_EQ(test::read_text(path("rec.txt")), "# recorded session\nclick 160 136\n");

    test::Run headless = test::run_program(
        {kProgram, "--headless", "--disk", path("disk-h"), "--replay", path("headless.txt")});
    EXPECT_EQ(headless.status, 0) << headless.err;
    std::vector<uint8_t> w1 = read_png_rgb(path("w1.png")), w2 = read_png_rgb(path("w2.png"));
    ASSERT_FALSE(w1.empty());
    ASSERT_FALSE(w2.empty());
    EXPECT_TRUE(w1 == read_png_rgb(path("h1.png")));
    EXPECT_TRUE(w2 == read_png_rgb(path("h2.png")));
    bool all_black = true;
    for (uint8_t v : w1) all_black = all_black && v == 0;
    EXPECT_FALSE(all_black) << "the first screen shows nothing";

    if (!screen_read) GTEST_SKIP() << "the X screen cannot be read on this DISPLAY";
    // Without a window manager the window stands centred on the 1280x1024 screen.
    const int left = (w - 960) / 2, top = (h - 600) / 2;
    auto shown_at = [&](int wx, int wy) { return screen[(top + wy) * w + left + wx]; };
    auto picture_at = [&](int gx, int gy) {
        const uint8_t* p = &w2[(gy * 320 + gx) * 3];
        return (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
    };
    int differing = 0, under_pointer = 0;
    for (int wy = 0; wy < 600; ++wy)
        for (int wx = 0; wx < 960; ++wx) {
            int gx = wx / 3, gy = wy / 3;
            bool in_cell = gx >= 160 && gx < 176 && gy >= 136 && gy < 147;
            if (shown_at(wx, wy) == picture_at(gx, gy)) continue;
            if (in_cell)
                ++under_pointer;
            else
                ++differing;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(under_pointer, 0) << "no pointer drawn";
    // The tip is drawn in colour 1 and the arrow's inside in colour 0 of the picture's palette;
    // their values are those of pixels in the picture that use them, which we do not know here, so
    // check that tip and inside differ and that the tip's 3x3 block is uniform.
    EXPECT_EQ(shown_at(480, 408), shown_at(482, 410));
    EXPECT_NE(shown_at(480, 408), shown_at(483, 411));
}

// Keys typed faster than the game looks (a press and its release arrive together) must each reach
// the waiting read_key; a release handled in the same breath as its press would wipe the key out.
TEST_F(SdlWindow, KeysTypedInABurstAreAllTaken) {
    const std::string xdotool = test::find_program("xdotool");
    if (xdotool.empty()) GTEST_SKIP() << "no xdotool to type with";
    // Language, new game; then the game waits for the number of managers.
    std::ofstream(path("burst.txt"))
        << "click 160 88\nclick 100 148\nscreenshot " << path("asking.png") << "\n";
    test::Child window = test::spawn({kProgram, "--disk", path("disk-b"), "--replay",
                                      path("burst.txt"), "--record", path("burst-rec.txt")},
                                     {}, {"ASAN_OPTIONS=detect_leaks=0"});
    bool asking = wait_for_file(path("asking.png"), 20);
    usleep(300000);
    test::Run typed =
        test::run_program({xdotool, "search", "--name", "Touchline", "windowfocus", "--sync", "key",
                           "--delay", "0", "2", "a", "n", "n", "a", "Return"});
    usleep(500000);
    kill(window.pid, SIGTERM);
    EXPECT_EQ(test::finish(window, 5), 0) << test::read_text(window.err_path);
    ASSERT_TRUE(asking) << test::read_text(window.err_path);
    ASSERT_EQ(typed.status, 0) << typed.err;
    EXPECT_EQ(test::read_text(path("burst-rec.txt")),
              "# recorded session\nclick 160 88\nclick 100 148\nkey 2\nkey A\nkey N\nkey N\n"
              "key A\nkey RETURN\n");
}

// The window's place on the X screen, as the X server has it.
struct XWindow {
    std::string id;
    int x = 0, y = 0, width = 0, height = 0;
};

bool query_window(XWindow* w) {
    const std::string xwininfo = test::find_program("xwininfo");
    if (xwininfo.empty() || w->id.empty()) return false;
    test::Run r = test::run_program({xwininfo, "-id", w->id});
    if (r.status != 0) return false;
    auto number = [&](const char* label) {
        const size_t at = r.out.find(label);
        return at == std::string::npos ? -1 : std::atoi(r.out.c_str() + at + std::strlen(label));
    };
    w->x = number("Absolute upper-left X:");
    w->y = number("Absolute upper-left Y:");
    w->width = number("Width:");
    w->height = number("Height:");
    return w->width > 0 && w->height > 0;
}

// Waits up to two seconds for the window to take the given inside size.
bool wait_for_size(XWindow* w, int width, int height) {
    for (int i = 0; i < 200; ++i) {
        if (query_window(w) && w->width == width && w->height == height) return true;
        usleep(10000);
    }
    return false;
}

// The picture as the X screen shows it, scaled down: each game pixel read at the centre of the
// area it covers in `area` (the layout of the picture on the screen), against the game's own
// screenshot. Returns the number of game pixels that differ; the pointer, which only the screen
// shows, covers at most 176 of them.
int differing_pixels(const std::vector<uint8_t>& shot, int left, int top, int width, int height) {
    std::vector<uint32_t> screen;
    int w = 0, h = 0;
    if (!read_x_screen(&screen, &w, &h) || shot.size() != 320u * 200u * 3u) return 64000;
    int differing = 0;
    for (int gy = 0; gy < 200; ++gy)
        for (int gx = 0; gx < 320; ++gx) {
            const int sx = left + (2 * gx + 1) * width / 640,
                      sy = top + (2 * gy + 1) * height / 400;
            const uint8_t* p = &shot[(gy * 320 + gx) * 3];
            const uint32_t want = (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
            if (sx < 0 || sy < 0 || sx >= w || sy >= h || screen[sy * w + sx] != want) ++differing;
        }
    return differing;
}

// Waits up to two seconds for the window to stand at (x, y) with the given inside size.
bool wait_for_place(XWindow* w, int x, int y, int width, int height) {
    for (int i = 0; i < 200; ++i) {
        if (query_window(w) && w->x == x && w->y == y && w->width == width && w->height == height)
            return true;
        usleep(10000);
    }
    return false;
}

class WindowShape : public SdlWindow {
  protected:
    void SetUp() override {
        SdlWindow::SetUp();
        if (IsSkipped()) return;
        xdotool_ = test::find_program("xdotool");
        if (xdotool_.empty() || test::find_program("xwininfo").empty())
            GTEST_SKIP() << "no xdotool and xwininfo to drive and measure the window";
        if (!x_server().own) GTEST_SKIP() << "the X screen cannot be read on this DISPLAY";
    }
    void TearDown() override {
        stop_game();
        if (wm_.pid > 0) {
            kill(wm_.pid, SIGTERM);
            test::finish(wm_, 5);
        }
        if (!layout_.empty()) test::run_program({setxkbmap_, "us"});
    }
    // Runs openbox, the window manager the window is tried under.
    bool start_window_manager() {
        const std::string openbox = test::find_program("openbox");
        if (openbox.empty()) return false;
        wm_ = test::spawn({openbox});
        usleep(500000);
        return true;
    }
    // Starts the game at scale 3 (or with `options` instead), plays `steps` (a replay script, the
    // session recorded into session.txt) and finds its window, which must take the given size.
    // Its settings are kept in the test's own folder.
    void start_game(const std::string& steps = "",
                    std::vector<std::string> options = {"--scale", "3"}, int width = 960,
                    int height = 600) {
        fs::remove(path("shown.png"));
        std::ofstream(path("shown.txt")) << steps << "screenshot " << path("shown.png") << "\n";
        std::vector<std::string> argv{kProgram,          "--disk",   path("disk"),       "--replay",
                                      path("shown.txt"), "--record", path("session.txt")};
        argv.insert(argv.end(), options.begin(), options.end());
        game_ = test::spawn(argv, {},
                            {"ASAN_OPTIONS=detect_leaks=0", "XDG_CONFIG_HOME=" + path("config")});
        ASSERT_TRUE(wait_for_file(path("shown.png"), 20)) << test::read_text(game_.err_path);
        test::Run found = test::run_program({xdotool_, "search", "--sync", "--name", "Touchline"});
        ASSERT_EQ(found.status, 0) << found.err;
        window_.id = found.out.substr(0, found.out.find('\n'));
        ASSERT_TRUE(wait_for_size(&window_, width, height))
            << window_.width << "x" << window_.height;
    }
    std::string settings() { return test::read_text(path("config/touchline/touchline.ini")); }
    // Asks the window to close as a window manager does when its close button is clicked: the
    // WM_DELETE_WINDOW message. Xlib is opened at run time (the tests link no X library), and its
    // client message event is written out here, as the X protocol fixes it, so that Xlib's macros
    // stay out of the test.
    bool close_window() {
        struct ClientMessage {
            int type;
            unsigned long serial;
            int send_event;
            void* display;
            unsigned long window;
            unsigned long message_type;
            int format;
            long data[5];
        };
        union Event {
            ClientMessage client;
            long pad[24];
        };
        constexpr int kClientMessage = 33;
        void* xlib = dlopen("libX11.so.6", RTLD_NOW);
        if (xlib == nullptr) return false;
        auto open = reinterpret_cast<void* (*)(const char*)>(dlsym(xlib, "XOpenDisplay"));
        auto atom = reinterpret_cast<unsigned long (*)(void*, const char*, int)>(
            dlsym(xlib, "XInternAtom"));
        auto send = reinterpret_cast<int (*)(void*, unsigned long, int, long, Event*)>(
            dlsym(xlib, "XSendEvent"));
        auto flush = reinterpret_cast<int (*)(void*)>(dlsym(xlib, "XFlush"));
        auto close = reinterpret_cast<int (*)(void*)>(dlsym(xlib, "XCloseDisplay"));
        void* d = open && atom && send && flush && close ? open(nullptr) : nullptr;
        if (d == nullptr) {
            dlclose(xlib);
            return false;
        }
        Event e{};
        e.client.type = kClientMessage;
        e.client.window = std::stoul(window_.id);
        e.client.message_type = atom(d, "WM_PROTOCOLS", 0);
        e.client.format = 32;
        e.client.data[0] = static_cast<long>(atom(d, "WM_DELETE_WINDOW", 0));
        const bool sent = send(d, e.client.window, 0, 0, &e) != 0;
        flush(d);
        close(d);
        dlclose(xlib);
        return sent;
    }
    // Whether the game has ended within `ms` milliseconds, with its status.
    bool ended_within(int ms, int* status) {
        for (int i = 0; i < ms / 10; ++i) {
            int raw = 0;
            if (waitpid(game_.pid, &raw, WNOHANG) == game_.pid) {
                *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
                errors_ = test::read_text(game_.err_path);
                game_ = test::Child{};
                return true;
            }
            usleep(10000);
        }
        return false;
    }
    // A click on the game pixel (x, y) of the window at scale 3.
    void click_game(int x, int y) {
        test::Run r =
            test::run_program({xdotool_, "mousemove", "--sync", "--window", window_.id,
                               std::to_string(3 * x + 1), std::to_string(3 * y + 1), "click", "1"});
        ASSERT_EQ(r.status, 0) << r.err;
    }
    void stop_game() {
        if (game_.pid <= 0) return;
        kill(game_.pid, SIGTERM);
        EXPECT_EQ(test::finish(game_, 5), 0) << test::read_text(game_.err_path);
        errors_ = test::read_text(game_.err_path);
        game_ = test::Child{};
    }
    void press(const char* key) {
        test::Run r =
            test::run_program({xdotool_, "windowfocus", "--sync", window_.id, "key", key});
        ASSERT_EQ(r.status, 0) << r.err;
    }
    // F12: the game's own screenshot of what it shows now.
    std::vector<uint8_t> game_screenshot() {
        const std::string file = path("disk") + "/screenshots/touchline-" +
                                 std::string(4 - std::to_string(shots_ + 1).size(), '0') +
                                 std::to_string(shots_ + 1) + ".png";
        press("F12");
        ++shots_;
        if (!wait_for_file(file, 5)) return {};
        usleep(100000);
        return read_png_rgb(file);
    }
    // The keyboard layout of the X server, for the rest of the test (set back to us after it).
    bool set_layout(const char* layout) {
        setxkbmap_ = test::find_program("setxkbmap");
        if (setxkbmap_.empty()) return false;
        layout_ = layout;
        return test::run_program({setxkbmap_, layout}).status == 0;
    }
    // The size hints the window gives the window manager, as xprop shows them.
    std::string size_hints() {
        const std::string xprop = test::find_program("xprop");
        if (xprop.empty()) return "no xprop";
        return test::run_program({xprop, "-id", window_.id, "WM_NORMAL_HINTS"}).out;
    }

    std::string xdotool_, setxkbmap_, layout_;
    std::string errors_;  // what the last game stopped wrote on stderr
    test::Child game_, wm_;
    XWindow window_;
    int shots_ = 0;
};

// With a window manager, F10 in a window at scale 3 grows the window to 960x720, so the picture
// keeps its scale at 4:3 rather than shrinking to scale 2 inside the old window; F10 again gives
// the 960x600 window back.
TEST_F(WindowShape, AspectKeyReshapesTheWindowToKeepTheScale) {
    if (!start_window_manager())
        GTEST_SKIP() << "no window manager (openbox) to run the window under";
    ASSERT_NO_FATAL_FAILURE(start_game());

    ASSERT_NO_FATAL_FAILURE(press("F10"));
    ASSERT_TRUE(wait_for_size(&window_, 960, 720)) << window_.width << "x" << window_.height;
    std::vector<uint8_t> shot = game_screenshot();
    ASSERT_FALSE(shot.empty());
    EXPECT_LE(differing_pixels(shot, window_.x, window_.y, 960, 720), 176);

    ASSERT_NO_FATAL_FAILURE(press("F10"));
    ASSERT_TRUE(wait_for_size(&window_, 960, 600)) << window_.width << "x" << window_.height;
    shot = game_screenshot();
    EXPECT_LE(differing_pixels(shot, window_.x, window_.y, 960, 600), 176);
}

// The window tried without a window manager (false) and under openbox (true).
class WindowUnder : public WindowShape, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        WindowShape::SetUp();
        if (IsSkipped() || !GetParam()) return;
        if (!start_window_manager()) GTEST_SKIP() << "no window manager (openbox)";
    }
};

INSTANTIATE_TEST_SUITE_P(WindowManager, WindowUnder, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Openbox" : "None";
                         });

// F11 makes the window cover the 1280x1024 screen, the window itself resized also where no window
// manager runs, and lays the picture out for it (scale 4, 1280x800, centred); F11 again puts the
// window back exactly where it stood, picture whole, however often it goes there and back. Under a
// window manager the window's place is its inside's, also while the frame comes and goes.
TEST_P(WindowUnder, FullScreenKeyCoversTheScreenAndGivesTheWindowBack) {
    ASSERT_NO_FATAL_FAILURE(start_game());
    const XWindow before = window_;
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_NO_FATAL_FAILURE(press("F11"));
        EXPECT_TRUE(wait_for_place(&window_, 0, 0, 1280, 1024))
            << window_.width << "x" << window_.height << " at " << window_.x << "," << window_.y;
        std::vector<uint8_t> shot = game_screenshot();
        ASSERT_FALSE(shot.empty());
        EXPECT_LE(differing_pixels(shot, 0, 112, 1280, 800), 176);

        ASSERT_NO_FATAL_FAILURE(press("F11"));
        EXPECT_TRUE(wait_for_place(&window_, before.x, before.y, 960, 600))
            << window_.width << "x" << window_.height << " at " << window_.x << "," << window_.y
            << ", not " << before.x << "," << before.y;
        shot = game_screenshot();
        EXPECT_LE(differing_pixels(shot, before.x, before.y, 960, 600), 176);
    }
}

// The window's 4:3 and full screen outlive the run: each change is written to the settings file,
// and the next start takes them from it. The command line wins over the file for its run, and what
// it chose stays out of the file.
TEST_P(WindowUnder, SettingsSurviveARestart) {
    ASSERT_NO_FATAL_FAILURE(start_game());
    EXPECT_EQ(settings(), "") << "nothing changed yet";
    ASSERT_NO_FATAL_FAILURE(press("F10"));
    ASSERT_TRUE(wait_for_size(&window_, 960, 720)) << window_.width << "x" << window_.height;
    stop_game();
    EXPECT_NE(settings().find("aspect_4_3 = yes\n"), std::string::npos) << settings();
    EXPECT_NE(settings().find("scale = 3\n"), std::string::npos) << settings();

    // Scale 3 and 4:3 from the file, without options.
    ASSERT_NO_FATAL_FAILURE(start_game("", {}, 960, 720));
    ASSERT_NO_FATAL_FAILURE(press("F11"));
    EXPECT_TRUE(wait_for_place(&window_, 0, 0, 1280, 1024))
        << window_.width << "x" << window_.height << " at " << window_.x << "," << window_.y;
    stop_game();
    EXPECT_NE(settings().find("fullscreen = yes\n"), std::string::npos) << settings();

    // Full screen from the file; F11 gives back the 4:3 window at scale 3.
    ASSERT_NO_FATAL_FAILURE(start_game("", {}, 1280, 1024));
    ASSERT_NO_FATAL_FAILURE(press("F11"));
    EXPECT_TRUE(wait_for_size(&window_, 960, 720)) << window_.width << "x" << window_.height;
    stop_game();
    EXPECT_NE(settings().find("fullscreen = no\n"), std::string::npos) << settings();

    // --scale 2 wins for its run; F10 writes the 4:3 it changes, not the scale it did not.
    ASSERT_NO_FATAL_FAILURE(start_game("", {"--scale", "2"}, 640, 480));
    ASSERT_NO_FATAL_FAILURE(press("F10"));
    EXPECT_TRUE(wait_for_size(&window_, 640, 400)) << window_.width << "x" << window_.height;
    stop_game();
    EXPECT_EQ(settings(),
              "# Touchline's settings, written by the game whenever one of them changes.\n"
              "[window]\nscale = 3\naspect_4_3 = no\nfullscreen = no\n");
    EXPECT_EQ(errors_, "");
}

// A settings file that is not the game's is said in one line and left alone until a setting
// changes, which writes it anew, whole.
TEST_P(WindowUnder, ADamagedSettingsFileIsSaidOnceAndReplacedAtTheNextChange) {
    fs::create_directories(path("config/touchline"));
    std::ofstream(path("config/touchline/touchline.ini")) << "[window]\nscale = 4\nzoom = 2\n";
    ASSERT_NO_FATAL_FAILURE(start_game("", {}, 960, 600));
    usleep(700000);
    EXPECT_EQ(settings(), "[window]\nscale = 4\nzoom = 2\n");
    ASSERT_NO_FATAL_FAILURE(press("F10"));
    ASSERT_TRUE(wait_for_size(&window_, 960, 720)) << window_.width << "x" << window_.height;
    stop_game();
    EXPECT_EQ(errors_, "touchline: ignoring the settings in " +
                           path("config/touchline/touchline.ini") +
                           ": line 3: unknown setting 'zoom'\n");
    EXPECT_EQ(settings(),
              "# Touchline's settings, written by the game whenever one of them changes.\n"
              "[window]\nscale = 3\naspect_4_3 = yes\nfullscreen = no\n");
}

// F12 says in the window's title which file it wrote, for about a second; Shift+F12 writes the
// picture at the size the window shows it (scale 3 at 4:3 here), pixel for pixel the plain one
// scaled.
TEST_P(WindowUnder, ScreenshotsAreToldInTheTitleAndShiftTakesTheWindowsScale) {
    ASSERT_NO_FATAL_FAILURE(start_game());
    ASSERT_NO_FATAL_FAILURE(press("F10"));
    ASSERT_TRUE(wait_for_size(&window_, 960, 720)) << window_.width << "x" << window_.height;
    const std::vector<uint8_t> plain = game_screenshot();
    ASSERT_FALSE(plain.empty());
    auto title = [&] {
        test::Run r = test::run_program({xdotool_, "getwindowname", window_.id});
        return r.out;
    };
    EXPECT_EQ(title(), "Touchline: screenshots/touchline-0001.png\n");
    usleep(1300000);
    EXPECT_EQ(title(), "Touchline\n");

    ASSERT_NO_FATAL_FAILURE(press("shift+F12"));
    const std::string big = path("disk") + "/screenshots/touchline-0002.png";
    ASSERT_TRUE(wait_for_file(big, 5));
    usleep(100000);
    EXPECT_EQ(title(), "Touchline: screenshots/touchline-0002.png\n");
    unsigned width = 0, height = 0;
    const std::vector<uint8_t> scaled = test::read_png_rgb(big, &width, &height);
    ASSERT_EQ(width, 960u);
    ASSERT_EQ(height, 720u);
    int differing = 0;
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x)
            for (int k = 0; k < 3; ++k)
                differing += scaled[(y * width + x) * 3 + k] !=
                             plain[((y * 200 / 720) * 320 + x / 3) * 3 + k];
    EXPECT_EQ(differing, 0);
}

// English, a new game for one league manager at level 2 who takes the first club, and a day.
const char* const kNewGameAndADay =
    "click 160 88\nclick 100 148\nkey 1\ntype ANNA\nkey RETURN\nkey L\nkey 2\nclick 150 102\n"
    "click 290 140\n";

// Closed before a game runs, the window goes at once; closed with a day played and not saved it
// asks first, in the game's picture; no gives the picture back; a second close while the question
// is up quits at once, as Ctrl+Q twice does.
TEST_P(WindowUnder, TheQuestionBeforeQuittingComesAfterProgressAndASecondCloseQuits) {
    ASSERT_NO_FATAL_FAILURE(start_game());
    ASSERT_TRUE(close_window());
    int status = -1;
    ASSERT_TRUE(ended_within(3000, &status)) << "the language screen asked before quitting";
    EXPECT_EQ(status, 0) << errors_;

    ASSERT_NO_FATAL_FAILURE(start_game(kNewGameAndADay));
    const std::vector<uint8_t> menu = game_screenshot();
    ASSERT_FALSE(menu.empty());
    ASSERT_TRUE(close_window());
    EXPECT_FALSE(ended_within(700, &status)) << "quit with a day unsaved";
    const std::vector<uint8_t> asking = game_screenshot();
    ASSERT_FALSE(asking.empty());
    EXPECT_NE(asking, menu);
    EXPECT_GT(differing_pixels(asking, window_.x, window_.y, 960, 600), 0);
    EXPECT_LE(differing_pixels(asking, window_.x, window_.y, 960, 600), 176);
    ASSERT_NO_FATAL_FAILURE(click_game(200, 126));  // no
    usleep(300000);
    const std::vector<uint8_t> stayed = game_screenshot();
    EXPECT_EQ(stayed, menu) << "no leaves the picture as it was";
    EXPECT_FALSE(ended_within(100, &status));

    ASSERT_NO_FATAL_FAILURE(press("ctrl+q"));
    EXPECT_FALSE(ended_within(500, &status));
    EXPECT_EQ(game_screenshot(), asking);
    ASSERT_TRUE(close_window());
    ASSERT_TRUE(ended_within(3000, &status)) << "a second close did not quit";
    EXPECT_EQ(status, 0) << errors_;
}

// F1 lays the help over the picture until the next key or click, and the window shows the picture
// underneath again pixel for pixel.
TEST_P(WindowUnder, HelpComesWithF1AndGoesWithTheNextKeyOrClick) {
    ASSERT_NO_FATAL_FAILURE(start_game(kNewGameAndADay));
    const std::vector<uint8_t> menu = game_screenshot();
    ASSERT_FALSE(menu.empty());
    for (const char* ends_it : {"a", "click", "Escape", "F1"}) {
        SCOPED_TRACE(ends_it);
        ASSERT_NO_FATAL_FAILURE(press("F1"));
        usleep(200000);
        const std::vector<uint8_t> help = game_screenshot();
        ASSERT_FALSE(help.empty());
        EXPECT_NE(help, menu);
        EXPECT_LE(differing_pixels(help, window_.x, window_.y, 960, 600), 176);
        if (std::string(ends_it) == "click") {
            ASSERT_NO_FATAL_FAILURE(click_game(20, 20));
        } else {
            ASSERT_NO_FATAL_FAILURE(press(ends_it));
        }
        usleep(200000);
        const std::vector<uint8_t> back = game_screenshot();
        EXPECT_EQ(back, menu);
        EXPECT_LE(differing_pixels(menu, window_.x, window_.y, 960, 600), 176);
    }
    // Nothing of it reached the game: the session holds the script's clicks and keys only.
    stop_game();
    EXPECT_EQ(test::read_text(path("session.txt")),
              "# recorded session\nclick 160 88\nclick 100 148\nkey 1\nkey A\nkey N\nkey N\n"
              "key A\nkey RETURN\nkey L\nkey 2\nclick 150 102\nclick 290 140\n");
}

// Return and Space press what the waiting screen names as going on and Escape what it names as
// leaving, recorded as the clicks they are; held down, Return presses again every 8 ticks, never
// faster; Shift+Return goes on by itself until the manager is needed (here the first match day of
// his club's league) and stays there.
TEST_P(WindowUnder, ReturnSpaceAndEscapeGoOnAndLeave) {
    const std::string menu = std::string(kNewGameAndADay);
    ASSERT_NO_FATAL_FAILURE(
        start_game(menu.substr(0, menu.size() - std::strlen("click 290 140\n"))));
    const std::string start =
        "# recorded session\nclick 160 88\nclick 100 148\nkey 1\nkey A\nkey N\nkey N\nkey A\n"
        "key RETURN\nkey L\nkey 2\nclick 150 102\n";
    for (const char* key : {"Return", "space", "Escape"}) {
        ASSERT_NO_FATAL_FAILURE(press(key));
        usleep(200000);
    }
    ASSERT_NO_FATAL_FAILURE(click_game(40, 83));
    usleep(300000);
    ASSERT_NO_FATAL_FAILURE(press("Escape"));
    usleep(300000);
    EXPECT_EQ(test::read_text(path("session.txt")),
              start + "click 293 142\nclick 293 142\nclick 40 83\nclick 304 190\n");

    auto presses = [&] {
        const std::string s = test::read_text(path("session.txt"));
        int n = 0;
        for (size_t at = s.find("\nclick"); at != std::string::npos; at = s.find("\nclick", at + 1))
            ++n;
        return n;
    };
    const int before = presses();
    test::Run down =
        test::run_program({xdotool_, "keydown", "Return", "sleep", "1", "keyup", "Return"});
    ASSERT_EQ(down.status, 0) << down.err;
    usleep(300000);
    const int held = presses() - before;
    EXPECT_GE(held, 2) << "held Return did not repeat";
    EXPECT_LE(held, 8) << "held Return pressed faster than every 8 ticks";
    usleep(500000);
    EXPECT_EQ(presses() - before, held) << "presses went on after the key came up";

    ASSERT_NO_FATAL_FAILURE(press("shift+Return"));
    int last = -1;
    for (int i = 0; i < 100 && presses() != last; ++i) {
        last = presses();
        usleep(600000);
    }
    EXPECT_GT(last - before - held, 3) << "Shift+Return did not go on by itself";
    const std::vector<uint8_t> stopped = game_screenshot();
    stop_game();
    // Where it stopped is the fixtures screen of a day the manager's club plays: the same picture
    // as the session's clicks give headless.
    std::ofstream(path("stopped.txt"))
        << test::read_text(path("session.txt")) << "screenshot " << path("stopped.png") << "\n";
    test::Run headless = test::run_program(
        {kProgram, "--headless", "--disk", path("disk-h"), "--replay", path("stopped.txt")});
    ASSERT_EQ(headless.status, 0) << headless.err;
    EXPECT_EQ(stopped, read_png_rgb(path("stopped.png")));
}

// Saved on drive B and then on drive A, two games stand side by side; the load then asks for the
// drive, and a click on a disk in the window loads that drive's game, as headless.
TEST_P(WindowUnder, TheDrivesSaveAndLoadIndependentGames) {
    const std::string save_on_b = std::string(kNewGameAndADay) + "click 290 80\nclick 140 129\n";
    const std::string save_on_a = "click 290 140\nclick 290 140\nclick 290 80\nclick 160 96\n";
    ASSERT_NO_FATAL_FAILURE(start_game(save_on_b + save_on_a));
    stop_game();
    ASSERT_TRUE(fs::exists(path("disk") + "/RUGBY3.DAT"));
    ASSERT_TRUE(fs::exists(path("disk") + "/B/RUGBY3.DAT"));
    EXPECT_NE(test::read_text(path("disk") + "/RUGBY3.DAT"),
              test::read_text(path("disk") + "/B/RUGBY3.DAT"));
    fs::copy(path("disk"), path("disk-h"), fs::copy_options::recursive);

    const struct {
        const char* drive;
        int x;  // the disk's middle on the panel
    } loads[] = {{"B", 140}, {"A", 100}};
    std::vector<std::vector<uint8_t>> menus;
    for (const auto& load : loads) {
        SCOPED_TRACE(load.drive);
        // English, then the load, which asks for the drive.
        ASSERT_NO_FATAL_FAILURE(start_game("click 160 88\nclick 230 148\n"));
        ASSERT_NO_FATAL_FAILURE(click_game(load.x, 104));
        usleep(500000);
        const std::vector<uint8_t> loaded = game_screenshot();
        ASSERT_FALSE(loaded.empty());
        stop_game();
        const std::string script = path("load.txt");
        std::ofstream(script) << "click 160 88\nclick 230 148\nclick " << load.x
                              << " 104\nscreenshot " << path("loaded.png") << "\n";
        test::Run h = test::run_program(
            {kProgram, "--headless", "--disk", path("disk-h"), "--replay", script});
        ASSERT_EQ(h.status, 0) << h.err;
        EXPECT_EQ(loaded, read_png_rgb(path("loaded.png")));
        menus.push_back(loaded);
        shots_ = 0;
        fs::remove_all(path("disk") + "/screenshots");
    }
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_NE(menus[0], menus[1]) << "both drives gave the same game";
}

// The window's size hints ask for room for the whole picture at scale 1, 320x240 at 4:3, so that a
// window manager never lets a resize by hand cut it.
TEST_P(WindowUnder, SizeHintsKeepTheWholePicture) {
    ASSERT_NO_FATAL_FAILURE(start_game());
    EXPECT_NE(size_hints().find("program specified minimum size: 320 by 200"), std::string::npos)
        << size_hints();
    ASSERT_NO_FATAL_FAILURE(press("F10"));
    ASSERT_TRUE(wait_for_size(&window_, 960, 720)) << window_.width << "x" << window_.height;
    EXPECT_NE(size_hints().find("program specified minimum size: 320 by 240"), std::string::npos)
        << size_hints();
    if (GetParam()) {
        // Without a window manager nothing holds the X server to the hints.
        test::Run r =
            test::run_program({xdotool_, "windowsize", "--sync", window_.id, "100", "80"});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(wait_for_size(&window_, 320, 240)) << window_.width << "x" << window_.height;
        std::vector<uint8_t> shot = game_screenshot();
        ASSERT_FALSE(shot.empty());
        EXPECT_LE(differing_pixels(shot, window_.x, window_.y, 320, 240), 176);
    }
    ASSERT_NO_FATAL_FAILURE(press("F10"));
    EXPECT_NE(size_hints().find("program specified minimum size: 320 by 200"), std::string::npos)
        << size_hints();
}

// Names and numbers are typed as the keyboard's layout has them: on a French keyboard the key
// left of Z types A, on a German one Z and Y change places, and keypad digits count as digits.
// Letters come as capitals whatever the case; what no key of the game's table types (é, ß, ü, &)
// is left out. The recorded session shows what the game took.
TEST_P(WindowUnder, KeysTypeWhatTheKeyboardLayoutTypes) {
    const struct {
        const char* layout;
        std::vector<std::string> keys;  // xdotool key names, as the layout types them
        const char* taken;
    } cases[] = {
        {"fr",
         {"1", "a", "z", "q", "w", "m", "A", "eacute", "ampersand", "KP_7", "Return", "l", "KP_2"},
         "key 1\nkey A\nkey Z\nkey Q\nkey W\nkey M\nkey A\nkey 7\nkey RETURN\nkey L\nkey 2\n"},
        {"de",
         {"KP_1", "z", "Y", "minus", "ssharp", "udiaeresis", "numbersign", "3", "Return", "u", "4"},
         "key 1\nkey Z\nkey Y\nkey -\nkey #\nkey 3\nkey RETURN\nkey U\nkey 4\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        if (!set_layout(c.layout)) GTEST_SKIP() << "no setxkbmap to set the keyboard layout with";
        // Language, new game; then the game asks for the number of managers.
        ASSERT_NO_FATAL_FAILURE(start_game("click 160 88\nclick 100 148\n"));
        std::vector<std::string> typing{xdotool_, "windowfocus", "--sync", window_.id,
                                        "key",    "--delay",     "20"};
        typing.insert(typing.end(), c.keys.begin(), c.keys.end());
        test::Run typed = test::run_program(typing);
        ASSERT_EQ(typed.status, 0) << typed.err;
        usleep(500000);
        stop_game();
        EXPECT_EQ(test::read_text(path("session.txt")),
                  std::string("# recorded session\nclick 160 88\nclick 100 148\n") + c.taken);
    }
}

TEST(WindowFrame, FitsTheLargestWholeScaleAndMapsThePointerBack) {
    struct Case {
        int w, h;
        bool aspect;
        int scale, x, y;
    } cases[] = {
        {960, 600, false, 3, 0, 0},     {1000, 700, false, 3, 20, 50},
        {959, 600, false, 2, 159, 100}, {300, 150, false, 1, -10, -25},
        {1920, 1080, true, 4, 320, 60}, {960, 600, true, 2, 160, 60},
    };
    for (const Case& c : cases) {
        WindowLayout l = fit_picture(c.w, c.h, c.aspect);
        EXPECT_EQ(l.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_EQ(l.x, c.x) << c.w << "x" << c.h;
        EXPECT_EQ(l.y, c.y) << c.w << "x" << c.h;
    }
    WindowLayout l = fit_picture(1000, 700, false);
    struct Point {
        int wx, wy, gx, gy;
    } points[] = {{20, 50, 0, 0}, {22, 52, 0, 0},       {23, 53, 1, 1}, {979, 649, 319, 199},
                  {0, 0, 0, 0},   {999, 699, 319, 199}, {19, 49, 0, 0}};
    for (const Point& p : points) {
        int gx = -1, gy = -1;
        window_to_game(l, p.wx, p.wy, &gx, &gy);
        EXPECT_EQ(gx, p.gx) << p.wx;
        EXPECT_EQ(gy, p.gy) << p.wy;
    }
}

TEST(WindowFrame, WindowForAScaleStaysOnTheScreenOrDoesNotFit) {
    const ScreenArea room{0, 30, 1280, 994};
    struct Case {
        int scale;
        bool aspect;
        ScreenArea now;
        bool fits;
        int x, y, width, height;
    } cases[] = {
        {3, true, {160, 212, 960, 600}, true, 160, 212, 960, 720},
        {3, false, {160, 212, 960, 720}, true, 160, 212, 960, 600},
        {3, true, {400, 500, 960, 600}, true, 320, 304, 960, 720},  // moved back onto the screen
        {3, true, {-50, 0, 960, 600}, true, 0, 30, 960, 720},
        {4, true, {0, 30, 1280, 800}, true, 0, 30, 1280, 960},
        {5, false, {0, 0, 1280, 1000}, false, 0, 0, 1600, 1000},
        {4, true, {0, 0, 1280, 800}, true, 0, 30, 1280, 960},
    };
    for (const Case& c : cases) {
        const WindowPlace p = place_window_for_scale(c.scale, c.aspect, c.now, room);
        EXPECT_EQ(p.fits, c.fits) << c.scale << " " << c.now.x;
        EXPECT_EQ(p.width, c.width) << c.scale;
        EXPECT_EQ(p.height, c.height) << c.scale;
        if (c.fits) {
            EXPECT_EQ(p.x, c.x) << c.scale << " " << c.now.x;
            EXPECT_EQ(p.y, c.y) << c.scale << " " << c.now.y;
        }
    }
}

TEST(WindowFrame, PointerIsClippedAtTheScreenEdges) {
    static uint8_t pixels[64000] = {};
    static uint32_t frame[64000];
    uint16_t palette[16] = {0x0000, 0x0FFF, 0x0008};
    std::memset(pixels, 2, sizeof pixels);
    // At x = 315 only the five leftmost columns of the cell show; at y = 195 only its top five
    // rows.
    compose_frame(pixels, palette, PointerView{315, 195, true}, frame);
    int covered = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            if (frame[y * 320 + x] != palette_rgb(palette[2])) {
                ++covered;
                EXPECT_GE(x, 315);
                EXPECT_GE(y, 195);
            }
    // Shape rows 0..4 (FE00 FC00 F800 FC00 FE00) cut to 5 columns: 5 + 5 + 5 + 5 + 5.
    EXPECT_EQ(covered, 25);
    compose_frame(pixels, palette, PointerView{315, 195, false}, frame);
    for (int i = 0; i < 64000; ++i) ASSERT_EQ(frame[i], palette_rgb(palette[2]));
}

}  // namespace
}  // namespace tl
