// Reading screenshots back in tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tl::test {

// The picture of a PNG file as RGB triples, row by row, with its size; empty when it cannot be
// read.
std::vector<uint8_t> read_png_rgb(const std::string& path, unsigned* width, unsigned* height);

}  // namespace tl::test
