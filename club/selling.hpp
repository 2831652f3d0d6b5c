// Listing and releasing the managers' players, and the computer clubs' weekly transfers and bids.
#pragma once

#include <cstdint>

namespace tl {

void listing_screen();
void release_player(int slot);
void weekly_transfers();
void bid_for_listed_player(int manager, int club, int slot);

}  // namespace tl
