/*
 * Starts the headless host on freshly reset platform state, runs a screen as a plain function call
 * and reads the host's pixels afterwards. The host ends a waiting screen by throwing HostExit,
 * which `run` catches.
 */
#include "tests/support/screen_driver.hpp"

#include <gtest/gtest.h>

#include "model/world.hpp"
#include "platform/input.hpp"
#include "platform/picture.hpp"
#include "platform/print.hpp"
#include "platform/screen.hpp"
#include "tests/support/fixture.hpp"
#include "text/text_table.hpp"

namespace tl::test {

ScreenDriver::ScreenDriver() {
    reset_display();
    reset_input();
    reset_print_state();
    reset_pictures();
    reset_language();
    start(host_);
}

bool ScreenDriver::run(const std::function<void()>& screen, const std::string& script) {
    std::string error;
    // A bad script fails the test, but the screen still runs.
    EXPECT_TRUE(host_.set_script(script, &error)) << error;
    try {
        screen();
    } catch (const HostExit& e) {
        // Any status but 0 also fails the test.
        EXPECT_EQ(e.status, 0) << "the screen ended the host";
        return false;
    }
    return true;
}

int ScreenDriver::pixel(int x, int y) const {
    // Pixels lie row by row; x and y must be inside the picture.
    return host_.pixels()[y * kScreenWidth + x];
}

int ScreenDriver::count(int x, int y, int width, int height, int colour) const {
    int n = 0;
    for (int py = y; py < y + height; ++py)
        for (int px = x; px < x + width; ++px) n += pixel(px, py) == colour;
    return n;
}

}  // namespace tl::test
