// Sets the random source so that its next draws satisfy given conditions, found by search: a test
// can then say "the world draw gives 1, the wage draw gives 3" and count the draws actually made.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "model/random.hpp"

namespace tl::test {

// One wanted draw: random(n) must give a value for which `ok` holds.
struct WantedDraw {
    int n;
    std::function<bool(int)> ok;
};

inline WantedDraw draw_is(int n, int value) {
    return {n, [value](int v) { return v == value; }};
}
inline WantedDraw draw_where(int n, std::function<bool(int)> ok) {
    return {n, std::move(ok)};
}

// A raw draw (0..32767) in [low, high].
inline WantedDraw raw_between(int low, int high) {
    return {32768, [low, high](int v) { return v >= low && v <= high; }};
}

inline void queue_draws(const std::vector<WantedDraw>& wanted) {
    for (uint32_t state = 1; state < 50'000'000u; ++state) {
        RandomSource probe;
        probe.set_state(state);
        bool ok = true;
        for (const WantedDraw& w : wanted) {
            if (!w.ok(probe.below(w.n))) {
                ok = false;
                break;
            }
        }
        if (ok) {
            random_source.set_state(state);
            return;
        }
    }
    FAIL() << "no generator state gives the wanted draws";
}

}  // namespace tl::test
