/*
 * Keeps the public transfer list filled and decides whether purchases and swaps go through. A
 * refill draws a club, a slot and an asking price for an empty entry; a click on an entry is then
 * checked against money, squad room and the week's offers. An offer runs through a chain of tests,
 * and completing it writes pay and money before the player moves. Several tests draw random
 * numbers, so changing their order also changes which draws are made.
 */
#include "rules/transfer_market.hpp"

#include <cstdint>
#include <cstring>

#include "model/random.hpp"
#include "model/widths.hpp"
#include "model/world.hpp"
#include "rules/player_moves.hpp"

namespace tl {
namespace {

constexpr int kLeagueEntries = 12;

bool named_by_list(int club) {
    for (const TransferEntry& e : game_state().transfer_list) {
        if (e.club == club) return true;
    }
    return false;
}

// A giver must still have kMinimumSquad players after losing one, and must not be on the list yet,
// so a refill never names one club twice.
bool can_give_player(int club) {
    return !is_manager_club(club) && club_record(club).player_count > kMinimumSquad &&
           !named_by_list(club);
}

// Whether the draw below can ever pass; without this check it would spin for ever.
bool any_club_can_give(int first, int count) {
    for (int c = first; c < first + count; ++c) {
        if (can_give_player(c)) return true;
    }
    return false;
}

void fill_entry(TransferEntry& entry, int first, int count) {
    if (!any_club_can_give(first, count)) return;
    int club;
    do {
        club = first + random_below(count);
    } while (!can_give_player(club));
    const int players = occupied_slots(club_record(club));
    const int slot = random_below(players);
    entry.club = static_cast<uint8_t>(club);
    entry.slot = static_cast<uint8_t>(slot);
    entry.asking_price = asking_price(player_record(club, slot).value);
}

}  // namespace

int32_t asking_price(uint32_t value) {
    // The draw gives 85 to 114 per cent, and dividing by 100000 removes the per cent and the
    // thousands together. A value of 50000 at 100 per cent gives 50 + 1, so 51000.
    const uint32_t pct = 85u + static_cast<uint32_t>(random_below(30));
    return static_cast<int32_t>((value * pct / 100000u + 1u) * 1000u);
}

void refill_transfer_list() {
    TransferEntry* list = game_state().transfer_list;
    for (int i = 0; i < kTransferListSize; ++i) {
        if (list[i].club != kNoClub) continue;
        if (i < kLeagueEntries) {
            fill_entry(list[i], 0, 35);
        } else {
            fill_entry(list[i], 40, 39);
        }
    }
}

// ---- rules ----

namespace {

// Pay is typed at 32 bits but stored in 16, so it stops at the limits instead of wrapping: 70000
// becomes 65535, not 4464.
uint16_t clamp_to_u16(int32_t v) {
    return static_cast<uint16_t>(v < 0 ? 0 : (v > 65535 ? 65535 : v));
}

}  // namespace

bool entry_names_player(int entry) {
    if (entry < 0 || entry > kScoutEntry) return false;
    const TransferEntry& e = transfer_entry(entry);
    // The club number is tested first, so a number outside the club table is refused before any
    // record is read.
    return e.club < kClubRecords && e.slot < occupied_slots(club_record(e.club));
}

int64_t funds_for(const ManagerRecord& m, uint32_t value) {
    return money_minus(money_minus(money_plus(m.bank_balance, m.other_income), m.other_costs),
                       value);
}

// The order decides which notice wins: lack of money comes before a full squad, and that before
// the weekly limit. Funds of exactly zero are ignored without a notice.
int list_click_refusal(int entry) {
    if (!entry_names_player(entry)) return -2;
    const TransferEntry& e = transfer_entry(entry);
    const int64_t funds = funds_for(current(), player_record(e.club, e.slot).value);
    if (funds < 0) return 3;  // "YOU DONT HAVE ENOUGH MONEY"
    if (funds == 0) return -2;
    if (club_record(club_of_current()).player_count >= kSquadSlots) return 0;  // full squad
    if (current().offers_this_week >= 3) return 4;  // only 3 offers a week
    return -1;
}

int32_t signing_on_fee(uint32_t value) {
    // value x rand at 64 bits: a value above 131071 would wrap a 32-bit product.
    const uint32_t r = (static_cast<uint64_t>(random_source.next_raw()) * value) >> 15;
    // A value of 100000 with a raw draw of 16384 gives r = 50000, so the fee is (50 + 25 + 2) *
    // 100 = 7700.
    return static_cast<int32_t>((value / 2000u + r / 2000u + 2u) * 100u);
}

namespace {

// Above 110 % of what he has, or above 85 % and three chances in five.
bool pay_acceptable(int32_t offered, uint16_t current_pay) {
    // For a pay of 200 the limits are 220 and 170: 221 passes outright, 171 to 220 need the draw,
    // and 170 fails without one.
    const int32_t high = static_cast<int32_t>(current_pay) * 110 / 100;
    const int32_t low = static_cast<int32_t>(current_pay) * 85 / 100;
    if (offered > high) return true;
    return offered > low && random_below(5) < 3;
}

}  // namespace

bool offer_accepted(int buyer, int seller, const PlayerRecord& player, const PurchaseOffer& offer,
                    int32_t fee_asked, int scout_level, int32_t bank_balance) {
    const bool buyer_union = is_union_club(buyer);
    const bool seller_union = is_union_club(seller);
    if (buyer_union && !seller_union) return false;
    if (!buyer_union && seller_union && random_below(10) != 1) return false;

    const ClubRecord& club = club_record(buyer);
    if (club.player_count >= kSquadSlots) return false;
    if (static_cast<int64_t>(offer.price) <= static_cast<int64_t>(player.value)) return false;
    const int scout = scout_level < 0 ? 0 : (scout_level > 3 ? 3 : scout_level);
    // A club rated 50 gets a player of 79 without a draw, but one of 80 only on one draw in 8 -
    // scout: one in eight at level 0, one in five at level 3.
    if (!(player.overall < club.rating + 30) && random_below(8 - scout) != 1) return false;

    if (!pay_acceptable(offer.wage, player.wage)) return false;
    if (!pay_acceptable(offer.bonus, player.bonus)) return false;
    // A fee no higher than the one asked still passes on draws 6 to 9, four times in ten.
    if (!(offer.fee > fee_asked) && !(random_below(10) > 5)) return false;
    return bank_balance > -50000;
}

void complete_purchase(int entry, const PurchaseOffer& offer) {
    if (!entry_names_player(entry)) return;
    const TransferEntry& e = transfer_entry(entry);
    const int buyer = club_of_current();
    const int free_slot = club_record(buyer).player_count;
    if (free_slot >= kSquadSlots) return;
    GameState& s = game_state();
    ManagerRecord& m = current();
    PlayerRecord& p = player_record(e.club, e.slot);
    // The entry and p still point at the seller's slot here, so everything that uses them must
    // come before the move at the end.
    p.wage = clamp_to_u16(offer.wage);
    p.bonus = clamp_to_u16(offer.bonus);
    if (offer.price > m.record_fee_paid) {
        m.record_fee_paid = offer.price;
        std::memcpy(m.record_fee_paid_player, p.name, sizeof m.record_fee_paid_player);
    }
    s.valuations[s.current_manager][free_slot] = 1000;
    s.training_activity[s.current_manager][free_slot] = 0;  // REST
    m.bank_balance = money_minus(m.bank_balance, offer.price);
    m.bank_balance = money_minus(m.bank_balance, offer.fee);
    move_listed_player(entry, buyer);
}

bool swap_accepted(int theirs, int ours) {
    const int d = theirs - ours;
    if (d < 0) return true;
    if (d == 0 || d >= 20) return false;
    // The draw must stay below 32768 / d, so the chance shrinks as their player gets better: a gap
    // of 4 needs a raw draw under 8192.
    return static_cast<int32_t>(random_source.next_raw()) * d < 32768;
}

}  // namespace tl
