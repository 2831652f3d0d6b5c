// The packed-picture decoder must refuse or decode anything, within its buffers.
#include <cstddef>
#include <cstdint>

#include "platform/picture.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static uint8_t out[1 << 18];
    size_t unpacked = 0;
    // A caller-sized buffer smaller than some claims, and the picture path with its fixed size.
    tl::pp20_unpack(data, size, out, sizeof out, &unpacked);
    tl::unpack_picture(data, size, out);
    return 0;
}
