/*
 * Formats text and draws it glyph by glyph into four-plane screen buffers, and runs the entry
 * fields that the keyboard fills. A printf-style call is formatted once into print_state.formatted
 * and reported to the observer, if there is one; then each line is reported just before its pixels
 * are drawn. Those calls merge their ink into work_buffer and keep the picture around it, while
 * draw_opaque_char, which the entry fields use, overwrites whole cells of front_buffer. The text
 * position and the formatted text are shared through print_state, so each call overwrites what the
 * one before it left there.
 */
#include "platform/print.hpp"

#include <cstdarg>
#include <cstdio>

#include "platform/input.hpp"
#include "platform/screen.hpp"

namespace tl {

PrintState print_state;

namespace {

// A plane holds 8000 / 40 = 200 rows of 40 bytes, one bit per pixel, and the four planes follow
// one another in the buffer.
constexpr int kPlaneBytes = 8000;
constexpr int kRowBytes = 40;
constexpr int kMainRows = 8;
constexpr int kSmallRows = 5;

// The values of a call, read from `args` by the format's conversions for the observer.
int read_args(const char* format, va_list args, PrintArg* values) {
    // Walks the format just as vsnprintf does, because each va_arg must name the type that was
    // passed. It knows the characters '-', '.', digits and 'l' between '%' and the conversion, and
    // takes every conversion but 's' as an int, or as a long after 'l'. A format for these
    // functions has to stay within that: a double or a '*' width would throw off the values read
    // after it.
    int count = 0;
    for (const char* p = format; *p != '\0'; ++p) {
        if (*p != '%') continue;
        ++p;
        if (*p == '%') continue;
        while (*p == '-' || *p == '.' || (*p >= '0' && *p <= '9')) ++p;
        bool is_long = false;
        for (; *p == 'l'; ++p) is_long = true;
        if (*p == '\0') break;
        PrintArg value;
        if (*p == 's') {
            value.text = va_arg(args, const char*);
        } else if (is_long) {
            value.number = va_arg(args, long);
        } else {
            value.number = va_arg(args, int);
        }
        // Values beyond the array are still read but not kept, so the count returned never exceeds
        // kMaxPrintArgs.
        if (count < kMaxPrintArgs) values[count++] = value;
    }
    return count;
}

// `chars` need not end in NUL and may point into a caller's local array, so an observer has to go
// by the length and copy what it wants to keep.
void tell_line(int x, int y, const char* chars, int length, bool cut_in_word) {
    if (print_state.observer == nullptr) return;
    print_state.observer->printed_line(PrintedLine{x, y, chars, length, cut_in_word});
}

// The most characters a wrapped line takes.
int line_room() {
    // wrap_limit is the index of a line's last character, so 39 gives room for 40. The cap keeps
    // print_wrapped within its local line array, and the result must be at least 1 there, or a
    // line would take no character and the loop would not move on.
    const int limit = print_state.wrap_limit + 1;
    return limit > kMaxWrappedLine ? kMaxWrappedLine : limit;
}

// Formats a call into print_state.formatted and tells the observer of it.
void format_call(PrintFont font, bool wrapped, int column, int y, const char* format,
                 va_list args) {
    // vsnprintf uses up `args`, so the observer's values are read from a copy made beforehand.
    va_list seen;
    va_copy(seen, args);
    std::vsnprintf(print_state.formatted, sizeof print_state.formatted, format, args);
    if (print_state.observer != nullptr) {
        PrintArg values[kMaxPrintArgs];
        const int count = read_args(format, seen, values);
        // The text is drawn from print_state.formatted only after this returns, so an observer
        // must not call a formatting print function from here: it would replace the text still to
        // be drawn.
        print_state.observer->print_call(PrintCall{font, wrapped, column, y,
                                                   wrapped ? line_room() : 0, format,
                                                   print_state.formatted, values, count});
    }
    va_end(seen);
}

uint8_t sheet_byte(const uint8_t* sheet, const uint8_t* accented, int band_rows, unsigned char c,
                   int row) {
    // These two codes have their glyphs in the second sheet, one after the other, band_rows bytes
    // each.
    if (c == 0xD1) return accented[row];
    if (c == 0xDC) return accented[band_rows + row];
    // Any other code outside the sheet draws as an empty cell.
    if (c < 32 || c > 127) return 0;
    const int index = c - 32;
    // The sheet holds bands of 32 glyphs side by side, with the two bytes of each pair swapped,
    // hence the ^ 1. For 'A' (65) the index is 33, so band 1, glyph 1, byte column 0; row 2 of an
    // 8-row font is then byte (8 + 2) * 32 + 0 = 320.
    return sheet[(index / 32 * band_rows + row) * 32 + ((index % 32) ^ 1)];
}

// Merges `ink` into one byte of every plane: set where the colour has the plane's bit, cleared
// where it has not; pixels outside `ink` keep their colour. Positions off the screen are dropped.
void merge(ScreenBuffer& buffer, int byte_x, int y, uint8_t ink, int colour) {
    if (ink == 0 || byte_x < 0 || byte_x >= kRowBytes || y < 0 || y >= kScreenHeight) return;
    for (int k = 0; k < 4; ++k) {
        uint8_t& b = buffer.bytes[kPlaneBytes * k + y * kRowBytes + byte_x];
        // Colour 5, for example, sets the ink's pixels in planes 0 and 2 and clears them in planes
        // 1 and 3.
        b = (colour >> k) & 1 ? static_cast<uint8_t>(b | ink) : static_cast<uint8_t>(b & ~ink);
    }
}

void draw_transparent_char(unsigned char c, int colour) {
    for (int r = 0; r < kMainRows; ++r) {
        merge(work_buffer(), print_state.text_column, print_state.text_y + r, main_glyph_row(c, r),
              colour);
    }
    ++print_state.text_column;
}

void draw_shadowed_char(unsigned char c, int shadow_colour, int colour) {
    // Row 7 stays out of both, so descenders never reach the shadow of the line below.
    for (int r = 0; r < kMainRows - 1; ++r) {
        // The shadow lies one pixel down and one to the right. The shift drops the glyph's
        // rightmost pixel instead of carrying it into the next column.
        merge(work_buffer(), print_state.text_column, print_state.text_y + r + 1,
              static_cast<uint8_t>(main_glyph_row(c, r) >> 1), shadow_colour);
    }
    // The glyph comes second so that it covers its shadow where the two overlap.
    for (int r = 0; r < kMainRows - 1; ++r) {
        merge(work_buffer(), print_state.text_column, print_state.text_y + r, main_glyph_row(c, r),
              colour);
    }
    ++print_state.text_column;
}

void draw_small_char(unsigned char c, int colour) {
    const int byte_x = print_state.small_x / 8;
    const int shift = print_state.small_x % 8;
    for (int r = 0; r < kSmallRows; ++r) {
        // A small glyph can start at any pixel, so its row is spread over two bytes. At small_x 14
        // the byte is 1 and the shift 6: a row of 0xF8 becomes 0x3E0, which puts 0x03 into byte 1
        // and 0xE0 into byte 2. With shift 0 the second byte is empty and merge skips it.
        const unsigned spread = static_cast<unsigned>(small_glyph_row(c, r)) << (8 - shift);
        merge(work_buffer(), byte_x, print_state.text_y + r, static_cast<uint8_t>(spread >> 8),
              colour);
        merge(work_buffer(), byte_x + 1, print_state.text_y + r, static_cast<uint8_t>(spread),
              colour);
    }
    print_state.small_x = static_cast<uint16_t>(print_state.small_x + 6);
}

void draw_line_chars(const char* line, int length, bool shadowed, int shadow_colour, int colour) {
    for (int i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        if (shadowed) {
            draw_shadowed_char(c, shadow_colour, colour);
        } else {
            draw_transparent_char(c, colour);
        }
    }
}

// Nothing is interpreted here: a newline draws as an empty cell and '^' as its own glyph.
// Characters beyond column 39 are dropped by merge.
void print_one_line(int column, int y, bool shadowed, int shadow_colour, int colour) {
    print_state.text_column = static_cast<uint8_t>(column);
    print_state.text_y = static_cast<uint8_t>(y);
    int length = 0;
    while (print_state.formatted[length] != '\0') ++length;
    tell_line(8 * column, y, print_state.formatted, length, false);
    draw_line_chars(print_state.formatted, length, shadowed, shadow_colour, colour);
    print_state.text_column = static_cast<uint8_t>(column);
}

void print_wrapped(int column, int y, bool shadowed, int shadow_colour, int colour) {
    print_state.text_column = static_cast<uint8_t>(column);
    print_state.text_y = static_cast<uint8_t>(y);
    const int limit = line_room();
    const char* p = print_state.formatted;
    char line[kMaxWrappedLine + 1];
    for (;;) {
        const char* line_start = p;
        int taken = 0;
        bool ended = false;
        // The end of the text is noticed only while there is room for another character, so a line
        // that fills the limit exactly counts as full. With room for 5, "AB CD" prints as "AB" and
        // "CD".
        while (taken < limit) {
            const char c = *p;
            if (c == '\0') {
                ended = true;
                break;
            }
            ++p;
            if (c == '\n' || c == '\f') {
                ended = true;
                break;
            }
            line[taken++] = c;
        }
        int length = taken;
        bool cut_in_word = false;
        if (!ended) {
            // A full line is cut at its last space, which is dropped. A full line without any
            // space is cut at the limit and goes on with the next character.
            int space = taken - 1;
            while (space >= 0 && line[space] != ' ') --space;
            if (space >= 0) {
                // With room for 10, "HELLO WORLD" takes "HELLO WORL", finds the space at 5, prints
                // "HELLO" and goes on from the 'W'.
                length = space;
                p = line_start + space + 1;
            } else if (*p == '\n' || *p == '\f') {
                ++p;  // the full line already ended here; no empty line follows
            } else {
                cut_in_word = *p != '\0' && *p != ' ';
            }
        }
        // '^' is a space that does not break: it becomes a blank only after the cut has been
        // chosen, so the words it joins stay on one line.
        for (int i = 0; i < length; ++i) {
            if (line[i] == '^') line[i] = ' ';
        }
        tell_line(8 * column, print_state.text_y, line, length, cut_in_word);
        draw_line_chars(line, length, shadowed, shadow_colour, colour);
        print_state.text_y = static_cast<uint8_t>(print_state.text_y + 8);
        print_state.text_column = static_cast<uint8_t>(column);
        // Tested after drawing, so an empty text still counts as one empty line, and a newline at
        // the very end adds none. text_y is left one line below the last.
        if (*p == '\0') break;
    }
}

void draw_field_chars(const char* chars, int count, int column, int colour, int background) {
    for (int i = 0; i < count; ++i) {
        draw_opaque_char(chars[i], column + i, print_state.text_y, colour, background);
    }
}

// The shared step rules of both entry fields; returns the number of characters typed.
int run_entry(char* chars, int max_length, int min_length, bool digits_only, int column, int y,
              int colour, int background) {
    // `chars` needs room for max_length characters and is not NUL-ended here. While the field has
    // room, a '*' stands at column + n as the cursor; a full field has none.
    int n = 0;
    bool show_cursor = true;
    for (;;) {
        if (show_cursor) {
            print_state.text_y = static_cast<uint8_t>(y);
            draw_opaque_char('*', column + n, print_state.text_y, 1, background);
            refresh_screen();
            show_cursor = false;
        }
        const uint8_t key = read_key();
        if (key == 13) {
            // Return is ignored until a text field has its minimum; a number field may end empty.
            if (!digits_only && n < min_length) continue;
            draw_field_chars(chars, n, column, colour, background);
            // Clears the cursor's cell. A full field has no cursor, and the cell after it is not
            // part of the field.
            if (n < max_length)
                draw_opaque_char(' ', column + n, print_state.text_y, colour, background);
            refresh_screen();
            return n;
        }
        if (key == 8) {
            if (n == 0) continue;
            --n;
            draw_field_chars(chars, n, column, colour, background);
            draw_opaque_char('*', column + n, print_state.text_y, 1, background);
            // The old cursor stood one cell to the right and is blanked, unless the field was
            // full. With max_length 3, going from 2 characters to 1 clears cell 2, while going
            // from 3 to 2 has nothing to clear.
            if (n < max_length - 1) {
                draw_opaque_char(' ', column + n + 1, print_state.text_y, colour, background);
            }
            refresh_screen();
            continue;
        }
        if (key == 0 || n >= max_length) continue;
        if (digits_only && (key < '0' || key > '9')) continue;
        chars[n++] = static_cast<char>(key);
        draw_field_chars(chars, n, column, colour, background);
        if (n < max_length) {
            // The cursor step at the top of the loop refreshes the screen; a full field skips that
            // step, so it refreshes here.
            show_cursor = true;
        } else {
            refresh_screen();
        }
    }
}

}  // namespace

uint8_t main_glyph_row(unsigned char c, int row) {
    if (row < 0 || row >= kMainRows) return 0;
    return sheet_byte(main_font_sheet, main_font_sheet_accented, kMainRows, c, row);
}

uint8_t small_glyph_row(unsigned char c, int row) {
    if (row < 0 || row >= kSmallRows) return 0;
    return sheet_byte(small_font_sheet, small_font_sheet_accented, kSmallRows, c, row);
}

void reset_print_state() {
    print_state = PrintState{};
}

void print_text(int column, int y, int colour, const char* format, ...) {
    va_list args;
    va_start(args, format);
    format_call(PrintFont::main, true, column, y, format, args);
    va_end(args);
    print_wrapped(column, y, false, 0, colour);
}

void print_line(int column, int y, int colour, const char* format, ...) {
    va_list args;
    va_start(args, format);
    format_call(PrintFont::main, false, column, y, format, args);
    va_end(args);
    print_one_line(column, y, false, 0, colour);
}

void print_shadowed_text(int column, int y, int shadow_colour, int colour, const char* format,
                         ...) {
    va_list args;
    va_start(args, format);
    format_call(PrintFont::shadowed, true, column, y, format, args);
    va_end(args);
    print_wrapped(column, y, true, shadow_colour, colour);
}

void print_shadowed_line(int column, int y, int shadow_colour, int colour, const char* format,
                         ...) {
    va_list args;
    va_start(args, format);
    format_call(PrintFont::shadowed, false, column, y, format, args);
    va_end(args);
    print_one_line(column, y, true, shadow_colour, colour);
}

void print_small(int column, int y, int colour, const char* format, ...) {
    va_list args;
    va_start(args, format);
    format_call(PrintFont::small, false, column, y, format, args);
    va_end(args);
    print_state.text_column = static_cast<uint8_t>(column);
    // The start is given in 8-pixel columns but the characters advance by 6: from column 5 they
    // stand at pixels 40, 46, 52.
    print_state.small_x = static_cast<uint16_t>(8 * column);
    print_state.text_y = static_cast<uint8_t>(y);
    if (print_state.observer != nullptr) {
        int length = 0;
        while (print_state.formatted[length] != '\0') ++length;
        tell_line(8 * column, y, print_state.formatted, length, false);
    }
    for (const char* p = print_state.formatted; *p != '\0'; ++p) {
        draw_small_char(static_cast<unsigned char>(*p), colour);
    }
}

void draw_opaque_char(char c, int column, int y, int colour, int background) {
    // The observer is told before the position is checked, so it also hears of a character that
    // falls off the screen.
    if (print_state.observer != nullptr) {
        const char drawn[2] = {c, '\0'};
        print_state.observer->print_call(
            PrintCall{PrintFont::opaque, false, column, y, 0, "", drawn, nullptr, 0});
        tell_line(8 * column, y, drawn, 1, false);
    }
    const unsigned char code = static_cast<unsigned char>(c);
    if (column < 0 || column >= kRowBytes) return;
    ScreenBuffer& buffer = front_buffer();
    for (int r = 0; r < kMainRows; ++r) {
        const int py = y + r;
        if (py < 0 || py >= kScreenHeight) continue;
        const uint8_t glyph = main_glyph_row(code, r);
        for (int k = 0; k < 4; ++k) {
            // Both colours are written, so nothing of the old cell remains. With colour 1 on
            // background 5, plane 0 is set throughout, plane 2 only around the glyph, and planes 1
            // and 3 are cleared.
            const uint8_t ink = (colour >> k) & 1 ? glyph : 0;
            const uint8_t paper = (background >> k) & 1 ? static_cast<uint8_t>(~glyph) : 0;
            buffer.bytes[kPlaneBytes * k + py * kRowBytes + column] = ink | paper;
        }
    }
}

// `buffer` needs max_length + 1 bytes, for the NUL. A null buffer or a length of 0 or less returns
// at once without waiting for a key.
void input_text(char* buffer, int max_length, int column, int y, int colour, int background) {
    if (buffer == nullptr) return;
    if (max_length <= 0) {
        buffer[0] = '\0';
        return;
    }
    // A field shorter than the usual two-character minimum still has to be able to finish.
    const int min_length = max_length < 2 ? max_length : 2;
    const int n = run_entry(buffer, max_length, min_length, false, column, y, colour, background);
    buffer[n] = '\0';
}

int32_t input_number(int max_length, int column, int y, int colour, int background) {
    char digits[8];
    // At most 7 digits fit the array, and 9999999 fits the result, so the sum below cannot
    // overflow. An empty entry gives 0.
    if (max_length > 7) max_length = 7;
    if (max_length < 1) max_length = 1;
    const int n = run_entry(digits, max_length, 0, true, column, y, colour, background);
    int32_t value = 0;
    for (int i = 0; i < n; ++i) value = value * 10 + (digits[i] - '0');
    return value;
}

}  // namespace tl
