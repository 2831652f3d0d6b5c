// What a season costs: every day pass of a season from a new game, with one manager who lets the
// game run on and every screen composed as a player would see it; and the club match alone, with
// and without composing its screen, to show how much of a season is drawing.
//
// Each iteration of the season starts from the whole program as the new game leaves it (reset and
// set up again outside the timing, with a fresh host), so that every iteration plays the same
// season, however many run. A season that ends otherwise than the first, or one the host had to
// end, is reported as an error and the program exits with status 1.
//
//   season_bench [--seasons=N] [benchmark options]
//
// --seasons=N plays exactly N seasons instead of as many as the timing asks for.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/game_watch.hpp"
#include "app/program.hpp"
#include "model/random.hpp"
#include "model/world.hpp"
#include "platform/hosts/passive_host.hpp"
#include "platform/screen.hpp"
#include "rules/day_pass.hpp"
#include "rules/match_engine.hpp"
#include "screens/match_screen.hpp"
#include "tests/support/game_world.hpp"

namespace {

bool failed = false;

// A run-away guard: a season takes some thousands of clicks.
constexpr uint64_t kInputLimit = 1000000;

void start_game(tl::PassiveHost& host) {
    tl::reset_program();
    tl::set_host(&host);
    tl::init_display(host);
    tl::test::set_up_one_manager_game(6);
}

// What a season leaves behind: the world, the random source and the number of screens shown.
uint64_t season_digest(const tl::PassiveHost& host) {
    uint64_t h = 0xcbf29ce484222325ull;
    auto add = [&h](const void* data, size_t size) {
        const auto* p = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
    };
    add(&tl::world, sizeof tl::world);
    const uint64_t numbers[] = {tl::random_source.state(), tl::random_source.draws(),
                                host.presents()};
    add(numbers, sizeof numbers);
    return h;
}

void BM_season(benchmark::State& state) {
    int64_t seasons = 0;
    uint64_t presents = 0;
    uint64_t first = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Nothing the host holds (a pressed button, a count of typed letters) carries over.
        tl::PassiveHost host("/tmp", tl::season_target);
        host.set_input_limit(kInputLimit);
        start_game(host);
        state.ResumeTiming();
        try {
            // A season is 40 weeks of 7 passes; the last one ends it and starts the next.
            for (int d = 0; d < 40 * 7; ++d) tl::advance_day();
        } catch (const tl::HostExit& e) {
            tl::set_host(nullptr);
            std::fprintf(stderr, "season_bench: season %lld: the host ended the run (status %d)\n",
                         static_cast<long long>(seasons + 1), e.status);
            state.SkipWithError("the host ended the season");
            failed = true;
            break;
        }
        benchmark::DoNotOptimize(tl::world.state.week);
        state.PauseTiming();
        const uint64_t digest = season_digest(host);
        tl::set_host(nullptr);
        if (seasons == 0) first = digest;
        if (digest != first) {
            std::fprintf(stderr, "season_bench: season %lld ended otherwise than the first\n",
                         static_cast<long long>(seasons + 1));
            state.SkipWithError("a season ended otherwise than the first");
            failed = true;
            break;
        }
        ++seasons;
        presents += host.presents();
        state.ResumeTiming();
    }
    const double days = static_cast<double>(seasons) * 40 * 7;
    state.counters["seasons"] = benchmark::Counter(static_cast<double>(seasons));
    state.counters["per_day_pass"] =
        benchmark::Counter(days, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["screens_presented"] =
        benchmark::Counter(static_cast<double>(presents), benchmark::Counter::kAvgIterations);
}

// One league match of division 1 after another, the tables going on filling.
void club_match(benchmark::State& state, bool composed) {
    tl::PassiveHost host("/tmp", tl::season_target);
    start_game(host);
    int i = 0;
    for (auto _ : state) {
        const int home = tl::division_club(tl::kLeagueDivision1, i % 14);
        const int away = tl::division_club(tl::kLeagueDivision1, (i / 14 + 1 + i) % 14);
        ++i;
        if (home == away) continue;
        tl::game_state().results_count = 0;
        const tl::MatchReport report = tl::play_club_match(home, away, tl::kLeagueDivision1);
        // As the fixture lists lay every match, watched (its lines printed) or not.
        tl::compose_match_screen(report, composed);
        benchmark::DoNotOptimize(tl::world.state.results[0]);
    }
    tl::set_host(nullptr);
}

void BM_club_match(benchmark::State& state) {
    club_match(state, false);
}
void BM_club_match_with_screen(benchmark::State& state) {
    club_match(state, true);
}

}  // namespace

int main(int argc, char** argv) {
    long seasons = 0;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::strncmp(argv[i], "--seasons=", 10) == 0) {
            char* end = nullptr;
            seasons = std::strtol(argv[i] + 10, &end, 10);
            if (*end != '\0' || seasons < 1 || seasons > 1000000) {
                std::fprintf(stderr, "season_bench: --seasons needs a number of at least 1\n");
                return 2;
            }
            continue;
        }
        args.push_back(argv[i]);
    }
    auto* season = benchmark::RegisterBenchmark("BM_season", BM_season);
    season->Unit(benchmark::kMillisecond);
    if (seasons > 0) season->Iterations(seasons);
    benchmark::RegisterBenchmark("BM_club_match", BM_club_match);
    benchmark::RegisterBenchmark("BM_club_match_with_screen", BM_club_match_with_screen);

    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return failed ? 1 : 0;
}
