#include "platform/hosts/png_writer.hpp"

#include <png.h>

#include <cstdio>
#include <string>

#include "platform/host.hpp"

namespace tl {

uint8_t gun_level(unsigned v) {
    // The display shows gun v at step 4v of 63.
    return static_cast<uint8_t>((255u * 4u * (v & 15u) * 2u + 63u) / (63u * 2u));
}

namespace {

// Each row goes through `colours` into RGB as it is written; the deflate stream is the same as for
// the whole image handed over at once.
bool write_rows(std::FILE* file, const uint8_t* pixels, const uint8_t (&colours)[16][3]) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    uint8_t rgb[kScreenWidth * 3];
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, kScreenWidth, kScreenHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            const uint8_t* c = colours[pixels[y * kScreenWidth + x] & 15u];
            rgb[x * 3] = c[0];
            rgb[x * 3 + 1] = c[1];
            rgb[x * 3 + 2] = c[2];
        }
        png_write_row(png, rgb);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool write_png(const char* path, const uint8_t* pixels, const uint16_t* palette) {
    uint8_t colours[16][3];
    for (int i = 0; i < 16; ++i) {
        colours[i][0] = gun_level((palette[i] >> 8) & 15u);
        colours[i][1] = gun_level((palette[i] >> 4) & 15u);
        colours[i][2] = gun_level(palette[i] & 15u);
    }
    // Written beside the target and renamed, so a failed write never leaves a broken picture.
    std::string temporary = std::string(path) + ".part";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) return false;
    bool ok = write_rows(file, pixels, colours);
    ok = (std::fclose(file) == 0) && ok;
    if (ok) ok = std::rename(temporary.c_str(), path) == 0;
    if (!ok) std::remove(temporary.c_str());
    return ok;
}

}  // namespace tl
