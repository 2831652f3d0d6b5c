// picturec OUT.cpp {NAME TABLE FILE.pix}...: turns the text pixmaps of the built-in pictures into
// packed arrays for picture_slots. Each picture is packed with our packer and decoded again with
// the game's decoder; the build fails unless that gives back exactly the source picture.
//
// picturec --ppm FILE.pix OUT.ppm writes a viewable image of one pixmap.
//
// Pixmap: lines starting with '#' are comments; then a palette line of 16 words of 3 hex digits
// (0xRGB, colour 0 first); then 200 rows of 320 hex digits, one colour number per pixel.
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/pp20_codec.hpp"

namespace {

// Parses text pixmaps, lays each out as four bit planes followed by the palette, packs that and
// emits C++ source holding the packed bytes. main takes each triple through read_pixmap,
// to_planar, pack and a trial pp20_unpack, gathering text in two streams that are joined and
// written once all triples have passed. write_ppm shares the parser but goes from colour numbers
// straight to RGB. The parser hands problems back as text for its caller to print.
constexpr int kWidth = 320;
constexpr int kHeight = 200;

// After a successful read every pixel is 0..15, so write_ppm can index palette with it unchecked
// and to_planar needs just four bits of it.
struct Pixmap {
    uint16_t palette[16];
    std::vector<uint8_t> pixels;  // kWidth * kHeight colour numbers
};

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// On failure *error is set and *pix may be partly filled, so use *pix only after true.
bool read_pixmap(const std::string& path, Pixmap* pix, std::string* error) {
    std::ifstream in(path);
    if (!in) return *error = "cannot open", false;
    std::string line;
    std::vector<std::string> lines;
    while (std::getline(in, line)) {
        // This also drops the carriage return of CRLF files, which would otherwise make a row 321
        // characters long.
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
            line.pop_back();
        // Skipped lines are not counted: the row numbers in the messages below start at 0 after
        // the palette line and are not file line numbers.
        if (line.empty() || line[0] == '#') continue;
        lines.push_back(line);
    }
    if (lines.size() != 1 + kHeight) {
        return *error = "expected a palette line and 200 rows, found " +
                        std::to_string(lines.size()) + " lines",
               false;
    }
    std::istringstream words(lines[0]);
    std::string word;
    int n = 0;
    while (words >> word) {
        // Testing n before the store below refuses a 17th word instead of writing past
        // palette[15]; too few words are caught after the loop.
        if (n == 16 || word.size() != 3) return *error = "palette: 16 words of 3 hex digits", false;
        uint16_t v = 0;
        for (char c : word) {
            const int d = hex_digit(c);
            if (d < 0) return *error = "palette: bad hex digit", false;
            // Each digit shifts the earlier ones up four bits: "f80" goes 0xF, 0xF8, 0xF80.
            v = static_cast<uint16_t>(v << 4 | d);
        }
        pix->palette[n++] = v;
    }
    if (n != 16) return *error = "palette: 16 words of 3 hex digits", false;
    pix->pixels.assign(kWidth * kHeight, 0);
    for (int y = 0; y < kHeight; ++y) {
        const std::string& row = lines[1 + y];
        if (row.size() != kWidth) {
            return *error = "row " + std::to_string(y) + ": expected 320 hex digits", false;
        }
        for (int x = 0; x < kWidth; ++x) {
            const int d = hex_digit(row[x]);
            if (d < 0) return *error = "row " + std::to_string(y) + ": bad hex digit", false;
            pix->pixels[y * kWidth + x] = static_cast<uint8_t>(d);
        }
    }
    return true;
}

// The planes take bytes 0..31999 and the palette the 32 bytes after them, so kPictureSize must be
// at least 32032.
std::vector<uint8_t> to_planar(const Pixmap& pix) {
    std::vector<uint8_t> out(tl::kPictureSize, 0);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const int colour = pix.pixels[y * kWidth + x];
            for (int k = 0; k < 4; ++k) {
                // Bit k of the colour goes to plane k, with the leftmost pixel in the top bit.
                // Colour 5 at x = 10, y = 1 sets mask 0x20 in bytes 41 (plane 0) and 16041 (plane
                // 2).
                if (colour >> k & 1) out[8000 * k + 40 * y + x / 8] |= uint8_t(0x80 >> (x % 8));
            }
        }
    }
    for (int n = 0; n < 16; ++n) {
        // Palette words are stored high byte first whatever the host's byte order: 0xF80 becomes
        // 0x0F, 0x80.
        out[32000 + 2 * n] = static_cast<uint8_t>(pix.palette[n] >> 8);
        out[32001 + 2 * n] = static_cast<uint8_t>(pix.palette[n]);
    }
    return out;
}

int write_ppm(const std::string& in_path, const std::string& out_path) {
    Pixmap pix;
    std::string error;
    if (!read_pixmap(in_path, &pix, &error)) {
        std::fprintf(stderr, "picturec: %s: %s\n", in_path.c_str(), error.c_str());
        return 1;
    }
    std::vector<uint8_t> ppm;
    // The size is spelled out here and must change together with kWidth and kHeight.
    const std::string header = "P6\n320 200\n255\n";
    ppm.assign(header.begin(), header.end());
    for (uint8_t c : pix.pixels) {
        const uint16_t w = pix.palette[c];
        // Multiplying by 17 stretches 0..15 exactly onto 0..255: 8 gives 136 and 15 gives 255.
        for (int shift : {8, 4, 0}) ppm.push_back(static_cast<uint8_t>((w >> shift & 15) * 17));
    }
    if (!tl::pp20::write_file(out_path, ppm)) {
        std::fprintf(stderr, "picturec: cannot write %s\n", out_path.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Four arguments can never form whole triples, since (4 - 2) % 3 is 2, so this mode cannot
    // hide a build call.
    if (argc == 4 && std::string(argv[1]) == "--ppm") return write_ppm(argv[2], argv[3]);
    if (argc < 2 || (argc - 2) % 3 != 0 || (argc - 2) / 3 != tl::kPictureSlots) {
        std::fprintf(stderr,
                     "usage: picturec OUT.cpp {NAME TABLE FILE.pix} x %d\n"
                     "       picturec --ppm FILE.pix OUT.ppm\n",
                     tl::kPictureSlots);
        return 2;
    }
    // Kept apart because every array must be defined before the slot table that refers to it.
    std::ostringstream arrays;
    std::ostringstream slots;
    for (int i = 2; i < argc; i += 3) {
        const std::string name = argv[i];
        const std::string table = argv[i + 1];
        const std::string path = argv[i + 2];
        Pixmap pix;
        std::string error;
        if (!read_pixmap(path, &pix, &error)) {
            std::fprintf(stderr, "picturec: %s: %s\n", path.c_str(), error.c_str());
            return 1;
        }
        const std::vector<uint8_t> picture = to_planar(pix);
        std::vector<uint8_t> packed;
        if (!tl::pp20::pack(picture.data(), picture.size(), &packed)) {
            std::fprintf(stderr, "picturec: %s: cannot pack\n", path.c_str());
            return 1;
        }
        // The nonzero fill makes bytes the decoder leaves unwritten show up as a difference; a
        // zero fill could pass for blank picture areas.
        std::vector<uint8_t> check(tl::kPictureSize, 0xA5);
        size_t size = 0;
        const tl::UnpackStatus status =
            tl::pp20_unpack(packed.data(), packed.size(), check.data(), check.size(), &size);
        // A message ending in "(ok)" means decoding reported no error but the size or bytes
        // differ.
        if (status != tl::UnpackStatus::ok || size != picture.size() || check != picture) {
            std::fprintf(stderr, "picturec: %s: the decoder does not give back the picture (%s)\n",
                         path.c_str(), tl::pp20::status_text(status));
            return 1;
        }
        std::printf("picturec: %s: %zu bytes packed\n", name.c_str(), packed.size());
        arrays << "// " << name << ": " << packed.size() << " bytes packed\n";
        arrays << "const uint8_t " << name << "_packed[" << packed.size() << "] = {";
        for (size_t k = 0; k < packed.size(); ++k) {
            arrays << (k % 20 == 0 ? "\n    " : " ") << static_cast<int>(packed[k]) << ",";
        }
        arrays << "\n};\n\n";
        // Slots follow argument order. name becomes part of an identifier, so it must be valid in
        // one and unique, and table is pasted unquoted as an expression.
        slots << "    {\"" << name << "\", " << name << "_packed, sizeof " << name << "_packed, "
              << table << "},\n";
    }
    std::ostringstream out;
    out << "// Generated by picturec from data/pictures; edit the pixmaps, not this file.\n"
        << "#include \"platform/picture.hpp\"\n\nnamespace tl {\n\nnamespace {\n\n"
        << arrays.str() << "}  // namespace\n\n"
        << "const PictureSlot picture_slots[kPictureSlots] = {\n"
        << slots.str() << "};\n\n}  // namespace tl\n";
    const std::string text = out.str();
    // Reached only when every picture has passed, so a bad pixmap leaves an existing OUT.cpp
    // untouched.
    if (!tl::pp20::write_file(argv[1], std::vector<uint8_t>(text.begin(), text.end()))) {
        std::fprintf(stderr, "picturec: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
