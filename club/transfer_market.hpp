// The public transfer list.
#pragma once

#include <cstdint>

namespace tl {

// A player's value moved by -15 % .. +14 % (one draw), cut to whole thousands, plus 1000.
int32_t asking_price(uint32_t value);

// Fills every empty entry of the public list (0..11 from league clubs, 12..15 from union clubs).
// An entry stays empty when no club of its range can give a player.
void refill_transfer_list();

}  // namespace tl
