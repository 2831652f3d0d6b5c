// Listing and releasing the managers' players, and the computer clubs' weekly transfers and bids.
#pragma once

#include <cstdint>

namespace tl {

// Gives the current manager's player in that slot to a league club of his level, for nothing.
// False (and nothing changes) when no club can take him.
bool release_player(int slot);
// The Tuesday step: computer clubs buy from the public list, the person sees what they bought, then
// bids for listed players.
void weekly_transfers();
// The bids part of the Tuesday step: every active manager's listed players are visited once.
void weekly_bids();
// One computer bid for a listed player of that manager, which the manager is asked to take.
void bid_for_listed_player(int manager, int club, int slot);

// Whether a manager may release a player: at least 16 of his squad must be available.
bool release_allowed(int club);
// The release's club draw: a league club that can take a player of that OV from `own`, or -1 when
// none can or the bounded draws find none.
int release_destination(int own, int overall);
// The first steps of a computer transfer for list entry h: a buyer within 15 of the seller's
// rating (at most 100 draws), or -1 when the attempt is dropped.
int weekly_buyer(int h);
// The first steps of a bid: the bidder (at most 50 draws) and the amount, or -1 for no bid.
struct Bid {
    int bidder;
    int32_t amount;
    int32_t tax;
    int32_t total;
};
Bid make_bid(int manager, int club, int slot);
// Banks an accepted bid and moves the player to the bidder.
void accept_bid(int manager, int club, int slot, const Bid& bid);

}  // namespace tl
