#include "platform/screen.hpp"

#include <bit>
#include <cstring>

#include "platform/input.hpp"

namespace tl {

static_assert(std::endian::native == std::endian::little,
              "planes_to_pixels stores eight pixels as one little-endian word");

const uint16_t kit_colour_words[12] = {0x0000, 0x0EEE, 0x0C00, 0x0CC0, 0x000C, 0x00C0,
                                       0x0CCC, 0x0E1E, 0x0CC0, 0x0CA6, 0x0EC8, 0x0700};
const uint8_t kit_colour_registers[12] = {0x00, 0x17, 0x14, 0x16, 0x11, 0x12,
                                          0x10, 0x15, 0x06, 0x05, 0x03, 0x10};

namespace {

constexpr size_t kPlaneBytes = 8000;
constexpr size_t kPixelCount = kScreenWidth * kScreenHeight;

// What the display keeps: the two screen pages (the front one shown, the other drawn in), the
// picture buffer, the palettes and the pixels last shown. Static storage: created once with the
// program, never released; reset_display() puts it back by one assignment.
struct ScreenState {
    ScreenBuffer pages[2] = {};
    PictureBuffer picture_buffer = {};
    uint8_t front_page = 0;  // the other page is the work page
    Palette palette_wanted{};
    Palette palette_shown{};  // what the display was last given; refresh_screen keeps it
    uint8_t shown_pixels[kPixelCount] = {};
    bool blanked = false;  // the display is not wanted (kept negative so the state starts all zero)
    bool enabled = false;
    // What keep_display put aside.
    struct Kept {
        ScreenBuffer pages[2] = {};
        uint8_t front_page = 0;
        Palette palette_wanted{};
        Palette palette_shown{};
        bool blanked = false;
        bool enabled = false;
    } kept;
};
ScreenState screen_state;

// Eight 0/1 bytes, one per pixel of a plane byte, leftmost pixel (bit 7) in the lowest byte.
constexpr auto make_spread_table() {
    std::array<uint64_t, 256> table{};
    for (unsigned v = 0; v < 256; ++v) {
        uint64_t spread = 0;
        for (unsigned j = 0; j < 8; ++j) {
            if (v & (0x80u >> j)) spread |= uint64_t{1} << (8 * j);
        }
        table[v] = spread;
    }
    return table;
}
constexpr std::array<uint64_t, 256> spread_table = make_spread_table();

void present_front() {
    planes_to_pixels(screen_state.pages[screen_state.front_page], screen_state.shown_pixels);
    if (!screen_state.blanked) screen_state.enabled = true;
    host().present(screen_state.shown_pixels, screen_state.palette_shown.data());
}

}  // namespace

ScreenBuffer& front_buffer() {
    return screen_state.pages[screen_state.front_page];
}
ScreenBuffer& work_buffer() {
    return screen_state.pages[screen_state.front_page ^ 1];
}
PictureBuffer& picture_buffer() {
    return screen_state.picture_buffer;
}
Palette& current_palette() {
    return screen_state.palette_wanted;
}

bool pointer_wanted() {
    return !screen_state.blanked;
}
bool pointer_enabled() {
    return screen_state.enabled;
}

void reset_display() {
    screen_state = ScreenState{};
}

void init_display(Host& h) {
    reset_display();
    set_host(&h);
    // The tick is the host's; the first three pass before anything else happens.
    for (int i = 0; i < 3; ++i) wait_tick();
    // The keyboard hook starts with no mouse keys held.
    key_flags = 0;
    held_ticks = 0;
    show_screen();
    set_mouse_present(h.mouse_present());
}

void keep_display() {
    ScreenState::Kept& k = screen_state.kept;
    std::memcpy(k.pages, screen_state.pages, sizeof k.pages);
    k.front_page = screen_state.front_page;
    k.palette_wanted = screen_state.palette_wanted;
    k.palette_shown = screen_state.palette_shown;
    k.blanked = screen_state.blanked;
    k.enabled = screen_state.enabled;
}

void give_back_display() {
    const ScreenState::Kept& k = screen_state.kept;
    std::memcpy(screen_state.pages, k.pages, sizeof k.pages);
    screen_state.front_page = k.front_page;
    screen_state.palette_wanted = k.palette_wanted;
    screen_state.palette_shown = k.palette_shown;
    screen_state.blanked = k.blanked;
    present_front();
    screen_state.enabled = k.enabled;
}

void show_screen() {
    screen_state.front_page ^= 1;
    set_pointer_handling(true);
    screen_state.palette_shown = screen_state.palette_wanted;
    present_front();
}

void refresh_screen() {
    present_front();
}

void clear_buffer(ScreenBuffer& buffer) {
    std::memset(buffer.bytes, 0, sizeof buffer.bytes);
}

void copy_buffer(const ScreenBuffer& source, ScreenBuffer& destination) {
    if (&source != &destination) {
        std::memcpy(destination.bytes, source.bytes, sizeof destination.bytes);
    }
    // The pointer never lives in a buffer here, so there is nothing to lift off; but it still
    // comes back after every copy, even after hide_pointer, as screens expect of a copy.
    screen_state.enabled = true;
}

void copy_buffer(const PictureBuffer& source, ScreenBuffer& destination) {
    copy_buffer(source.screen, destination);
}

void copy_buffer(const ScreenBuffer& source, PictureBuffer& destination) {
    copy_buffer(source, destination.screen);
}

void apply_palette() {
    screen_state.palette_shown = screen_state.palette_wanted;
    // The display keeps the picture it was last given; only its colours change.
    host().present(screen_state.shown_pixels, screen_state.palette_shown.data());
}

void set_club_colours(uint16_t c8, uint16_t c9, uint16_t c10, uint16_t c11) {
    screen_state.palette_wanted[8] = c8;
    screen_state.palette_wanted[9] = c9;
    screen_state.palette_wanted[10] = c10;
    screen_state.palette_wanted[11] = c11;
    apply_palette();
}

void reset_club_colours() {
    set_club_colours(0x0CAA, 0x0860, 0x0000, 0x0000);
}

void hide_pointer() {
    screen_state.enabled = false;
    screen_state.blanked = true;
}

void show_pointer() {
    screen_state.enabled = true;
    screen_state.blanked = false;
}

int pixel_at(const ScreenBuffer& buffer, int x, int y) {
    if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight) return 0;
    const size_t at = static_cast<size_t>(y) * 40 + static_cast<size_t>(x) / 8;
    const unsigned bit = 7u - static_cast<unsigned>(x) % 8u;
    int colour = 0;
    for (int k = 0; k < 4; ++k) {
        colour |= ((buffer.bytes[kPlaneBytes * k + at] >> bit) & 1) << k;
    }
    return colour;
}

void planes_to_pixels(const ScreenBuffer& buffer, uint8_t* pixels) {
    const uint8_t* p0 = buffer.bytes;
    const uint8_t* p1 = p0 + kPlaneBytes;
    const uint8_t* p2 = p1 + kPlaneBytes;
    const uint8_t* p3 = p2 + kPlaneBytes;
    for (size_t i = 0; i < kPlaneBytes; ++i) {
        const uint64_t eight = spread_table[p0[i]] | (spread_table[p1[i]] << 1) |
                               (spread_table[p2[i]] << 2) | (spread_table[p3[i]] << 3);
        std::memcpy(pixels + 8 * i, &eight, sizeof eight);
    }
}

}  // namespace tl
