// The packed background pictures: the PP20 decoder and the picture loader.
//
// The decoder half is also compiled on its own into the build tools (TOUCHLINE_PP20_DECODER_ONLY),
// so the pictures are checked at build time by the very code that decodes them in the game.
#include "platform/picture.hpp"

#ifndef TOUCHLINE_PP20_DECODER_ONLY
#include <cstdio>
#include <cstring>

#include "platform/screen.hpp"
#endif

namespace tl {

namespace {

constexpr size_t kHeaderSize = 8;
constexpr size_t kTrailerSize = 4;

// Bits come from the body's bytes in descending address order, least significant bit first; that is
// the same sequence as 16- or 32-bit big-endian words walked backwards, whatever the word width.
class BitReader {
  public:
    BitReader(const uint8_t* body, size_t body_size) : body_(body), remaining_(body_size) {}

    bool skip(unsigned count) {
        for (unsigned i = 0; i < count; ++i) {
            unsigned ignored;
            if (!bit(&ignored)) return false;
        }
        return true;
    }

    bool bit(unsigned* value) {
        if (bits_left_ == 0) {
            if (remaining_ == 0) return false;
            current_ = body_[--remaining_];
            bits_left_ = 8;
        }
        *value = current_ & 1u;
        current_ >>= 1;
        --bits_left_;
        return true;
    }

    // The first bit read becomes the most significant; count is at most 32.
    bool bits(unsigned count, uint32_t* value) {
        uint32_t v = 0;
        for (unsigned i = 0; i < count; ++i) {
            unsigned b;
            if (!bit(&b)) return false;
            v = (v << 1) | b;
        }
        *value = v;
        return true;
    }

  private:
    const uint8_t* body_;
    size_t remaining_;
    unsigned current_ = 0;
    unsigned bits_left_ = 0;
};

}  // namespace

UnpackStatus pp20_unpack(const uint8_t* packed, size_t packed_size, uint8_t* out, size_t capacity,
                         size_t* unpacked_size) {
    if (unpacked_size) *unpacked_size = 0;
    if (packed == nullptr || packed_size < kHeaderSize + kTrailerSize)
        return UnpackStatus::too_short;
    const uint8_t* trailer = packed + packed_size - kTrailerSize;
    const size_t length = (size_t{trailer[0]} << 16) | (size_t{trailer[1]} << 8) | trailer[2];
    if (length == 0 || length > capacity || out == nullptr) return UnpackStatus::bad_length;
    const uint8_t* widths = packed + 4;

    BitReader in(packed + kHeaderSize, packed_size - kHeaderSize - kTrailerSize);
    if (!in.skip(trailer[3])) return UnpackStatus::out_of_data;

    size_t p = length;  // the next byte written is out[p - 1]
    for (;;) {
        unsigned flag;
        if (!in.bit(&flag)) return UnpackStatus::out_of_data;
        if (flag == 0) {
            size_t count = 1;
            uint32_t add;
            do {
                if (!in.bits(2, &add)) return UnpackStatus::out_of_data;
                count += add;
            } while (add == 3);
            if (count > p) return UnpackStatus::bad_length;
            for (size_t i = 0; i < count; ++i) {
                uint32_t byte;
                if (!in.bits(8, &byte)) return UnpackStatus::out_of_data;
                out[--p] = static_cast<uint8_t>(byte);
            }
            if (p == 0) break;
        }

        uint32_t x;
        if (!in.bits(2, &x)) return UnpackStatus::out_of_data;
        size_t match_length = x + 2;
        unsigned width = widths[x];
        unsigned wide = 1;
        if (x == 3 && !in.bit(&wide)) return UnpackStatus::out_of_data;
        if (wide == 0) width = 7;
        // No wider offset can point into a 24-bit output; refusing it keeps the value in 32 bits.
        if (width > 32) return UnpackStatus::bad_offset;
        uint32_t offset;
        if (x == 3) {
            if (!in.bits(width, &offset)) return UnpackStatus::out_of_data;
            uint32_t add;
            do {
                if (!in.bits(3, &add)) return UnpackStatus::out_of_data;
                match_length += add;
                // A run can never be longer than the output; stop counting before size_t could
                // wrap.
                if (match_length > p) return UnpackStatus::bad_length;
            } while (add == 7);
        } else if (!in.bits(width, &offset)) {
            return UnpackStatus::out_of_data;
        }
        if (match_length > p) return UnpackStatus::bad_length;
        if (offset >= length - p) return UnpackStatus::bad_offset;  // p + offset must be written
        for (size_t i = 0; i < match_length; ++i) {
            out[p - 1] = out[p + offset];
            --p;
        }
        if (p == 0) break;
    }
    if (unpacked_size) *unpacked_size = length;
    return UnpackStatus::ok;
}

#ifndef TOUCHLINE_PP20_DECODER_ONLY

const uint8_t register_tables[4][16] = {
    {0x00, 0x17, 0x17, 0x10, 0x10, 0x07, 0x00, 0x14, 0x02, 0x12, 0x13, 0x16, 0x14, 0x04, 0x06,
     0x04},
    {0x00, 0x17, 0x04, 0x16, 0x01, 0x02, 0x10, 0x15, 0x12, 0x05, 0x06, 0x17, 0x06, 0x04, 0x07,
     0x11},
    {0x00, 0x17, 0x04, 0x06, 0x01, 0x12, 0x07, 0x00, 0x11, 0x10, 0x14, 0x10, 0x02, 0x16, 0x06,
     0x04},
    {0x00, 0x17, 0x04, 0x06, 0x01, 0x02, 0x10, 0x00, 0x12, 0x05, 0x06, 0x16, 0x06, 0x04, 0x07,
     0x11},
};

PictureState picture_state;

namespace {

static_assert(sizeof(PictureBuffer) == kPictureSize);

// The loader's parts of its state, by the names the functions below use.
constexpr unsigned& decode_count = picture_state.decode_count;
constexpr int& register_table = picture_state.register_table;
constexpr auto& decoded_pictures = picture_state.pictures;
constexpr auto& picture_decoded = picture_state.decoded;

// The palette given to a picture that could not be had: the neutral one of "stbase", so that
// whatever the screen prints on the black background and the pointer stay visible.
constexpr uint16_t kFallbackPalette[16] = {0x000, 0xEDC, 0xB00, 0xEA0, 0x00F, 0x0A0, 0x888, 0x000,
                                           0x3F1, 0xA0F, 0x950, 0xFCA, 0xD80, 0x900, 0x666, 0x7AF};

// An unpacked picture fills the screen image and the palette words behind it, so it is written
// through the whole buffer rather than past the end of its screen array.
uint8_t* picture_bytes() {
    return reinterpret_cast<uint8_t*>(&picture_buffer());
}

// The palette words a picture carries behind its screen image.
void take_palette(const uint8_t* picture) {
    Palette& palette = current_palette();
    for (int n = 0; n < 16; ++n)
        palette[n] = static_cast<uint16_t>(picture[32000 + 2 * n] << 8 | picture[32001 + 2 * n]);
}

void set_name(const char* name) {
    std::snprintf(loaded_picture_name, sizeof loaded_picture_name, "%s", name);
}

void show_fallback_picture() {
    PictureBuffer& pb = picture_buffer();
    std::memset(pb.screen.bytes, 0, sizeof pb.screen.bytes);
    for (int n = 0; n < 16; ++n) {
        pb.palette_bytes[2 * n] = static_cast<uint8_t>(kFallbackPalette[n] >> 8);
        pb.palette_bytes[2 * n + 1] = static_cast<uint8_t>(kFallbackPalette[n] & 0xFF);
        current_palette()[n] = kFallbackPalette[n];
    }
}

}  // namespace

UnpackStatus unpack_picture(const uint8_t* packed, size_t packed_size, uint8_t* destination) {
    ++decode_count;
    if (packed == nullptr || packed_size < kHeaderSize + kTrailerSize)
        return UnpackStatus::too_short;
    const uint8_t* trailer = packed + packed_size - kTrailerSize;
    const size_t claimed = (size_t{trailer[0]} << 16) | (size_t{trailer[1]} << 8) | trailer[2];
    if (claimed != kPictureSize) return UnpackStatus::bad_length;
    size_t size = 0;
    const UnpackStatus status = pp20_unpack(packed, packed_size, destination, kPictureSize, &size);
    if (status != UnpackStatus::ok) return status;
    take_palette(destination);
    return UnpackStatus::ok;
}

void load_picture(const char* name) {
    if (name == nullptr || name[0] == '\0') {
        show_fallback_picture();
        forget_loaded_picture();
        return;
    }
    if (std::strcmp(name, loaded_picture_name) == 0) return;
    for (int i = 0; i < kPictureSlots; ++i) {
        const PictureSlot& slot = picture_slots[i];
        if (std::strcmp(slot.name, name) != 0) continue;
        if (!picture_decoded[i]) {
            if (unpack_picture(slot.data, slot.size, decoded_pictures[i]) == UnpackStatus::ok) {
                picture_decoded[i] = true;
            } else {
                show_fallback_picture();
                std::memcpy(decoded_pictures[i], picture_bytes(), sizeof(PictureBuffer));
            }
        }
        std::memcpy(picture_bytes(), decoded_pictures[i], sizeof(PictureBuffer));
        take_palette(picture_bytes());
        set_name(slot.name);
        register_table = slot.register_table;
        return;
    }
    // Every picture the game shows is built in: a name that is none of them gets a black picture
    // and is not remembered.
    show_fallback_picture();
    forget_loaded_picture();
}

void forget_loaded_picture() {
    loaded_picture_name[0] = '\0';
}

void reset_pictures() {
    picture_state = PictureState{};
}

int selected_register_table() {
    return register_table;
}

unsigned picture_decode_count() {
    return decode_count;
}

#endif  // TOUCHLINE_PP20_DECODER_ONLY

}  // namespace tl
