// Turns the application icon pixmap (data/icon/touchline.txt) into the pictures a desktop and the
// window need: a PNG of any size, or the RGBA pixels of one size as a C++ source for the window
// host.
//
// Usage: app_icon SOURCE png SIZE OUT.png
//        app_icon SOURCE cpp SIZE OUT.cpp
//
// A size is drawn from the largest pixmap whose side divides it, each source pixel becoming a
// SIZE/N square, so the icon keeps its hard pixel edges at every size. A size that no pixmap
// divides is refused rather than smoothed. Malformed input stops the build with the file and line.
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "pixmap_text.hpp"
#include "platform/hosts/png_writer.hpp"
#include "whole_file.hpp"

namespace {

// One drawing from the source. The "icon N" line gives side, and rows then takes exactly side
// lines of side characters, top first; read_source fails rather than return a pixmap with fewer.
struct Pixmap {
    int side = 0;
    std::vector<std::string> rows;
};

// The palette holds 1 to 16 colours, and a pixel character stands for a place in it. No two
// pixmaps have the same side, so render never has to choose between equals.
struct IconSource {
    std::vector<uint16_t> palette;
    std::vector<Pixmap> pixmaps;
};

[[noreturn]] void fail(const std::string& where, const std::string& message) {
    std::fprintf(stderr, "app_icon: %s: %s\n", where.c_str(), message.c_str());
    std::exit(1);
}

using tl::tools::colour_of;
using tl::tools::rstrip;

// Serves both the SIZE argument and the side in an "icon N" line. strtol stops at the first
// character it cannot use, so "32x" leaves *end at 'x' and fails; a number too large for long is
// clamped and then fails the limit of 1024. The lower limit of 1 keeps render from dividing by
// zero.
int parse_size(const std::string& text, const std::string& where) {
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < 1 || value > 1024)
        fail(where, "bad size '" + text + "'");
    return static_cast<int>(value);
}

// Reads in one of two states: while the open icon still lacks rows a line is pixels, otherwise it
// is a statement, a comment or blank. The palette has to come first because the pixels are checked
// against it as they are read.
IconSource read_source(const std::string& path) {
    std::ifstream in(path);
    if (!in) fail(path, "cannot read");
    IconSource source;
    Pixmap* open = nullptr;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        line = rstrip(line);
        const std::string where = path + ":" + std::to_string(number);
        // This test stands before the one for comments and blank lines, so inside an icon a blank
        // line or a line starting with '#' is taken as a row and checked like one.
        if (open && static_cast<int>(open->rows.size()) < open->side) {
            if (static_cast<int>(line.size()) != open->side)
                fail(where, "a row of " + std::to_string(open->side) + " pixels was expected");
            for (char c : line) {
                int colour = colour_of(c);
                if (c != '.' && (colour < 0 || colour >= static_cast<int>(source.palette.size())))
                    fail(where, std::string("'") + c + "' is not a colour of the palette");
            }
            open->rows.push_back(line);
            continue;
        }
        if (line.empty() || line[0] == '#') continue;
        if (line.rfind("palette ", 0) == 0) {
            if (!source.palette.empty()) fail(where, "a second palette");
            size_t at = 8;
            // Each round takes one colour, from at to the next space or the end of the line. A
            // second space in a row gives an empty word, whose size is not 3, and the line is
            // refused.
            while (at < line.size()) {
                size_t end = line.find(' ', at);
                if (end == std::string::npos) end = line.size();
                std::string word = line.substr(at, end - at);
                char* stop = nullptr;
                unsigned long value = std::strtoul(word.c_str(), &stop, 16);
                if (word.size() != 3 || *stop != '\0') fail(where, "bad colour '" + word + "'");
                source.palette.push_back(static_cast<uint16_t>(value));
                at = end + 1;
            }
            if (source.palette.empty() || source.palette.size() > 16)
                fail(where, "a palette holds 1 to 16 colours");
        } else if (line.rfind("icon ", 0) == 0) {
            if (source.palette.empty()) fail(where, "the palette must come first");
            Pixmap pixmap;
            pixmap.side = parse_size(line.substr(5), where);
            for (const Pixmap& p : source.pixmaps)
                if (p.side == pixmap.side) fail(where, "a second icon of this size");
            source.pixmaps.push_back(pixmap);
            // push_back may move the pixmaps and leave an older pointer dangling, so open is taken
            // afresh after each one. The icon before it is already full here, since its missing
            // rows would have claimed this line.
            open = &source.pixmaps.back();
        } else {
            fail(where, "expected 'palette', 'icon N', a comment or a blank line");
        }
    }
    if (open && static_cast<int>(open->rows.size()) < open->side)
        fail(path, "the last icon ends early");
    if (source.pixmaps.empty()) fail(path, "no icon");
    return source;
}

// SIZE x SIZE RGBA bytes, rows top first; transparent pixels are all zero.
std::vector<uint8_t> render(const IconSource& source, int size, const std::string& path) {
    const Pixmap* best = nullptr;
    // With pixmaps of 16 and 32, size 48 takes the 16 because 48 % 32 is 16, and size 64 takes the
    // 32.
    for (const Pixmap& p : source.pixmaps)
        if (size % p.side == 0 && (!best || p.side > best->side)) best = &p;
    if (!best)
        fail(path, "no icon divides " + std::to_string(size) + " pixels; add one whose side does");
    // At size 48 from side 16 the scale is 3: output columns 0 to 2 read source column 0, and
    // column 47 reads column 15.
    const int scale = size / best->side;
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4, 0);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int colour = colour_of(best->rows[y / scale][x / scale]);
            if (colour < 0) continue;
            uint16_t word = source.palette[colour];
            uint8_t* out = &rgba[(static_cast<size_t>(y) * size + x) * 4];
            // A palette word has four bits for each of red, green and blue, red highest: 0xF80
            // gives 15, 8 and 0.
            out[0] = tl::gun_level((word >> 8) & 15u);
            out[1] = tl::gun_level((word >> 4) & 15u);
            out[2] = tl::gun_level(word & 15u);
            out[3] = 255;
        }
    }
    return rgba;
}

// libpng calls this with each piece of the encoded picture. The io pointer is the vector that
// encode_png registered, so the PNG grows in memory and main writes it out afterwards.
void append_to(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// libpng reports failure by longjmp, so nothing with a destructor may be created after the setjmp.
bool encode_png(const std::vector<uint8_t>& rgba, int size, std::vector<uint8_t>* out) {
    std::vector<png_bytep> rows(static_cast<size_t>(size));
    for (int y = 0; y < size; ++y)
        rows[y] = const_cast<png_bytep>(&rgba[static_cast<size_t>(y) * size * 4]);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // The order matters: png_jmpbuf reads through png, so the null tests come before setjmp. A
    // later libpng error returns here with a nonzero value, and the same branch frees both
    // structs; png and info do not change between setjmp and such an error, so their values still
    // hold.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, append_to, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(size), static_cast<png_uint_32>(size), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

std::string as_cpp(const std::vector<uint8_t>& rgba, int size, const std::string& source_path) {
    std::string text = "// Generated by app_icon from " + source_path +
                       "; edit the pixmap, not this file.\n"
                       "#include \"platform/hosts/window_icon.hpp\"\n\n"
                       "namespace tl {\n\n"
                       "const uint8_t window_icon_rgba[" +
                       std::to_string(size) + " * " + std::to_string(size) + " * 4] = {";
    char number[8];
    for (size_t i = 0; i < rgba.size(); ++i) {
        std::snprintf(number, sizeof number, "%u,", static_cast<unsigned>(rgba[i]));
        text += (i % 16 == 0) ? "\n    " : " ";
        text += number;
    }
    text += "\n};\n\n}  // namespace tl\n";
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: app_icon SOURCE png|cpp SIZE OUT\n");
        return 2;
    }
    const std::string source_path = argv[1];
    const std::string kind = argv[2];
    const int size = parse_size(argv[3], "arguments");
    const std::string out_path = argv[4];
    if (kind != "png" && kind != "cpp") fail("arguments", "the output is png or cpp");

    IconSource source = read_source(source_path);
    std::vector<uint8_t> rgba = render(source, size, source_path);
    bool ok = false;
    if (kind == "png") {
        std::vector<uint8_t> encoded;
        // The && keeps a failed encoding, which may have left part of a PNG in the vector, from
        // reaching the disk.
        ok = encode_png(rgba, size, &encoded) &&
             tl::tools::write_whole_file(out_path, encoded.data(), encoded.size());
    } else {
        std::string name = source_path;
        // A path such as "/work/data/icon/a.txt" is cut to "data/icon/a.txt", so the generated
        // text does not depend on where the source tree lies. A path without "/data/" is kept
        // whole.
        if (size_t slash = name.rfind("/data/"); slash != std::string::npos)
            name = name.substr(slash + 1);
        ok = tl::tools::write_whole_file(out_path, as_cpp(rgba, size, name));
    }
    if (!ok) fail(out_path, "cannot write");
    return 0;
}
