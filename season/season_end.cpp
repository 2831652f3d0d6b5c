/*
 * Zeroes the counts of table rows kClubsInPlay up to kTableRows, stopping short of each row's
 * home_results field.
 */
#include "season/season_end.hpp"

#include <cstddef>
#include <cstring>

#include "core/world.hpp"

namespace tl {

void end_season() {}  // not built yet

void clear_international_tables() {
    for (int row = kClubsInPlay; row < kTableRows; ++row) {
        std::memset(&table_row(row), 0, offsetof(TableRow, home_results));
    }
}

}  // namespace tl
