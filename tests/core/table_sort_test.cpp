#include "model/table_sort.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "model/world.hpp"

namespace tl {
namespace {

class TableSort : public ::testing::Test {
  protected:
    void SetUp() override {
        reset_world();
        for (int i = 0; i < 74; ++i)
            game_state().division_lists[i] = static_cast<uint8_t>(i < 35 ? i : i + 5);
        for (int i = 0; i < 5; ++i) {
            game_state().league_international_sides[i] = static_cast<uint8_t>(i);
            game_state().union_international_sides[i] = static_cast<uint8_t>(5 + i);
        }
    }
    static void set_row(int row, int points, int points_for, int points_against) {
        table_row(row).table_points = static_cast<uint8_t>(points);
        table_row(row).points_for = static_cast<uint16_t>(points_for);
        table_row(row).points_against = static_cast<uint16_t>(points_against);
    }
    static std::vector<int> order(int code, int n) {
        const uint8_t* o = game_state().standings_order[code];
        return std::vector<int>(o, o + n);
    }
};

TEST_F(TableSort, AscendingByPointsThenDifference) {
    // Division 1 holds clubs 0..13 at positions 0..13; give them scrambled points.
    const int points[14] = {4, 10, 0, 7, 10, 2, 7, 9, 1, 3, 8, 6, 5, 11};
    for (int p = 0; p < 14; ++p) set_row(p, points[p], 100, 100);
    set_row(1, 10, 150, 100);  // +50 beats club 4 on difference
    set_row(4, 10, 90, 100);   // -10
    set_row(3, 7, 0, 200);     // -200, below club 6
    sort_table(1);
    EXPECT_EQ(order(1, 14), (std::vector<int>{2, 8, 5, 9, 0, 12, 11, 3, 6, 10, 7, 4, 1, 13}));
}

TEST_F(TableSort, PointsAreSignedBytesAndDifferenceSigned16) {
    // Position 0 has 200 points, which as a signed byte is below 0: it sorts to the bottom.
    set_row(14, 200, 0, 0);
    set_row(15, 0, 0, 60000);  // 0 - 60000 wraps to +5536 in 16 bits
    set_row(16, 0, 0, 10);
    for (int p = 3; p < 21; ++p) set_row(14 + p, 1, 0, 0);
    sort_table(2);
    const std::vector<int> o = order(2, 21);
    EXPECT_EQ(o[0], 0);
    EXPECT_EQ(o[1], 2);
    EXPECT_EQ(o[2], 1);
}

TEST_F(TableSort, InternationalAndGroupTablesUseTheSidesRows) {
    // Union international side 5 + e is row 84 + e; league side e is row 79 + e.
    const int union_points[5] = {3, 9, 1, 5, 7};
    for (int e = 0; e < 5; ++e) {
        set_row(84 + e, union_points[e], 0, 0);
        set_row(79 + e, 8 - e, 0, 0);
    }
    sort_table(9);
    EXPECT_EQ(order(9, 5), (std::vector<int>{2, 0, 3, 4, 1}));
    sort_table(10);
    EXPECT_EQ(order(10, 5), (std::vector<int>{4, 3, 2, 1, 0}));

    // Group 2 holds World Cup teams 12, 3, 7, 0: rows 84 + t.
    const uint8_t teams[4] = {12, 3, 7, 0};
    for (int i = 0; i < 4; ++i) game_state().world_cup_groups[1][i] = teams[i];
    set_row(84 + 12, 4, 0, 0);
    set_row(84 + 3, 0, 0, 0);
    set_row(84 + 7, 6, 0, 0);
    set_row(84 + 0, 2, 0, 0);
    sort_table(17);
    EXPECT_EQ(order(17, 4), (std::vector<int>{1, 3, 0, 2}));
}

TEST_F(TableSort, EqualSidesEndInTheShellSortsOrderNotTheListOrder) {
    // Points 0, 1, 0, 0: the gap-2 pass moves the fourth side past the second, and the gap-1 pass
    // finds nothing to exchange. A stable sort would give 0, 2, 3, 1.
    for (int t = 0; t < 4; ++t) game_state().world_cup_groups[0][t] = static_cast<uint8_t>(t);
    const int points[4] = {0, 1, 0, 0};
    for (int t = 0; t < 4; ++t) set_row(84 + t, points[t], 0, 0);
    sort_table(kWorldCupGroup1);
    EXPECT_EQ(order(kWorldCupGroup1, 4), (std::vector<int>{0, 3, 2, 1}));
}

TEST_F(TableSort, TiesKeepTheShellSortsOwnOrder) {
    // All equal: nothing is ever exchanged, so the order is the list order.
    sort_table(13);
    EXPECT_EQ(order(13, 13), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    // Code 3 is not a table: its row stays untouched.
    game_state().standings_order[3][0] = 77;
    sort_table(3);
    EXPECT_EQ(game_state().standings_order[3][0], 77);
}

}  // namespace
}  // namespace tl
