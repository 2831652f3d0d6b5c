// The training screen.
#pragma once

#include <cstdint>

namespace tl {

void training_screen();

// A click on row r (1-based) of the current manager's squad: a fit player's activity moves on to
// the next (after KICKING comes REST); an unavailable player, or a row below the squad, changes
// nothing. Returns whether anything changed.
bool training_click(int row);

}  // namespace tl
