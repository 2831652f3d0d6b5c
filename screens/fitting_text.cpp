#include "screens/fitting_text.hpp"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/print.hpp"

namespace tl {
namespace {

constexpr int kColumns = 40;
constexpr int kSmallWidth = 6;
// Most screens frame their panels on the screen's outer pixel columns: text keeps off both.
constexpr int kInkEnd = 319;

// Room for one line as formatted for fitting; a longer one is cut.
constexpr int kMaxFittedLine = 128;

void print_formatted(const char* line, int column, int y, bool shadowed, int shadow_colour,
                     int colour) {
    const int length = static_cast<int>(std::strlen(line));
    // A glyph's left column may hold ink, its right one never: column 0 would touch a frame on the
    // screen's left edge, column 39 does not touch one on the right.
    const int lowest = column < 1 ? column : 1;
    if (length > kColumns - lowest) {
        print_small(small_column_fitting(column, line), y, colour, "%s", line);
        return;
    }
    if (column + length > kColumns) column = kColumns - length;
    if (shadowed) {
        print_shadowed_line(column, y, shadow_colour, colour, "%s", line);
    } else {
        print_line(column, y, colour, "%s", line);
    }
}

// The pixels from the first character's left edge to the last one's rightmost ink.
int small_ink_width(const char* text) {
    const int length = static_cast<int>(std::strlen(text));
    if (length == 0) return 0;
    uint8_t rows = 0;
    for (int r = 0; r < 5; ++r)
        rows |= small_glyph_row(static_cast<unsigned char>(text[length - 1]), r);
    int ink = 0;
    for (int bit = 0; bit < 8; ++bit)
        if (rows & (0x80 >> bit)) ink = bit + 1;
    return ink + kSmallWidth * (length - 1);
}

}  // namespace

int small_column_fitting(int column, const char* text) {
    const int last = (kInkEnd - small_ink_width(text)) / 8;
    if (last < 0) return 0;
    return column < last ? column : last;
}

bool small_ends_before(int column, const char* text, int next_column) {
    return 8 * column + small_ink_width(text) < 8 * next_column;
}

void print_line_fitting(int column, int y, int colour, const char* format, ...) {
    char line[kMaxFittedLine];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    print_formatted(line, column, y, false, 0, colour);
}

void print_shadowed_line_fitting(int column, int y, int shadow_colour, int colour,
                                 const char* format, ...) {
    char line[kMaxFittedLine];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    print_formatted(line, column, y, true, shadow_colour, colour);
}

const char* cut_to(const char* text, int room, char* buffer) {
    int n = 0;
    while (n < room && text[n] != '\0') {
        buffer[n] = text[n];
        ++n;
    }
    buffer[n] = '\0';
    return buffer;
}

}  // namespace tl
