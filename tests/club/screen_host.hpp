// Running one screen of the game on the headless host: a script of clicks and keys, or a host
// that answers every pointer wait with the same click.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/hosts/headless_host.hpp"
#include "platform/hosts/png_writer.hpp"
#include "platform/screen.hpp"
#include "tests/support/fixture.hpp"

namespace tl::test {

inline std::string screen_test_folder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    auto dir = std::filesystem::temp_directory_path() /
               (std::string("tl_club_") + info->test_suite_name() + "_" + info->name());
    std::filesystem::create_directories(dir);
    return dir.string();
}

// With TOUCHLINE_SCREENSHOTS set to a folder, the last picture shown is kept there as NAME.png,
// for a person to look at; otherwise nothing is written.
inline void keep_picture(const HeadlessHost& host, const std::string& name) {
    const char* dir = std::getenv("TOUCHLINE_SCREENSHOTS");
    if (dir == nullptr || *dir == 0) return;
    write_png((std::string(dir) + "/" + name + ".png").c_str(), host.pixels(), host.palette());
}

// A scripted host that keeps every picture it was given, to look at the ones no wait showed.
class KeepingHost : public HeadlessHost {
  public:
    explicit KeepingHost(std::string folder) : HeadlessHost(std::move(folder)) {
        set_tick_limit(2'000'000);
    }
    struct Frame {
        std::vector<uint8_t> pixels;
        std::vector<uint16_t> palette;
    };
    std::vector<Frame> frames;
    void present(const uint8_t* pixels, const uint16_t* palette) override {
        HeadlessHost::present(pixels, palette);
        frames.push_back({std::vector<uint8_t>(pixels, pixels + kScreenWidth * kScreenHeight),
                          std::vector<uint16_t>(palette, palette + 16)});
    }
    // Whether some picture shown had colour `colour` at (x, y).
    bool ever_showed(int x, int y, int colour) const {
        for (const Frame& f : frames)
            if (f.pixels[y * kScreenWidth + x] == colour) return true;
        return false;
    }
    void keep_frame(size_t index, const std::string& name) const {
        const char* dir = std::getenv("TOUCHLINE_SCREENSHOTS");
        if (dir == nullptr || *dir == 0 || index >= frames.size()) return;
        write_png((std::string(dir) + "/" + name + ".png").c_str(), frames[index].pixels.data(),
                  frames[index].palette.data());
    }
};

// Clicks (x, y) at every pointer wait and lets go at the release wait.
class ClickingHost : public HeadlessHost {
  public:
    explicit ClickingHost(std::string folder) : HeadlessHost(std::move(folder)) {
        set_exit_on_script_end(false);
        set_tick_limit(2'000'000);
    }
    int x = 290, y = 190;
    int pointer_waits = 0;
    // Called at each pointer wait before clicking; may move (x, y).
    std::function<void(ClickingHost&)> before_click;

    void wait(const WaitRequest& request, InputSink& sink) override {
        if (request.kind == WaitKind::pointer) {
            ++pointer_waits;
            if (before_click) before_click(*this);
            pressed_ = true;
            sink.on_mouse(x, y, 1);
            return;
        }
        if (request.kind == WaitKind::release && pressed_) {
            pressed_ = false;
            sink.on_mouse(x, y, 0);
            return;
        }
        HeadlessHost::wait(request, sink);
    }

  private:
    bool pressed_ = false;
};

// Brings the display up on `host` with the world left as it is.
inline void start_display(Host& host) {
    set_host(&host);
    init_display(host);
}

// Runs `screen` with `script`; true when the screen returned by itself, false when the script ran
// out first (the host ends the run).
inline bool run_with_script(HeadlessHost& host, const std::string& script,
                            const std::function<void()>& screen) {
    std::string error;
    EXPECT_TRUE(host.set_script(script, &error)) << error;
    try {
        screen();
    } catch (const HostExit&) {
        return false;
    }
    return true;
}

}  // namespace tl::test
