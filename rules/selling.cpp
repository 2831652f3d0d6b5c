/*
 * Moves players between clubs in three ways: a free release by the current manager, computer
 * purchases from the transfer list, and computer bids for managers' listed players. Each way picks
 * the receiving club by bounded random draws tested with takes_player, so it can end with no club
 * and nobody moved. The weekly step runs the purchases first, reports them through decisions(),
 * then makes the bids, each of which the manager may refuse.
 */
#include "rules/selling.hpp"

#include <cstdint>
#include <cstring>

#include "model/random.hpp"
#include "model/widths.hpp"
#include "model/world.hpp"
#include "rules/decisions.hpp"
#include "rules/player_moves.hpp"
#include "rules/transfer_market.hpp"

namespace tl {
namespace {

constexpr int kLastWeeklyTransferWeek = 22;
// A release looks for its club this many times before giving up; with one club of 35 fitting,
// missing it that often is less likely than one in 10^13.
constexpr int kReleaseDraws = 1000;
// The two computer draws have no scan for a fitting club beforehand, so these limits are what ends
// them when no club fits.
constexpr int kBuyerDraws = 100;
constexpr int kBidderDraws = 50;

int distance(int a, int b) {
    return a > b ? a - b : b - a;
}

// Not the other club, not a manager's, within 15 of `level` and with room for one more player.
bool takes_player(int club, int other, int level) {
    const ClubRecord& c = club_record(club);
    return club != other && !is_manager_club(club) && distance(c.rating, level) <= 15 &&
           c.player_count < kSquadSlots;
}

int available_players(int club) {
    int fit = 0;
    const ClubRecord& c = club_record(club);
    for (int s = 0; s < occupied_slots(c); ++s) {
        if (c.players[s].absence == 0) ++fit;
    }
    return fit;
}

}  // namespace

// release_player does not test this itself; a caller that wants the rule has to ask first.
bool release_allowed(int club) {
    return available_players(club) >= 16;
}

int release_destination(int own, int overall) {
    bool any = false;
    for (int c = 0; c < 35 && !any; ++c) any = takes_player(c, own, overall);
    if (!any) return -1;
    for (int draw = 0; draw < kReleaseDraws; ++draw) {
        const int c = random_below(35);
        if (takes_player(c, own, overall)) return c;
    }
    return -1;
}

bool release_player(int slot) {
    const int own = club_of_current();
    if (slot < 0 || slot >= occupied_slots(club_record(own))) return false;
    if (club_record(own).player_count <= kMinimumSquad) return false;
    // The player's overall is compared with club ratings: at 70 he can go to clubs rated 55 to 85.
    const int destination = release_destination(own, player_record(own, slot).overall);
    if (destination < 0) return false;
    move_player(own, slot, destination);
    return true;
}

int weekly_buyer(int h) {
    const TransferEntry& e = game_state().transfer_list[h];
    if (e.club >= kClubsInPlay) return -1;  // an entry no club could fill
    const int seller = e.club;
    const int level = club_record(seller).rating;
    int buyer = -1;
    for (int draw = 0; draw < kBuyerDraws && buyer < 0; ++draw) {
        // Entries from 12 up draw a buyer from clubs 40 to 78, lower entries from clubs 0 to 34;
        // clubs 35 to 39 never buy here.
        const int c = h >= 12 ? 40 + random_below(39) : random_below(35);
        if (takes_player(c, seller, level)) buyer = c;
    }
    if (buyer < 0) return -1;
    if (club_record(seller).player_count <= kMinimumSquad || is_manager_club(seller)) return -1;
    // The caller reads the player through this slot, so an entry pointing past the seller's squad
    // is dropped.
    if (e.slot >= occupied_slots(club_record(seller))) return -1;
    return buyer;
}

void weekly_transfers() {
    GameState& s = game_state();
    // Outside weeks 1 to 22 this skips the bids too, since they are started at the end of this
    // function.
    if (s.week == 0 || s.week > kLastWeeklyTransferWeek) return;

    WeeklyTransfers week{};
    // Two to four attempts, so the moves array must hold at least four.
    const int attempts = 2 + random_below(3);
    for (int a = 0; a < attempts; ++a) {
        const int h = random_below(kTransferListSize);
        const int buyer = weekly_buyer(h);
        if (buyer < 0) continue;
        const TransferEntry& e = s.transfer_list[h];
        WeeklyTransfer& move = week.moves[week.count++];
        // Seller and name are recorded before the move, because e refers to the live list entry
        // and the name is found through its slot.
        move.seller = e.club;
        move.buyer = static_cast<uint8_t>(buyer);
        std::memcpy(move.player, player_record(e.club, e.slot).name, sizeof(PlayerRecord::name));
        move_listed_player(h, buyer);
    }
    decisions().see_weekly_transfers(week);
    weekly_bids();
}

void weekly_bids() {
    for (const int m : active_managers()) {
        const int club = manager(m).club;
        if (club >= kClubsInPlay) continue;
        const int fit = available_players(club);
        for (int slot = 0; slot < occupied_slots(club_record(club)); ++slot) {
            if (!player_record(club, slot).transfer_listed) continue;
            // Drawn for each listed player before the squad tests, so those tests do not alter how
            // many random numbers are used.
            const bool chance = random_below(100) < 20;
            if (chance && club_record(club).player_count > kMinimumSquad && fit > 13)
                bid_for_listed_player(m, club, slot);
        }
    }
}

Bid make_bid(int m, int club, int slot) {
    Bid none{-1, 0, 0, 0};
    const PlayerRecord& p = player_record(club, slot);
    int bidder = -1;
    for (int draw = 0; draw < kBidderDraws && bidder < 0; ++draw) {
        const int c = random_below(35);
        if (takes_player(c, club, p.overall)) bidder = c;
    }
    if (bidder < 0) return none;
    const int64_t w = game_state().valuations[m][slot];
    // Dividing first drops any remainder below 100. A value of 100000 gives 60000 to 124000.
    int64_t bid =
        static_cast<int64_t>(p.value / 100u * static_cast<uint32_t>(60 + random_below(65)));
    // With a valuation of 60000, an offer of 120000 exceeds 90000 and drops to 60000; tax is then
    // -18000 and the total 42000. With a valuation of 200000, an offer of 100000 is only half and
    // is dropped.
    if (bid > 3 * w / 2) bid = w;
    if (bid <= w / 2) return none;
    const int64_t tax = -(3 * bid / 10);
    return Bid{bidder, held_to_s32(bid), held_to_s32(tax), money_plus(bid, tax)};
}

void accept_bid(int m, int club, int slot, const Bid& bid) {
    ManagerRecord& r = manager(m);
    r.bank_balance = money_plus(r.bank_balance, bid.total);
    // The record compares the full fee, while the bank receives the total after tax.
    if (bid.amount > r.record_fee_received) {
        r.record_fee_received = bid.amount;
        std::memcpy(r.record_fee_received_player, player_record(club, slot).name,
                    sizeof r.record_fee_received_player);
    }
    move_player(club, slot, bid.bidder);
}

void bid_for_listed_player(int m, int club, int slot) {
    if (m < 0 || m >= kManagers || club >= kClubsInPlay || slot < 0 ||
        slot >= occupied_slots(club_record(club)))
        return;
    const Bid bid = make_bid(m, club, slot);
    if (bid.bidder < 0) return;
    if (decisions().accept_bid(m, club, slot, bid)) accept_bid(m, club, slot, bid);
}

}  // namespace tl
