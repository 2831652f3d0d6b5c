// Fitting the 320x200 picture into a window and composing the frame a window shows; no SDL here,
// so the arithmetic can be tested on its own.
#pragma once

#include <cstdint>

#include "platform/host.hpp"

namespace tl {

// Where the picture lands in a window: the largest whole scale that fits, centred, black around.
struct WindowLayout {
    int x = 0, y = 0, width = kScreenWidth, height = kScreenHeight;
    int scale = 1;
};

// With aspect correction each game pixel is 5 wide to 6 high: the picture is 320 by 240 units.
WindowLayout fit_picture(int window_width, int window_height, bool aspect_correction);

struct ScreenArea {
    int x = 0, y = 0, width = 0, height = 0;
};
struct WindowPlace {
    bool fits = false;
    int x = 0, y = 0, width = 0, height = 0;
};

// The window (inside size and position) that shows the picture at `scale`, 4:3 with aspect
// correction, moved from where it stands (`now`) as little as it takes to lie inside `room` (the
// usable screen less the window's borders). `fits` is false when the room is too small for it.
WindowPlace place_window_for_scale(int scale, bool aspect_correction, const ScreenArea& now,
                                   const ScreenArea& room);

// The game pixel under window pixel (wx, wy), clamped to the screen.
void window_to_game(const WindowLayout& layout, int wx, int wy, int* gx, int* gy);

// The 0x00RRGGBB value the display shows for a palette word 0x0RGB.
uint32_t palette_rgb(uint16_t word);

// 64000 XRGB8888 values of `pixels` through `palette`, with the pointer laid over it when visible.
void compose_frame(const uint8_t* pixels, const uint16_t* palette, const PointerView& pointer,
                   uint32_t* out);

}  // namespace tl
