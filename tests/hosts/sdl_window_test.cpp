// The window host on a real X server (Xvfb): what the window shows, screenshots, scripted input,
// recording, and how the program ends.
#include <gtest/gtest.h>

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
        for (int n = 40 + getpid() % 50; n < 140 && !own; ++n) {
            if (fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) ||
                fs::exists("/tmp/.X" + std::to_string(n) + "-lock"))
                continue;
            std::string display = ":" + std::to_string(n);
            xvfb = test::spawn({binary, display, "-screen", "0", "1280x1024x24", "-br", "-nolisten",
                                "tcp", "-fbdir", fb_dir});
            for (int i = 0; i < 300 && !fs::exists("/tmp/.X11-unix/X" + std::to_string(n)); ++i)
                usleep(10000);
            if (!fs::exists("/tmp/.X11-unix/X" + std::to_string(n))) {
                kill(xvfb.pid, SIGTERM);
                waitpid(xvfb.pid, nullptr, 0);
                continue;
            }
            setenv("DISPLAY", display.c_str(), 1);
            own = true;
        }
        if (!own) skip_reason = "Xvfb would not start";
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
