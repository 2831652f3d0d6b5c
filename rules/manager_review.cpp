#include "rules/manager_review.hpp"

#include "model/database.hpp"
#include "model/widths.hpp"
#include "model/world.hpp"
#include "platform/draw.hpp"
#include "platform/input.hpp"
#include "platform/picture.hpp"
#include "platform/print.hpp"
#include "platform/screen.hpp"
#include "rules/season_end.hpp"
#include "rules/transfer_market.hpp"
#include "screens/appointments.hpp"
#include "screens/main_menu.hpp"
#include "screens/new_game.hpp"
#include "screens/screen_parts.hpp"
#include "text/text_table.hpp"

namespace tl {
namespace {

const HotSpot kAcceptOrRefuse[] = {
    {260, 182, 24, 16, kCodeYes}, {292, 182, 24, 16, kCodeNo}, {-1, 0, 0, 0, 0}};

// Six candidates and at most four managers always leave a free club, so the draw ends; damaged
// standings could name one club six times, and then the walk below settles it.
constexpr int kOfferDraws = 64;

void compose_review_frame() {
    clear_buffer(work_buffer());
    load_picture("stload");
    copy_buffer(picture_buffer(), work_buffer());
    fill_rect(36, 96, 248, 60, 0);
    draw_frame(36, 96, 248, 60, 11);
}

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

// A fresh game on the same program run: the built-in data again and the new-game screen, as at
// start-up. The random source runs on, as it always does.
void start_afresh() {
    reset_world();
    install_builtin_database();
    game_state().club_count = kClubsInPlay;
    new_or_load_game();
    complete_start_up();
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

    compose_review_frame();
    print_line(5, 100, 11, "%s %s", text(Txt::NameLabel), m.name);
    print_line(5, 108, 11, "%s %d", text(Txt::RatingLabel), m.current_rating);
    if (!keeps_job(m.current_rating)) {
        print_text(5, 116, 1, "%s %s", text(Txt::Sacked), club_name(m.club));
        wait_continue();

        const int offer = draw_offering_club(g);
        compose_review_frame();
        print_text(5, 100, 1, "%s, %s %s", m.name, club_name(offer), text(Txt::JobOffer));
        draw_icon(16, 36, 180);
        draw_icon(15, 32, 180);
        show_screen();
        if (wait_hot_spot(kAcceptOrRefuse) == kCodeYes) {
            take_offered_club(g, offer);
        } else {
            leave_game(g);
        }
    } else {
        print_text(5, 116, 1, "%s %s", club_name(m.club), text(Txt::BoardPleased));
        wait_continue();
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
        compose_review_frame();
        print_text(5, 116, 1, "%s - %s %ld %s", club_name(m.club), text(Txt::AdvanceTicketSales),
                   static_cast<long>(advance_sales[g]), text(Txt::Pounds));
        m.bank_balance = money_plus(m.bank_balance, advance_sales[g]);
        wait_continue();
    }
}

int managers_left() {
    int left = 0;
    for (int g = 0; g < managers_in_play(); ++g) left += is_active_manager(g) ? 1 : 0;
    return left;
}

void game_over() {
    // No manager is left: the world holds no game until a new one has started.
    forget_start_up();
    compose_review_frame();
    print_text(5, 108, 1, "%s", text(Txt::GameOver));
    show_screen();
    wait_click();
    start_afresh();
}

}  // namespace tl
