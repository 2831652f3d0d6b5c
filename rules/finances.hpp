// Wages and the weekly money of the managers' clubs.
#pragma once

#include <cstdint>

#include "model/records.hpp"

namespace tl {

// The weekly wage of a player from his overall rating and kicking weight.
uint16_t wage_for(int overall, int kick_weight);
// The playing bonus that goes with a wage the game itself sets.
inline uint16_t bonus_for(uint16_t wage) {
    return static_cast<uint16_t>(wage * 25 / 100);
}

// The weekly wage bill of a club: every wage, plus the bonus of each selected player (16-bit).
uint16_t wage_bill_of(int club);
// Books the week of every active manager; the day pass calls it when Sunday ends.
void book_week();
// The same for one manager (whether or not he is active).
void book_manager_week(int manager);

// A balance as a bar of the cash chart: 10000 / 12 pounds a unit, held to -120..120.
int8_t chart_units(int32_t balance);

// The bank's loan rules. `borrow_amount` refuses (returns false, changes nothing) more than the
// credit still available; `repay_amount` cuts the amount to the loan outstanding and may take the
// balance below zero. Both set the weekly repayment to a fiftieth of what is then owed.
bool borrow_amount(ManagerRecord& m, int32_t amount);
void repay_amount(ManagerRecord& m, int32_t amount);

// Ticket prices are quarter pounds, 2.00 to 6.00.
constexpr uint16_t kLowestTicketPrice = 8;
constexpr uint16_t kHighestTicketPrice = 24;
void raise_ticket_price(ManagerRecord& m);
void lower_ticket_price(ManagerRecord& m);

// A new game's wages and bonuses for every player of clubs 0..78.
void set_initial_wages();
// The same for one club record and its club number (clubs above 35 are paid half).
void set_initial_wages(ClubRecord& record, int club);

}  // namespace tl
