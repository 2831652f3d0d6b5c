// The pieces most screens share: the status bar, the message box, and polling a screen's hot spots
// or rows until the player picks one.
#pragma once

#include <cstdint>

#include "platform/input.hpp"

namespace tl {

// icons: a count followed by that many bank-1 icon numbers.
void draw_status_bar(const uint8_t* icons);

// Shows text 177 + k in a box over the current screen for `seconds` or until a button is held.
void show_message(int k, int seconds);

// Polls the list until a hot spot is hit, waits for the release and returns its code.
int wait_hot_spot(const HotSpot* list);
// The same for a row list: returns the 1-based row.
int wait_row(const RowList& rows);

}  // namespace tl
