// The club history, the league summary graph, the World Cup groups and the international tables.
#pragma once

#include <cstdint>

namespace tl {

void club_history_screen();
void league_summary_screen();
void world_cup_groups_screen();
void international_tables_screen();

// The graph's geometry for a division code: the axis height k, the positions labelled, and the
// y of a bar's top for position 1 less 6 (so position p's bar starts at base + 6p).
struct SummaryScale {
    int k;
    int positions;
    int base;
};
SummaryScale summary_scale(int division);
// The bar of week w (x 8w, 6 wide, up from y 160): its top, or -1 when the week has none (before
// week 3, after the current week, or no position recorded).
int summary_bar_top(int manager_index, int week);

// The national side at table position r (1 = top) of the league (code 10) or union (code 9)
// internationals, and the World Cup team at position r of group g (0..3).
int international_side_at(int code, int position);
int world_cup_team_at(int group, int position);

}  // namespace tl
