#include "rules/manager_review.hpp"

#include "model/random.hpp"
#include "model/widths.hpp"
#include "model/world.hpp"
#include "rules/decisions.hpp"
#include "rules/season_end.hpp"
#include "rules/season_start.hpp"
#include "rules/transfer_market.hpp"

namespace tl {
namespace {

// Six candidates and at most four managers always leave a free club, so the draw ends; damaged
// standings could name one club six times, and then the walk below settles it.
constexpr int kOfferDraws = 64;

bool in_county_draw(const uint8_t* round, int club) {
    for (int i = 0; i < 16; ++i) {
        if (round[i] == club) return true;
    }
    return false;
}

// The fields a manager starts any club with, whether he takes the offer or leaves.
void clear_for_new_club(int g) {
    ManagerRecord& m = manager(g);
    m.international_side = kNoClub;
    m.cup_round_3 = kNoClub;
    m.cup_round_4 = kNoClub;
    m.cup_round_county = kNoClub;
    m.gate_this_week = 0;
    m.wage_bill = 0;
    new_club_setup(g);
}

int32_t twice(int32_t v) {
    return money_plus(v, v);
}

}  // namespace

void set_new_season_cup_fields(int g) {
    const GameState& s = game_state();
    ManagerRecord& m = manager(g);
    m.cup_round_3 = kNoClub;
    m.cup_round_4 = kNoClub;
    m.prize_3 = 0;
    m.prize_4 = 0;
    m.prize_county = 0;
    const bool county =
        in_county_draw(s.cup_rounds_5[0], m.club) || in_county_draw(s.cup_rounds_6[0], m.club);
    m.cup_round_county = county ? kNoClub : 5;
}

int draw_offering_club(int g) {
    const bool league = manager(g).division < kUnionDivision1;
    const int division = league ? kLeagueDivision2 : kUnionDivision3;
    const int top = division_size(division) - 1;
    for (int attempt = 0; attempt < kOfferDraws; ++attempt) {
        // The standings are last season's and the list has been dealt afresh since, so these
        // entries name six clubs of the division at random.
        const int club = standings_club(division, top - random_below(6));
        if (!is_manager_club(club)) return club;
    }
    for (int j = 0; j < division_size(division); ++j) {
        const int club = division_club(division, j);
        if (!is_manager_club(club)) return club;
    }
    return division_club(division, 0);
}

void take_offered_club(int g, int club) {
    ManagerRecord& m = manager(g);
    const bool league = m.division < kUnionDivision1;
    m.club = static_cast<uint8_t>(club);
    m.division = league ? kLeagueDivision2 : kUnionDivision3;
    clear_for_new_club(g);
    set_new_season_cup_fields(g);
    // Nobody may be offered his own player: the entries of his new club leave the list.
    TransferEntry* list = game_state().transfer_list;
    bool emptied = false;
    for (int i = 0; i < kTransferListSize; ++i) {
        if (list[i].club == club) {
            list[i].club = kNoClub;
            emptied = true;
        }
    }
    if (emptied) refill_transfer_list();
}

void leave_game(int g) {
    game_state().manager_active[g] = 0;
    manager(g).club = kNoClub;
    clear_for_new_club(g);
    // The turn never rests with a manager who has left: every screen of it would show his club.
    if (game_state().current_manager == g) next_manager();
}

void review_manager(int g, int32_t& advance_sales) {
    ManagerRecord& m = manager(g);
    advance_sales = twice(m.record_attendance);

    const bool keeps = keeps_job(m.current_rating);
    decisions().see_review(g, keeps);
    if (!keeps) {
        const int offer = draw_offering_club(g);
        if (decisions().accept_job_offer(g, offer)) {
            take_offered_club(g, offer);
        } else {
            leave_game(g);
        }
    }

    const bool holds_side = m.international_side != kNoClub;
    if (earns_international_side(m.current_rating) && !holds_side) {
        offer_international_side(g);
    } else if (!earns_international_side(m.current_rating) && holds_side) {
        withdraw_international_side(g);
    }
}

void give_turn_to_first_manager() {
    GameState& s = game_state();
    for (int g = 0; g < managers_in_play(); ++g) {
        if (is_active_manager(g)) {
            s.current_manager = static_cast<uint8_t>(g);
            return;
        }
    }
}

void review_managers(int32_t advance_sales[kManagers]) {
    for (int g = 0; g < kManagers; ++g) advance_sales[g] = 0;
    for (const int g : active_managers()) review_manager(g, advance_sales[g]);
}

void pay_advance_ticket_sales(const int32_t advance_sales[kManagers]) {
    GameState& s = game_state();
    for (const int g : active_managers()) {
        s.current_manager = static_cast<uint8_t>(g);
        ManagerRecord& m = manager(g);
        m.bank_balance = money_plus(m.bank_balance, advance_sales[g]);
        decisions().see_advance_sales(g, advance_sales[g]);
    }
}

int managers_left() {
    int left = 0;
    for (int g = 0; g < managers_in_play(); ++g) left += is_active_manager(g) ? 1 : 0;
    return left;
}

void game_over() {
    decisions().game_over();
}

void offer_international_side(int g) {
    GameState& s = game_state();
    const ManagerRecord& m = manager(g);
    for (int side = 0; side < 10; ++side) s.international_posts_free[side] = 1;
    for (int k = 0; k < managers_in_play(s); ++k) {
        const int side = manager(k).international_side;
        if (side < 10) s.international_posts_free[side] = 0;
    }
    uint8_t listed[5];
    int count = 0;
    for (int q = 0; q < 5; ++q) {
        const int side = m.division <= kLeagueDivision2 ? q : 5 + q;
        if (s.international_posts_free[side]) listed[count++] = static_cast<uint8_t>(side);
    }
    // With every side of his world held there is none to offer, and nothing is chosen.
    const int chosen = decisions().choose_international_side(g, listed, count);
    if (chosen >= 0 && chosen < count) manager(g).international_side = listed[chosen];
}

void withdraw_international_side(int g) {
    manager(g).international_side = kNoClub;
    decisions().see_international_side_withdrawn(g);
}

void next_manager() {
    GameState& state = game_state();
    const int count = state.manager_count;
    if (count <= 0 || count > kManagers) return;
    int m = state.current_manager;
    // At most one full round: with nobody active the turn stays where it is.
    for (int step = 0; step < count; ++step) {
        m = (m + 1) % count;
        if (state.manager_active[m] != 0) {
            state.current_manager = static_cast<uint8_t>(m);
            return;
        }
    }
}

}  // namespace tl
