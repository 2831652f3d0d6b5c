// The transfer list of the main menu, the negotiation of a purchase and the scout's approaches.
#pragma once

namespace tl {

// The list screen of the main menu.
void transfer_market_screen();
// The negotiation for entry 0..15 of the list, or 16 (the scout's entry); the buyer is the current
// manager.
void negotiate_purchase(int entry);
// The scout's direct approach and swap from the club squad view: the club shown and the slot
// clicked. `scout_purchase` returns whether the negotiation screen was reached (else a notice
// refused it).
bool scout_purchase(int club, int slot);
void scout_swap(int club, int slot);

}  // namespace tl
