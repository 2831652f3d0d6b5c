// The international match engine.
#pragma once

#include <cstdint>

namespace tl {

// home and away are nation numbers; competition 9, 10 or 15..19.
void play_international_match(int home, int away, int competition);
void credit_international_scorers(int side, int side_number, uint8_t tries, uint8_t goals,
                                  uint8_t drops);

}  // namespace tl
