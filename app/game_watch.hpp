// What a player outside the game (the monkey) may ask of it, in plain types, so that the host that
// asks needs nothing of the game's headers.
#pragma once

#include <cstddef>

#include "platform/host.hpp"

namespace tl {

// The strict check of the whole game: writes the first finding into `text` (at most `size` bytes)
// and returns true, or returns false when the game keeps every promise of its records.
bool find_state_fault(char* text, size_t size);

// The calendar as the state holds it: week 0..40, day 1..7.
void game_calendar(int* week, int* day);

// Of the rectangles a screen offers, the one a player who wants the season to go on would click:
// the day button of the main menu; on the match day, watching the managers' matches; on the squad
// screen a row that brings the side nearer its size,
// or the leave button once it has it; elsewhere the button in the bottom right corner that leaves
// the screen or goes on. -1 when there is none.
int season_target(const PointerTarget* targets, int count);

}  // namespace tl
