// Polling a screen's rows and its bar together, for the list screens that offer both.
#pragma once

#include "platform/input.hpp"

namespace tl {

// Polls the rows first, then the bar, until one is hit; waits for the release. Returns the 1-based
// row, or the bar's code. Every screen that uses it keeps its codes above its row count.
int wait_row_or_hot_spot(const RowList& rows, const HotSpot* bar);

}  // namespace tl
