// The window host's start: from opening the window (SDL's video start included) to the end of the
// first presented frame, on whatever X display DISPLAY names (Xvfb in the measurements). The
// counter `after_video_start_ms` is the part after SDL's video subsystem came up (the window, the
// renderer and the first frame), so the two figures show what SDL's own start-up costs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "platform/hosts/sdl_host.hpp"
#include "platform/screen.hpp"

namespace {

void BM_window_start(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no DISPLAY");
        return;
    }
    double after_video = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        try {
            tl::SdlHost host("/tmp", tl::SdlHostOptions{});
            tl::set_host(&host);
            tl::init_display(host);
            const auto shown = std::chrono::steady_clock::now();
            state.SetIterationTime(std::chrono::duration<double>(shown - start).count());
            after_video += static_cast<double>(host.first_present_ms());
            tl::set_host(nullptr);
        } catch (const tl::HostExit&) {
            state.SkipWithError("the window could not be opened");
            return;
        }
    }
    state.counters["after_video_start_ms"] =
        benchmark::Counter(after_video, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_window_start)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
