// The league table screen.
#pragma once

#include <cstdint>

namespace tl {

void league_table_screen();

// The club at table position r (1 = top) of division `code`, from its standings order.
int table_club_at(int code, int position);

// The division the table opens on: the one last browsed, or the manager's own when none was.
int table_start_division();
// The next division of the same code (1 <-> 2, 11 -> 12 -> 13 -> 11), and the other code's first.
int next_division_of_code(int code);
int other_code_first_division(int code);

}  // namespace tl
