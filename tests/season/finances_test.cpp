#include "rules/finances.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "model/state_check.hpp"
#include "model/world.hpp"
#include "platform/hosts/headless_host.hpp"
#include "screens/finance_screens.hpp"
#include "tests/support/fixture.hpp"
#include "tests/support/game_world.hpp"

namespace tl {
namespace {

int findings() {
    return check_state(world, nullptr, 0);
}

// A real two-manager game at the start of its first season: manager 0 has just taken his club.
class Finances : public ::testing::Test {
  protected:
    void SetUp() override {
        test::set_up_two_manager_game(8, 4);
        ASSERT_EQ(findings(), 0);
    }
    ManagerRecord& m0() { return manager(0); }
};

TEST_F(Finances, WageBillCountsTheBonusOfSelectedPlayersOnly) {
    const int club = m0().club;
    ClubRecord& c = club_record(club);
    int expected = 0;
    for (int s = 0; s < c.player_count; ++s) {
        PlayerRecord& p = c.players[s];
        p.wage = static_cast<uint16_t>(100 + s);
        p.bonus = static_cast<uint16_t>(10 + s);
        p.selected = s % 3 == 0 ? 1 : 0;
        expected += p.wage + (p.selected ? p.bonus : 0);
    }
    // Slots beyond the squad are not part of it, whatever they hold.
    if (c.player_count < kSquadSlots) c.players[c.player_count].wage = 5000;
    EXPECT_EQ(wage_bill_of(club), expected);
}

// The bank's cases, each from a fresh job (balance 20000, 50000 of credit, nothing owed).
TEST_F(Finances, LoanAndInterestCases) {
    struct Case {
        const char* name;
        int32_t balance;  // set before the action
        int32_t borrow;   // 0: none
        int32_t repay;    // 0: none
        int weeks;        // week ends booked after the action
        int32_t loan_available, loan_outstanding;
        uint16_t loan_repayment;
        int32_t other_income, other_costs;
        int32_t bank_balance;  // afterwards
    };
    const Case cases[] = {
        // Borrowing everything: the first week end takes 1000 off the loan; the costs then due
        // are the interest on 49000 (150) and the next 1000; 50000 earns 76.
        {"borrow 50000, one week", 0, 50000, 0, 1, 1000, 49000, 1000, 76, 1150, 50000},
        // The week after, the balance takes the 76 and pays the 1150, and the loan falls again.
        {"borrow 50000, two weeks", 0, 50000, 0, 2, 2000, 48000, 1000, 75, 1147, 48926},
        // More than the credit available: nothing at all changes.
        {"borrow 50001", 20000, 50001, 0, 0, 50000, 0, 0, 0, 0, 20000},
        // Repaying more than is owed repays exactly the loan and stops the repayments.
        {"repay more than owed", 20000, 10000, 30000, 0, 50000, 0, 0, 0, 0, 20000},
        // A balance of -10000 earns nothing and costs 30 at the next week end.
        {"interest on -10000", -10000, 0, 0, 1, 50000, 0, 0, 0, 30, -10000},
        // A positive balance earns 8 percent: 52000 x 8 / 100 / 52 = 80.
        {"interest on 52000", 52000, 0, 0, 1, 50000, 0, 0, 80, 0, 52000},
        // A rich club's interest: 300 million x 8 overflows 32 bits; the interest must not.
        {"interest on 300 million", 300000000, 0, 0, 1, 50000, 0, 0, 461538, 0, 300000000},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        test::set_up_two_manager_game(8, 4);
        ManagerRecord& m = m0();
        // Only the bank is under test: no wages, gates or staff.
        ClubRecord& c = club_record(m.club);
        for (PlayerRecord& p : c.players) p.wage = p.bonus = 0;
        m.bank_balance = k.balance;
        if (k.borrow != 0) borrow_amount(m, k.borrow);
        if (k.repay != 0) repay_amount(m, k.repay);
        for (int w = 0; w < k.weeks; ++w) book_week();
        EXPECT_EQ(+m.loan_available, k.loan_available);
        EXPECT_EQ(+m.loan_outstanding, k.loan_outstanding);
        EXPECT_EQ(+m.loan_repayment, k.loan_repayment);
        EXPECT_EQ(+m.other_income, k.other_income);
        EXPECT_EQ(+m.other_costs, k.other_costs);
        EXPECT_EQ(+m.bank_balance, k.bank_balance);
        EXPECT_EQ(findings(), 0);
    }
}

TEST_F(Finances, RepayingMayTakeTheBalanceBelowZero) {
    ManagerRecord& m = m0();
    ASSERT_TRUE(borrow_amount(m, 30000));
    m.bank_balance = 1000;
    repay_amount(m, 25000);
    EXPECT_EQ(+m.bank_balance, -24000);
    EXPECT_EQ(+m.loan_outstanding, 5000);
    EXPECT_EQ(+m.loan_available, 45000);
    EXPECT_EQ(+m.loan_repayment, 100);
}

// One week end, step by step: the money of the week just ended is booked from the values due,
// and the next week's dues are set.
TEST_F(Finances, WeekEndBooksInTheOrderWritten) {
    GameState& s = game_state();
    s.week = 5;
    ManagerRecord& m = m0();
    m.offers_this_week = 3;
    m.gate_this_week = 4000;
    m.other_income = 700;  // e.g. a cup prize
    m.other_costs = 250;
    m.physio = 1;
    m.scout = 2;
    m.coach = 3;
    m.bank_balance = 10000;
    const int bill = wage_bill_of(m.club);
    ASSERT_GT(bill, 0);
    const ManagerRecord other_before = manager(1);
    s.manager_active[1] = 0;

    book_week();

    EXPECT_EQ(m.offers_this_week, 0);
    EXPECT_EQ(+m.wage_bill, bill);
    const int32_t balance = 10000 + 4000 + 700 - bill - 250;
    EXPECT_EQ(+m.bank_balance, balance);
    EXPECT_EQ(+m.gate_last_week, 4000);
    EXPECT_EQ(+m.gate_this_week, 0);
    EXPECT_EQ(+m.other_income, balance > 0 ? balance * 8 / 100 / 52 : 0);
    EXPECT_EQ(+m.other_costs, 150 + 225 + 300);
    EXPECT_EQ(s.balance_history[0][5], balance * 12 / 10000);
    EXPECT_EQ(s.balance_history[0][6], 0);
    // An inactive manager's week is not booked at all.
    EXPECT_EQ(std::memcmp(&manager(1), &other_before, sizeof other_before), 0);
}

TEST_F(Finances, ChartUnitsClampAtTheTopAndBottom) {
    struct Case {
        int32_t balance;
        int units;
    };
    const Case cases[] = {{100001, 120},   {100000, 120},   {99999, 119},      {834, 1},
                          {833, 0},        {0, 0},          {-833, 0},         {-834, -1},
                          {-100000, -120}, {-100001, -120}, {2000000000, 120}, {-2000000000, -120}};
    for (const Case& k : cases) EXPECT_EQ(chart_units(k.balance), k.units) << k.balance;
}

TEST_F(Finances, TicketPriceStaysBetweenTwoAndSixPounds) {
    ManagerRecord& m = m0();
    ASSERT_EQ(+m.ticket_price, 12);
    for (int i = 0; i < 20; ++i) raise_ticket_price(m);
    EXPECT_EQ(+m.ticket_price, 24);
    lower_ticket_price(m);
    EXPECT_EQ(+m.ticket_price, 23);
    for (int i = 0; i < 20; ++i) lower_ticket_price(m);
    EXPECT_EQ(+m.ticket_price, 8);
    raise_ticket_price(m);
    EXPECT_EQ(+m.ticket_price, 9);
    EXPECT_EQ(findings(), 0);
}

// A loan of less than 50 pounds would have a repayment of 0 and never be paid off by the week
// ends; the rule is as written, so it is only repaid by hand. The bank's sums stay exact.
TEST_F(Finances, TheLoanAndTheCreditAlwaysAddUpToFiftyThousand) {
    ManagerRecord& m = m0();
    const int32_t actions[][2] = {{1, 12345}, {0, 1},  {2, 4000}, {1, 30000}, {0, 0},
                                  {2, 99999}, {1, 49}, {0, 0},    {1, 50000}};
    for (const auto& a : actions) {
        if (a[0] == 1) borrow_amount(m, a[1]);
        if (a[0] == 2) repay_amount(m, a[1]);
        for (int w = 0; w < 3; ++w) book_week();
        EXPECT_EQ(m.loan_available + m.loan_outstanding, 50000);
        EXPECT_GE(+m.loan_outstanding, 0);
        EXPECT_LE(+m.loan_repayment, +m.loan_outstanding);
    }
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

// The accounts screen drawn for a manager with a known history, left at once.
class FinanceScreens : public ::testing::Test {
  protected:
    FinanceScreens()
        : host_(
              (std::filesystem::temp_directory_path() / ("tl_accounts" + std::to_string(getpid())))
                  .string()) {}
    void SetUp() override {
        test::reset_all();
        test::start(host_);
        test::set_up_two_manager_game(8, 4);
        host_.set_exit_on_script_end(true);
    }
    void show(int week) {
        game_state().week = static_cast<uint8_t>(week);
        ASSERT_TRUE(host_.set_script("click 300 190\n", nullptr));
        show_accounts();
    }
    int pixel(int x, int y) const { return host_.pixels()[y * 320 + x]; }
    // The column of bar n from its top down to the axis: the colour of every pixel, or -1 when
    // they differ.
    int bar_colour(int n, int height) const {
        const int x = 8 * n + 16;
        const int c = pixel(x, 157 - height);
        for (int y = 157 - height; y <= 159; ++y) {
            for (int dx = 0; dx < 6; ++dx) {
                if (pixel(x + dx, y) != c) return -1;
            }
        }
        return c;
    }
    HeadlessHost host_;
};

TEST_F(FinanceScreens, BarsFollowTheHistoryAndStopAfterWeek36) {
    int8_t* h = game_state().balance_history[0];
    h[0] = chart_units(150000);   // full height, credit colour
    h[1] = chart_units(-150000);  // full height, overdraft colour
    h[2] = chart_units(25000);    // 30
    h[3] = chart_units(-25000);   // 30, overdraft colour
    show(4);
    EXPECT_EQ(bar_colour(1, 120), 5);
    EXPECT_EQ(bar_colour(2, 120), 2);
    EXPECT_EQ(bar_colour(3, 30), 5);
    EXPECT_EQ(bar_colour(4, 30), 2);
    // Bars are no taller than their value, and only the finished weeks have one.
    EXPECT_NE(pixel(8 * 3 + 16, 157 - 31), 5);
    EXPECT_NE(pixel(8 * 4 + 16, 157 - 31), 2);
    EXPECT_EQ(bar_colour(5, 0), 0);

    show(36);
    EXPECT_EQ(bar_colour(1, 120), 5);
    show(37);
    EXPECT_EQ(bar_colour(1, 120), 0);
    EXPECT_EQ(bar_colour(2, 120), 0);
}

// The price buttons are 10 x 8 from (174, 75) and (190, 75), their edges outside; the
// loan dialogs take the amount typed.
TEST_F(FinanceScreens, BankButtonsAndLoanDialogs) {
    ASSERT_TRUE(
        host_.set_script("click 270 190\n"                          // bank
                         "click 183 82\nclick 175 76\n"             // up, up
                         "click 174 75\nclick 184 78\n"             // on the edges: nothing
                         "click 199 82\n"                           // down
                         "click 270 190\ntype 12000\nkey RETURN\n"  // borrow
                         "click 270 190\ntype 50000\nkey RETURN\n"  // refused
                         "click 240 190\ntype 2500\nkey RETURN\n"   // repay
                         "click 300 190\nclick 300 190\n",
                         nullptr));
    show_accounts();
    const ManagerRecord& m = manager(0);
    EXPECT_EQ(+m.ticket_price, 13);
    EXPECT_EQ(+m.loan_outstanding, 9500);
    EXPECT_EQ(+m.loan_available, 40500);
    EXPECT_EQ(+m.loan_repayment, 190);
    EXPECT_EQ(+m.bank_balance, 20000 + 12000 - 2500);
    EXPECT_TRUE(host_.script_done());
    EXPECT_EQ(findings(), 0);
}

}  // namespace
}  // namespace tl
