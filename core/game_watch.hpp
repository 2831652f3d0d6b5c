// What a player outside the game (the monkey) may ask of it, in plain types, so that the host that
// asks needs nothing of the game's headers.
#pragma once

#include <cstddef>

namespace tl {

// The strict check of the whole game: writes the first finding into `text` (at most `size` bytes)
// and returns true, or returns false when the game keeps every promise of its records.
bool find_state_fault(char* text, size_t size);

// The calendar as the state holds it: week 0..40, day 1..7.
void game_calendar(int* week, int* day);

}  // namespace tl
