// The season's end for the managers: each one's review, the job offer to a sacked manager, the
// advance ticket sales, and the end of the game when nobody is left.
#pragma once

#include <cstdint>

#include "model/records.hpp"

namespace tl {

// The rating a manager must reach to keep his job, and the one he must pass to hold a side.
constexpr int kKeepJobRating = 65;
constexpr int kInternationalRating = 95;

inline bool keeps_job(int rating) {
    return rating >= kKeepJobRating;
}
inline bool earns_international_side(int rating) {
    return rating > kInternationalRating;
}

// Every active manager reviewed in turn, each told how he stands; `advance_sales` receives each
// one's ticket sales for next season (twice his record attendance, noted before any change of
// club).
void review_managers(int32_t advance_sales[kManagers]);
// The review of one manager, as review_managers does it.
void review_manager(int manager, int32_t& advance_sales);

// The club that offers a sacked manager a job: one of the six clubs at the foot of league division
// 2 (a league manager) or union division 3, drawn again while any manager holds it.
int draw_offering_club(int manager);
// The manager's answer to the offer: he takes the club, or leaves the game.
void take_offered_club(int manager, int club);
void leave_game(int manager);

// A manager rated above 95 without a side is offered the free sides of his world
// (international_posts_free is set afresh) and takes the one he chooses; one who falls to 95 or
// below loses his side, and is told.
void offer_international_side(int manager);
void withdraw_international_side(int manager);

// Each active manager's club receives his advance ticket sales, with a notice.
void pay_advance_ticket_sales(const int32_t advance_sales[kManagers]);

int managers_left();
// The end of the game, when nobody is left: the person is told, and a game afresh begins.
void game_over();
// The turn passes to the next manager still in the game.
void next_manager();
// The new season's turn: the first manager still in the game (the turn stays where it is when
// nobody is left).
void give_turn_to_first_manager();

// A manager's cup fields as a new season starts: in no national cup round yet, 5 in the county cup
// when his club is in neither county draw, no prize money.
void set_new_season_cup_fields(int manager);

}  // namespace tl
