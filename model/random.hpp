// The game's one pseudo-random source. Every random choice of the game draws from it, and the order
// of the draws within an operation is part of that operation's behaviour.
#pragma once

#include <cstdint>

#include "model/widths.hpp"

namespace tl {

class RandomSource {
  public:
    // The raw value 0..32767 of the next draw.
    uint16_t next_raw() {
        state_ = state_ * 22695477u + 1u;
        ++draws_;
        return static_cast<uint16_t>((state_ >> 16) & 32767u);
    }
    // 0..n-1, computed as r * n / 32768 in 32-bit arithmetic.
    int below(int n) { return static_cast<int>((as_u32(next_raw()) * as_u32(n)) >> 15); }
    uint32_t state() const { return state_; }
    void set_state(uint32_t x) { state_ = x; }
    uint64_t draws() const { return draws_; }

  private:
    uint32_t state_ = 1;
    uint64_t draws_ = 0;
};

extern RandomSource random_source;

// `random`(n): one draw, 0..n-1. Named with a suffix to stay clear of the C library's random().
inline int random_below(int n) {
    return random_source.below(n);
}

// Puts the generator back to its state at program start (x = 1).
inline void reset_random() {
    random_source.set_state(1);
}

}  // namespace tl
