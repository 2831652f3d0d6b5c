// Screen buffers, the palette and showing a composed picture.
#pragma once

#include <array>
#include <cstdint>

#include "platform/host.hpp"

namespace tl {

// 320x200 pixels, 4 bits each, as four bit planes of 8000 bytes. Pixel (x, y) has its bit k in byte
// 8000k + 40y + x/8, bit 7 - x%8.
struct ScreenBuffer {
    uint8_t bytes[32000];
};

// A screen buffer followed by the loaded picture's 16 palette words, each high byte first.
struct PictureBuffer {
    ScreenBuffer screen;
    uint8_t palette_bytes[32];
};
static_assert(sizeof(ScreenBuffer) == 32000);
static_assert(sizeof(PictureBuffer) == 32032);

using Palette = std::array<uint16_t, 16>;  // 0x0RGB words

ScreenBuffer& front_buffer();
ScreenBuffer& work_buffer();
PictureBuffer& picture_buffer();
Palette& current_palette();

// Kit colour number 0..11 -> palette word / fixed-palette register value.
extern const uint16_t kit_colour_words[12];
extern const uint8_t kit_colour_registers[12];

// Brings up the display on `h`: buffers zeroed, the tick started (three ticks waited), the keyboard
// and pointer handling installed, the first black screen shown.
void init_display(Host& h);

// Makes the platform layer forget all its state (buffers, palette, pointer flags), for tests.
void reset_display();

// For what is laid over the screen for a moment (the help, the question before quitting): keeps
// both pages, which one is shown, the palettes and the pointer's state aside, and gives them back
// exactly, shown again. One at a time: a second keep replaces the first.
void keep_display();
void give_back_display();

void show_screen();     // exchange front and work buffers, present, pointer, palette
void refresh_screen();  // present front_buffer again as it is
void clear_buffer(ScreenBuffer& buffer);
void copy_buffer(const ScreenBuffer& source, ScreenBuffer& destination);
void copy_buffer(const PictureBuffer& source, ScreenBuffer& destination);  // first 32000 bytes
void copy_buffer(const ScreenBuffer& source, PictureBuffer& destination);  // first 32000 bytes
void apply_palette();
void set_club_colours(uint16_t c8, uint16_t c9, uint16_t c10, uint16_t c11);
void reset_club_colours();
void hide_pointer();
void show_pointer();

bool pointer_wanted();
bool pointer_enabled();

// Colour number of pixel (x, y) in a buffer; and the planar-to-chunky conversion used to present.
int pixel_at(const ScreenBuffer& buffer, int x, int y);
void planes_to_pixels(const ScreenBuffer& buffer, uint8_t* pixels /* 64000 */);

}  // namespace tl
