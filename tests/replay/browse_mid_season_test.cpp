// A new game played through the real day pass to Wednesday of week 13, then every browsing screen
// visited from a replay script; the screenshots are held against what the rules put on them for the
// state the season has reached.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "model/state_check.hpp"
#include "model/world.hpp"
#include "platform/hosts/headless_host.hpp"
#include "platform/hosts/png_writer.hpp"
#include "platform/picture.hpp"
#include "platform/screen.hpp"
#include "screens/overview_views.hpp"
#include "tests/support/fixture.hpp"
#include "tests/support/png_read.hpp"

namespace tl {
namespace {

std::string read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A screenshot read back as colour numbers of the "stbase" palette every browsing screen shows.
class Shot {
  public:
    Shot(const std::filesystem::path& path, const Palette& palette) {
        unsigned w = 0, h = 0;
        const std::vector<uint8_t> rgb = test::read_png_rgb(path.string(), &w, &h);
        ok_ = w == 320 && h == 200;
        if (!ok_) return;
        for (int i = 0; i < 64000; ++i) {
            int found = -1;
            for (int c = 0; c < 16 && found < 0; ++c) {
                const uint16_t word = palette[c];
                if (rgb[3 * i] == gun_level((word >> 8) & 15u) &&
                    rgb[3 * i + 1] == gun_level((word >> 4) & 15u) &&
                    rgb[3 * i + 2] == gun_level(word & 15u))
                    found = c;
            }
            colours_[i] = static_cast<int8_t>(found);
        }
    }
    bool ok() const { return ok_; }
    int at(int x, int y) const { return colours_[y * 320 + x]; }
    int count(int x, int y, int width, int height, int colour) const {
        int n = 0;
        for (int py = y; py < y + height; ++py)
            for (int px = x; px < x + width; ++px) n += at(px, py) == colour;
        return n;
    }
    bool same_region(const Shot& other, int x, int y, int width, int height) const {
        for (int py = y; py < y + height; ++py)
            for (int px = x; px < x + width; ++px)
                if (at(px, py) != other.at(px, py)) return false;
        return true;
    }

  private:
    bool ok_ = false;
    int8_t colours_[64000] = {};
};

class BrowseMidSeason : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/touchline-browse-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        std::filesystem::create_directories(dir_ / "disk");
        std::string script = read_file(std::filesystem::path(TOUCHLINE_SOURCE_DIR) /
                                       "tests/replay/browse_mid_season.txt");
        script = std::regex_replace(script, std::regex("screenshot "),
                                    "screenshot " + dir_.string() + "/");
        HeadlessHost host((dir_ / "disk").string());
        std::string error;
        ASSERT_TRUE(host.set_script(script, &error)) << error;
        ASSERT_EQ(test::run_game_on(host), 0);
        ASSERT_TRUE(host.script_done());
        // The game's world stays as the run left it; the palette is the background picture's.
        load_picture("stbase");
        palette_ = current_palette();
        // The colours the checks read (1..6) must be told apart; black comes twice.
        for (int a = 1; a <= 6; ++a)
            for (int b = 0; b < a; ++b)
                ASSERT_NE(palette_[a], palette_[b])
                    << "colours " << b << " and " << a << " look alike";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    Shot shot(const char* name) const { return Shot(dir_ / name, palette_); }

    std::filesystem::path dir_;
    Palette palette_{};
};

TEST_F(BrowseMidSeason, EveryScreenShowsWhatTheSeasonHolds) {
    const GameState& s = game_state();
    ASSERT_EQ(s.week, 12);
    ASSERT_EQ(s.day, 3);
    const ManagerRecord& anna = manager(0);
    ASSERT_EQ(anna.division, 2);

    // Results of Sunday week 12: one row with its score boxes per result, and "MORE..." exactly
    // when a second page exists.
    int results = 0;
    while (results < 40 && s.results[results].home != 99) ++results;
    ASSERT_GT(results, 0);
    const Shot r = shot("results.png");
    ASSERT_TRUE(r.ok());
    for (int row = 0; row < 16; ++row)
        EXPECT_EQ(r.count(124, 20 + 8 * row, 64, 7, 1) > 0, row < results) << "row " << row;
    EXPECT_EQ(r.count(276, 158, 44, 8, 3) > 0, results > 16);

    // The grid: a score in a box exactly where a match against that club was played.
    const Shot g = shot("grid.png");
    ASSERT_TRUE(g.ok());
    const ResultsGrid& grid = s.results_grids[0];
    int y = 15;
    int played = 0;
    for (int i = 0; i < division_size(2); ++i) {
        if (division_club(2, i) == anna.club) continue;
        const bool home = g.count(44, y, 48, 7, 1) < 48 * 7;
        const bool away = g.count(220, y, 48, 7, 1) < 48 * 7;
        EXPECT_EQ(home, grid.home_own[i] != 255) << "position " << i;
        EXPECT_EQ(away, grid.away_opponent[i] != 255) << "position " << i;
        played += home + away;
        y += 8;
    }
    EXPECT_GT(played, 5) << "a dozen weeks bring league matches";

    // The overview opens on division 1 (the league manager's first division): its next round, one
    // row of 9 pixels a pair.
    const NextRound next = find_next_round(1);
    ASSERT_NE(next.entry, nullptr);
    const Shot o = shot("overview.png");
    ASSERT_TRUE(o.ok());
    const int bottom = 23 + 9 * next.pair_count + 9 - 1;
    EXPECT_EQ(o.at(160, bottom), 1);
    EXPECT_NE(o.at(160, bottom + 1), 1);
    // Left browsing the union divisions: only the cup choice is taken back next time.
    EXPECT_EQ(s.viewed_competition_copy, 11);
    EXPECT_EQ(s.cups_mode_copy, 0);
    EXPECT_EQ(s.detail_mode_copy, 0);

    // The table with its third club picked: that name in colour 1, the leader's in colour 3.
    const Shot t = shot("table_third.png");
    ASSERT_TRUE(t.ok());
    const int third = 18 + 12;
    EXPECT_GT(t.count(48, third, 90, 5, 1), 0);
    EXPECT_EQ(t.count(48, third, 90, 5, 3), 0);
    EXPECT_GT(t.count(48, 18, 90, 5, 3), 0);

    // The league summary: ANNA's bars from week 3 to week 13, each topped where the position of
    // that week puts it.
    const Shot sum = shot("summary.png");
    ASSERT_TRUE(sum.ok());
    for (int w = 3; w < 40; ++w) {
        // Division 2: a bar's top is 31 + 6 times that week's position.
        const int p = s.position_history[0][w];
        const int top = w <= s.week && p >= 1 ? 31 + 6 * p : -1;
        int shown = -1;
        for (int py = 20; py <= 160 && shown < 0; ++py)
            if (sum.at(8 * w + 2, py) == 2 + w % 4) shown = py;
        EXPECT_EQ(shown, top) << "week " << w;
    }

    // Training: one click on the first row changed that row's activity and nothing else.
    const Shot before = shot("training.png");
    const Shot after = shot("training_changed.png");
    ASSERT_TRUE(before.ok() && after.ok());
    EXPECT_FALSE(before.same_region(after, 136, 19, 72, 5));
    for (int row = 1; row < occupied_slots(club_record(anna.club)); ++row)
        EXPECT_TRUE(before.same_region(after, 136, 19 + 8 * row, 72, 5)) << "row " << row;

    // Every screen left the world as the season's rules keep it.
    Finding f[4];
    EXPECT_EQ(check_state(world, f, 4), 0) << f[0].text;
}

}  // namespace
}  // namespace tl
