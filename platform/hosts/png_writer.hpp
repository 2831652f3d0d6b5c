// Screenshots as PNG files, shared by both hosts.
#pragma once

#include <cstdint>

namespace tl {

// Writes a 320x200 RGB PNG of `pixels` (64000 colour numbers 0..15) through `palette` (16 words
// 0x0RGB); each 4-bit gun v becomes round(255 * 4v / 63). Returns false when the file cannot be
// written (nothing is left half-written under `path` then).
bool write_png(const char* path, const uint8_t* pixels, const uint16_t* palette);

// Writes the picture scaled to `width` x `height` (each a whole multiple of the picture's, or at
// least no larger than ten times it), every output pixel the game pixel it covers: the picture as
// a window shows it at its scale, 4:3 included. Row by row, with nothing allocated for the image.
bool write_scaled_png(const char* path, const uint8_t* pixels, const uint16_t* palette, int width,
                      int height);

// The 8-bit level shown for a 4-bit gun value.
uint8_t gun_level(unsigned v);

}  // namespace tl
