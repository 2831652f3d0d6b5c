// Ordering of the league, international and World Cup group tables.
#pragma once

namespace tl {

// Rebuilds the `standings_order` row of competition code 1, 2, 9, 10, 11, 12, 13 or 16..19:
// ascending, so the last entry is the leader. Other codes are left alone.
void sort_table(int code);

}  // namespace tl
