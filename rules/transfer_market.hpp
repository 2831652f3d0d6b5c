// The public transfer list and the rules of a purchase and of a swap.
#pragma once

#include <cstdint>

#include "model/records.hpp"

namespace tl {

// A player's value moved by -15 % .. +14 % (one draw), cut to whole thousands, plus 1000.
int32_t asking_price(uint32_t value);

// Fills every empty entry of the public list (0..11 from league clubs, 12..15 from union clubs).
// An entry stays empty when no club of its range can give a player.
void refill_transfer_list();

// The last week (0-based) in which managers may use the list.
constexpr int kLastTransferWeek = 23;

// Whole pounds as typed, kept at full width.
struct PurchaseOffer {
    int32_t price;
    int32_t wage;
    int32_t bonus;
    int32_t fee;
};

// Whether entry 0..16 (`transfer_entry`) names a player who is really there.
bool entry_names_player(int entry);

// What a manager could spend on a player of that value: bank + others in - others out - value,
// at a width where no balance can wrap.
int64_t funds_for(const ManagerRecord& m, uint32_t value);
// The notice (k for text 177 + k) that refuses a click on the list for the current manager, -2
// when the click does nothing, or -1 when the negotiation opens.
int list_click_refusal(int entry);

// The signing-on fee the player asks (one draw).
int32_t signing_on_fee(uint32_t value);
// The decision steps of a purchase, drawing only while the offer still stands.
bool offer_accepted(int buyer, int seller, const PlayerRecord& player, const PurchaseOffer& offer,
                    int32_t fee_asked, int scout_level, int32_t bank_balance);
// The records of an accepted purchase by the current manager, ending with the move.
void complete_purchase(int entry, const PurchaseOffer& offer);

// Whether a computer club takes our player of OV `ours` for theirs of OV `theirs` (draws only
// when the difference is 1..19).
bool swap_accepted(int theirs, int ours);

}  // namespace tl
