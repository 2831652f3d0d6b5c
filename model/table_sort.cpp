#include "model/table_sort.hpp"

#include <cstdint>

#include "model/widths.hpp"
#include "model/world.hpp"

namespace tl {
namespace {

struct TableList {
    const uint8_t* entries;  // side numbers or club numbers, in list order
    int count;
    int row_base;  // table row of entry value v is row_base + v
};

bool list_of(int code, TableList& list) {
    GameState& s = game_state();
    if (is_division(code)) {
        list = {&division_club(code, 0), division_size(code), 0};
    } else if (code == kLeagueInternationals) {
        list = {s.league_international_sides, 5, 79};
    } else if (code == kUnionInternationals) {
        list = {s.union_international_sides, 5, 79};
    } else if (code >= kWorldCupGroup1 && code <= kWorldCupGroup4) {
        // World Cup team t plays as national side t + 5.
        list = {s.world_cup_groups[code - kWorldCupGroup1], 4, 84};
    } else {
        return false;
    }
    return true;
}

}  // namespace

void sort_table(int code) {
    TableList list{};
    if (!list_of(code, list)) return;
    const int n = list.count;
    uint8_t order[21];
    int8_t pts[21];
    int16_t diff[21];
    for (int i = 0; i < n; ++i) {
        order[i] = static_cast<uint8_t>(i);
        const int row = list.row_base + list.entries[i];
        if (row >= kTableRows) {
            // A list byte that names no side (damaged save data) ranks as an empty row.
            pts[i] = 0;
            diff[i] = 0;
            continue;
        }
        const TableRow& r = table_row(row);
        pts[i] = as_s8(r.table_points);
        diff[i] = as_s16(r.points_for - r.points_against);
    }
    for (int gap = n / 2; gap > 0; gap /= 2) {
        for (int i = gap; i < n; ++i) {
            for (int j = i - gap; j >= 0; j -= gap) {
                const bool lower =
                    pts[j + gap] < pts[j] || (pts[j + gap] == pts[j] && diff[j + gap] < diff[j]);
                if (!lower) break;
                const int8_t p = pts[j];
                pts[j] = pts[j + gap];
                pts[j + gap] = p;
                const int16_t d = diff[j];
                diff[j] = diff[j + gap];
                diff[j + gap] = d;
                const uint8_t o = order[j];
                order[j] = order[j + gap];
                order[j + gap] = o;
            }
        }
    }
    for (int i = 0; i < n; ++i) game_state().standings_order[code][i] = order[i];
}

}  // namespace tl
