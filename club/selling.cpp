#include "club/selling.hpp"

namespace tl {

void listing_screen() { }  // not built yet
void release_player(int) { }  // not built yet
void weekly_transfers() { }  // not built yet
void bid_for_listed_player(int, int, int) { }  // not built yet

}  // namespace tl
