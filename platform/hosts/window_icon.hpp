// The application icon's pixels, compiled in from data/icon/touchline.txt at build time, so the
// window shows the same picture as the desktop's menu without reading a file at run time.
#pragma once

#include <cstdint>

namespace tl {

// The side of the window icon in pixels: twice the largest pixmap, sharp on high-density screens.
constexpr int kWindowIconSize = 64;

// kWindowIconSize rows of kWindowIconSize pixels, each R, G, B, A; transparent pixels are all zero.
extern const uint8_t window_icon_rgba[kWindowIconSize * kWindowIconSize * 4];

}  // namespace tl
