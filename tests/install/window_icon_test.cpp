// The window on a real X server (our own Xvfb) carries the application icon and the window class
// the menu entry names, so a task bar shows the game with its picture and groups it with its entry.
#include "platform/hosts/window_icon.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/hosts/process.hpp"

namespace tl {
namespace {

namespace fs = std::filesystem;

const std::string kProgram = std::string(TOUCHLINE_BINARY_DIR) + "/touchline";

// An X server of our own on a free display number, stopped when the test ends.
struct OwnXServer {
    test::Child xvfb;
    std::string display;

    bool start() {
        const std::string binary = test::find_program("Xvfb");
        if (binary.empty()) return false;
        for (int n = 150 + getpid() % 80; n < 250; ++n) {
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
            if (fs::exists(socket) || fs::exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
            xvfb = test::spawn({binary, ":" + std::to_string(n), "-screen", "0", "800x600x24",
                                "-nolisten", "tcp"});
            for (int i = 0; i < 300 && !fs::exists(socket); ++i) usleep(10000);
            if (fs::exists(socket)) {
                display = ":" + std::to_string(n);
                return true;
            }
            kill(xvfb.pid, SIGTERM);
            waitpid(xvfb.pid, nullptr, 0);
        }
        return false;
    }
    ~OwnXServer() {
        if (display.empty()) return;
        kill(xvfb.pid, SIGTERM);
        waitpid(xvfb.pid, nullptr, 0);
    }
};

// The numbers of a 32-bit property as xprop prints them ("NAME=1, 2, 3"); empty when the window
// or the property is not there.
std::vector<uint64_t> read_cardinals(const std::string& xprop, const std::string& display,
                                     const char* property) {
    test::Run run = test::run_program(
        {xprop, "-name", "Touchline", "-notype", "-f", property, "32c", "=$0+", property}, {},
        {"DISPLAY=" + display});
    std::vector<uint64_t> values;
    const size_t equals = run.out.find('=');
    if (run.status != 0 || equals == std::string::npos) return values;
    std::stringstream list(run.out.substr(equals + 1));
    std::string item;
    while (std::getline(list, item, ',')) {
        char* end = nullptr;
        unsigned long long v = std::strtoull(item.c_str(), &end, 10);
        if (end == item.c_str()) return {};
        values.push_back(v);
    }
    return values;
}

TEST(WindowIcon, TheWindowShowsTheApplicationIconAndTheMenuEntrysClass) {
    if (!test::executable(kProgram)) GTEST_SKIP() << "the program is not built: " << kProgram;
    const std::string xprop = test::find_program("xprop");
    if (xprop.empty()) GTEST_SKIP() << "no xprop to read the window with";
    OwnXServer x;
    if (!x.start()) GTEST_SKIP() << "no Xvfb to open the window on";

    const fs::path dir = fs::temp_directory_path() / ("touchline-icon-" + std::to_string(getpid()));
    fs::create_directories(dir);
    // The screenshot is taken at the game's first wait for input: by then the window is fully up
    // and a stop signal ends the program as it would in play.
    const std::string shot = (dir / "first.png").string();
    std::ofstream((dir / "script.txt").string()) << "screenshot " << shot << "\n";
    test::Child window = test::spawn(
        {kProgram, "--disk", (dir / "disk").string(), "--replay", (dir / "script.txt").string()},
        {}, {"DISPLAY=" + x.display, "ASAN_OPTIONS=detect_leaks=0"});
    for (int i = 0; i < 400 && !fs::exists(shot); ++i) usleep(50000);
    std::vector<uint64_t> icon = read_cardinals(xprop, x.display, "_NET_WM_ICON");
    test::Run wm_class =
        test::run_program({xprop, "-name", "Touchline", "WM_CLASS"}, {}, {"DISPLAY=" + x.display});
    kill(window.pid, SIGTERM);
    EXPECT_EQ(test::finish(window, 10), 0) << test::read_text(window.err_path);
    EXPECT_TRUE(fs::exists(shot)) << "the game never waited for input";
    fs::remove_all(dir);

    // The property is the width, the height, then one 0xAARRGGBB value a pixel.
    ASSERT_EQ(icon.size(), 2u + kWindowIconSize * kWindowIconSize)
        << test::read_text(window.err_path);
    EXPECT_EQ(icon[0], static_cast<uint64_t>(kWindowIconSize));
    EXPECT_EQ(icon[1], static_cast<uint64_t>(kWindowIconSize));
    int differing = 0, opaque = 0;
    for (int i = 0; i < kWindowIconSize * kWindowIconSize; ++i) {
        const uint8_t* p = &window_icon_rgba[i * 4];
        const uint64_t want = p[3] == 0 ? 0
                                        : (uint64_t{p[3]} << 24 | uint64_t{p[0]} << 16 |
                                           uint64_t{p[1]} << 8 | uint64_t{p[2]});
        const uint64_t got = p[3] == 0 ? (icon[2 + i] >> 24) : icon[2 + i];
        differing += got != want;
        opaque += p[3] != 0;
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(opaque, kWindowIconSize * kWindowIconSize / 4);

    // The menu entry's StartupWMClass, so the window is matched to the entry and its icon.
    std::ifstream entry(std::string(TOUCHLINE_SOURCE_DIR) +
                        "/share/applications/touchline.desktop");
    std::string line, wm_class_key;
    while (std::getline(entry, line))
        if (line.rfind("StartupWMClass=", 0) == 0) wm_class_key = line.substr(15);
    ASSERT_FALSE(wm_class_key.empty());
    EXPECT_NE(wm_class.out.find("\"" + wm_class_key + "\""), std::string::npos) << wm_class.out;
}

}  // namespace
}  // namespace tl
