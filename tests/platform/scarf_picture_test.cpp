// The match picture carries the match screen's title, score line and scorers and the match day's
// fixture list; a player has to read them at a glance, whatever kits the two sides wear.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/hosts/headless_host.hpp"
#include "platform/picture.hpp"
#include "platform/screen.hpp"
#include "tests/support/fixture.hpp"

namespace tl {
namespace {

// From the title at y 56 down to the row above the status bar, across the whole width: the
// longest scorer lists and the longest names run that far.
constexpr int kTextTop = 53;
constexpr int kTextBottom = 178;
// The band between the advertising boards and the pitch where the team colours hang.
constexpr int kBandTop = 35;

double relative_luminance(uint16_t rgb) {
    auto channel = [](int four_bits) {
        const double c = four_bits * 17 / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(rgb >> 8 & 0xF) + 0.7152 * channel(rgb >> 4 & 0xF) +
           0.0722 * channel(rgb & 0xF);
}

double contrast(uint16_t a, uint16_t b) {
    const double la = relative_luminance(a);
    const double lb = relative_luminance(b);
    return (std::fmax(la, lb) + 0.05) / (std::fmin(la, lb) + 0.05);
}

class ScarfPicture : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("touchline_scarf_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        host_ = std::make_unique<HeadlessHost>(folder_.string());
        host_->set_exit_on_script_end(false);
        test::reset_all();
        test::start(*host_);
        reset_pictures();
        load_picture("stscarf");
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    static int at(int x, int y) { return pixel_at(picture_buffer().screen, x, y); }

    std::filesystem::path folder_;
    std::unique_ptr<HeadlessHost> host_;
};

TEST_F(ScarfPicture, TheTextsStandOnOnePlainGroundThatContrastsWithTheirColours) {
    const int ground = at(0, kTextTop);
    int stray = 0;
    for (int y = kTextTop; y <= kTextBottom; ++y)
        for (int x = 0; x < 320; ++x) stray += at(x, y) != ground;
    EXPECT_EQ(stray, 0);
    // The ground must not be a kit colour: a side in that colour would change it under the text.
    EXPECT_TRUE(ground < 8 || ground > 11) << ground;
    const Palette& p = current_palette();
    // Cream for the title and names, yellow for the headings, the score line and the fixtures.
    EXPECT_GE(contrast(p[ground], p[1]), 4.5);
    EXPECT_GE(contrast(p[ground], p[3]), 4.5);
    // The score line's dark shadow stays apart from the ground.
    EXPECT_NE(ground, 4);
}

// The home side's end of the ground is on the left, the visitors' on the right, in the crowd and in
// the scarves below the boards, and the scarves show plenty of both kits.
TEST_F(ScarfPicture, EachSideHasItsEndOfTheGroundInItsColours) {
    int count[16] = {};
    int home_right = 0;
    int away_left = 319;
    for (int y = 0; y < kTextTop; ++y) {
        for (int x = 0; x < 320; ++x) {
            const int c = at(x, y);
            if (y >= kBandTop) ++count[c];
            if (c == 8 || c == 9) home_right = std::max(home_right, x);
            if (c == 10 || c == 11) away_left = std::min(away_left, x);
        }
    }
    for (int c = 8; c <= 11; ++c) EXPECT_GE(count[c], 200) << c;
    EXPECT_LT(home_right, away_left);
}

}  // namespace
}  // namespace tl
