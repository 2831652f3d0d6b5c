// The day's results and the league results grid.
#pragma once

#include <cstdint>

namespace tl {

void results_screen();
void league_results_screen();

}  // namespace tl
