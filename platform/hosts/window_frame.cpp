/*
 * Relates window pixels and game pixels by integer arithmetic and builds the frame to show.
 * fit_picture picks a scale and offset for a window, window_to_game runs that layout backwards for
 * the mouse, and place_window_for_scale starts from a wanted scale and finds the window.
 * compose_frame turns colour indices into display values through palette_rgb and lays the arrow on
 * top. No function keeps state between calls.
 */
#include "platform/hosts/window_frame.hpp"

#include <algorithm>

#include "platform/hosts/png_writer.hpp"

namespace tl {

namespace {

// The arrow, tip at the top left: a pixel in both masks is colour 1, in the shape only colour 0.
constexpr uint16_t kOutline[11] = {0xFE00, 0x8400, 0x8800, 0x8400, 0xA200, 0xD100,
                                   0x8880, 0x0440, 0x0220, 0x0120, 0x00E0};
constexpr uint16_t kShape[11] = {0xFE00, 0xFC00, 0xF800, 0xFC00, 0xFE00, 0xDF00,
                                 0x8F80, 0x07C0, 0x03E0, 0x01E0, 0x00E0};

}  // namespace

WindowLayout fit_picture(int window_width, int window_height, bool aspect_correction) {
    int base_height = aspect_correction ? 240 : kScreenHeight;
    WindowLayout l;
    // The tighter axis decides: 1000 by 700 with correction gives min(3, 2) = 2, a 640 by 480
    // picture at (180, 110). A window too small for scale 1 still gets it, and the offsets turn
    // negative.
    l.scale = std::max(1, std::min(window_width / kScreenWidth, window_height / base_height));
    l.width = kScreenWidth * l.scale;
    l.height = base_height * l.scale;
    l.x = (window_width - l.width) / 2;
    l.y = (window_height - l.height) / 2;
    return l;
}

WindowPlace place_window_for_scale(int scale, bool aspect_correction, const ScreenArea& now,
                                   const ScreenArea& room) {
    WindowPlace p;
    p.width = kScreenWidth * scale;
    p.height = (aspect_correction ? 240 : kScreenHeight) * scale;
    // Must come before the clamps, whose upper bound would otherwise fall below the lower one.
    if (scale < 1 || p.width > room.width || p.height > room.height) return p;
    p.fits = true;
    p.x = std::clamp(now.x, room.x, room.x + room.width - p.width);
    p.y = std::clamp(now.y, room.y, room.y + room.height - p.height);
    return p;
}

void window_to_game(const WindowLayout& layout, int wx, int wy, int* gx, int* gy) {
    // Multiplied before dividing to keep precision: in a picture 640 wide, offset 101 gives 32320
    // / 640 = 50.
    long x = static_cast<long>(wx - layout.x) * kScreenWidth;
    long y = static_cast<long>(wy - layout.y) * kScreenHeight;
    // Floor division, so window pixels left of or above the picture map below 0 and are clamped.
    long fx = x >= 0 ? x / layout.width : -((-x + layout.width - 1) / layout.width);
    long fy = y >= 0 ? y / layout.height : -((-y + layout.height - 1) / layout.height);
    *gx = static_cast<int>(std::clamp(fx, 0L, static_cast<long>(kScreenWidth - 1)));
    *gy = static_cast<int>(std::clamp(fy, 0L, static_cast<long>(kScreenHeight - 1)));
}

uint32_t palette_rgb(uint16_t word) {
    return (uint32_t{gun_level((word >> 8) & 15u)} << 16) |
           (uint32_t{gun_level((word >> 4) & 15u)} << 8) | gun_level(word & 15u);
}

void compose_frame(const uint8_t* pixels, const uint16_t* palette, const PointerView& pointer,
                   uint32_t* out) {
    uint32_t colours[16];
    for (int i = 0; i < 16; ++i) colours[i] = palette_rgb(palette[i]);
    for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) out[i] = colours[pixels[i] & 15u];
    if (!pointer.visible) return;
    for (int row = 0; row < 11; ++row) {
        int y = pointer.y + row;
        if (y < 0 || y >= kScreenHeight) continue;
        for (int col = 0; col < 16; ++col) {
            int x = pointer.x + col;
            // Clipped pixel by pixel, so an arrow at x = 319 shows just its first column.
            if (x < 0 || x >= kScreenWidth) continue;
            uint16_t bit = static_cast<uint16_t>(0x8000u >> col);
            if (!(kShape[row] & bit)) continue;
            out[y * kScreenWidth + x] = colours[(kOutline[row] & bit) ? 1 : 0];
        }
    }
}

}  // namespace tl
