// Every sum of money is held at the ends of the money range (model/widths.hpp): a club at the top
// or the foot of it stays there whatever it earns or spends, and the state check, which holds every
// amount to that range, still passes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "model/state_check.hpp"
#include "model/widths.hpp"
#include "model/world.hpp"
#include "platform/hosts/headless_host.hpp"
#include "rules/finances.hpp"
#include "rules/manager_review.hpp"
#include "rules/selling.hpp"
#include "rules/transfer_market.hpp"
#include "tests/support/fixture.hpp"
#include "tests/support/game_world.hpp"

namespace tl {
namespace {

// Room for one finding is enough, since a single finding fails a test. An empty string stands for
// a state with nothing to report, and a mismatch prints the finding itself.
std::string first_finding() {
    Finding f;
    return check_state(world, &f, 1) > 0 ? f.text : "";
}

class MoneyLimits : public ::testing::Test {
  protected:
    // The process id in the directory name keeps test processes that run side by side apart.
    MoneyLimits()
        : host_((std::filesystem::temp_directory_path() /
                 ("touchline-money-" + std::to_string(getpid())))
                    .string()) {}
    void SetUp() override {
        test::reset_all();
        test::start(host_);
        test::set_up_two_manager_game(8, 4);
        ASSERT_EQ(first_finding(), "");
    }
    // Runs before the fixture's members are destroyed, so the host pointer is cleared while host_
    // still exists.
    void TearDown() override { set_host(nullptr); }
    HeadlessHost host_;
};

TEST_F(MoneyLimits, EveryBookingStopsAtTheEndsOfTheRange) {
    struct Case {
        const char* what;
        int32_t balance;  // manager 0's, before the booking
        std::function<void(HeadlessHost&)> book;
        int32_t expected;
    };
    // A balance starts just inside the limit that its booking pushes towards. For the loan,
    // kMoneyLimit - 10 plus 1000 would end 990 over, so kMoneyLimit itself is expected.
    const Case cases[] = {
        {"a week's gate", kMoneyLimit - 10,
         [](HeadlessHost&) {
             manager(0).gate_this_week = 60000;
             book_manager_week(0);
         },
         kMoneyLimit},
        {"a week's wages", -kMoneyLimit + 10, [](HeadlessHost&) { book_manager_week(0); },
         -kMoneyLimit},
        {"a loan", kMoneyLimit - 10, [](HeadlessHost&) { borrow_amount(manager(0), 1000); },
         kMoneyLimit},
        {"a repayment", -kMoneyLimit + 10,
         [](HeadlessHost&) {
             manager(0).loan_available = 49000;
             manager(0).loan_outstanding = 1000;
             repay_amount(manager(0), 1000);
         },
         -kMoneyLimit},
        {"a sale", kMoneyLimit - 100,
         [](HeadlessHost&) {
             const int club = manager(0).club;
             // The bidder must differ from the seller: club 1 gets club 2 as its bidder, the
             // others get club 1.
             const int bidder = club == 1 ? 2 : 1;
             accept_bid(0, club, 0, Bid{bidder, 5000, -1500, 3500});
         },
         kMoneyLimit},
        {"a purchase", -kMoneyLimit + 100,
         [](HeadlessHost&) {
             game_state().current_manager = 0;
             complete_purchase(0, PurchaseOffer{1000, 100, 25, 200});
         },
         -kMoneyLimit},
        {"advance ticket sales", kMoneyLimit - 100,
         [](HeadlessHost& host) {
             // A failed assertion here leaves only the lambda; the balance then stays 100 short of
             // the limit and the check after the booking fails as well.
             ASSERT_TRUE(host.set_script("click 300 190\nclick 300 190\n", nullptr));
             const int32_t sales[kManagers] = {5000, 0, 0, 0};
             pay_advance_ticket_sales(sales);
         },
         kMoneyLimit},
    };
    for (const Case& c : cases) {
        // Google Test has already run SetUp once. Running it again for each case gives a fresh
        // game, so a loan or sale booked by one case does not carry over into the next.
        SetUp();
        ASSERT_NE(transfer_entry(0).club, kNoClub) << c.what;
        manager(0).bank_balance = c.balance;
        c.book(host_);
        EXPECT_EQ(+manager(0).bank_balance, c.expected) << c.what;
        EXPECT_EQ(first_finding(), "") << c.what;
    }
}

}  // namespace
}  // namespace tl
