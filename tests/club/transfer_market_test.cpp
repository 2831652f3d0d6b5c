/*
 * Pins down the transfer market rules: how the list is priced and refilled, when an offer or a
 * swap is accepted, which clicks on the list are refused, and what a completed purchase changes.
 * The tests build a fixture world, overwrite the few fields a rule reads, and compare the result.
 * Where chance decides, the draws are queued beforehand or follow from the generator's starting
 * state, and the number of draws made is compared too, so a rule that draws too often or in the
 * wrong place fails even when its answer is right.
 */
#include "rules/transfer_market.hpp"

#include <gtest/gtest.h>

#include <set>

#include "model/random.hpp"
#include "model/world.hpp"
#include "tests/club/draws.hpp"
#include "tests/club/fixture_world.hpp"
#include "tests/club/squad_rules.hpp"

namespace tl {
namespace {

class TransferList : public ::testing::Test {
  protected:
    // Values differ for every club and slot, because the slot part stays below one club step: club
    // 20, slot 2 is worth 210000 + 200 = 210200. The case table further down calls this again to
    // start each case afresh.
    void SetUp() override {
        test::make_fixture_world();
        for (int c = 0; c < kClubsInPlay; ++c) {
            for (int s = 0; s < 18; ++s) player_record(c, s).value = 10000u * (c + 1) + 100u * s;
        }
        // A refill keeps entries that already name a club, so they are emptied here to make it
        // draw the whole list.
        for (TransferEntry& e : game_state().transfer_list) e.club = kNoClub;
        // Two managers play; slots 2 and 3 are empty and hold club 0, which excludes nothing.
        game_state().manager_count = 2;
        manager(0).club = 5;
        manager(1).club = 44;
    }
};

TEST_F(TransferList, AskingPriceIsTheValueShiftedAndRounded) {
    // Successive prices from the generator's starting state (x = 1): the raw draws are 346, 130,
    // 10982, 1090, 11656, 7117, 17595 and 6415, so pct is 85, 85, 95, 85, 95, 91, 101 and 90.
    struct Case {
        uint32_t value;
        int32_t price;
    };
    // The price is value * pct / 100, cut to whole thousands, plus 1000. For 27000 at 95 that is
    // 25650, cut to 25000, so 26000; a value of 0 still asks 1000. The order of the rows matters,
    // since each one uses up the next draw.
    const Case cases[] = {
        {0, 1000},      {1000, 1000},       {27000, 26000}, {67000, 57000},
        {80000, 77000}, {1234567, 1124000}, {999, 2000},    {20000, 19000},
    };
    for (const Case& c : cases) EXPECT_EQ(asking_price(c.value), c.price) << c.value;
    // One draw per price, also for the value 0, whose price does not depend on it.
    EXPECT_EQ(random_source.draws(), 8u);
}

// Entries 0 to 11 take league clubs, numbered up to 34, and entries 12 to 15 take union clubs, 40
// to 78. A club gives at most one player to the whole list, and the managers' clubs 5 and 44 give
// none.
TEST_F(TransferList, FillsEveryEntryFromTheRightWorld) {
    club_record(12).player_count = 15;  // too small to give a player
    club_record(50).player_count = 15;
    game_state().transfer_list[3] = {20, 2, 5000};  // already listed: kept, and club 20 is taken
    refill_transfer_list();
    std::set<int> clubs;
    for (int i = 0; i < kTransferListSize; ++i) {
        const TransferEntry& e = game_state().transfer_list[i];
        SCOPED_TRACE(i);
        if (i < 12) {
            EXPECT_LE(e.club, 34);
        } else {
            EXPECT_GE(e.club, 40);
            EXPECT_LE(e.club, 78);
        }
        EXPECT_TRUE(clubs.insert(e.club).second) << "club " << int(e.club) << " listed twice";
        EXPECT_NE(e.club, 5);
        EXPECT_NE(e.club, 44);
        EXPECT_NE(e.club, 12);
        EXPECT_NE(e.club, 50);
        EXPECT_LT(e.slot, club_record(e.club).player_count);
        // Entry 3 was priced by hand: 5000 is far below the 179000 that is the least a drawn price
        // could be for a value of 210200.
        if (i != 3) {
            const uint32_t v = player_record(e.club, e.slot).value;
            // The bounds are the ends of the percentage range, 85 and 114, with the same cut to
            // thousands as the price itself. A player worth 10000 can be listed from 8000 + 1000 =
            // 9000 to 11000 + 1000 = 12000. The unary plus hands the macro a plain value, not a
            // reference to the record's field.
            EXPECT_GE(+e.asking_price, static_cast<int32_t>(v * 85u / 100000u * 1000u + 1000u));
            EXPECT_LE(+e.asking_price, static_cast<int32_t>(v * 114u / 100000u * 1000u + 1000u));
        }
    }
    EXPECT_EQ(game_state().transfer_list[3].slot, 2);
    EXPECT_EQ(+game_state().transfer_list[3].asking_price, 5000);
}

TEST_F(TransferList, EntryStaysEmptyWhenNoClubCanGive) {
    // Only two union clubs can give a player: two of the four union entries are filled, the
    // others stay empty, and the league entries are unaffected.
    for (int c = 40; c < kClubsInPlay; ++c) club_record(c).player_count = 15;
    // Sixteen is the smallest squad that can give a player, since 15 must remain.
    club_record(60).player_count = 16;
    club_record(77).player_count = 20;
    refill_transfer_list();
    std::set<int> filled;
    for (int i = 12; i < 16; ++i) {
        if (game_state().transfer_list[i].club != kNoClub)
            filled.insert(game_state().transfer_list[i].club);
    }
    EXPECT_EQ(filled, (std::set<int>{60, 77}));
    // A club is listed once only, so 60 and 77 are used up by entries 12 and 13 in either order,
    // and nothing is left for the last two.
    EXPECT_EQ(game_state().transfer_list[14].club, kNoClub);
    EXPECT_EQ(game_state().transfer_list[15].club, kNoClub);
    for (int i = 0; i < 12; ++i) EXPECT_NE(game_state().transfer_list[i].club, kNoClub);
}

// Only the managers in play keep their clubs off the list: club 0 of the empty slots gives a
// player like any computer club, and so does a club written into a slot beyond them, or the club
// of a manager in play who has left the game (he holds 255).
TEST_F(TransferList, OnlyTheManagersInPlayKeepTheirClubsOff) {
    struct Case {
        const char* what;
        int club;   // the one league club besides the managers' that can give a player
        int slot;   // the manager slot that names it, or -1
        bool left;  // that manager has left the game
        bool listed;
    };
    const Case cases[] = {
        {"club 0, which the empty slots hold", 0, -1, false, true},
        {"a club in slot 3, beyond the two managers in play", 9, 3, false, true},
        {"the club of a manager in play", 9, 0, false, false},
        {"a club whose manager has left", 9, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case shrinks squads and rewrites manager slots, so the world is rebuilt or the
        // changes would carry over into the next case.
        SetUp();
        for (int club = 0; club < 35; ++club) {
            // With the other league clubs at 15 players, the league entries can hold this one club
            // or nothing, which makes its listing certain if it is allowed at all.
            if (club != c.club) club_record(club).player_count = 15;
        }
        if (c.slot >= 0) manager(c.slot).club = static_cast<uint8_t>(c.club);
        if (c.left) {
            game_state().manager_active[c.slot] = 0;
            // This replaces the club number written just above, so no slot in play names club 9
            // any more and it may be listed.
            manager(c.slot).club = kNoClub;
        }
        refill_transfer_list();
        std::set<int> league;
        for (int i = 0; i < 12; ++i) {
            if (game_state().transfer_list[i].club != kNoClub)
                league.insert(game_state().transfer_list[i].club);
        }
        EXPECT_EQ(league, c.listed ? std::set<int>{c.club} : std::set<int>{});
    }
}

// ---- the decision steps of a purchase ----

constexpr int kLeagueBuyer = 5;  // manager 0's club
constexpr int kUnionBuyer = 44;  // manager 1's club
// Neither seller is a manager's club. The numbers alone tell league from union here: 20 lies in
// the league range and 50 in the union range.
constexpr int kLeagueSeller = 20;
constexpr int kUnionSeller = 50;

// The plain winning offer lies one step above every limit, so it needs no draw: 40001 against the
// value 40000, 111 against 110 % of the wage 100, 67 against 110 % of the bonus 60 (66), and 3001
// against the fee of 3000. Most cases move one or two figures from there to reach a single step.
struct DecisionCase {
    const char* what;
    int buyer, seller;
    int overall;  // the player's OV; the buyer is rated 50
    int scout;
    int32_t price;  // the player's value is 40000
    int32_t wage;   // he has 100
    int32_t bonus;  // he has 60
    int32_t fee;    // he asks 3000
    int32_t bank;
    // The random draws queued for the case, in the order in which the steps are expected to ask
    // for them.
    std::vector<test::WantedDraw> draws;
    bool accepted;
    int draws_made;
};

const test::WantedDraw kAny = test::draw_where(2, [](int) { return true; });

// The chances come in a fixed order: a union player for a league club (1 in 10), an OV of rating +
// 30 or more (1 in 8 less the scout's number, so 1 in 6 with scout 2), wage, bonus, then a fee
// equal to the one asked (6 to 9 out of 10 pass). A refusal ends the sequence, so later draws are
// not made.
std::vector<DecisionCase> decision_cases() {
    using test::draw_is;
    using test::draw_where;
    // A wage or bonus above 85 % and up to 110 % of the present one takes a draw of 5 and passes
    // on 0, 1 or 2, so the cases with 2 and 3 sit on either side of the limit.
    const auto below3 = [](int v) { return v < 3; };
    // clang-format off
    return {
        // {what,
        //  buyer, seller, OV, scout, price, wage, bonus, fee, bank,
        //  draws, accepted, draws made}
        {"league from league, generous",
         kLeagueBuyer, kLeagueSeller, 60, 0, 40001, 111, 67, 3001, 0,
         {},                                                                            true,  0},
        {"union from union, generous",
         kUnionBuyer,  kUnionSeller,  60, 0, 40001, 111, 67, 3001, 0,
         {},                                                                            true,  0},
        {"union from league: never",
         kUnionBuyer,  kLeagueSeller, 60, 0, 40001, 111, 67, 3001, 0,
         {},                                                                            false, 0},
        {"league from union: the one in ten",
         kLeagueBuyer, kUnionSeller,  60, 0, 40001, 111, 67, 3001, 0,
         {draw_is(10, 1)},                                                              true,  1},
        {"league from union: the other nine",
         kLeagueBuyer, kUnionSeller,  60, 0, 40001, 111, 67, 3001, 0,
         {draw_is(10, 0)},                                                              false, 1},
        {"league from union: nothing drawn after a refusal",
         kLeagueBuyer, kUnionSeller,  90, 0, 40001, 110, 66, 0,    0,
         {draw_is(10, 2)},                                                              false, 1},
        {"price equal to the value",
         kLeagueBuyer, kLeagueSeller, 60, 0, 40000, 111, 67, 3001, 0,
         {},                                                                            false, 0},
        {"OV 79 is below rating + 30",
         kLeagueBuyer, kLeagueSeller, 79, 0, 40001, 111, 67, 3001, 0,
         {},                                                                            true,  0},
        {"OV 80 without a scout, one in 8",
         kLeagueBuyer, kLeagueSeller, 80, 0, 40001, 111, 67, 3001, 0,
         {draw_is(8, 1)},                                                               true,  1},
        {"OV 80 without a scout, missed",
         kLeagueBuyer, kLeagueSeller, 80, 0, 40001, 111, 67, 3001, 0,
         {draw_is(8, 7)},                                                               false, 1},
        {"OV 80 with scout 3, one in 5",
         kLeagueBuyer, kLeagueSeller, 80, 3, 40001, 111, 67, 3001, 0,
         {draw_is(5, 1)},                                                               true,  1},
        {"OV 80 with scout 3, missed",
         kLeagueBuyer, kLeagueSeller, 80, 3, 40001, 111, 67, 3001, 0,
         {draw_is(5, 4)},                                                               false, 1},
        {"wage exactly 110 %: the 85 % chance passes",
         kLeagueBuyer, kLeagueSeller, 60, 0, 40001, 110, 67, 3001, 0,
         {draw_is(5, 2)},                                                               true,  1},
        {"wage exactly 110 %: the 85 % chance fails",
         kLeagueBuyer, kLeagueSeller, 60, 0, 40001, 110, 67, 3001, 0,
         {draw_is(5, 3)},                                                               false, 1},
        {"wage 86: the chance",
         kLeagueBuyer, kLeagueSeller, 60, 0, 40001, 86,  67, 3001, 0,
         {draw_where(5, below3)},                                                       true,  1},
        {"wage exactly 85 %: refused without a draw",
         kLeagueBuyer, kLeagueSeller, 60, 0, 40001, 85,  67, 3001, 0,
         {},                                                                            false, 0},
        {"bonus exactly 110 %: the chance passes",
         kLeagueBuyer, kLeagueSeller, 60, 0, 40001, 111, 66, 3001, 0,
         {draw_is(5, 0)},                                                               true,  1},
        {"bonus exactly 110 %: the chance fails",
         kLeagueBuyer, kLeagueSeller, 60, 0, 40001, 111, 66, 3001, 0,
         {draw_is(5, 4)},                                                               false, 1},
        {"bonus 51 (85 %): refused",
         kLeagueBuyer, kLeagueSeller, 60, 0, 40001, 111, 51, 3001, 0,
         {},                                                                            false, 0},
        {"fee equal to the one asked: four in ten pass",
         kLeagueBuyer, kLeagueSeller, 60, 0, 40001, 111, 67, 3000, 0,
         {draw_is(10, 6)},                                                              true,  1},
        {"fee equal: six in ten fail",
         kLeagueBuyer, kLeagueSeller, 60, 0, 40001, 111, 67, 3000, 0,
         {draw_is(10, 5)},                                                              false, 1},
        {"fee zero is judged",
         kLeagueBuyer, kLeagueSeller, 60, 0, 40001, 111, 67, 0,    0,
         {draw_is(10, 9)},                                                              true,  1},
        {"bank at -50000",
         kLeagueBuyer, kLeagueSeller, 60, 0, 40001, 111, 67, 3001, -50000,
         {},                                                                            false, 0},
        {"bank at -49999",
         kLeagueBuyer, kLeagueSeller, 60, 0, 40001, 111, 67, 3001, -49999,
         {},                                                                            true,  0},
        {"every chance in its order",
         kLeagueBuyer, kUnionSeller,  80, 2, 40001, 110, 66, 3000, 0,
         {draw_is(10, 1), draw_is(6, 1), draw_is(5, 1), draw_is(5, 2), draw_is(10, 7)}, true,  5},
        {"the draws stop at the first refusal",
         kLeagueBuyer, kUnionSeller,  80, 2, 40001, 110, 66, 3000, 0,
         {draw_is(10, 1), draw_is(6, 1), draw_is(5, 4)},                                false, 3},
        {"full squad: no draw",
         kLeagueBuyer, kUnionSeller,  60, 0, 40001, 111, 67, 3001, 0,
         {draw_is(10, 1)},                                                              false, 1},
    };
    // clang-format on
}

TEST(PurchaseDecision, StepsInOrder) {
    for (const DecisionCase& c : decision_cases()) {
        SCOPED_TRACE(c.what);
        test::make_sound_fixture_world();
        club_record(c.buyer).rating = 50;
        // The squad size has no field in the table, so this case is found by its text. If the text
        // changes in one place only, the squad stays below 20, the offer is accepted and the case
        // fails.
        if (std::string(c.what) == "full squad: no draw") club_record(c.buyer).player_count = 20;
        PlayerRecord& p = player_record(c.seller, 4);
        p.overall = static_cast<uint8_t>(c.overall);
        p.value = 40000;
        p.wage = 100;
        p.bonus = 60;
        test::queue_draws(c.draws);
        // Counted after queueing, so that the difference below covers the decision alone.
        const uint64_t before = random_source.draws();
        const PurchaseOffer offer{c.price, c.wage, c.bonus, c.fee};
        EXPECT_EQ(offer_accepted(c.buyer, c.seller, p, offer, 3000, c.scout, c.bank), c.accepted);
        // A right answer is not enough: an extra draw would shift every later random result in the
        // game.
        EXPECT_EQ(random_source.draws() - before, static_cast<uint64_t>(c.draws_made));
    }
}

// The figures fit 5 % of the value, plus up to 5 % more by the draw, cut to whole hundreds, plus
// 200. For 50000 and a raw draw of 16384, half the range, that is 2500 + 1250 = 3750, cut to 3700,
// so 3900. A value of 0 leaves just the 200.
TEST(PurchaseDecision, SigningOnFeeAsked) {
    struct Case {
        uint32_t value;
        int raw;
        int32_t fee;
    };
    // The largest value shows the product taken at full width: 200000 x 32767 does not fit 32 bits.
    for (const Case c : {Case{50000, 0, 2700}, Case{50000, 32767, 5100}, Case{50000, 16384, 3900},
                         Case{0, 32767, 200}, Case{200000, 32767, 20100}}) {
        SCOPED_TRACE(c.value);
        test::queue_draws({test::raw_between(c.raw, c.raw)});
        EXPECT_EQ(signing_on_fee(c.value), c.fee);
    }
}

TEST(TransferListClick, RefusalsInOrder) {
    struct Case {
        const char* what;
        int32_t bank, income, costs;
        int players;
        int offers;
        // What the click leads to: -1 lets the negotiation start, -2 does nothing, 3 means too
        // little money, 0 a full squad and 4 that three offers were already made this week.
        int expected;
    };
    // Funds are bank + income - costs - the player's value of 30000, not the 33000 asked: 30001 in
    // the bank is enough. The full squad case also has three offers made and still gives 0, so the
    // squad is judged before the offers. In 32 bits, INT32_MAX + INT32_MAX would wrap to -2 and
    // refuse a rich manager.
    const Case cases[] = {
        {"funds below zero", 29999, 0, 0, 18, 0, 3},
        {"funds exactly zero: nothing", 30000, 5000, 5000, 18, 0, -2},
        {"others count", 25000, 6000, 1000, 18, 0, -2},
        {"funds above zero", 30001, 0, 0, 18, 0, -1},
        {"full squad", 90000, 0, 0, 20, 3, 0},
        {"three offers", 90000, 0, 0, 19, 3, 4},
        {"a balance that would wrap at 32 bits", INT32_MAX, INT32_MAX, 0, 18, 0, -1},
        {"costs that would wrap at 32 bits", INT32_MIN + 1, 0, INT32_MAX, 18, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::make_sound_fixture_world();
        game_state().transfer_list[2] = {20, 1, 33000};
        player_record(20, 1).value = 30000;
        manager(0).bank_balance = c.bank;
        manager(0).other_income = c.income;
        manager(0).other_costs = c.costs;
        manager(0).offers_this_week = static_cast<uint8_t>(c.offers);
        club_record(kLeagueBuyer).player_count = static_cast<uint8_t>(c.players);
        EXPECT_EQ(list_click_refusal(2), c.expected);
    }
    // An empty entry, or one naming a slot beyond the squad, cannot be clicked.
    EXPECT_EQ(list_click_refusal(3), -2);
    game_state().transfer_list[3] = {21, 18, 1000};
    EXPECT_EQ(list_click_refusal(3), -2);
}

TEST(CompletePurchase, RecordsValuationsMoneyAndTheMove) {
    test::make_sound_fixture_world();
    refill_transfer_list();
    GameState& s = game_state();
    // Copied, not referenced: the purchase refills entry 6, which would change the club and slot
    // under a reference.
    const TransferEntry entry = s.transfer_list[6];
    const std::string name = player_record(entry.club, entry.slot).name;
    ManagerRecord& m = manager(0);
    m.bank_balance = 1000;
    m.record_fee_paid = 20000;
    // Slot 18 is the first free one in a squad of 18, where the new player lands. These leftovers
    // must give way to a valuation of 1000 and activity 0 and not pass to him.
    s.valuations[0][18] = 55000;
    s.training_activity[0][18] = 3;
    const auto people = test::everyone();

    complete_purchase(6, PurchaseOffer{25000, 333, 222, 4000});

    const PlayerRecord& p = player_record(kLeagueBuyer, 18);
    EXPECT_EQ(p.name, name);
    EXPECT_EQ(+p.wage, 333);
    EXPECT_EQ(+p.bonus, 222);
    EXPECT_EQ(+m.record_fee_paid, 25000);
    EXPECT_EQ(std::string(m.record_fee_paid_player), name);
    EXPECT_EQ(+s.valuations[0][18], 1000);
    EXPECT_EQ(s.training_activity[0][18], 0);
    // Only the price and the signing-on fee are paid at once; the wage and bonus are just recorded
    // with the player.
    EXPECT_EQ(+m.bank_balance, 1000 - 25000 - 4000);
    EXPECT_EQ(club_record(kLeagueBuyer).player_count, 19);
    EXPECT_NE(s.transfer_list[6].club, kNoClub);
    EXPECT_EQ(test::everyone(), people);
    EXPECT_SQUAD_RULES_HOLD();

    // A price not above the record leaves it.
    complete_purchase(7, PurchaseOffer{25000, 100, 100, 0});
    // The second price equals the record, so the amount would read 25000 either way and only the
    // name shows that the record was left alone.
    EXPECT_EQ(std::string(m.record_fee_paid_player), name);
    EXPECT_EQ(club_record(kLeagueBuyer).player_count, 20);
    EXPECT_SQUAD_RULES_HOLD();
}

// A better player of ours is accepted and an equal one refused, both without a draw. If theirs is
// better by d, from 1 to 19, the chance is 1 in d: for d = 5 the raw draw must stay below 32768 /
// 5 = 6553.6, so 6553 passes and 6554 fails. From d = 20 on, the swap is refused without a draw.
TEST(SwapDecision, ByDifferenceOfRatings) {
    struct Case {
        int theirs, ours;
        int raw;  // the draw given, when one is made
        bool accepted;
        int draws;
    };
    const Case cases[] = {
        {50, 51, 0, true, 0},     {50, 90, 0, true, 0},     {50, 50, 0, false, 0},
        {70, 50, 0, false, 0},    {80, 50, 0, false, 0},    {51, 50, 32767, true, 1},
        {55, 50, 6553, true, 1},  {55, 50, 6554, false, 1}, {69, 50, 1724, true, 1},
        {69, 50, 1725, false, 1}, {52, 50, 16383, true, 1}, {52, 50, 16384, false, 1},
        {66, 50, 2047, true, 1},  {66, 50, 2048, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.theirs << " for " << c.ours << " raw " << c.raw);
        // Equal bounds fix the raw draw to one exact value, which the cases on either side of a
        // limit need.
        test::queue_draws({test::raw_between(c.raw, c.raw)});
        const uint64_t before = random_source.draws();
        EXPECT_EQ(swap_accepted(c.theirs, c.ours), c.accepted);
        EXPECT_EQ(random_source.draws() - before, static_cast<uint64_t>(c.draws));
    }
}

}  // namespace
}  // namespace tl
