// Our PP20 packer, and the decoding side shared by the build tools (the game's own decoder).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/picture.hpp"

namespace tl::pp20 {

// Offset widths in bits for matches of length 2, 3, 4 and longer (the built-in pictures use these).
struct Widths {
    uint8_t bits[4] = {9, 10, 12, 13};
};

// Packs data (1 .. 0xFFFFFF bytes) into a complete PP20 file: tag, widths, body, trailer. The body
// is a whole number of 32-bit words. Returns false (and leaves out empty) for an unpackable size or
// widths outside 1..16.
bool pack(const uint8_t* data, size_t size, std::vector<uint8_t>* out, Widths widths = {});

// Decodes a whole PP20 file. The output is sized from the trailer only after checking that the
// claimed length is one the packed size could possibly produce.
UnpackStatus unpack(const std::vector<uint8_t>& packed, std::vector<uint8_t>* out);

const char* status_text(UnpackStatus status);

bool read_file(const std::string& path, std::vector<uint8_t>* bytes);
bool write_file(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace tl::pp20
