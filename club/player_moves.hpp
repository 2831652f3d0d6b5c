// Moving and swapping players between clubs.
#pragma once

#include <cstdint>

namespace tl {

void move_listed_player(int entry, int destination);
void move_player(int source, int slot, int destination);
void swap_players(int slot_a, int club_a, int slot_b, int club_b);

}  // namespace tl
