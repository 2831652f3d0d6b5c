#include "screens/fitting_text.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/screen.hpp"

namespace tl {
namespace {

// The leftmost and rightmost x holding colour 3 on rows y..y+7, and the height of the ink.
struct Ink {
    int left = 999, right = -1, rows = 0;
};
Ink ink_of(int y) {
    Ink k;
    for (int py = y; py < y + 8; ++py) {
        bool any = false;
        for (int x = 0; x < 320; ++x) {
            if (pixel_at(work_buffer(), x, py) != 3) continue;
            any = true;
            if (x < k.left) k.left = x;
            if (x > k.right) k.right = x;
        }
        k.rows += any;
    }
    return k;
}

TEST(FittingText, LinesStartWhereAskedOrMoveLeftOrShrink) {
    struct Case {
        int column, length;
        int left_at_most, left_at_least;
        int right_at_least;
        bool small;
    };
    const Case cases[] = {
        {6, 20, 48, 48, 200, false},  // fits: starts at column 6
        {6, 35, 40, 40, 310, false},  // would end at column 41: moved to column 5
        {1, 39, 8, 8, 310, false},    // columns 1 to 39
        {1, 40, 8, 0, 230, true},     // would touch the left frame: the small font
        {0, 40, 0, 0, 310, false},    // asked for column 0: the whole width
        {1, 52, 8, 0, 300, true},     // far too long: the small font, moved left
    };
    for (const Case& c : cases) {
        clear_buffer(work_buffer());
        print_line_fitting(c.column, 10, 3, "%s",
                           std::string(static_cast<size_t>(c.length), 'M').c_str());
        const Ink k = ink_of(10);
        EXPECT_LE(k.left, c.left_at_most) << c.length;
        EXPECT_GE(k.left, c.left_at_least) << c.length;
        EXPECT_LT(k.right, c.column == 0 ? 320 : 319) << c.length;
        EXPECT_GE(k.right, c.right_at_least) << c.length;
        EXPECT_EQ(k.rows <= 5, c.small) << c.length;
    }
}

TEST(FittingText, SmallColumnsAndCuts) {
    // "MORE..." ends with a dot in its glyph's second column: it still fits from column 35.
    EXPECT_EQ(small_column_fitting(35, "MORE..."), 35);
    EXPECT_EQ(small_column_fitting(35, "SUITE..."), 34);
    EXPECT_EQ(small_column_fitting(35, "MORE..M"), 34);
    EXPECT_EQ(small_column_fitting(3, std::string(60, 'A').c_str()), 0);
    // A blank pixel must stay before the next column: "14 DAYS" from x 192 inks x 231, just
    // before x 232 of column 29; "7 DAYS" and "14 GG." (a dot of two pixels) leave room.
    EXPECT_FALSE(small_ends_before(24, "14 DAYS", 29));
    EXPECT_TRUE(small_ends_before(24, "14 DAYS", 30));
    EXPECT_TRUE(small_ends_before(24, "7 DAYS", 29));
    EXPECT_TRUE(small_ends_before(24, "14 GG.", 29));
    EXPECT_TRUE(small_ends_before(24, "", 25));
    char b[6];
    EXPECT_STREQ(cut_to("HABILIDAD", 5, b), "HABIL");
    EXPECT_STREQ(cut_to("DROP", 5, b), "DROP");
}

}  // namespace
}  // namespace tl
