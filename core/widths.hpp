// Arithmetic at the widths the records name. C++ widens bytes and 16-bit words to int before any
// arithmetic, and turns a signed 32-bit sum unsigned as soon as one unsigned 32-bit term joins it;
// the records' rules are stated at fixed widths instead (a byte that wraps at 256, a 16-bit
// product, signed 32-bit money). Each helper takes the value to its width the way the records do:
// modulo 2^n, two's complement for the signed ones, so a sum that leaves the range wraps as it
// would there.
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

}  // namespace tl
