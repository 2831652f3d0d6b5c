// Cost of showing a composed screen: the planar-to-chunky conversion plus a present that does
// nothing, so the figure is the platform layer's own share of every frame.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "platform/host.hpp"
#include "platform/screen.hpp"

namespace {

class DiscardingHost final : public tl::Host {
  public:
    void present(const uint8_t* pixels, const uint16_t*) override {
        // Makes the compiler treat the pixel as used without adding real work to the figure.
        benchmark::DoNotOptimize(pixels[0]);
    }
    // Answers with one tick at once, so that a wait does not block.
    void wait(const tl::WaitRequest&, tl::InputSink& sink) override { sink.on_tick(); }
    const char* disk_folder() const override { return "."; }
    bool mouse_present() const override { return false; }
};

// The same seed gives the same bytes in every run. The top byte is taken because the low bits of
// such a generator repeat after short cycles.
void fill_pattern(tl::ScreenBuffer& buffer, uint32_t seed) {
    for (uint8_t& b : buffer.bytes) {
        seed = seed * 1664525u + 1013904223u;
        b = static_cast<uint8_t>(seed >> 24);
    }
}

void BM_show_screen(benchmark::State& state) {
    DiscardingHost host;
    tl::set_host(&host);
    tl::reset_display();
    fill_pattern(tl::work_buffer(), 1);
    fill_pattern(tl::front_buffer(), 2);
    for (auto _ : state) {
        tl::show_screen();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 32000);
    // The host is a local, so its pointer is withdrawn before it goes.
    tl::set_host(nullptr);
}
BENCHMARK(BM_show_screen);

void BM_planes_to_pixels(benchmark::State& state) {
    static tl::ScreenBuffer buffer;
    static uint8_t pixels[64000];
    fill_pattern(buffer, 3);
    for (auto _ : state) {
        tl::planes_to_pixels(buffer, pixels);
        // Nothing reads the pixels afterwards; this keeps the compiler from dropping the writes.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_planes_to_pixels);

}  // namespace

BENCHMARK_MAIN();
