// Writes a contact sheet of both icon banks as one PNG, drawn through the game's own icon drawing
// over the backgrounds the icons meet in play: the grey status bar, black, and a coloured panel.
// The top row of panels uses the base picture's palette with red and white kit colours, the bottom
// row the main menu picture's palette with blue and yellow ones.
//
// Usage: icon_sheet OUT.png [SCALE]
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/draw.hpp"
#include "platform/icons.hpp"
#include "platform/screen.hpp"

namespace {

constexpr int kPanelWidth = 320;
constexpr int kPanelHeight = 200;
constexpr int kGap = 4;
constexpr int kBackgrounds[] = {6, 0, 15};
constexpr int kBackgroundCount = 3;

struct SheetPalette {
    uint16_t words[16];
};

// The two pictures' palettes, with the kit entries 8 and 9 set as a club would set them.
constexpr SheetPalette kPalettes[] = {
    {{0x000, 0xEDC, 0xB00, 0xEA0, 0x00F, 0x0A0, 0x888, 0x000, 0xC00, 0xEEE, 0x950, 0xFCA, 0xD80,
      0x900, 0x666, 0x7AF}},
    {{0x000, 0xEDC, 0xB00, 0xEA0, 0x00E, 0x0A0, 0x888, 0xF0C, 0x00C, 0xEE0, 0x950, 0xFCA, 0xD80,
      0x900, 0x666, 0x7AE}},
};
constexpr int kPaletteCount = 2;

// Icons sit in slots of five character columns, eight to a row, as dense as buttons get in play.
void compose_panel(int background) {
    tl::fill_rect(0, 0, kPanelWidth, kPanelHeight, background);
    for (int i = 0; i < tl::kIconBank1Count; ++i)
        tl::draw_bank_icon(tl::icon_bank_1, tl::icon_bank_1_size, tl::kIconBank1Count, i,
                           5 * (i % 8), 4 + 24 * (i / 8));
    for (int i = 0; i < tl::kIconBank2Count; ++i)
        tl::draw_bank_icon(tl::icon_bank_2, tl::icon_bank_2_size, tl::kIconBank2Count, i, 5 * i,
                           132);
}

uint8_t channel(uint16_t word, int shift) {
    int v = (word >> shift) & 0xF;
    return static_cast<uint8_t>(v * 4 * 255 / 63);  // the display's 0..63 steps, 4 per intensity
}

// libpng reports failure by longjmp, so nothing here may be live across the setjmp but the inputs.
bool write_png(FILE* file, const uint8_t* rgb, int width, int height) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<uint8_t*>(rgb) + static_cast<size_t>(y) * width * 3);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: icon_sheet OUT.png [SCALE]\n");
        return 2;
    }
    int scale = argc == 3 ? std::atoi(argv[2]) : 2;
    if (scale < 1 || scale > 8) scale = 2;

    const int width = (kBackgroundCount * kPanelWidth + (kBackgroundCount - 1) * kGap) * scale;
    const int height = (kPaletteCount * kPanelHeight + (kPaletteCount - 1) * kGap) * scale;
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3, 255);
    std::vector<uint8_t> pixels(kPanelWidth * kPanelHeight);

    tl::reset_display();
    for (int b = 0; b < kBackgroundCount; ++b) {
        compose_panel(kBackgrounds[b]);
        tl::planes_to_pixels(tl::work_buffer(), pixels.data());
        for (int p = 0; p < kPaletteCount; ++p) {
            const int left = b * (kPanelWidth + kGap), top = p * (kPanelHeight + kGap);
            for (int y = 0; y < kPanelHeight * scale; ++y)
                for (int x = 0; x < kPanelWidth * scale; ++x) {
                    uint16_t word =
                        kPalettes[p].words[pixels[(y / scale) * kPanelWidth + x / scale] & 15];
                    uint8_t* out =
                        &rgb[((static_cast<size_t>(top * scale + y) * width) + left * scale + x) *
                             3];
                    out[0] = channel(word, 8);
                    out[1] = channel(word, 4);
                    out[2] = channel(word, 0);
                }
        }
    }

    FILE* file = std::fopen(argv[1], "wb");
    if (!file) {
        std::perror(argv[1]);
        return 1;
    }
    const bool written = write_png(file, rgb.data(), width, height);
    std::fclose(file);
    if (!written) {
        std::fprintf(stderr, "icon_sheet: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
