// F1's help: the keys, and the names of the icons on the waiting screen's status bar, laid over
// the screen until the next click or key.
#pragma once

#include <cstdint>

#include "text/text_table.hpp"

namespace tl {

// Shows the help over what the display shows now, waits for a click or a key (or F1 again) and
// gives the picture back exactly as it was. Takes nothing from the game: the click or key that
// ends it is not the screen's.
void show_help();

// The status bar's five places, from the rightmost (column 36) leftwards.
constexpr int kBarPlaces = 5;

// The icons the front buffer's status bar shows, from the rightmost place leftwards, places
// without an icon left out: writes them into `icons` and returns how many there are.
int shown_bar_icons(uint8_t (&icons)[kBarPlaces]);

// What the help calls `icon` on a bar that shows `icons` (as shown_bar_icons found them): the
// name of what it does there. False for an icon that is no button of a bar.
bool icon_name(uint8_t icon, const uint8_t* icons, int count, Txt* name);

}  // namespace tl
