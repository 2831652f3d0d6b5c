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

#include "app/game_watch.hpp"
#include "model/state_check.hpp"
#include "model/world.hpp"
#include "platform/hosts/passive_host.hpp"
#include "rules/day_pass.hpp"
#include "tests/support/fixture.hpp"
#include "tests/support/game_world.hpp"
#include "tests/support/passive_season.hpp"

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
    uint8_t champions[5][2] = {};  // winner and runner-up of codes 1, 2, 11, 12, 13
    uint8_t leaders[5] = {};       // the top of each table when the league season ended
};

const int kLeagueCodes[5] = {1, 2, 11, 12, 13};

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
        if (r.home >= kNationCode) continue;  // the club matches only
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

using WholeSeason = test::PassiveSeason;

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
        if (game_state().week == 34 && game_state().day == 1) {
            // The league season is over: its champions are booked, before the play-offs.
            for (int d = 0; d < 5; ++d) {
                const int code = kLeagueCodes[d];
                std::memcpy(f.champions[d], winners_of(code), 2);
                f.leaders[d] = division_club(
                    code, game_state().standings_order[code][division_size(code) - 1]);
            }
        }
    }
    // Every league fixture has been played: double round robins of 14 (26 matches each), 14 home
    // and 14 away for the 21 clubs of division 2, single round robins of 13 in union.
    const GameState& st = game_state();
    for (int i = 0; i < 14; ++i) EXPECT_EQ(st.table_rows[division_club(1, i)].played, 26) << i;
    for (int i = 0; i < 21; ++i) EXPECT_EQ(st.table_rows[division_club(2, i)].played, 28) << i;
    for (int code = 11; code <= 13; ++code)
        for (int i = 0; i < 13; ++i)
            EXPECT_EQ(st.table_rows[division_club(code, i)].played, 12) << code << " " << i;
    // The champions are the leaders of their tables, and every cup and play-off is decided: each
    // round counter stands one past its final.
    for (int d = 0; d < 5; ++d) {
        EXPECT_EQ(f.champions[d][0], f.leaders[d]) << kLeagueCodes[d];
        EXPECT_NE(f.champions[d][0], f.champions[d][1]) << kLeagueCodes[d];
    }
    for (int code : {3, 4, 5, 6, 7, 8}) {
        const uint8_t* w = winners_of(code);
        EXPECT_LT(w[0], kClubsInPlay) << code;
        EXPECT_NE(w[0], w[1]) << code;
    }
    const int past_final[6] = {6, 6, 4, 4, 3, 3};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(st.round_counters[k], past_final[k]) << k;
    long tries = 0, goals = 0;
    for (int c = 0; c < kClubsInPlay; ++c)
        for (const PlayerRecord& p : club_record(c).players) {
            tries += p.season_tries;
            goals += p.season_goals;
        }

    std::memcpy(&before, &world, sizeof before);
    advance_day();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(game_state().week, 0);
    EXPECT_EQ(game_state().day, 1);
    EXPECT_EQ(check_state(world, nullptr, 0), 0) << findings_of(world);

    const double matches = f.matches ? f.matches : 1;
    std::printf("season: %d days in %.1f ms (with a strict check after each), %d club matches\n",
                f.days + 1, ms, f.matches);
    std::printf("season: a match: %.2f points, %.2f tries, %.2f goals; %d injuries\n",
                f.points / matches, tries / matches, goals / matches, f.injuries);
    std::printf("season: biggest win %s %d - %d %s\n", club_name(f.biggest.home),
                f.biggest.home_points, f.biggest.away_points, club_name(f.biggest.away));
    for (int d = 0; d < 5; ++d)
        std::printf("season: champions of %d: %s, runners-up %s\n", kLeagueCodes[d],
                    before.clubs[f.champions[d][0]].name, before.clubs[f.champions[d][1]].name);
    EXPECT_GT(f.matches, 500);
    EXPECT_GT(f.injuries, 0);
}

}  // namespace
}  // namespace tl
