#include "platform/draw.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "platform/screen.hpp"

namespace tl {
namespace {

using Point = std::pair<int, int>;

// A background in which every pixel has its own known colour, so any stray write shows.
void fill_background(ScreenBuffer& buffer) {
    uint32_t seed = 99;
    for (uint8_t& b : buffer.bytes) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<uint8_t>(seed >> 16);
    }
}

// The pixels that now have `colour`, drawn on a black screen.
std::vector<Point> drawn_on_black(int colour) {
    std::vector<Point> out;
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            if (pixel_at(work_buffer(), x, y) == colour) out.push_back({x, y});
        }
    }
    return out;
}

class DrawTest : public ::testing::Test {
  protected:
    void SetUp() override { reset_display(); }
};

struct FillCase {
    int x, y, width, height, colour;
    int expected_pixels;
};

TEST_F(DrawTest, FillRectWritesExactlyTheRectangleClippedToTheScreen) {
    const FillCase cases[] = {
        {3, 0, 1, 1, 15, 1},         // a single pixel inside the first word
        {14, 5, 4, 2, 2, 8},         // across the boundary of two 16-pixel words
        {16, 9, 16, 3, 0, 48},       // exactly one whole word
        {1, 20, 318, 2, 9, 636},     // partial first and last words with whole ones between
        {0, 0, 320, 200, 6, 64000},  // the whole screen
        {8, 8, 0, 5, 4, 0},          // width 0 draws nothing
        {8, 8, 5, 0, 4, 0},
        {-5, -3, 10, 5, 1, 10},    // cut at the top-left corner
        {315, 198, 20, 9, 3, 10},  // cut at the bottom-right corner
        {400, 10, 5, 5, 3, 0},     // wholly outside
        {INT_MAX - 2, 0, 10, 10, 3, 0},
        {0, 0, INT_MAX, 1, 12, 320},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "fill_rect(" << c.x << ", " << c.y << ", " << c.width
                                          << ", " << c.height << ", " << c.colour << ")");
        fill_background(work_buffer());
        ScreenBuffer before = work_buffer();
        fill_rect(c.x, c.y, c.width, c.height, c.colour);
        int inside = 0;
        for (int y = 0; y < kScreenHeight; ++y) {
            for (int x = 0; x < kScreenWidth; ++x) {
                const bool in = int64_t{x} >= c.x && int64_t{x} < int64_t{c.x} + c.width &&
                                int64_t{y} >= c.y && int64_t{y} < int64_t{c.y} + c.height;
                const int want = in ? c.colour : pixel_at(before, x, y);
                ASSERT_EQ(pixel_at(work_buffer(), x, y), want) << x << "," << y;
                inside += in;
            }
        }
        EXPECT_EQ(inside, c.expected_pixels);
    }
}

TEST_F(DrawTest, FrameOfOnePixelIsOnePixelAndLargerFramesAreTheirEdgesOnly) {
    draw_frame(10, 10, 1, 1, 13);
    EXPECT_EQ(drawn_on_black(13), (std::vector<Point>{{10, 10}}));

    reset_display();
    draw_frame(20, 30, 6, 4, 11);
    std::set<Point> want;
    for (int x = 20; x <= 25; ++x) want.insert({x, 30}), want.insert({x, 33});
    for (int y = 30; y <= 33; ++y) want.insert({20, y}), want.insert({25, y});
    const std::vector<Point> got = drawn_on_black(11);
    EXPECT_EQ(std::set<Point>(got.begin(), got.end()), want);
}

struct LineCase {
    int x0, y0, x1, y1;
    std::vector<Point> points;
};

TEST_F(DrawTest, LinesFollowTheMinorStepRule) {
    // clang-format off
    const LineCase cases[] = {
        // x0  y0  x1  y1  points
        {0,    0, 10,  3, {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 2}, {7, 2}, {8, 3},
                           {9, 3}, {10, 3}}},
        {5,    5,  5,  5, {{5, 5}}},
        {7,    2,  7,  5, {{7, 2}, {7, 3}, {7, 4}, {7, 5}}},
        {4,    9,  1,  9, {{1, 9}, {2, 9}, {3, 9}, {4, 9}}},
        // y major, stepping left: |dy| = 4 >= |dx| = 2
        {10,  10,  8, 14, {{10, 10}, {9, 11}, {9, 12}, {8, 13}, {8, 14}}},
        // a 45-degree line steps both axes every time
        {0,    3,  3,  0, {{0, 3}, {1, 2}, {2, 1}, {3, 0}}},
    };
    // clang-format on
    for (const LineCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "(" << c.x0 << "," << c.y0 << ")-(" << c.x1 << "," << c.y1 << ")");
        reset_display();
        draw_line(c.x0, c.y0, c.x1, c.y1, 7);
        const std::vector<Point> got = drawn_on_black(7);
        EXPECT_EQ(std::set<Point>(got.begin(), got.end()),
                  std::set<Point>(c.points.begin(), c.points.end()));
    }
}

TEST_F(DrawTest, ABackwardLineHasTheSameEndsAndLength) {
    const int ends[][4] = {{0, 0, 10, 3}, {3, 40, 97, 11}, {200, 5, 190, 150}, {0, 199, 319, 0}};
    for (const auto& e : ends) {
        reset_display();
        draw_line(e[0], e[1], e[2], e[3], 4);
        const size_t forward = drawn_on_black(4).size();
        reset_display();
        draw_line(e[2], e[3], e[0], e[1], 4);
        const std::vector<Point> backward = drawn_on_black(4);
        EXPECT_EQ(backward.size(), forward);
        EXPECT_EQ(pixel_at(work_buffer(), e[0], e[1]), 4);
        EXPECT_EQ(pixel_at(work_buffer(), e[2], e[3]), 4);
    }
}

TEST_F(DrawTest, LinesLeavingTheScreenAreClippedAndNeverWriteOutside) {
    // A diagonal through the screen from far outside: the visible part is drawn.
    draw_line(-1000, -1000, 1000, 1000, 5);
    EXPECT_EQ(pixel_at(work_buffer(), 0, 0), 5);
    EXPECT_EQ(pixel_at(work_buffer(), 150, 150), 5);
    EXPECT_EQ(pixel_at(work_buffer(), 199, 199), 5);
    EXPECT_EQ(drawn_on_black(5).size(), 200u);

    // Wholly off the screen, and extreme coordinates, draw nothing and finish at once.
    reset_display();
    draw_line(-10, 5, -1, 150, 5);
    draw_line(320, 0, 400, 199, 5);
    draw_line(INT_MIN, INT_MIN, INT_MIN + 5, INT_MAX, 5);
    EXPECT_TRUE(drawn_on_black(5).empty());
    draw_line(INT_MIN, 100, INT_MAX, 100, 5);
    EXPECT_EQ(drawn_on_black(5).size(), 320u);
}

// A bank with one 32x2 icon: row 0 opaque colour 3 on the left, row 1 masked except two pixels.
std::vector<uint8_t> tiny_bank() {
    return {
        0, 0, 0, 8, 2, 2, 0, 0,  // entry: offset 8, 2 words wide, 2 rows
        // mask rows (set = background shows)
        0x00, 0x00, 0xFF, 0xFF,  // row 0: left half opaque, right half masked
        0xBF, 0xFF, 0xFF, 0xFE,  // row 1: pixels 1 and 31 opaque
        // image rows: planes 0..3 of the left 16 pixels, then of the right 16, high byte first
        0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // row 0: colour 3 on the left
        0x40, 0x00, 0x00, 0x00, 0x40, 0x00, 0x40, 0x00,              // row 1: pixel 1 colour 13
        0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00,              // row 1: pixel 31 colour 3
    };
}

TEST_F(DrawTest, BankIconKeepsMaskedPixelsAndPaintsTheRest) {
    const std::vector<uint8_t> bank = tiny_bank();
    fill_rect(0, 0, 320, 200, 6);
    ASSERT_TRUE(draw_bank_icon(bank.data(), bank.size(), 1, 0, 2, 10));
    for (int i = 0; i < 32; ++i) {
        const int x = 16 + i;
        EXPECT_EQ(pixel_at(work_buffer(), x, 10), i < 16 ? 3 : 6) << i;
        const int row1 = i == 1 ? 13 : i == 31 ? 3 : 6;
        EXPECT_EQ(pixel_at(work_buffer(), x, 11), row1) << i;
    }
    EXPECT_EQ(pixel_at(work_buffer(), 15, 10), 6);
    EXPECT_EQ(pixel_at(work_buffer(), 48, 10), 6);
    EXPECT_EQ(pixel_at(work_buffer(), 16, 12), 6);
}

TEST_F(DrawTest, BadBanksAreRefusedWithoutDrawing) {
    const std::vector<uint8_t> good = tiny_bank();
    struct Bad {
        const char* what;
        std::vector<uint8_t> bank;
        int icon_count, index;
    };
    std::vector<Bad> cases;
    cases.push_back({"index past the count", good, 1, 1});
    cases.push_back({"negative index", good, 1, -1});
    cases.push_back({"entry beyond the table", good, 9, 6});
    std::vector<uint8_t> cut = good;
    cut.pop_back();
    cases.push_back({"data cut short", cut, 1, 0});
    std::vector<uint8_t> far = good;
    far[0] = 0x7F;  // offset high byte first: far beyond the bank
    cases.push_back({"offset beyond the bank", far, 1, 0});
    std::vector<uint8_t> tall = good;
    tall[5] = 200;
    cases.push_back({"more rows than stored", tall, 1, 0});
    std::vector<uint8_t> empty = good;
    empty[4] = 0;
    cases.push_back({"no width", empty, 1, 0});
    cases.push_back(
        {"table cut short", std::vector<uint8_t>(good.begin(), good.begin() + 6), 1, 0});

    for (const Bad& c : cases) {
        SCOPED_TRACE(c.what);
        reset_display();
        EXPECT_FALSE(draw_bank_icon(c.bank.data(), c.bank.size(), c.icon_count, c.index, 0, 0));
        EXPECT_TRUE(drawn_on_black(3).empty());
        EXPECT_TRUE(drawn_on_black(13).empty());
    }
    EXPECT_FALSE(draw_bank_icon(nullptr, 0, 1, 0, 0, 0));
}

TEST_F(DrawTest, BankIconPartlyOffTheScreenDrawsOnlyItsVisiblePart) {
    const std::vector<uint8_t> bank = tiny_bank();
    EXPECT_TRUE(draw_bank_icon(bank.data(), bank.size(), 1, 0, 38, 199));
    EXPECT_EQ(drawn_on_black(3).size(), 16u);  // row 0's left half at x 304..319
    reset_display();
    EXPECT_TRUE(draw_bank_icon(bank.data(), bank.size(), 1, 0, -2, -1));
    EXPECT_EQ(pixel_at(work_buffer(), 15, 0), 3);  // row 1, pixel 31
    EXPECT_EQ(drawn_on_black(13).size() + drawn_on_black(3).size(), 1u);
}

}  // namespace
}  // namespace tl
