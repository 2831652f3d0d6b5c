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

// Of the targets a screen offers, the one a passive manager clicks, or -1 for none (the passive
// host then clicks the first): on the match day, watching the managers' matches; on the squad
// screen a row that brings the side nearer its size, or the leave button once it has it; yes to
// a question; elsewhere the screen's leave target (a notice's continue, the job offer's refusal).
// What it picks is what the reference seasons were played with, so it stays as it is.
int season_target(const WaitRequest& request);

// The target that moves the game on, for a player who wants the season to go on: the target the
// screen names as going on (the day button, a notice's continue, a screen's leave where leaving
// is its only way on), but on the squad screen a row that brings the side nearer its size until
// it has it. -1 when there is none.
int go_on_target(const WaitRequest& request);

}  // namespace tl
