// The public transfer list.
#pragma once

#include <cstdint>

namespace tl {

// A player's value moved by -15 % .. +14 % (one draw), cut to whole thousands, plus 1000.
int32_t asking_price(uint32_t value);

// Fills every empty entry of the public list (0..11 from league clubs, 12..15 from union clubs).
// An entry stays empty when no club of its range can give a player.
void refill_transfer_list();

// The list screen of the main menu.
void transfer_market_screen();
// The negotiation for entry 0..15 of the list, or 16 (the scout's entry); the buyer is the current
// manager.
void negotiate_purchase(int entry);
// The scout's direct approach and swap from the club squad view: the club shown and the slot clicked.
void scout_purchase(int club, int slot);
void scout_swap(int club, int slot);

}  // namespace tl
