// The application icon: the menu's PNGs and the window's pixels must be the pixmap under data/icon,
// scaled by whole numbers with no smoothing, and a broken pixmap must stop the build.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/hosts/png_writer.hpp"
#include "platform/hosts/window_icon.hpp"
#include "tests/hosts/process.hpp"

namespace tl {
namespace {

namespace fs = std::filesystem;

const std::string kSource = std::string(TOUCHLINE_SOURCE_DIR) + "/data/icon/touchline.txt";
const std::string kTool = std::string(TOUCHLINE_BINARY_DIR) + "/tools/app_icon";

std::string menu_icon(int size) {
    return std::string(TOUCHLINE_BINARY_DIR) + "/icons/hicolor/" + std::to_string(size) + "x" +
           std::to_string(size) + "/apps/touchline.png";
}

// The pixmap file read independently of the tool: palette words and the rows of each block.
struct Art {
    std::vector<unsigned> palette;
    std::vector<std::vector<std::string>> blocks;  // each block's rows, in file order
};

Art read_art() {
    Art art;
    std::ifstream in(kSource);
    std::string line;
    size_t rows_left = 0;
    while (std::getline(in, line)) {
        if (rows_left > 0) {
            art.blocks.back().push_back(line);
            --rows_left;
        } else if (line.rfind("palette ", 0) == 0) {
            std::istringstream words(line.substr(8));
            std::string word;
            while (words >> word) art.palette.push_back(std::stoul(word, nullptr, 16));
        } else if (line.rfind("icon ", 0) == 0) {
            rows_left = std::stoul(line.substr(5));
            art.blocks.emplace_back();
        }
    }
    return art;
}

// The RGBA pixels of a PNG, whatever its stored format; empty when it cannot be read.
std::vector<uint8_t> read_rgba(const std::string& path, unsigned* width, unsigned* height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) return {};
    *width = image.width;
    *height = image.height;
    return rgba;
}

// What pixel (x, y) of a picture `size` wide drawn from `block` must be.
void expected_pixel(const Art& art, const std::vector<std::string>& block, int size, int x, int y,
                    uint8_t out[4]) {
    const int scale = size / static_cast<int>(block.size());
    const char c = block[y / scale][x / scale];
    if (c == '.') {
        out[0] = out[1] = out[2] = out[3] = 0;
        return;
    }
    const unsigned word = art.palette[c <= '9' ? c - '0' : c - 'a' + 10];
    out[0] = gun_level((word >> 8) & 15u);
    out[1] = gun_level((word >> 4) & 15u);
    out[2] = gun_level(word & 15u);
    out[3] = 255;
}

int mismatches(const Art& art, const std::vector<std::string>& block, int size,
               const uint8_t* rgba) {
    int differing = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            uint8_t want[4];
            expected_pixel(art, block, size, x, y, want);
            const uint8_t* got = rgba + (static_cast<size_t>(y) * size + x) * 4;
            // A transparent pixel's colour does not show, only its alpha counts.
            const int channels = want[3] == 0 ? 1 : 4;
            for (int i = 4 - channels; i < 4; ++i)
                if (got[i] != want[i]) {
                    ++differing;
                    break;
                }
        }
    return differing;
}

TEST(AppIcon, TheSourceHasTheBlocksEveryMenuSizeNeeds) {
    const Art art = read_art();
    ASSERT_FALSE(art.palette.empty());
    ASSERT_LE(art.palette.size(), 16u);
    ASSERT_EQ(art.blocks.size(), 2u);
    for (const auto& block : art.blocks)
        for (const std::string& row : block) EXPECT_EQ(row.size(), block.size()) << row;
}

// Each menu size from the largest block that divides it: 48 needs the small block, twice.
TEST(AppIcon, EveryMenuSizeIsItsBlockScaledByAWholeNumber) {
    const Art art = read_art();
    ASSERT_EQ(art.blocks.size(), 2u);
    const auto& large = art.blocks[0];
    const auto& small = art.blocks[1];
    ASSERT_EQ(large.size(), 32u);
    ASSERT_EQ(small.size(), 24u);
    struct Case {
        int size;
        const std::vector<std::string>* block;
    } cases[] = {{32, &large}, {48, &small}, {64, &large}, {128, &large}, {256, &large}};
    for (const Case& c : cases) {
        unsigned width = 0, height = 0;
        std::vector<uint8_t> rgba = read_rgba(menu_icon(c.size), &width, &height);
        ASSERT_FALSE(rgba.empty()) << menu_icon(c.size);
        EXPECT_EQ(width, static_cast<unsigned>(c.size));
        ASSERT_EQ(height, static_cast<unsigned>(c.size));
        EXPECT_EQ(mismatches(art, *c.block, c.size, rgba.data()), 0) << c.size << " pixels";
    }
}

// The art must read as an icon on any panel: opaque in the middle, see-through in a corner, and
// using more than one or two colours.
TEST(AppIcon, TheIconHasAShapeAndColours) {
    unsigned width = 0, height = 0;
    std::vector<uint8_t> rgba = read_rgba(menu_icon(256), &width, &height);
    ASSERT_EQ(width, 256u);
    int opaque = 0, clear = 0;
    std::vector<uint32_t> colours;
    for (size_t i = 0; i < rgba.size(); i += 4) {
        if (rgba[i + 3] == 0) {
            ++clear;
            continue;
        }
        EXPECT_EQ(rgba[i + 3], 255) << "a half-transparent pixel is a smoothed edge";
        ++opaque;
        uint32_t rgb = rgba[i] << 16 | rgba[i + 1] << 8 | rgba[i + 2];
        bool seen = false;
        for (uint32_t c : colours) seen = seen || c == rgb;
        if (!seen) colours.push_back(rgb);
    }
    EXPECT_GT(opaque, 256 * 256 / 4);
    EXPECT_GT(clear, 256 * 256 / 8);
    EXPECT_EQ(rgba[3], 0) << "the top left corner shows the panel behind";
    EXPECT_GE(colours.size(), 6u);
}

TEST(AppIcon, TheWindowGetsTheMenuIconOfItsSize) {
    unsigned width = 0, height = 0;
    std::vector<uint8_t> rgba = read_rgba(menu_icon(kWindowIconSize), &width, &height);
    ASSERT_EQ(width, static_cast<unsigned>(kWindowIconSize));
    ASSERT_EQ(rgba.size(), sizeof window_icon_rgba);
    int differing = 0;
    for (size_t i = 0; i < rgba.size(); i += 4)
        for (size_t k = 0; k < 4; ++k)
            if (rgba[i + 3] != 0 && rgba[i + k] != window_icon_rgba[i + k]) {
                ++differing;
                break;
            }
    EXPECT_EQ(differing, 0);
    int clear_differing = 0;
    for (size_t i = 3; i < rgba.size(); i += 4)
        clear_differing += (rgba[i] == 0) != (window_icon_rgba[i] == 0);
    EXPECT_EQ(clear_differing, 0);
}

// The tool must stop the build on a pixmap it cannot draw faithfully, and leave no output that a
// later build would take as up to date.
TEST(AppIcon, TheToolRefusesWhatItCannotDrawSharply) {
    if (!test::executable(kTool)) GTEST_SKIP() << "the tool is not built: " << kTool;
    const fs::path dir = fs::temp_directory_path() / ("touchline-icon-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string good_block = "icon 2\n0.\n.1\n";
    struct Case {
        const char* what;
        std::string source;
        const char* size;
        const char* message;
    } cases[] = {
        {"a size no block divides", "palette 000 FFF\n" + good_block, "5", "no icon divides 5"},
        {"a short row", "palette 000 FFF\nicon 2\n0.\n1\n", "4", ":4: a row of 2"},
        {"a colour beyond the palette", "palette 000 FFF\nicon 2\n02\n..\n", "2", ":3: '2'"},
        {"no palette", good_block, "2", ":1: the palette must come first"},
        {"an icon cut short", "palette 000 FFF\nicon 2\n0.\n", "2", "ends early"},
        {"a bad palette word", "palette 000 FFFF\n" + good_block, "2", "bad colour 'FFFF'"},
    };
    for (const Case& c : cases) {
        const std::string source = (dir / "icon.txt").string();
        const std::string out = (dir / "out.png").string();
        std::ofstream(source) << c.source;
        fs::remove(out);
        test::Run run = test::run_program({kTool, source, "png", c.size, out});
        EXPECT_EQ(run.status, 1) << c.what;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << ": " << run.err;
        EXPECT_FALSE(fs::exists(out)) << c.what;
    }
    // The same little pixmap is drawn when nothing is wrong with it, so the refusals above are
    // the faults' doing.
    const std::string source = (dir / "icon.txt").string();
    const std::string out = (dir / "out.png").string();
    std::ofstream(source) << "palette 000 FFF\n" + good_block;
    test::Run run = test::run_program({kTool, source, "png", "6", out});
    EXPECT_EQ(run.status, 0) << run.err;
    unsigned width = 0, height = 0;
    std::vector<uint8_t> rgba = read_rgba(out, &width, &height);
    ASSERT_EQ(width, 6u);
    // Top right is the transparent pixel, bottom right the white one, each three pixels square.
    EXPECT_EQ(rgba[(0 * 6 + 5) * 4 + 3], 0);
    EXPECT_EQ(rgba[(2 * 6 + 3) * 4 + 3], 0);
    EXPECT_EQ(rgba[(3 * 6 + 3) * 4 + 0], gun_level(15));
    EXPECT_EQ(rgba[(5 * 6 + 5) * 4 + 3], 255);
    EXPECT_EQ(rgba[(2 * 6 + 2) * 4 + 0], 0);
    EXPECT_EQ(rgba[(2 * 6 + 2) * 4 + 3], 255);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace tl
