// Arithmetic at the widths the records name. C++ widens bytes and 16-bit words to int before any
// arithmetic, and turns a signed 32-bit sum unsigned as soon as one unsigned 32-bit term joins it;
// the records' rules are stated at fixed widths instead (a byte that wraps at 256, a 16-bit
// product, signed 32-bit money). Each helper takes the value to its width the way the records do:
// modulo 2^n, two's complement for the signed ones, so a sum that leaves the range wraps as it
// would there. Money is the exception: it is held at the ends of its range (below).
#pragma once

#include <concepts>
#include <cstdint>

namespace tl {

template <std::integral T>
constexpr uint8_t as_u8(T v) {
    return static_cast<uint8_t>(v);
}

template <std::integral T>
constexpr int8_t as_s8(T v) {
    return static_cast<int8_t>(v);
}

template <std::integral T>
constexpr uint16_t as_u16(T v) {
    return static_cast<uint16_t>(v);
}

template <std::integral T>
constexpr int16_t as_s16(T v) {
    return static_cast<int16_t>(v);
}

template <std::integral T>
constexpr uint32_t as_u32(T v) {
    return static_cast<uint32_t>(v);
}

template <std::integral T>
constexpr int32_t as_s32(T v) {
    return static_cast<int32_t>(v);
}

// Money: whole pounds in signed 32-bit fields (balances, loans, income, costs, fees). Every sum
// of money is worked in 64 bits and brought back through held_to_s32, which holds it at the ends
// of the money range, +-kMoneyLimit: no sum can overflow, a balance that reaches an end stays
// there instead of wrapping to the other sign, and a sum of two amounts in range is far from the
// 64-bit limits. The state check holds every stored amount to exactly this range, so the game
// never keeps an amount its own load would refuse.
constexpr int32_t kMoneyLimit = 999999999;

constexpr int32_t held_to_s32(int64_t v) {
    if (v > kMoneyLimit) return kMoneyLimit;
    if (v < -kMoneyLimit) return -kMoneyLimit;
    return static_cast<int32_t>(v);
}

// a + b and a - b, held to the money range. The terms are any amounts of 32 bits or less, signed
// or not, taken at their values.
constexpr int32_t money_plus(int64_t a, int64_t b) {
    return held_to_s32(a + b);
}
constexpr int32_t money_minus(int64_t a, int64_t b) {
    return held_to_s32(a - b);
}

}  // namespace tl
