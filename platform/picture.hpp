// The packed background pictures.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tl {

constexpr size_t kPictureSize = 32032;

enum class UnpackStatus : uint8_t {
    ok,
    too_short,    // not even the header and trailer
    bad_length,   // the unpacked length does not fit the output buffer (or is zero)
    out_of_data,  // the bit stream ran out before the output was full
    bad_offset,   // a match refers to bytes beyond the end of the output
};

// General PP20 decoder between caller-owned buffers. The unpacked length is the trailer's 24 bits;
// it must fit `capacity`. Never reads or writes outside the two buffers and allocates nothing.
UnpackStatus pp20_unpack(const uint8_t* packed, size_t packed_size, uint8_t* out, size_t capacity,
                         size_t* unpacked_size);

// Decodes a packed picture into 32032 bytes at destination and takes its palette into
// current_palette. Refuses (and leaves the palette alone) anything that is not a whole picture.
UnpackStatus unpack_picture(const uint8_t* packed, size_t packed_size, uint8_t* destination);

// Makes picture_buffer hold the named built-in picture and current_palette its palette; any other
// name gives a black picture with the palette of "stbase" and leaves no name loaded.
void load_picture(const char* name);

// The built-in pictures.
struct PictureSlot {
    const char* name;
    const uint8_t* data;
    size_t size;
    int register_table;
};
constexpr int kPictureSlots = 4;
extern const PictureSlot picture_slots[kPictureSlots];
extern const uint8_t register_tables[4][16];
int selected_register_table();

// How many pictures have been decoded since start (tests count decodes with it). A built-in
// picture is decoded once and kept; loading it again copies the kept picture.
unsigned picture_decode_count();

// What the picture loader keeps: the name of the picture last loaded and the register table it
// selected, the count of decodes, and each built-in picture decoded once and kept (screens change
// pictures many times a day, and decoding is most of what composing them would otherwise cost).
// reset_pictures() puts it back as a fresh start leaves it, by one assignment.
struct PictureState {
    char loaded_name[14] = "             ";
    int register_table = 3;
    unsigned decode_count = 0;
    bool decoded[kPictureSlots] = {};
    uint8_t pictures[kPictureSlots][kPictureSize] = {};
};
extern PictureState picture_state;

// Up to 13 characters; the empty string forces the next load_picture to load again.
inline constexpr char (&loaded_picture_name)[14] = picture_state.loaded_name;
void forget_loaded_picture();
void reset_pictures();

}  // namespace tl
