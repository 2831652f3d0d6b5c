// The built-in icon banks, in their stored format (see draw_bank_icon).
#pragma once

#include <cstddef>
#include <cstdint>

namespace tl {

constexpr int kIconBank1Count = 35;
constexpr int kIconBank2Count = 2;

extern const uint8_t icon_bank_1[];
extern const size_t icon_bank_1_size;
extern const uint8_t icon_bank_2[];
extern const size_t icon_bank_2_size;

}  // namespace tl
