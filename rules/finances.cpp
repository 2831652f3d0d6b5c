#include "rules/finances.hpp"

#include <cstdint>

#include "model/widths.hpp"
#include "model/world.hpp"

namespace tl {
namespace {

// Yearly interest at `percent`, charged by the week: amount x percent / 100 / 52, each division
// truncating as the bank always has. The product is worked in 64 bits (held_to_s32, as every sum
// of money): a rich club's interest would otherwise overflow long before its balance does.
int32_t weekly_interest(int64_t amount, int percent) {
    return held_to_s32(amount * percent / 100 / 52);
}

// The wages and bonuses a squad earns in a week, without the 16-bit limit of the stored bill.
int32_t wages_earned(int club) {
    if (club < 0 || club >= kClubRecords) return 0;
    const ClubRecord& record = club_record(club);
    const int count = occupied_slots(record);
    int32_t sum = 0;
    for (int s = 0; s < count; ++s) {
        const PlayerRecord& p = record.players[s];
        sum = money_plus(sum, p.wage);
        if (p.selected == 1) sum = money_plus(sum, p.bonus);
    }
    return sum;
}

int32_t staff_cost(uint8_t level) {
    return level == 0 ? 0 : 75 * level + 75;
}

// A fiftieth of the loan a week; the field is 16-bit, which a loan the bank can grant never
// exceeds.
uint16_t repayment_for(int32_t outstanding) {
    const int32_t r = outstanding / 50;
    if (r < 0) return 0;
    return r > 0xFFFF ? static_cast<uint16_t>(0xFFFF) : static_cast<uint16_t>(r);
}

}  // namespace

uint16_t wage_for(int overall, int kick_weight) {
    const int k = overall + kick_weight / 10;
    int wage;
    if (k < 50) {
        wage = (k / 7) * 5 + 80;
    } else if (k < 80) {
        wage = (k / 8) * 4 + 80;
    } else if (k < 90) {
        wage = (k / 6) * 15 + 80;
    } else {
        wage = (k / 6) * 20 + 80;
    }
    return static_cast<uint16_t>(wage);
}

void set_initial_wages(ClubRecord& club, int c) {
    const int count = occupied_slots(club);
    for (int s = 0; s < count; ++s) {
        PlayerRecord& p = club.players[s];
        uint16_t wage = wage_for(p.overall, p.kick_weight);
        if (c > 35) wage = static_cast<uint16_t>(wage / 2);
        p.wage = wage;
        p.bonus = bonus_for(wage);
    }
}

// The bill is a 16-bit field; a squad of damaged records could earn more, and a wrapped bill
// would charge a few pounds for a fortune, so it stops at the largest bill it can hold.
uint16_t wage_bill_of(int club) {
    const int32_t sum = wages_earned(club);
    return sum > 0xFFFF ? static_cast<uint16_t>(0xFFFF) : static_cast<uint16_t>(sum);
}

int8_t chart_units(int32_t balance) {
    if (balance > 100000) return 120;
    if (balance < -100000) return -120;
    return static_cast<int8_t>(balance * 12 / 10000);
}

void book_manager_week(int index) {
    GameState& s = game_state();
    ManagerRecord& m = manager(index);
    m.offers_this_week = 0;
    m.wage_bill = wage_bill_of(m.club);
    // The balance is charged what the squad really earned, which is the bill itself unless the
    // bill had to stop at its 16-bit limit.
    const int64_t balance = int64_t{m.bank_balance} + m.gate_this_week + m.other_income -
                            wages_earned(m.club) - m.other_costs;
    m.bank_balance = held_to_s32(balance);

    m.loan_outstanding = money_minus(m.loan_outstanding, m.loan_repayment);
    m.loan_available = money_plus(m.loan_available, m.loan_repayment);
    if (m.loan_outstanding == 0) m.loan_repayment = 0;

    m.gate_last_week = m.gate_this_week;
    m.gate_this_week = 0;

    m.other_income = m.bank_balance > 0 ? weekly_interest(m.bank_balance, 8) : 0;
    int64_t costs = weekly_interest(m.loan_outstanding, 16);
    if (m.bank_balance < 0) costs += weekly_interest(-int64_t{m.bank_balance}, 16);

    if (m.loan_repayment > m.loan_outstanding) {
        m.loan_repayment = static_cast<uint16_t>(m.loan_outstanding < 0 ? 0 : m.loan_outstanding);
    }
    costs += m.loan_repayment;
    costs += staff_cost(m.physio);
    costs += staff_cost(m.scout);
    costs += staff_cost(m.coach);
    m.other_costs = held_to_s32(costs);

    if (s.week < 40) s.balance_history[index][s.week] = chart_units(m.bank_balance);
}

void book_week() {
    for (const int g : active_managers()) book_manager_week(g);
}

bool borrow_amount(ManagerRecord& m, int32_t amount) {
    if (amount < 0 || amount > m.loan_available) return false;
    m.loan_available = money_minus(m.loan_available, amount);
    m.loan_outstanding = money_plus(m.loan_outstanding, amount);
    m.loan_repayment = repayment_for(m.loan_outstanding);
    m.bank_balance = money_plus(m.bank_balance, amount);
    return true;
}

void repay_amount(ManagerRecord& m, int32_t amount) {
    if (amount > m.loan_outstanding) amount = m.loan_outstanding;
    if (amount < 0) return;
    m.loan_available = money_plus(m.loan_available, amount);
    m.loan_outstanding = money_minus(m.loan_outstanding, amount);
    m.loan_repayment = repayment_for(m.loan_outstanding);
    m.bank_balance = money_minus(m.bank_balance, amount);
}

void raise_ticket_price(ManagerRecord& m) {
    if (m.ticket_price < kHighestTicketPrice)
        m.ticket_price = static_cast<uint16_t>(m.ticket_price + 1);
}

void lower_ticket_price(ManagerRecord& m) {
    if (m.ticket_price > kLowestTicketPrice)
        m.ticket_price = static_cast<uint16_t>(m.ticket_price - 1);
}

void set_initial_wages() {
    for (int c = 0; c < kClubsInPlay; ++c) set_initial_wages(club_record(c), c);
}

}  // namespace tl
