/*
 * Checks how players leave a club by the three ways the rules offer: a computer club buying an
 * entry on the transfer list, a bid for a manager's player, and a release. Cases build the fixture
 * world, most then push club ratings out of reach and bring chosen clubs back within it, and draws
 * are queued so that the search lands on a known club. The number of draws spent is often checked
 * along with the result, because it tells an early refusal from a search that ran to its limit.
 * The later bid cases play a whole week through the screen, with a host that clicks the answer.
 */
#include "rules/selling.hpp"

#include <gtest/gtest.h>

#include <cstring>

#include "model/random.hpp"
#include "model/world.hpp"
#include "rules/player_moves.hpp"
#include "rules/transfer_market.hpp"
#include "tests/club/draws.hpp"
#include "tests/club/fixture_world.hpp"
#include "tests/club/screen_host.hpp"
#include "tests/club/squad_rules.hpp"

namespace tl {
namespace {

using test::draw_is;
using test::draw_where;

// Every league and union club far from rating 50 except the ones a case names.
void isolate_ratings() {
    // 95 is more than fifteen away from the levels 40, 50 and 60 used below, so a club left at
    // this rating never fits, and draws that were not queued cannot find a buyer by luck.
    for (int c = 0; c < kClubsInPlay; ++c) club_record(c).rating = 95;
}

// Two sellers rated 50 stand ready: club 20 in entry 3, among the league entries, and club 60 in
// entry 13, among the union ones. A buyer therefore fits from 35 to 65.
class WeeklyBuyer : public ::testing::Test {
  protected:
    // The order matters: the entries are written after the refill, which would otherwise replace
    // them, and the two ratings after isolate_ratings, which would set them to 95.
    void SetUp() override {
        test::make_sound_fixture_world();
        refill_transfer_list();
        isolate_ratings();
        s().transfer_list[3] = {20, 4, 9000};
        s().transfer_list[13] = {60, 4, 9000};
        club_record(20).rating = 50;
        club_record(60).rating = 50;
    }
    static GameState& s() { return game_state(); }
};

TEST_F(WeeklyBuyer, TakesAClubWithinFifteenBothEndsIncluded) {
    struct Case {
        const char* what;
        int entry, buyer, rating;
        int players;
        bool taken;
        int empty_slot_club = 0;  // what manager slot 3, beyond the two in play, holds
    };
    // Refusals change one condition at a time. In the last row the draw is 22, which must be read
    // as club 62: club 22 itself still has rating 95 and would be refused.
    const Case cases[] = {
        {"rating m - 15", 3, 22, 35, 18, true},
        {"rating m + 15", 3, 22, 65, 18, true},
        {"rating m - 16", 3, 22, 34, 18, false},
        {"rating m + 16", 3, 22, 66, 18, false},
        {"a full club", 3, 22, 50, 20, false},
        {"19 players", 3, 22, 50, 19, true},
        {"the seller itself", 3, 20, 50, 18, false},
        {"a manager's club", 3, 5, 50, 18, false},
        {"club 0, which the empty manager slots hold", 3, 0, 50, 18, true},
        {"a club in a manager slot beyond the managers in play", 3, 22, 50, 18, true, 22},
        {"a union entry takes a union club", 13, 70, 50, 18, true},
        {"a union entry: the same club number is 40 on", 13, 62, 64, 18, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rebuilt by hand for each case, since the buyer made to fit in the previous one would
        // otherwise still be within reach.
        SetUp();
        ASSERT_EQ(s().manager_count, 2);
        // Only two managers are in play, so a club named in slot 3 is still free to buy. Rows that
        // don't set it put club 0 there.
        manager(3).club = static_cast<uint8_t>(c.empty_slot_club);
        club_record(c.buyer).rating = static_cast<uint8_t>(c.rating);
        if (c.buyer != 20) club_record(c.buyer).player_count = static_cast<uint8_t>(c.players);
        // Entries from 12 on draw among the 39 union clubs, numbered 40 to 78, so club 70 is draw
        // 30. Earlier entries draw among league clubs 0 to 34, where draw and club number are the
        // same.
        const int n = c.entry >= 12 ? 39 : 35;
        const int drawn = c.entry >= 12 ? c.buyer - 40 : c.buyer;
        test::queue_draws({draw_is(n, drawn)});
        // Read after queueing, so that the difference covers only what weekly_buyer itself draws.
        const uint64_t before = random_source.draws();
        const int buyer = weekly_buyer(c.entry);
        if (c.taken) {
            EXPECT_EQ(buyer, c.buyer);
            EXPECT_EQ(random_source.draws() - before, 1u);
        } else {
            // Nobody else fits, so the attempt is dropped after a hundred draws.
            EXPECT_EQ(buyer, -1);
            EXPECT_EQ(random_source.draws() - before, 100u);
        }
    }
}

// One draw spent and still no buyer shows that the seller's squad size is looked at after the
// search: a check made first would cost no draw, and a failed search a hundred.
TEST_F(WeeklyBuyer, ASellerAtFifteenIsDroppedAfterTheBuyerIsFound) {
    club_record(22).rating = 50;
    club_record(20).player_count = 15;
    // Slots 15 to 17 are cleared to match the lowered count, as records behind the last player
    // must be empty.
    std::memset(&player_record(20, 15), 0, 3 * sizeof(PlayerRecord));
    test::queue_draws({draw_is(35, 22)});
    const uint64_t before = random_source.draws();
    EXPECT_EQ(weekly_buyer(3), -1);
    EXPECT_EQ(random_source.draws() - before, 1u);
    club_record(20).player_count = 16;
    test::queue_draws({draw_is(35, 22)});
    EXPECT_EQ(weekly_buyer(3), 22);
}

// Leaving before the first draw also keeps the random sequence where it was for whatever draws
// next.
TEST_F(WeeklyBuyer, AnEmptyEntryDrawsNoBuyer) {
    s().transfer_list[3].club = kNoClub;
    const uint64_t before = random_source.draws();
    EXPECT_EQ(weekly_buyer(3), -1);
    EXPECT_EQ(random_source.draws(), before);
}

// ---- bids ----

class Bids : public ::testing::Test {
  protected:
    void SetUp() override {
        test::make_sound_fixture_world();
        refill_transfer_list();
        isolate_ratings();
        own = manager(0).club;
        // The player on offer has level 60, and club 22 is the one league club brought within
        // fifteen of it.
        PlayerRecord& p = player_record(own, 6);
        p.overall = 60;
        p.value = 50000;
        p.transfer_listed = 1;
        club_record(22).rating = 60;
    }
    int own = 0;
};

TEST_F(Bids, CapFloorAndTax) {
    struct Case {
        const char* what;
        int32_t valuation;
        uint32_t value;
        int pct_draw;  // the bid is value / 100 x (60 + draw)
        int32_t bid;   // -1: no bid
    };
    // With value 50000 one percent is 500, so bids run from 30000 (draw 0) to 62000 (draw 64). A
    // bid above 3/2 of the valuation drops to the valuation itself, and one not above half of it
    // is withdrawn. A value of 99 gives 99 / 100 = 0 in whole numbers, hence no bid.
    const Case cases[] = {
        {"valuation 1000: the lowest bid is capped", 1000, 50000, 0, 1000},
        {"valuation 1000: the highest bid is capped", 1000, 50000, 64, 1000},
        {"valuation 99000: 62000 is above half", 99000, 50000, 64, 62000},
        {"valuation 99000: 50000 is above 49500", 99000, 50000, 40, 50000},
        {"valuation 99000: 49500 is not above half", 99000, 50000, 39, -1},
        {"valuation 40000: 60000 is exactly 3/2 and stays", 40000, 50000, 60, 60000},
        {"valuation 40000: 60500 is above 3/2 and becomes 40000", 40000, 50000, 61, 40000},
        {"value below 100 bids nothing", 1000, 99, 64, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        game_state().valuations[0][6] = c.valuation;
        player_record(own, 6).value = c.value;
        // The bidder is drawn first, then the percentage; queued the other way round they would
        // not match.
        test::queue_draws({draw_is(35, 22), draw_is(65, c.pct_draw)});
        const Bid bid = make_bid(0, own, 6);
        if (c.bid < 0) {
            EXPECT_EQ(bid.bidder, -1);
            continue;
        }
        EXPECT_EQ(bid.bidder, 22);
        EXPECT_EQ(bid.amount, c.bid);
        // Tax is kept as a negative amount: a bid of 62000 carries -18600 and leaves a total of
        // 43400.
        EXPECT_EQ(bid.tax, -(3 * c.bid / 10));
        EXPECT_EQ(bid.total, c.bid - 3 * c.bid / 10);
    }
    // The case the rules spell out: 700 comes in, 300 goes in tax.
    SetUp();
    test::queue_draws({draw_is(35, 22), draw_is(65, 30)});
    const Bid bid = make_bid(0, own, 6);
    EXPECT_EQ(bid.amount, 1000);
    EXPECT_EQ(bid.tax, -300);
    EXPECT_EQ(bid.total, 700);
}

TEST_F(Bids, BiddersAreLeagueClubsWithinFifteenAndTheSearchEndsAtFifty) {
    // Only union clubs fit the player's level: league clubs bid for union players too, so no bid.
    for (int c = 40; c < kClubsInPlay; ++c) club_record(c).rating = 60;
    // SetUp made club 22 fit, so it has to be put out of reach again before the search can fail.
    club_record(22).rating = 95;
    const uint64_t before = random_source.draws();
    EXPECT_EQ(make_bid(0, own, 6).bidder, -1);
    EXPECT_EQ(random_source.draws() - before, 50u);
    // A union manager's player draws league bidders.
    club_record(22).rating = 75;
    // Club 22 at 75 is exactly fifteen above the player's 60. The bid of 400 x 60 = 24000 lies
    // between half and 3/2 of the valuation 30000, so it stands.
    const int union_club = manager(1).club;
    player_record(union_club, 2).overall = 60;
    player_record(union_club, 2).value = 40000;
    game_state().valuations[1][2] = 30000;
    test::queue_draws({draw_is(35, 22), draw_is(65, 0)});
    EXPECT_EQ(make_bid(1, union_club, 2).bidder, 22);
    // Club 0, which the two empty manager slots hold, bids like any computer club.
    ASSERT_EQ(manager(2).club, 0);
    club_record(0).rating = 60;
    test::queue_draws({draw_is(35, 0), draw_is(65, 0)});
    EXPECT_EQ(make_bid(0, own, 6).bidder, 0);
}

TEST_F(Bids, AnAcceptedBidBanksTheTotalKeepsTheRecordAndSells) {
    ManagerRecord& m = manager(0);
    m.bank_balance = 5000;
    m.record_fee_received = 30000;
    // A different valuation in each slot makes the shift visible: after slot 6 is sold it must
    // hold the 8000 that belonged to slot 7.
    for (int s = 0; s < kSquadSlots; ++s) game_state().valuations[0][s] = 1000 * (s + 1);
    const std::string name = player_record(own, 6).name;
    const std::string next = player_record(own, 7).name;
    accept_bid(0, own, 6, Bid{22, 40000, -12000, 28000});
    // The bank gains the total after tax, 5000 + 28000, while the record fee is compared with the
    // full bid of 40000.
    EXPECT_EQ(+m.bank_balance, 33000);
    EXPECT_EQ(+m.record_fee_received, 40000);
    EXPECT_EQ(std::string(m.record_fee_received_player), name);
    EXPECT_EQ(player_record(22, 18).name, name);
    EXPECT_EQ(player_record(22, 18).transfer_listed, 0);
    EXPECT_EQ(player_record(own, 6).name, next);
    EXPECT_EQ(+game_state().valuations[0][6], 8000);
    EXPECT_SQUAD_RULES_HOLD();
    // Slot 6 now holds the player who moved up. His 39000 is below the record, so both the fee and
    // the first player's name stay.
    accept_bid(0, own, 6, Bid{22, 39000, -11700, 27300});
    EXPECT_EQ(+m.record_fee_received, 40000);
    EXPECT_EQ(std::string(m.record_fee_received_player), name);
    EXPECT_SQUAD_RULES_HOLD();
}

class BidVisits : public Bids {
  protected:
    // Bids::SetUp is repeated after reset_all, so the cases start from the prepared world whatever
    // the reset changed. The display comes up last, on that world.
    void SetUp() override {
        Bids::SetUp();
        test::reset_all();
        Bids::SetUp();
        test::start_display(host_);
    }
    // host_ is destroyed with the test object, so the pointer given to set_host is withdrawn
    // first.
    void TearDown() override { set_host(nullptr); }
    // "No" to every bid: the screen shows, nothing changes.
    test::ClickingHost host_{test::screen_test_folder()};
};

TEST_F(BidVisits, FourteenFitPlayersGetBidsThirteenDoNot) {
    club_record(own).player_count = 18;
    for (int s = 0; s < 18; ++s) player_record(own, s).transfer_listed = 1;
    host_.x = 270;  // "no"
    host_.before_click = [](test::ClickingHost& h) {
        if (h.pointer_waits == 1) test::keep_picture(h, "bid");
    };
    for (const int injured : {4, 5}) {
        SCOPED_TRACE(injured);
        // Of 18 players, 4 absent leave 14 fit and 5 absent leave 13, the two sides of the limit.
        for (int s = 0; s < 18; ++s) player_record(own, s).absence = s < injured ? 3 : 0;
        for (int s = 0; s < 18; ++s) player_record(own, s).overall = 60;
        club_record(22).rating = 60;
        manager(1).club = 44;
        game_state().manager_active[1] = 0;  // manager 1 is skipped
        const int waits = host_.pointer_waits;
        // A chance below 20 out of 100 brings a bid; then come the bidder and the percentage,
        // where 40 means the full value.
        test::queue_draws(
            {draw_where(100, [](int v) { return v < 20; }), draw_is(35, 22), draw_is(65, 40)});
        // Compared after the week: with each bid refused, the club records must be the same byte
        // for byte.
        World before;
        std::memcpy(&before, &world, sizeof world);
        weekly_bids();
        if (injured == 4) {
            // More than one wait is allowed, because only the first bid's draws are queued and
            // later listed players may attract bids too.
            EXPECT_GT(host_.pointer_waits, waits) << "14 fit players: the first bid is shown";
        } else {
            EXPECT_EQ(host_.pointer_waits, waits) << "13 fit players: no bid at all";
        }
        // Each listed player is visited once: 18 chance draws at most, plus two per bid made.
        EXPECT_EQ(std::memcmp(&before.clubs, &world.clubs, sizeof world.clubs), 0);
    }
}

TEST_F(BidVisits, ASalePassesOverThePlayerWhoMovesUp) {
    club_record(own).player_count = 18;
    for (int s = 0; s < 18; ++s) player_record(own, s).transfer_listed = 0;
    player_record(own, 6).transfer_listed = 1;
    const std::string moving_up = player_record(own, 7).name;
    host_.x = 290;  // "yes"
    game_state().manager_active[1] = 0;
    test::queue_draws(
        {draw_where(100, [](int v) { return v < 20; }), draw_is(35, 22), draw_is(65, 40)});
    World start;
    std::memcpy(&start, &world, sizeof world);
    // Taken after queueing, so that restoring it replays the same chosen draws in both runs.
    const uint32_t state = random_source.state();

    // The same week twice, the second time with the next player listed too: had he been
    // visited after moving up into the sold slot, his chance would cost one more draw.
    uint64_t draws[2];
    for (int run = 0; run < 2; ++run) {
        std::memcpy(&world, &start, sizeof world);
        random_source.set_state(state);
        if (run == 1) player_record(own, 7).transfer_listed = 1;
        const int waits = host_.pointer_waits;
        const uint64_t before = random_source.draws();
        weekly_bids();
        draws[run] = random_source.draws() - before;
        EXPECT_EQ(club_record(own).player_count, 17);
        EXPECT_EQ(host_.pointer_waits - waits, 1) << "one bid, one answer";
        EXPECT_EQ(player_record(own, 6).name, moving_up);
        // The listed flag travels with the player who moves up: 0 in the first run, 1 in the
        // second, where he stays listed though nobody was asked about him.
        EXPECT_EQ(player_record(own, 6).transfer_listed, run);
        EXPECT_SQUAD_RULES_HOLD();
    }
    EXPECT_EQ(draws[0], draws[1]);
}

// ---- releases ----

TEST(Release, NeedsSixteenAvailablePlayers) {
    test::make_sound_fixture_world();
    refill_transfer_list();
    const int own = manager(0).club;
    club_record(own).player_count = 16;
    std::memset(&player_record(own, 16), 0, 2 * sizeof(PlayerRecord));
    // National sides may name the two players just removed. Those entries are pointed at slot 0,
    // and the assertion below confirms that the prepared world keeps the squad rules before
    // anything is released.
    for (NationalSquad& side : game_state().national_squads)
        for (NationalEntry& e : side.entries)
            if (e.club == own && e.slot >= 16) e.slot = 0;
    ASSERT_EQ(test::squad_rule_findings(), "");
    // The squad still counts 16, but one absence leaves 15 available, which is too few.
    player_record(own, 9).absence = 2;
    EXPECT_FALSE(release_allowed(own));
    player_record(own, 9).absence = 130;  // away for two days: unavailable too
    EXPECT_FALSE(release_allowed(own));
    player_record(own, 9).absence = 0;
    EXPECT_TRUE(release_allowed(own));
    EXPECT_TRUE(release_player(9));
    EXPECT_EQ(club_record(own).player_count, 15);
    EXPECT_SQUAD_RULES_HOLD();
    EXPECT_FALSE(release_player(0)) << "15 players: no more releases";
    EXPECT_EQ(club_record(own).player_count, 15);
}

TEST(Release, GoesToALeagueClubOfHisLevelOrIsRefused) {
    test::make_sound_fixture_world();
    refill_transfer_list();
    isolate_ratings();
    const int own = manager(0).club;
    player_record(own, 3).overall = 40;
    club_record(own).rating = 40;  // his own club never takes him back
    club_record(50).rating = 40;   // a union club never takes him
    World before;
    std::memcpy(&before, &world, sizeof world);
    const uint64_t draws = random_source.draws();
    // Unlike weekly_buyer, which spends its hundred draws, a release with no taker is refused
    // before any draw and leaves the whole world untouched.
    EXPECT_FALSE(release_player(3));
    EXPECT_EQ(random_source.draws(), draws) << "no club fits: refused without drawing";
    EXPECT_EQ(std::memcmp(&before, &world, sizeof world), 0);

    club_record(30).rating = 55;  // differs by exactly 15
    // Club 12 is still at 95, so the first draw is rejected and the search goes on to club 30.
    test::queue_draws({draw_is(35, 12), draw_is(35, 30)});
    const std::string name = player_record(own, 3).name;
    EXPECT_TRUE(release_player(3));
    EXPECT_EQ(player_record(30, 18).name, name);
    EXPECT_SQUAD_RULES_HOLD();

    // Club 0, which the two empty manager slots hold, takes him like any computer club.
    ASSERT_EQ(manager(2).club, 0);
    club_record(30).rating = 95;
    club_record(0).rating = 40;
    // Slot 3 now holds the next player, whose level must be set again to fit club 0.
    player_record(own, 3).overall = 40;
    const std::string next = player_record(own, 3).name;
    test::queue_draws({draw_is(35, 0)});
    EXPECT_TRUE(release_player(3));
    EXPECT_EQ(player_record(0, 18).name, next);
    EXPECT_SQUAD_RULES_HOLD();
}

}  // namespace
}  // namespace tl
