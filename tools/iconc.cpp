// Compiles the icon pixmaps under data/icons into the stored bank format, as a C++ source file.
//
// Usage: iconc OUT.cpp SYMBOL COUNT WIDTH HEIGHT SOURCE [SYMBOL COUNT WIDTH HEIGHT SOURCE ...]
//
// A source holds, for each icon in turn, a header line "icon INDEX NAME masked|opaque" followed by
// HEIGHT rows of WIDTH characters: '.' lets the background show, '0'..'9' and 'a'..'f' are colour
// numbers. Lines starting with '#' and blank lines between icons are ignored. Any malformed input
// stops the build with a message naming the file and line, so a broken pixmap never reaches the
// game.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "pixmap_text.hpp"
#include "whole_file.hpp"

namespace {

// Turns text pixmaps into C++ byte arrays, one bank for each group of five arguments. For each
// group main checks the shape, read_bank parses and validates the icons, encode_bank packs them
// into a table followed by bitplane data, and emit_bank prints the bytes as source text. The
// packing steps do no checks of their own, so they rely on the shape test in main and the row
// checks in read_bank having run first. Errors end the process through fail, before the output
// file is written.
struct Icon {
    std::string name;
    bool masked = false;
    std::vector<std::string> rows;
};

// One group of command-line arguments. Width and height are in pixels and apply to every icon of
// the bank; the width must be a multiple of 16, because rows are stored as 16-pixel words.
struct BankShape {
    std::string symbol;
    int count = 0;
    int width = 0;
    int height = 0;
    std::string path;
};

// Never returns, so callers carry on as if the condition they tested cannot hold afterwards.
[[noreturn]] void fail(const std::string& where, const std::string& message) {
    std::fprintf(stderr, "iconc: %s: %s\n", where.c_str(), message.c_str());
    std::exit(1);
}

using tl::tools::colour_of;
using tl::tools::rstrip;

int parse_int(const std::string& text, const std::string& what) {
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    // An empty string, trailing characters such as "12x" and negative numbers are refused.
    // Overflow is caught too, since strtol then returns its largest or smallest value, which is
    // out of range; the limit also makes the cast to int lossless.
    if (text.empty() || *end != '\0' || value < 0 || value > 100000)
        fail("arguments", "bad " + what + " '" + text + "'");
    return static_cast<int>(value);
}

std::vector<Icon> read_bank(const BankShape& shape) {
    std::ifstream in(shape.path);
    if (!in) fail(shape.path, "cannot open");
    std::vector<Icon> icons;
    std::string line;
    int line_number = 0;
    // Points into icons, whose push_back may move the elements, so it is set again after each one
    // is added.
    Icon* current = nullptr;
    auto where = [&] { return shape.path + ":" + std::to_string(line_number); };
    while (std::getline(in, line)) {
        ++line_number;
        line = rstrip(line);
        // Until an icon has its full height, every line counts as a pixel row, even a blank one or
        // one starting with '#'. A header that comes too early therefore fails the width or
        // character checks below instead of starting a new icon.
        bool expecting_rows = current && static_cast<int>(current->rows.size()) < shape.height;
        if (!expecting_rows && (line.empty() || line[0] == '#')) continue;
        if (!expecting_rows) {
            std::istringstream header(line);
            std::string keyword, index_text, name, kind, extra;
            // With fewer than four words kind stays empty, and a fifth word makes the read of
            // extra succeed; both are refused.
            header >> keyword >> index_text >> name >> kind;
            if (keyword != "icon" || kind.empty() || (header >> extra))
                fail(where(), "expected 'icon INDEX NAME masked|opaque', found '" + line + "'");
            int index = parse_int(index_text, "icon index");
            // Indexes must run 0, 1, 2 and so on, so an icon's place in the vector, and later in
            // the table, equals its written index.
            if (index != static_cast<int>(icons.size()))
                fail(where(), "icon " + index_text + " out of order, expected icon " +
                                  std::to_string(icons.size()));
            if (kind != "masked" && kind != "opaque")
                fail(where(), "icon kind must be 'masked' or 'opaque', found '" + kind + "'");
            if (static_cast<int>(icons.size()) == shape.count)
                fail(where(), "more than " + std::to_string(shape.count) + " icons");
            icons.push_back(Icon{name, kind == "masked", {}});
            current = &icons.back();
            continue;
        }
        if (static_cast<int>(line.size()) != shape.width)
            fail(where(), "row of " + std::to_string(line.size()) + " pixels in icon '" +
                              current->name + "', expected " + std::to_string(shape.width));
        for (size_t x = 0; x < line.size(); ++x) {
            char c = line[x];
            if (c == '.') {
                if (!current->masked)
                    fail(where(), "transparent pixel at column " + std::to_string(x) +
                                      " in opaque icon '" + current->name + "'");
            } else if (colour_of(c) < 0) {
                fail(where(), std::string("bad character '") + c + "' at column " +
                                  std::to_string(x) + " in icon '" + current->name + "'");
            }
        }
        current->rows.push_back(line);
    }
    // Only the last icon can be short here, as a new header is not looked for until the previous
    // icon is complete.
    if (current && static_cast<int>(current->rows.size()) < shape.height)
        fail(shape.path, "icon '" + current->name + "' has " +
                             std::to_string(current->rows.size()) + " rows, expected " +
                             std::to_string(shape.height));
    if (static_cast<int>(icons.size()) != shape.count)
        fail(shape.path,
             std::to_string(icons.size()) + " icons, expected " + std::to_string(shape.count));
    for (const Icon& icon : icons) {
        if (!icon.masked) continue;
        bool any_clear = false;
        for (const std::string& row : icon.rows)
            if (row.find('.') != std::string::npos) any_clear = true;
        if (!any_clear) fail(shape.path, "masked icon '" + icon.name + "' has no '.' pixel");
    }
    return icons;
}

void put_word(std::vector<uint8_t>& out, uint32_t word) {
    out.push_back(static_cast<uint8_t>(word >> 8));
    out.push_back(static_cast<uint8_t>(word & 0xFF));
}

// The table's offsets are stored high byte first like every other word of the bank.
void put_u32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

// Word of 16 pixels starting at `x0`: for a plane, the colour bit; for the mask (plane -1), the
// transparency. High bit is the leftmost pixel.
uint32_t row_word(const std::string& row, int x0, int plane) {
    // A '.' sets its bit in the mask and leaves it clear in all four planes. Colour 5, binary
    // 0101, sets planes 0 and 2; at i = 3 that bit is 0x1000.
    uint32_t word = 0;
    for (int i = 0; i < 16; ++i) {
        char c = row[x0 + i];
        bool bit = plane < 0 ? c == '.' : c != '.' && ((colour_of(c) >> plane) & 1);
        if (bit) word |= 0x8000u >> i;
    }
    return word;
}

std::vector<uint8_t> encode_bank(const BankShape& shape, const std::vector<Icon>& icons) {
    const int words = shape.width / 16;
    // Five layers of two-byte words: one mask and four colour planes. Opaque icons keep an
    // all-zero mask, so every icon has the same size. A 32x24 icon takes 24 * 2 * 2 * 5 = 480
    // bytes.
    const size_t icon_bytes = static_cast<size_t>(shape.height) * words * 2 * 5;
    std::vector<uint8_t> out;
    for (size_t i = 0; i < icons.size(); ++i) {
        // Offsets count from the start of the bank and so include the table of 8 bytes per icon.
        // With three 32x24 icons they are 24, 504 and 984.
        put_u32(out, static_cast<uint32_t>(8 * icons.size() + i * icon_bytes));
        out.push_back(static_cast<uint8_t>(words));
        out.push_back(static_cast<uint8_t>(shape.height));
        out.push_back(0);
        out.push_back(0);
    }
    for (const Icon& icon : icons) {
        // The whole mask comes first, row by row; the colour data then holds planes 0 to 3 side by
        // side for each 16-pixel group. Changing this order changes the stored format.
        for (const std::string& row : icon.rows)
            for (int w = 0; w < words; ++w) put_word(out, row_word(row, 16 * w, -1));
        for (const std::string& row : icon.rows)
            for (int w = 0; w < words; ++w)
                for (int plane = 0; plane < 4; ++plane) put_word(out, row_word(row, 16 * w, plane));
    }
    return out;
}

void emit_bank(std::ostream& out, const BankShape& shape, const std::vector<Icon>& icons,
               const std::vector<uint8_t>& bytes) {
    out << "\n// " << shape.count << " icons of " << shape.width << "x" << shape.height << ":";
    for (size_t i = 0; i < icons.size(); ++i)
        out << (i % 6 == 0 ? "\n//  " : "") << " " << i << " " << icons[i].name;
    out << "\nconst uint8_t " << shape.symbol << "[] = {";
    // Room for the five characters of "0xFF," and the terminating null.
    char buffer[8];
    for (size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(buffer, sizeof buffer, "0x%02X,", bytes[i]);
        out << (i % 16 == 0 ? "\n    " : " ") << buffer;
    }
    out << "\n};\nconst size_t " << shape.symbol << "_size = sizeof(" << shape.symbol << ");\n";
}

}  // namespace

int main(int argc, char** argv) {
    // One bank gives argc 7, and each further bank adds five.
    if (argc < 7 || (argc - 2) % 5 != 0) {
        std::fprintf(stderr,
                     "usage: iconc OUT.cpp SYMBOL COUNT WIDTH HEIGHT SOURCE [SYMBOL COUNT WIDTH "
                     "HEIGHT SOURCE ...]\n");
        return 2;
    }
    std::ostringstream text;
    // The include must precede the arrays: a const object at namespace scope is private to its
    // source file unless an earlier declaration makes it extern.
    text << "// Generated by tools/iconc from data/icons; edit the pixmaps there, not this file.\n"
            "#include \"platform/icons.hpp\"\n\nnamespace tl {\n";
    for (int a = 2; a < argc; a += 5) {
        BankShape shape{argv[a], parse_int(argv[a + 1], "icon count"),
                        parse_int(argv[a + 2], "width"), parse_int(argv[a + 3], "height"),
                        argv[a + 4]};
        // Width in words and height each go into one table byte, hence 255 * 16 pixels and 255
        // rows. At these limits a bank stays below 166 million bytes, so its offsets fit in 32
        // bits.
        if (shape.count < 1 || shape.count > 255 || shape.width < 16 || shape.width % 16 != 0 ||
            shape.width > 255 * 16 || shape.height < 1 || shape.height > 255)
            fail("arguments", "bank " + shape.symbol + " has an impossible shape");
        std::vector<Icon> icons = read_bank(shape);
        emit_bank(text, shape, icons, encode_bank(shape, icons));
    }
    text << "\n}  // namespace tl\n";
    // Written only when complete, so a failed run leaves no half file for the build to pick up.
    if (!tl::tools::write_whole_file(argv[1], text.str())) fail(argv[1], "cannot write");
    return 0;
}
