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

}  // namespace tl
