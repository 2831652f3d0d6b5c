/*
 * Draws points, lines, rectangles and masked icons into the planar work buffer, and can test
 * whether a buffer already shows an icon. A colour's four bits are spread over four planes of 8000
 * bytes, 40 bytes a row. Lines are clipped and then stepped through plot; points and rectangles
 * end in merge_byte, while icons combine their own mask and plane words with the buffer. Parts
 * that fall off the screen are dropped without an error.
 */
#include "platform/draw.hpp"

#include <algorithm>
#include <cstdlib>

#include "platform/screen.hpp"

namespace tl {

namespace {

constexpr int kPlaneBytes = 8000;
constexpr int kRowBytes = 40;

// Writes `colour` over the pixels of `mask` in one byte position of all four planes.
inline void merge_byte(uint8_t* bytes, int at, uint8_t mask, int colour) {
    // Bit k of the colour decides plane k: colour 5 sets the masked bits in planes 0 and 2 and
    // clears them in planes 1 and 3. Clearing matters as much as setting, or the old colour would
    // show through.
    for (int k = 0; k < 4; ++k) {
        uint8_t& b = bytes[kPlaneBytes * k + at];
        b = (colour >> k) & 1 ? static_cast<uint8_t>(b | mask) : static_cast<uint8_t>(b & ~mask);
    }
}

// Region codes of a point against the screen rectangle.
constexpr int kLeft = 1, kRight = 2, kTop = 4, kBottom = 8;

// Gives 0 for a point on the screen; a point beyond a corner carries two bits.
int region(int64_t x, int64_t y) {
    int code = 0;
    if (x < 0) code |= kLeft;
    if (x > kScreenWidth - 1) code |= kRight;
    if (y < 0) code |= kTop;
    if (y > kScreenHeight - 1) code |= kBottom;
    return code;
}

// Cuts the segment to the screen; false when nothing of it is on the screen.
bool clip_line(int64_t& x0, int64_t& y0, int64_t& x1, int64_t& y1) {
    int c0 = region(x0, y0);
    int c1 = region(x1, y1);
    // Each pass moves one end onto a screen edge; a handful always settles it.
    for (int pass = 0; pass < 8; ++pass) {
        if ((c0 | c1) == 0) return true;
        // A shared bit means both ends lie beyond the same edge, so no part can be visible. It
        // also keeps the divisions below from dividing by zero: the ends differ on the axis being
        // cut.
        if (c0 & c1) return false;
        const int out = c0 ? c0 : c1;
        int64_t x = 0, y = 0;
        if (out & kTop) {
            y = 0;
            // From (10, -10) to (30, 10) the cut at y = 0 gives x = 10 + 20 * 10 / 20 = 20.
            x = x0 + (x1 - x0) * (0 - y0) / (y1 - y0);
        } else if (out & kBottom) {
            y = kScreenHeight - 1;
            x = x0 + (x1 - x0) * (y - y0) / (y1 - y0);
        } else if (out & kLeft) {
            x = 0;
            y = y0 + (y1 - y0) * (0 - x0) / (x1 - x0);
        } else {
            x = kScreenWidth - 1;
            y = y0 + (y1 - y0) * (x - x0) / (x1 - x0);
        }
        // When the second end was picked, c0 is 0 and out is not, so this comparison tells which
        // end to move. Its code is worked out again because the new point may still lie beyond a
        // side edge.
        if (out == c0) {
            x0 = x;
            y0 = y;
            c0 = region(x0, y0);
        } else {
            x1 = x;
            y1 = y;
            c1 = region(x1, y1);
        }
    }
    return (c0 | c1) == 0;
}

uint16_t read_be16(const uint8_t* p) {
    return static_cast<uint16_t>((p[0] << 8) | p[1]);
}

uint32_t read_be32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

}  // namespace

void plot(int x, int y, int colour) {
    if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight) return;
    // The leftmost pixel of a byte is its high bit: (10, 2) is byte 2 * 40 + 1 = 81 with mask
    // 0x20.
    merge_byte(work_buffer().bytes, y * kRowBytes + x / 8, static_cast<uint8_t>(0x80u >> (x % 8)),
               colour);
}

void fill_rect(int x, int y, int width, int height, int colour) {
    if (width <= 0 || height <= 0) return;
    // Added in 64 bits, so a large x plus a large width cannot overflow before the cut to the
    // screen.
    const int64_t right = int64_t{x} + width;    // one past the last column
    const int64_t bottom = int64_t{y} + height;  // one past the last row
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int end_x = static_cast<int>(std::min<int64_t>(right, kScreenWidth));
    const int end_y = static_cast<int>(std::min<int64_t>(bottom, kScreenHeight));
    if (left >= end_x || top >= end_y) return;

    const int first_word = left / 16;
    const int last_word = (end_x - 1) / 16;
    // The masks trim the end words to the rectangle. For x = 5 and width = 20, columns 5 to 24
    // span words 0 and 1, with masks 0x07FF and 0xFF80.
    const uint16_t first_mask = static_cast<uint16_t>(0xFFFFu >> (left % 16));
    const uint16_t last_mask = static_cast<uint16_t>(0xFFFFu << (15 - (end_x - 1) % 16));
    uint8_t* bytes = work_buffer().bytes;
    for (int row = top; row < end_y; ++row) {
        for (int w = first_word; w <= last_word; ++w) {
            uint16_t mask = 0xFFFF;
            // Both masks apply when the rectangle starts and ends in the same word.
            if (w == first_word) mask &= first_mask;
            if (w == last_word) mask &= last_mask;
            const int at = row * kRowBytes + 2 * w;
            merge_byte(bytes, at, static_cast<uint8_t>(mask >> 8), colour);
            merge_byte(bytes, at + 1, static_cast<uint8_t>(mask), colour);
        }
    }
}

void draw_frame(int x, int y, int width, int height, int colour) {
    // The far edge is inclusive: x = 10 with width 5 ends at column 14.
    const int x1 = x + width - 1;
    const int y1 = y + height - 1;
    draw_line(x, y, x1, y, colour);
    draw_line(x, y, x, y1, colour);
    draw_line(x1, y, x1, y1, colour);
    draw_line(x, y1, x1, y1, colour);
}

void draw_line(int x0, int y0, int x1, int y1, int colour) {
    int64_t ax = x0, ay = y0, bx = x1, by = y1;
    // Clipping first bounds the loop below by the screen size, however far away the ends are. The
    // slope is then taken from the clipped ends.
    if (!clip_line(ax, ay, bx, by)) return;
    int x = static_cast<int>(ax), y = static_cast<int>(ay);
    const int dx = static_cast<int>(bx) - x;
    const int dy = static_cast<int>(by) - y;
    const int step_x = dx < 0 ? -1 : 1;
    const int step_y = dy < 0 ? -1 : 1;
    const bool y_major = std::abs(dy) >= std::abs(dx);
    const int major = y_major ? std::abs(dy) : std::abs(dx);
    const int minor = y_major ? std::abs(dx) : std::abs(dy);
    int error = 0;
    // Runs major + 1 times so that both ends are plotted; a line of zero length still gives one
    // point.
    for (int i = 0; i <= major; ++i) {
        plot(x, y, colour);
        if (y_major) {
            y += step_y;
        } else {
            x += step_x;
        }
        error += minor;
        // Comparing with half of minor makes a slanted line take its first sideways step right
        // after its first pixel, and it still lands on the end point. From (0, 0) to (4, 2) it
        // plots (0,0), (1,1), (2,1), (3,2), (4,2).
        if (error > minor / 2) {
            error -= major;
            if (y_major) {
                x += step_x;
            } else {
                y += step_y;
            }
        }
    }
}

bool draw_bank_icon(const uint8_t* bank, size_t bank_size, int icon_count, int index, int column,
                    int y) {
    if (bank == nullptr || icon_count <= 0 || index < 0 || index >= icon_count) return false;
    const uint64_t entry = uint64_t{8} * static_cast<uint64_t>(index);
    // The whole 8-byte entry must lie in the bank before its offset and size are read.
    if (entry + 8 > bank_size) return false;
    const uint8_t* e = bank + entry;
    const uint64_t offset = read_be32(e);
    const int units = e[4];  // 16-pixel words per row
    const int rows = e[5];
    if (units == 0 || rows == 0) return false;
    const uint64_t mask_row = uint64_t{2} * units;
    const uint64_t image_row = uint64_t{8} * units;
    // Checks masks and image together, in 64 bits so that a large offset cannot wrap. An icon of 2
    // units and 20 rows needs (4 + 16) * 20 = 400 bytes from its offset.
    if (offset + (mask_row + image_row) * rows > bank_size) return false;

    const uint8_t* masks = bank + offset;
    const uint8_t* images = masks + mask_row * rows;
    uint8_t* bytes = work_buffer().bytes;
    for (int r = 0; r < rows; ++r) {
        const int py = y + r;
        // Skips only this row; the source rows are found from r, so the visible rest of the icon
        // keeps its place.
        if (py < 0 || py >= kScreenHeight) continue;
        for (int u = 0; u < units; ++u) {
            const int64_t byte_x = int64_t{column} + 2 * u;  // icons sit on byte boundaries
            const uint16_t mask = read_be16(masks + mask_row * r + 2 * u);
            const uint8_t* planes = images + image_row * r + 8 * u;
            for (int half = 0; half < 2; ++half) {
                const int64_t bx = byte_x + half;
                if (bx < 0 || bx >= kRowBytes) continue;
                const int at = py * kRowBytes + static_cast<int>(bx);
                const uint8_t keep = static_cast<uint8_t>(half ? mask : mask >> 8);
                for (int k = 0; k < 4; ++k) {
                    const uint16_t word = read_be16(planes + 2 * k);
                    const uint8_t ink = static_cast<uint8_t>(half ? word : word >> 8);
                    uint8_t& b = bytes[kPlaneBytes * k + at];
                    // A mask bit of 1 keeps the background and 0 clears it before the ink is
                    // added: 0xAA with keep 0xF0 and ink 0x05 becomes 0xA5. Ink under a kept bit
                    // would mix with the background.
                    b = static_cast<uint8_t>((b & keep) | ink);
                }
            }
        }
    }
    // True means the entry was usable, even if the icon lay wholly off the screen.
    return true;
}

int bank_icon_shown(const ScreenBuffer& buffer, const uint8_t* bank, size_t bank_size,
                    int icon_count, int index, int column, int y) {
    // These tests and the layout sums mirror draw_bank_icon and must change together with it, or
    // the two would disagree about the same entry.
    if (bank == nullptr || icon_count <= 0 || index < 0 || index >= icon_count) return -1;
    const uint64_t entry = uint64_t{8} * static_cast<uint64_t>(index);
    if (entry + 8 > bank_size) return -1;
    const uint8_t* e = bank + entry;
    const uint64_t offset = read_be32(e);
    const int units = e[4];
    const int rows = e[5];
    if (units == 0 || rows == 0) return -1;
    const uint64_t mask_row = uint64_t{2} * units;
    const uint64_t image_row = uint64_t{8} * units;
    if (offset + (mask_row + image_row) * rows > bank_size) return -1;
    const uint8_t* masks = bank + offset;
    const uint8_t* images = masks + mask_row * rows;
    int own = 0;
    for (int r = 0; r < rows; ++r) {
        for (int u = 0; u < units; ++u) {
            const uint16_t mask = read_be16(masks + mask_row * r + 2 * u);
            const uint8_t* planes = images + image_row * r + 8 * u;
            for (int bit = 0; bit < 16; ++bit) {
                const uint16_t pixel = static_cast<uint16_t>(0x8000u >> bit);
                // The background may hold anything under these pixels, so they are neither
                // compared nor counted.
                if (mask & pixel) continue;
                int colour = 0;
                for (int k = 0; k < 4; ++k)
                    if (read_be16(planes + 2 * k) & pixel) colour |= 1 << k;
                // Columns count bytes of 8 pixels and units 16: column 3, unit 1, bit 2 is x = 24
                // + 16 + 2 = 42.
                if (pixel_at(buffer, 8 * column + 16 * u + bit, y + r) != colour) return -1;
                ++own;
            }
        }
    }
    // An icon whose mask leaves everything to the background gives 0, which is a match without
    // pixels and not the -1 of a failure.
    return own;
}

}  // namespace tl
