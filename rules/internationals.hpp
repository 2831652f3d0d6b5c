// The international match engine.
#pragma once

#include <cstdint>

#include "rules/match_report.hpp"

namespace tl {

// home and away are nation numbers; competition 9, 10 or 15..19. Books the match and reports
// what happened.
MatchReport play_international_match(int home, int away, int competition);
// The scorers of national side `side_number`, listed in `side`; nothing of the players is booked.
void credit_international_scorers(int side_number, uint8_t tries, uint8_t goals, uint8_t drops,
                                  SideReport& side);

}  // namespace tl
