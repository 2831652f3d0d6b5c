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

// The 16 colours of `palette` as RGB bytes.
void palette_colours(const uint16_t* palette, uint8_t (&colours)[16][3]) {
    for (int i = 0; i < 16; ++i) {
        colours[i][0] = gun_level((palette[i] >> 8) & 15u);
        colours[i][1] = gun_level((palette[i] >> 4) & 15u);
        colours[i][2] = gun_level(palette[i] & 15u);
    }
}

constexpr int kMostScaled = 10;

// The picture at width x height, each pixel taken from the game pixel it covers, each row going
// through `colours` into RGB as it is written (the deflate stream is the same as for the whole
// image handed over at once); at 320x200 that is the picture itself.
bool write_scaled_rows(std::FILE* file, const uint8_t* pixels, const uint8_t (&colours)[16][3],
                       int width, int height) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    uint8_t row[kScreenWidth * kMostScaled * 3];
    for (int y = 0; y < height; ++y) {
        const uint8_t* source = pixels + (y * kScreenHeight / height) * kScreenWidth;
        for (int x = 0; x < width; ++x) {
            const uint8_t* c = colours[source[x * kScreenWidth / width] & 15u];
            row[x * 3] = c[0];
            row[x * 3 + 1] = c[1];
            row[x * 3 + 2] = c[2];
        }
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Opens `path`.part, lets `write` fill it and renames it over `path`: a failed write never leaves
// a broken picture.
template <typename Write>
bool write_beside(const char* path, Write write) {
    char temporary[4096];
    const int n = std::snprintf(temporary, sizeof temporary, "%s.part", path);
    if (n <= 0 || static_cast<size_t>(n) >= sizeof temporary) return false;
    std::FILE* file = std::fopen(temporary, "wb");
    if (!file) return false;
    bool ok = write(file);
    ok = (std::fclose(file) == 0) && ok;
    if (ok) ok = std::rename(temporary, path) == 0;
    if (!ok) std::remove(temporary);
    return ok;
}

}  // namespace

bool write_scaled_png(const char* path, const uint8_t* pixels, const uint16_t* palette, int width,
                      int height) {
    if (width < 1 || height < 1 || width > kScreenWidth * kMostScaled ||
        height > kScreenHeight * kMostScaled * 6 / 5)
        return false;
    uint8_t colours[16][3];
    palette_colours(palette, colours);
    return write_beside(path, [&](std::FILE* file) {
        return write_scaled_rows(file, pixels, colours, width, height);
    });
}

bool write_png(const char* path, const uint8_t* pixels, const uint16_t* palette) {
    uint8_t colours[16][3];
    palette_colours(palette, colours);
    // Written beside the target and renamed, so a failed write never leaves a broken picture.
    std::string temporary = std::string(path) + ".part";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) return false;
    bool ok = write_scaled_rows(file, pixels, colours, kScreenWidth, kScreenHeight);
    ok = (std::fclose(file) == 0) && ok;
    if (ok) ok = std::rename(temporary.c_str(), path) == 0;
    if (!ok) std::remove(temporary.c_str());
    return ok;
}

}  // namespace tl
