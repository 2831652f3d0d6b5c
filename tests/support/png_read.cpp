/*
 * Decodes a PNG through libpng's simplified API, which converts the file's pixels to RGB; the
 * outputs are written only on success.
 */
#include "tests/support/png_read.hpp"

#include <png.h>

namespace tl::test {

std::vector<uint8_t> read_png_rgb(const std::string& path, unsigned* width, unsigned* height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    // Set after the header is read, because that call fills in the file's own format.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
    *width = image.width;
    *height = image.height;
    return rgb;
}

}  // namespace tl::test
