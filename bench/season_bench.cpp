// What a season costs: every day pass of a season from a new game, with one manager who lets the
// game run on and every screen composed as a player would see it; and the club match alone, with
// and without composing its screen, to show how much of a season is drawing.
#include <benchmark/benchmark.h>

#include <cstring>

#include "core/day_pass.hpp"
#include "core/game_watch.hpp"
#include "core/program.hpp"
#include "core/world.hpp"
#include "platform/hosts/passive_host.hpp"
#include "platform/screen.hpp"
#include "season/match_engine.hpp"
#include "season/match_screen.hpp"
#include "tests/support/game_world.hpp"

namespace {

tl::World start_of_season;

void prepare(tl::Host& host) {
    tl::reset_program();
    tl::set_host(&host);
    tl::init_display(host);
    tl::test::set_up_one_manager_game(6);
    std::memcpy(&start_of_season, &tl::world, sizeof start_of_season);
}

void BM_season(benchmark::State& state) {
    tl::PassiveHost host("/tmp", tl::season_target);
    prepare(host);
    int64_t days = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(&tl::world, &start_of_season, sizeof tl::world);
        state.ResumeTiming();
        // A season is 40 weeks of 7 passes; the last one ends it and starts the next.
        for (int d = 0; d < 40 * 7; ++d) tl::advance_day();
        days += 40 * 7;
        benchmark::DoNotOptimize(tl::world.state.week);
    }
    state.counters["day_passes"] = benchmark::Counter(static_cast<double>(days));
    state.counters["per_day_pass"] = benchmark::Counter(
        static_cast<double>(days), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["screens_presented"] = benchmark::Counter(static_cast<double>(host.presents()),
                                                             benchmark::Counter::kAvgIterations);
    tl::set_host(nullptr);
}
BENCHMARK(BM_season)->Unit(benchmark::kMillisecond);

// One league match of division 1 after another, the tables going on filling.
void club_match(benchmark::State& state, bool composed) {
    tl::PassiveHost host("/tmp", tl::season_target);
    prepare(host);
    int i = 0;
    for (auto _ : state) {
        const int home = tl::division_club(tl::kLeagueDivision1, i % 14);
        const int away = tl::division_club(tl::kLeagueDivision1, (i / 14 + 1 + i) % 14);
        ++i;
        if (home == away) continue;
        tl::game_state().results_count = 0;
        tl::set_match_seen(composed);
        tl::play_club_match(home, away, tl::kLeagueDivision1);
        benchmark::DoNotOptimize(tl::world.state.results[0]);
    }
    tl::set_match_seen(true);
    tl::set_host(nullptr);
}

void BM_club_match(benchmark::State& state) {
    club_match(state, false);
}
void BM_club_match_with_screen(benchmark::State& state) {
    club_match(state, true);
}
BENCHMARK(BM_club_match);
BENCHMARK(BM_club_match_with_screen);

}  // namespace

BENCHMARK_MAIN();
