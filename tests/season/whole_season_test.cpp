// A whole season played through the real day pass and every screen it shows, by a manager who only
// lets the game run on: the rules of a season must hold after every day, every league fixture must
// be played, and the season's end must start the next one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/day_pass.hpp"
#include "core/game_watch.hpp"
#include "core/state_check.hpp"
#include "core/world.hpp"
#include "platform/hosts/passive_host.hpp"
#include "tests/support/fixture.hpp"
#include "tests/support/game_world.hpp"

namespace tl {
namespace {

namespace fs = std::filesystem;

struct SeasonFigures {
    int days = 0;
    int matches = 0;
    long points = 0;
    int biggest_margin = -1;
    ResultEntry biggest{};
    int injuries = 0;
};

// New injuries of the day: players who were available and are not now.
int count_new_injuries(const World& before, const World& after) {
    int n = 0;
    for (int c = 0; c < kClubsInPlay; ++c)
        for (int s = 0; s < occupied_slots(after.clubs[c]); ++s)
            if (before.clubs[c].players[s].absence == 0 && after.clubs[c].players[s].absence != 0)
                ++n;
    return n;
}

void count_results(const GameState& st, SeasonFigures& f) {
    for (int i = 0; i < st.results_count && i < 40; ++i) {
        const ResultEntry& r = st.results[i];
        ++f.matches;
        f.points += r.home_points + r.away_points;
        const int margin = r.home_points > r.away_points ? r.home_points - r.away_points
                                                         : r.away_points - r.home_points;
        if (margin > f.biggest_margin) {
            f.biggest_margin = margin;
            f.biggest = r;
        }
    }
}

std::string findings_of(const World& w) {
    Finding found[8];
    const int n = check_state(w, found, 8, w.state.week == 40);
    std::string text;
    for (int i = 0; i < n && i < 8; ++i) text += std::string(found[i].text) + "\n";
    return text;
}

class WholeSeason : public ::testing::Test {
  protected:
    WholeSeason()
        : disk_(fs::temp_directory_path() / ("touchline-season-" + std::to_string(getpid()))),
          host_(disk_.c_str(), season_target) {}
    ~WholeSeason() override { fs::remove_all(disk_); }
    void SetUp() override {
        test::reset_all();
        test::start(host_);
        host_.set_input_limit(200000);
    }
    void TearDown() override { set_host(nullptr); }

    fs::path disk_;
    PassiveHost host_;
};

TEST_F(WholeSeason, APassiveManagerPlaysTheSeasonThroughAndTheNextOneStarts) {
    test::set_up_one_manager_game(6);
    ASSERT_EQ(check_state(world, nullptr, 0), 0) << findings_of(world);
    static World before;
    SeasonFigures f;
    const auto start = std::chrono::steady_clock::now();
    // The season's last pass (week 39, Sunday) ends it: play up to it and look at the tables.
    while (!(game_state().week == 39 && game_state().day == 7)) {
        std::memcpy(&before, &world, sizeof before);
        const uint8_t results_day = game_state().results_day;
        const uint8_t results_week = game_state().results_week;
        advance_day();
        ++f.days;
        ASSERT_LE(f.days, 280) << "the calendar does not reach its last day";
        ASSERT_EQ(check_state(world, nullptr, 0), 0)
            << "week " << int(game_state().week) << " day " << int(game_state().day) << ":\n"
            << findings_of(world);
        if (game_state().results_day != results_day || game_state().results_week != results_week)
            count_results(game_state(), f);
        f.injuries += count_new_injuries(before, world);
    }
    // Every league fixture has been played: double round robins of 14 (26 matches each), 14 home
    // and 14 away for the 21 clubs of division 2, single round robins of 13 in union.
    const GameState& st = game_state();
    for (int i = 0; i < 14; ++i) EXPECT_EQ(st.table_rows[division_club(1, i)].played, 26) << i;
    for (int i = 0; i < 21; ++i) EXPECT_EQ(st.table_rows[division_club(2, i)].played, 28) << i;
    for (int code = 11; code <= 13; ++code)
        for (int i = 0; i < 13; ++i)
            EXPECT_EQ(st.table_rows[division_club(code, i)].played, 12) << code << " " << i;
    // Champions and cup winners are booked.
    for (int code : {1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13}) {
        const uint8_t* w = winners_of(code);
        EXPECT_LT(w[0], kClubsInPlay) << code;
        EXPECT_NE(w[0], w[1]) << code;
    }
    const uint8_t leaders[2] = {division_club(1, st.standings_order[1][13]),
                                division_club(2, st.standings_order[2][20])};

    std::memcpy(&before, &world, sizeof before);
    advance_day();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(game_state().week, 0);
    EXPECT_EQ(game_state().day, 1);
    EXPECT_EQ(check_state(world, nullptr, 0), 0) << findings_of(world);

    std::printf("season: %d days, %.1f ms, %d matches, %.1f points a match, %d injuries\n",
                f.days + 1, ms, f.matches, f.matches ? double(f.points) / f.matches : 0.0,
                f.injuries);
    std::printf("season: league champions %s and %s; biggest win %s %d - %d %s\n",
                before.clubs[leaders[0]].name, before.clubs[leaders[1]].name,
                club_name(f.biggest.home), f.biggest.home_points, f.biggest.away_points,
                club_name(f.biggest.away));
    EXPECT_GT(f.matches, 500);
    EXPECT_GT(f.injuries, 0);
}

}  // namespace
}  // namespace tl
