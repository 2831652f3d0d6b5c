// The transfer list of the main menu, the negotiation of a purchase and the scout's approaches
// from the club squad view.
#include "screens/transfer_screens.hpp"

#include <cstdint>
#include <cstring>

#include "model/random.hpp"
#include "model/widths.hpp"
#include "model/world.hpp"
#include "platform/draw.hpp"
#include "platform/input.hpp"
#include "platform/picture.hpp"
#include "platform/print.hpp"
#include "platform/screen.hpp"
#include "rules/player_moves.hpp"
#include "rules/transfer_market.hpp"
#include "screens/listing_screen.hpp"
#include "screens/screen_parts.hpp"
#include "text/text_table.hpp"

namespace tl {

namespace {

enum : int {
    kCodeListing = 98,
    kCodeLeave = 99,
};

// Rows start at 26 and are 9 apart, as compose_transfer_list draws them; row code 1 stands for
// entry 0.
constexpr RowList kListRows = {20, 26, 280, 9, kTransferListSize};
constexpr RowList kSwapRows = {28, 19, 256, 8, kSquadSlots};

void compose_transfer_list() {
    load_picture("stbase");
    copy_buffer(picture_buffer(), work_buffer());
    fill_rect(0, 0, 320, 170, 6);
    draw_frame(0, 0, 320, 170, 3);
    draw_frame(0, 0, 320, 15, 3);
    print_shadowed_line(1, 3, 0, 3, "%s", text(Txt::PlayersForTransfer));
    fill_rect(12, 17, 140, 7, 1);
    // Names of 14 letters and two-digit figures two columns apart run into each other in the
    // large font: the list's heads, names and figures are printed small, each in its column, and
    // so are the balance and the prices, which a 5-digit or negative amount ran out of their
    // boxes.
    print_small(2, 18, 0, "%s=%ld", text(Txt::BankBalance),
                static_cast<long>(current().bank_balance));
    print_small(22, 21, 1, "%s", text(Txt::ListAge));
    print_small(27, 21, 1, "%s", text(Txt::ListOverall));
    print_small(29, 21, 1, "%s", text(Txt::ListTries));
    print_small(31, 21, 1, "%s", text(Txt::ListKicking));
    print_small(34, 21, 1, "%s", text(Txt::Price));
    for (int i = 0; i < kTransferListSize; ++i) {
        // An entry without a player leaves its line blank instead of closing the gap, so line i
        // stays entry i and a click's code still leads to the right one.
        if (!entry_names_player(i)) continue;
        const TransferEntry& e = transfer_entry(i);
        const PlayerRecord& p = player_record(e.club, e.slot);
        const int y = 28 + 9 * i;
        fill_rect(6, y - 1, 9, 7, 4);
        print_line(1, y, 3, "%s", is_union_club(e.club) ? "U" : "L");
        print_small(3, y + 1, 1, "%s", club_name(e.club));
        print_small(14, y + 1, 1, "%s", p.name);
        print_small(25, y + 1, 1, "%d", p.age);
        print_small(27, y + 1, 1, "%d", p.overall);
        print_small(29, y + 1, 1, "%d", p.scoring);
        print_small(31, y + 1, 1, "%d", p.kicking);
        fill_rect(268, y - 1, 38, 7, 1);
        print_small(34, y + 1, 4, "%ld", static_cast<long>(e.asking_price));
    }
    static const uint8_t kIcons[] = {2, 6, 2};
    draw_status_bar(kIcons);
    show_screen();
}

void hold_ticks(int ticks) {
    for (int i = 0; i < ticks; ++i) wait_tick();
}

}  // namespace

void transfer_market_screen() {
    if (game_state().week > kLastTransferWeek) {
        show_message(Txt::NoticeDeadlinePassed, 3);
        return;
    }
    // Two bar buttons, one spot per row and one place over for the end mark, since the wait gets
    // no count.
    HotSpot spots[kTransferListSize + 3];
    int n = 0;
    spots[n++] = status_bar_spot(0, kCodeLeave);
    spots[n++] = status_bar_spot(1, kCodeListing);
    add_row_spots(spots, n, kListRows, kTransferListSize, 1);
    for (;;) {
        compose_transfer_list();
        const int code =
            wait_hot_spot(spots, {WaitScreen::transfer_market, kCodeLeave, kCodeLeave});
        if (code == kCodeLeave) return;
        if (code == kCodeListing) {
            listing_screen();
            continue;
        }
        const int entry = code - 1;
        // Three outcomes: 0 and up selects a notice counted from NoticeFullSquad, -1 lets the
        // negotiation start, and -2 does nothing. A player of a manager's club gets -2 before the
        // list rules are asked, so that click passes without a message.
        const int refusal =
            is_manager_club(transfer_entry(entry).club) ? -2 : list_click_refusal(entry);
        if (refusal >= 0) {
            show_message(Txt::NoticeFullSquad + refusal, 3);
        } else if (refusal == -1) {
            negotiate_purchase(entry);
        }
    }
}

// Puts up the form, reads the four figures of the offer, lets offer_accepted judge them and, on a
// yes, carries out the purchase. The list passes its own entries; scout_purchase passes the
// scout's entry, which it must have filled first. Nothing is returned, so callers cannot tell a
// deal from a refusal.
void negotiate_purchase(int entry) {
    if (!entry_names_player(entry)) return;
    const TransferEntry& e = transfer_entry(entry);
    const int seller = e.club;
    const int buyer = club_of_current();
    // A union club may not buy from a league club; the other pairings go on. scout_purchase
    // repeats this test to learn whether the form was reached, so the two must stay alike.
    if (is_union_club(buyer) && !is_union_club(seller)) {
        show_message(Txt::NoticeUnionAmateurs, 3);
        return;
    }
    const PlayerRecord& p = player_record(seller, e.slot);
    const int32_t fee_asked = signing_on_fee(p.value);

    // Works through its lifetime: as a named object it lasts until the function returns, where a
    // temporary would be gone at once.
    const WrapLimit wide(36);
    load_picture("stbase");
    copy_buffer(picture_buffer(), work_buffer());
    fill_rect(0, 0, 320, 172, 6);
    draw_frame(0, 0, 320, 173, 1);
    draw_frame(0, 0, 320, 15, 1);
    print_line(1, 3, 1, "%s", text(Txt::TransferPlayer));
    print_line(5, 18, 1, "%s : %s", text(Txt::NameField), p.name);
    print_line(5, 26, 1, "%s : %s", text(Txt::ClubField), club_name(seller));
    print_line(5, 34, 1, "%s : %d", text(Txt::AgeField), p.age);
    print_line(5, 42, 1, "%s : %s", text(Txt::Country),
               text(Txt::CountryEngland + p.nationality % 5));
    print_text(1, 54, 1, "%s %ld %s", text(Txt::HowMuchOffer), static_cast<long>(e.asking_price),
               text(Txt::Pounds));
    print_text(1, 82, 1, "%s %d %s %d %s %d %s.", text(Txt::HeIsAskingFor), p.wage,
               text(Txt::WagesAndBonus), p.bonus, text(Txt::AndSigningOnFee),
               static_cast<int>(fee_asked), text(Txt::Pounds));
    static const Txt kLabels[4] = {Txt::Price, Txt::OfferWage, Txt::Bonus, Txt::SigningOnFee};
    for (int k = 0; k < 4; ++k) {
        fill_rect(76, 115 + 12 * k, 48, 9, 0);
        print_line(16, 116 + 12 * k, 1, "%s", text(kLabels[k]));
    }
    show_screen();
    // No return may come between here and show_pointer, or the pointer would stay hidden.
    hide_pointer();
    PurchaseOffer offer;
    // The order and the y values follow kLabels: its rows lie 12 apart from 116, so the fee, k =
    // 3, is at 152.
    offer.price = input_number(5, 10, 116, 1, 0);
    offer.wage = input_number(3, 10, 128, 1, 0);
    offer.bonus = input_number(3, 10, 140, 1, 0);
    offer.fee = input_number(5, 10, 152, 1, 0);
    show_pointer();

    ManagerRecord& m = current();
    // An offer with a zero price, wage or bonus does not count towards the week; a zero fee still
    // counts. If such an offer is not accepted either, the form closes with no verdict.
    const bool counted = offer.price != 0 && offer.wage != 0 && offer.bonus != 0;
    // Stops at 255, as one more would bring a byte back to 0 and under the limit of three in
    // scout_purchase.
    if (counted && m.offers_this_week < 255) ++m.offers_this_week;
    const bool accepted =
        offer_accepted(buyer, seller, p, offer, fee_asked, m.scout, m.bank_balance);
    if (accepted || counted) {
        copy_buffer(front_buffer(), work_buffer());
        print_line(25, 134, 3, "%s", text(accepted ? Txt::OfferAccepted : Txt::OfferDeclined));
        if (accepted) complete_purchase(entry, offer);
        show_screen();
        hold_ticks(100);
    }
}

namespace {

// The club view offers the scout only for a computer club's real players; anything else would
// buy from a manager, or act on a slot beyond the squad.
bool scout_may_approach(int club, int slot) {
    // The club's range is tested first: the calls after it take the club number and are skipped
    // when it is out of range.
    return club >= 0 && club < kClubsInPlay && !is_manager_club(club) && slot >= 0 &&
           slot < occupied_slots(club_record(club));
}

}  // namespace

// Tests money first, then the week's offers, then the squad sizes, and stops at the first stage
// that fails. A club or slot that scout_may_approach turns down returns false with no notice.
bool scout_purchase(int club, int slot) {
    if (!scout_may_approach(club, slot)) return false;
    const PlayerRecord& p = player_record(club, slot);
    if (funds_for(current(), p.value) < 0) {
        show_message(Txt::NoticeNotEnoughMoney, 3);
        return false;
    }
    if (current().offers_this_week >= 3) {
        show_message(Txt::NoticeThreeOffers, 3);
        return false;
    }
    const bool full = club_record(club_of_current()).player_count >= kSquadSlots;
    // A seller at the squad minimum cannot spare anyone, whatever else holds.
    const bool seller_at_minimum = club_record(club).player_count <= kMinimumSquad;
    // Both notices can appear, one after the other, when both squads bar the deal.
    if (full) show_message(Txt::NoticeFullSquad, 3);
    if (seller_at_minimum) show_message(Txt::NoticeOfferDeclined, 3);
    if (full || seller_at_minimum) return false;
    // negotiate_purchase gets only an entry number and reads club, slot and price back from this
    // shared entry, so all three must be set before the call. The next approach overwrites them.
    TransferEntry& scout = game_state().scout_entry;
    scout.club = static_cast<uint8_t>(club);
    scout.slot = static_cast<uint8_t>(slot);
    scout.asking_price = asking_price(p.value);
    const bool refused_by_world = is_union_club(club_of_current()) && !is_union_club(club);
    negotiate_purchase(kScoutEntry);
    // True also when the offer itself was declined: the result tells only that the form came up.
    return !refused_by_world;
}

// Offers one of the manager's own players for the one clicked. Neither funds nor the week's offers
// are tested here: the two overall ratings decide, and a click on leave ends it with both squads
// as they were.
void scout_swap(int club, int slot) {
    if (!scout_may_approach(club, slot)) return;
    TransferEntry& scout = game_state().scout_entry;
    scout.club = static_cast<uint8_t>(club);
    scout.slot = static_cast<uint8_t>(slot);

    const int own = club_of_current();
    const int count = occupied_slots(club_record(own));
    load_picture("stbase");
    copy_buffer(picture_buffer(), work_buffer());
    fill_rect(0, 11, 319, 8 * count + 7, 6);
    draw_frame(0, 10, 319, 8 * count + 9, 1);
    print_line(2, 1, 1, "%s", text(Txt::SelectPlayerToSwap));
    // The club view's list: in the 8-pixel font the nationality ran into the age, a long name
    // into OV and the games off the screen's edge, so the heads and rows are printed small.
    print_small(1, 12, 1, "%s", text(Txt::Nationality));
    print_small(5, 12, 1, "%s", text(Txt::Age));
    for (int k = 0; k < 5; ++k) print_small(20 + 4 * k, 12, 1, "%s", text(Txt::Skill + k));
    for (int i = 0; i < count; ++i) {
        const PlayerRecord& p = player_record(own, i);
        const int y = 19 + 8 * i;
        if (p.selected) fill_rect(4, y - 1, 311, 7, 4);
        print_small(1, y, 1, "%s", text(Txt::ShortEngland + p.nationality % 5));
        print_small(5, y, 1, "%d", p.age);
        print_small(8, y, 1, "%s", p.name);
        print_small(22, y, 1, "%d", p.overall);
        print_small(26, y, 1, "%d", p.season_tries);
        print_small(30, y, 1, "%d", p.season_goals);
        print_small(34, y, 1, "%d", p.season_drops);
        print_small(38, y, 1, "%d", p.games);
    }
    static const uint8_t kIcons[] = {1, 6};
    draw_status_bar(kIcons);
    show_screen();

    HotSpot spots[kSquadSlots + 2];
    int n = 0;
    spots[n++] = status_bar_spot(0, kCodeLeave);
    // Only occupied slots get a spot, so code - 1 is a valid slot of the manager's squad without a
    // further test.
    add_row_spots(spots, n, kSwapRows, count, 1);
    const int code = wait_hot_spot(spots, {WaitScreen::scout_swap, kCodeLeave, kCodeLeave});
    if (code == kCodeLeave) return;
    const int ours = code - 1;
    // The wanted player's rating goes first and the offered one's second; exchanging them would
    // turn the question round.
    if (swap_accepted(player_record(club, slot).overall, player_record(own, ours).overall)) {
        swap_players(slot, club, ours, own);
        show_message(Txt::NoticePlayersExchanged, 3);
    } else {
        show_message(Txt::NoticeOfferDeclined, 3);
    }
}

}  // namespace tl
