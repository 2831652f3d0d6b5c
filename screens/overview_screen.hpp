// The competition overview browser.
#pragma once

#include <cstdint>

namespace tl {

void competition_overview_screen();

// The view state on entry: the manager's own code, its first division, cups and detail off, the
// cup choice taken back from its copy.
void enter_overview();
// The bar's icons for the view state now (a count, then the icons from column 36 leftwards).
void overview_icons(uint8_t* icons /* 6 */);
// One click of the bar: changes the view state one step. Returns true for leave (99).
bool overview_click(int code);
// On leaving: the view state's copies.
void leave_overview();

}  // namespace tl
