/*
 * Checks icon data at three stages: as stored in the two banks, as painted into the work buffer,
 * and as bytes written by the iconc tool from text sources. The bank and drawing tests share a
 * small decoder that reads mask and colour planes straight from the stored bytes, so painted
 * pixels are compared with the data itself. Drawing starts from a screen filled with a colour no
 * icon uses, which makes untouched pixels recognisable. The compiler tests run the tool as a
 * process in a directory for each test and read back its output and messages.
 */
#include "platform/icons.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/draw.hpp"
#include "platform/screen.hpp"

namespace tl {
namespace {

// Colour 11 is a kit colour no icon paints, so every pixel still showing it is background.
constexpr int kPanel = 11;

// Borrows the bank's bytes. Width and height are the sizes the tests expect, not values read from
// the table, so the table can be checked against them.
struct Bank {
    const uint8_t* bytes;
    size_t size;
    int count;
    int width;
    int height;
};

// Any number other than 1 gives the second bank.
Bank bank(int number) {
    if (number == 1) return {icon_bank_1, icon_bank_1_size, kIconBank1Count, 32, 20};
    return {icon_bank_2, icon_bank_2_size, kIconBank2Count, 32, 32};
}

// Each byte is widened to 32 unsigned bits before the shift, since a byte of 0x80 or more moved up
// by 24 would not fit a signed int.
uint32_t be32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}
uint16_t be16(const uint8_t* p) {
    return static_cast<uint16_t>((p[0] << 8) | p[1]);
}

// Colour of pixel (x, y) of an icon read straight from the stored bank; -1 where the mask lets
// the background show.
int stored_pixel(const Bank& b, int index, int x, int y) {
    // The table has 8 bytes an icon, and the offset in an entry counts from the start of the bank,
    // not from the end of the table.
    const uint8_t* entry = b.bytes + 8 * index;
    const uint8_t* icon = b.bytes + be32(entry);
    const int units = entry[4], rows = entry[5];
    // The leftmost pixel is the highest bit of its word: x = 17 is word 1, bit 14.
    const int word = x / 16, bit = 15 - x % 16;
    if ((be16(icon + (y * units + word) * 2) >> bit) & 1) return -1;
    // The image follows the whole mask, which takes 80 bytes for a 32x20 icon. Each 16-pixel word
    // then has 8 bytes, two for each of its four planes.
    const uint8_t* image = icon + rows * units * 2 + (y * units + word) * 8;
    int colour = 0;
    // Plane k gives bit k of the colour, so a pixel set in planes 0, 2 and 3 has colour 13.
    for (int k = 0; k < 4; ++k) colour |= ((be16(image + 2 * k) >> bit) & 1) << k;
    return colour;
}

std::set<int> colours_of(const Bank& b, int index) {
    std::set<int> used;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) used.insert(stored_pixel(b, index, x, y));
    // Masked pixels were collected as -1; dropping it leaves only colours that are painted.
    used.erase(-1);
    return used;
}

TEST(IconBanks, EntriesDescribeContiguousIconsOfTheRightShape) {
    for (int number : {1, 2}) {
        SCOPED_TRACE(number);
        const Bank b = bank(number);
        // Sixteen pixels of a row take 10 bytes, 2 of mask and 8 of image: 400 bytes for a 32x20
        // icon, 640 for a 32x32 one.
        const size_t icon_bytes = static_cast<size_t>(b.height) * (b.width / 16) * 10;
        // A wrong size ends the test before the loop reads through the table.
        ASSERT_EQ(b.size, 8u * b.count + icon_bytes * b.count);
        for (int i = 0; i < b.count; ++i) {
            SCOPED_TRACE(i);
            const uint8_t* entry = b.bytes + 8 * i;
            EXPECT_EQ(be32(entry), 8u * b.count + icon_bytes * i);
            EXPECT_EQ(entry[4], b.width / 16);
            EXPECT_EQ(entry[5], b.height);
            EXPECT_EQ(entry[6], 0);
            EXPECT_EQ(entry[7], 0);
            // A transparent pixel with image bits set would be ORed into the background.
            const uint8_t* icon = b.bytes + be32(entry);
            for (int row = 0; row < b.height; ++row)
                for (int half = 0; half < b.width / 16; ++half) {
                    // The 2 is the number of words in a row, which holds for both banks because
                    // both are 32 pixels wide.
                    const uint16_t mask = be16(icon + (row * 2 + half) * 2);
                    for (int k = 0; k < 4; ++k) {
                        // Skips the mask at 4 bytes a row, then 16 image bytes for each earlier
                        // row and 8 for the left half.
                        const uint8_t* word = icon + b.height * 4 + row * 16 + half * 8 + 2 * k;
                        EXPECT_EQ(be16(word) & mask, 0) << "row " << row;
                    }
                }
        }
    }
}

// Shirts follow the club; every other pixel must look the same whatever kit is set, and bank 1 also
// keeps off colour 7, which is black on one picture and not on another.
TEST(IconBanks, KitColoursAppearExactlyOnTheShirtIcons) {
    const std::set<int> shirts = {2, 3, 13, 22, 23, 24, 25};
    for (int i = 0; i < kIconBank1Count; ++i) {
        SCOPED_TRACE(i);
        const std::set<int> used = colours_of(bank(1), i);
        EXPECT_EQ(used.count(8) && used.count(9), shirts.count(i) != 0);
        // The check above only says that 8 and 9 are not both there; this one also rules out
        // either alone.
        if (!shirts.count(i)) {
            EXPECT_FALSE(used.count(8) || used.count(9));
        }
        // Colour 11 must stay out because the drawing tests take it for background.
        EXPECT_FALSE(used.count(7) || used.count(10) || used.count(11));
    }
    EXPECT_EQ(colours_of(bank(2), 0), (std::set<int>{6, 7, 8, 9}));
    EXPECT_EQ(colours_of(bank(2), 1), (std::set<int>{3, 6, 7}));
}

class IconDrawing : public ::testing::Test {
  protected:
    void SetUp() override {
        reset_display();
        fill_rect(0, 0, 320, 200, kPanel);
    }
    int at(int x, int y) const { return pixel_at(work_buffer(), x, y); }
};

TEST_F(IconDrawing, MaskedIconsLetThePanelShowAndOpaqueOnesCoverTheirBox) {
    const std::set<int> masked = {7, 15, 16, 19, 20, 21, 28, 29};
    // These icons may paint only in the left 16 columns and the top 12 rows of their box.
    const std::set<int> corner_only = {19, 20, 21, 28};
    for (int i = 0; i < kIconBank1Count; ++i) {
        SCOPED_TRACE(i);
        // Every icon is drawn at the same place, so the one before must be wiped or it would show
        // through the mask.
        fill_rect(0, 0, 320, 200, kPanel);
        draw_icon(i, 10, 60);
        int panel = 0, away_from_corner = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 32; ++x) {
                // Column 10 puts the left edge at x = 80.
                const bool shows = at(80 + x, 60 + y) == kPanel;
                panel += shows;
                if (!shows && (x >= 16 || y >= 12)) ++away_from_corner;
            }
        if (masked.count(i)) {
            EXPECT_GT(panel, 0);
            EXPECT_LT(panel, 32 * 20);
        } else {
            EXPECT_EQ(panel, 0);
        }
        if (corner_only.count(i)) {
            EXPECT_EQ(away_from_corner, 0);
        }
        // Nothing outside the icon's box is touched.
        for (int x = 78; x < 114; ++x) {
            // The box covers x 80 to 111 and y 60 to 79, so these are the rows and columns that
            // touch it on each side.
            EXPECT_EQ(at(x, 59), kPanel);
            EXPECT_EQ(at(x, 80), kPanel);
        }
        for (int y = 60; y < 80; ++y) {
            EXPECT_EQ(at(79, y), kPanel);
            EXPECT_EQ(at(112, y), kPanel);
        }
    }
}

// Both entry points draw their own bank, with the icon's top-left pixel at (8 * column, y).
TEST_F(IconDrawing, IconsLandAtEightTimesTheColumn) {
    struct Case {
        int bank_number, index, column, y;
    };
    // Columns 1, 3 and 17 start halfway through a 16-pixel word. Column 36 ends exactly at the
    // right edge (288 + 32 = 320), and y = 168 with 32 rows, or 180 with 20, ends at the bottom.
    const Case cases[] = {{1, 0, 0, 0},    {1, 7, 1, 7},   {1, 30, 17, 180},
                          {1, 34, 36, 90}, {2, 0, 3, 100}, {2, 1, 36, 168}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "bank " << c.bank_number << " icon " << c.index);
        fill_rect(0, 0, 320, 200, kPanel);
        if (c.bank_number == 1) {
            draw_icon(c.index, c.column, c.y);
        } else {
            draw_large_icon(c.index, c.column, c.y);
        }
        const Bank b = bank(c.bank_number);
        int drawn = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) {
                const int ix = x - 8 * c.column, iy = y - c.y;
                const bool inside = ix >= 0 && ix < b.width && iy >= 0 && iy < b.height;
                // Pixels outside the icon get the same -1 as masked ones, so one comparison over
                // the whole screen finds both wrong and stray writes.
                const int stored = inside ? stored_pixel(b, c.index, ix, iy) : -1;
                const int expected = stored < 0 ? kPanel : stored;
                if (at(x, y) != expected) {
                    ADD_FAILURE() << "pixel " << x << "," << y << " is " << at(x, y)
                                  << ", expected " << expected;
                    // Stops at the first wrong pixel, as a misplaced icon would otherwise report
                    // hundreds.
                    return;
                }
                drawn += stored >= 0;
            }
        // Without this an icon with every pixel masked would pass with nothing painted.
        EXPECT_GT(drawn, 0);
    }
}

// The icon compiler, run on small sources of its own.
class IconCompiler : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("iconc_test_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Compiles one bank of `count` icons of 16 x `height`; returns the exit status.
    int compile(const std::string& source, int count, int height) {
        std::ofstream(dir_ / "bank.txt") << source;
        // The messages go to err.txt, which each run overwrites, so read("err.txt") speaks of the
        // latest run only.
        const std::string command =
            std::string(TOUCHLINE_BINARY_DIR "/tools/iconc ") + (dir_ / "out.cpp").string() +
            " test_bank " + std::to_string(count) + " 16 " + std::to_string(height) + " " +
            (dir_ / "bank.txt").string() + " 2> " + (dir_ / "err.txt").string();
        const int status = std::system(command.c_str());
        // system() returns a wait status, from which the exit code must be extracted; -1 stands
        // for a command that did not exit normally.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string read(const char* name) const {
        std::ifstream in(dir_ / name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::vector<int> emitted_bytes() const {
        const std::string text = read("out.cpp");
        std::vector<int> bytes;
        // Starts at the array's opening brace so that hexadecimal text before it is not counted,
        // and takes two digits after each 0x. With no array in the text the result is empty.
        for (size_t at = text.find("= {"); (at = text.find("0x", at)) != std::string::npos; at += 2)
            bytes.push_back(std::stoi(text.substr(at + 2, 2), nullptr, 16));
        return bytes;
    }

    std::filesystem::path dir_;
};

TEST_F(IconCompiler, EncodesMaskAndPlanesHighByteFirst) {
    // In the ramp pixel i has colour i, so its planes are 0x5555, 0x3333, 0x0F0F and 0x00FF. The
    // comment and the blank line must add nothing, and the 0 pixels of the window are opaque,
    // unlike its dots.
    ASSERT_EQ(compile("# a comment\n\nicon 0 ramp opaque\n0123456789abcdef\n"
                      "icon 1 window masked\n....f0f0........\n",
                      2, 1),
              0)
        << read("err.txt");
    // Two entries take 16 bytes and each icon 10, hence the offsets 16 and 26. In the window f
    // stands at pixels 4 and 6, which gives 0x0A in the high byte of every plane.
    const std::vector<int> expected = {
        0x00, 0x00, 0x00, 0x10, 1,    1,    0,    0,                 // entry 0: offset 16
        0x00, 0x00, 0x00, 0x1A, 1,    1,    0,    0,                 // entry 1: offset 26
        0x00, 0x00,                                                  // ramp: nothing shows through
        0x55, 0x55, 0x33, 0x33, 0x0F, 0x0F, 0x00, 0xFF, 0xF0, 0xFF,  // window: all but pixels 4..7
        0x0A, 0x00, 0x0A, 0x00, 0x0A, 0x00, 0x0A, 0x00,
    };
    EXPECT_EQ(emitted_bytes(), expected);
}

TEST_F(IconCompiler, RejectsMalformedSourcesWithAMessage) {
    struct Case {
        const char* source;
        // The number of icons asked for, which is what two of the cases get wrong: one icon where
        // two are due, and two where one is.
        int count;
        const char* message;
    };
    const Case cases[] = {
        {"icon 0 a opaque\n000000000000000\n", 1, "row of 15 pixels"},
        {"icon 0 a opaque\n00000000000000000\n", 1, "row of 17 pixels"},
        {"icon 0 a opaque\n0000000g00000000\n", 1, "bad character 'g'"},
        {"icon 0 a opaque\n0000000.00000000\n", 1, "transparent pixel"},
        {"icon 0 a opaque\n0000000000000000\n", 2, "1 icons, expected 2"},
        {"icon 0 a opaque\n0000000000000000\nicon 1 b opaque\n0000000000000000\n", 1,
         "more than 1 icons"},
        {"icon 1 a opaque\n0000000000000000\n", 1, "out of order"},
        {"icon 0 a shiny\n0000000000000000\n", 1, "'masked' or 'opaque'"},
        {"icon 0 a masked\n0000000000000000\n", 1, "no '.' pixel"},
        {"picture 0 a opaque\n0000000000000000\n", 1, "expected 'icon"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // Removed first, so that the check below tells whether this run wrote a file.
        std::filesystem::remove(dir_ / "out.cpp");
        EXPECT_NE(compile(c.source, c.count, 1), 0);
        EXPECT_NE(read("err.txt").find(c.message), std::string::npos) << read("err.txt");
        EXPECT_FALSE(std::filesystem::exists(dir_ / "out.cpp"));
    }
    // Kept out of the table because the loop compiles with a height of 1, and this error needs a
    // height of 2.
    EXPECT_NE(compile("icon 0 a opaque\n0000000000000000\n", 1, 2), 0);
    EXPECT_NE(read("err.txt").find("has 1 rows, expected 2"), std::string::npos) << read("err.txt");
}

}  // namespace
}  // namespace tl
