// The squad and team selection screen, the national side's selection and the staff screen.
#pragma once

#include <cstdint>

namespace tl {

// forced = 1 is the match day's line-up check: the manager cannot leave until the side is legal.
void squad_screen(int forced);
void international_squad_screen();
void staff_screen();
// Read-only list of national side `side` (0..20).
void national_squad_view(int side);

// The rules behind the clicks, callable without a screen.

// A click on a player's row: an available player goes in or out of the side; an absent one, or a
// slot beyond the squad, changes nothing. Returns whether anything changed.
bool toggle_club_selection(int club, int slot);
// The same for entry `entry` (0..19) of national side `side`.
bool toggle_national_selection(int side, int entry);
// A club side of a manager in `division` (below 3: league) with `selected` players may play.
bool club_side_has_right_size(int division, int selected);
// A national side `side` (0..4 league, 5..9 union) with `selected` players may play.
bool national_side_has_right_size(int side, int selected);
// Whether the screen may be left with `selected` players picked: the side has its size, or it is
// short only because every available player of the squad is already in it.
bool club_side_may_leave(int club, int division, int selected);
bool national_side_may_leave(int side, int selected);
// A staff screen code 1..12: scout, physio or coach of manager `m` to level 0..3.
void hire_staff(int m, int code);

}  // namespace tl
