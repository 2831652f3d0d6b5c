/*
 * Exercises check_state by starting from a generated game that passes with no findings, damaging
 * chosen fields and looking at what is reported. The fixture keeps one copy of that game and
 * writes it back over the global world before each test, so damage never carries over from one
 * test to the next. Two tables of damage run through the same helper, which asks for a finding
 * from the default level and then compares the load level's verdict with the one the table stands
 * for. The remaining tests cover the edges: the money range, the season-ending flag, removed
 * managers and a findings buffer smaller than the number of findings.
 */
#include "model/state_check.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

#include "model/database.hpp"
#include "model/random.hpp"
#include "model/widths.hpp"
#include "model/world.hpp"
#include "rules/season_end.hpp"
#include "screens/main_menu.hpp"
#include "screens/new_game.hpp"
#include "tests/support/game_world.hpp"

namespace tl {
namespace {

// Joins the findings into one text, one per line, for searching and for failure messages.
// check_state returns how many findings there are, not how many it wrote, so the loop needs both
// bounds: with 20 findings n is 20, but only found[0] to found[15] may be read. A finding past the
// sixteenth is therefore missing from the text.
std::string all_findings(const World& w, bool season_ending = false) {
    Finding found[16];
    int n = check_state(w, found, 16, season_ending);
    std::string text;
    for (int i = 0; i < n && i < 16; ++i) text += std::string(found[i].text) + "\n";
    return text;
}

// One row of damage. The expected text is searched for in all the findings joined together, so it
// may also be a piece from the middle of a line, as "has 15 players" is. It may stop before a
// value that depends on the generated game, as in "state.division_lists[1] = ". The change is a
// plain function pointer, so its lambda cannot capture anything and must reach everything through
// the World it is given.
struct Corruption {
    const char* expected;  // a finding that must be among those reported (prefix)
    void (*apply)(World&);
};

// Holds the valid game that the tests damage. It is built once for the whole suite and then copied
// as raw bytes, which is right only while World is trivially copyable, with no members that own
// memory.
class StateCheck : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        test::set_up_two_manager_game(0, 0);
        std::memcpy(&valid_, &world, sizeof valid_);
    }
    // Runs once per test, not once per table row, so a test that loops over several cases has to
    // restore the world itself inside the loop.
    void SetUp() override { std::memcpy(&world, &valid_, sizeof world); }
    // Applies the corruption to a valid game: the strict check names it, and the load level
    // refuses it or lets it pass.
    static void expect_reported(const Corruption& c, bool load_refuses) {
        // The restore comes first because one test calls this for a whole table; without it the
        // damage of earlier rows would pile up and a later row could be refused for the wrong
        // reason.
        std::memcpy(&world, &valid_, sizeof world);
        c.apply(world);
        const std::string found = all_findings(world);
        EXPECT_NE(found.find(c.expected), std::string::npos)
            << "expected \"" << c.expected << "\" among:\n"
            << found;
        // A null buffer of size 0 asks for the count alone. Only whether it is above zero matters
        // here, since one damaged field may break several rules at once.
        EXPECT_EQ(check_state(world, nullptr, 0, CheckLevel::load) > 0, load_refuses) << c.expected;
    }
    static World valid_;
};
World StateCheck::valid_;

TEST_F(StateCheck, NewGameAfterStartUpPasses) {
    // The fixture is a real game: named clubs, generated players, a filled transfer list.
    ASSERT_NE(world.clubs[0].name[0], 0);
    ASSERT_GT(world.clubs[0].players[0].overall, 0);
    ASSERT_NE(world.state.transfer_list[0].club, kNoClub);
    EXPECT_EQ(check_state(world, nullptr, 0), 0) << all_findings(world);
    // The union squads and World Cup squads name slots beyond an 18-player squad on purpose.
    EXPECT_EQ(world.state.national_squads[10].entries[19].club, 79);
    // The last entry of this squad is accepted with club 79 and slot 19. The limits differ between
    // squads: the table below has club 79 refused in squad 4 and slot 18 refused in squad 2.
    EXPECT_EQ(world.state.national_squads[10].entries[19].slot, 19);
}

// Damage that both levels must refuse. Indexes in the findings follow the checker's own numbering:
// world_cup_groups[3][3] is reported as [15], because 3 * 4 + 3 = 15. Where a range has two ends
// both are tried, as with day 0 and day 8 or manager_count 0 and 5.
const Corruption kCorruptions[] = {
    {"clubs[12].player_count = 21", [](World& w) { w.clubs[12].player_count = 21; }},
    {"clubs[3].players[4].nationality = 7",
     [](World& w) { w.clubs[3].players[4].nationality = 7; }},
    {"clubs[50].players[0].nationality = 2",
     [](World& w) { w.clubs[50].players[0].nationality = 2; }},
    {"clubs[50].code_kind = 1", [](World& w) { w.clubs[50].code_kind = 1; }},
    {"clubs[7].colour2 = 12", [](World& w) { w.clubs[7].colour2 = 12; }},
    {"clubs[0].name is not NUL-terminated",
     [](World& w) { std::memset(w.clubs[0].name, 'A', 15); }},
    {"clubs[9].players[2].selected = 2", [](World& w) { w.clubs[9].players[2].selected = 2; }},
    {"clubs[9].players[3].overall = 100", [](World& w) { w.clubs[9].players[3].overall = 100; }},
    {"state.manager_count = 5", [](World& w) { w.state.manager_count = 5; }},
    {"state.manager_count = 0", [](World& w) { w.state.manager_count = 0; }},
    {"state.current_manager = 2", [](World& w) { w.state.current_manager = 2; }},
    {"state.manager_active[1] = 2", [](World& w) { w.state.manager_active[1] = 2; }},
    {"state.current_manager = 1 is a removed manager",
     [](World& w) {
         // An inactive manager without a club is valid in itself, so these two lines leave the
         // current_manager pointing at him as the thing to report.
         w.state.manager_active[1] = 0;
         w.state.managers[1].club = kNoClub;
         w.state.current_manager = 1;
     }},
    {"state.saves_left = 7", [](World& w) { w.state.saves_left = 7; }},
    {"state.managers[0].club = 79", [](World& w) { w.state.managers[0].club = 79; }},
    {"state.managers[1].club = 255", [](World& w) { w.state.managers[1].club = 255; }},
    {"state.managers[0].division = 3", [](World& w) { w.state.managers[0].division = 3; }},
    {"state.managers[1].international_side = 10",
     [](World& w) { w.state.managers[1].international_side = 10; }},
    {"state.managers[1].ticket_price = 30",
     [](World& w) { w.state.managers[1].ticket_price = 30; }},
    {"state.managers[0].ticket_price = 7", [](World& w) { w.state.managers[0].ticket_price = 7; }},
    {"state.managers[1].coach = 4", [](World& w) { w.state.managers[1].coach = 4; }},
    {"state.managers[0].name is not NUL-terminated",
     [](World& w) { std::memset(w.state.managers[0].name, 'Z', 13); }},
    {"state.training_activity[1][19] = 5", [](World& w) { w.state.training_activity[1][19] = 5; }},
    {"state.week = 40", [](World& w) { w.state.week = 40; }},
    {"state.day = 0", [](World& w) { w.state.day = 0; }},
    {"state.day = 8", [](World& w) { w.state.day = 8; }},
    {"state.round_counters[6] = 5", [](World& w) { w.state.round_counters[6] = 5; }},
    {"state.transfer_list[3].club = 79", [](World& w) { w.state.transfer_list[3].club = 79; }},
    {"state.transfer_list[3].slot = 18",
     [](World& w) {
         // The slot is set to the club's player count, the first index past its players. The
         // expected text says 18, so this row relies on club 5 having 18 players in the generated
         // game.
         w.state.transfer_list[3].club = 5;
         w.state.transfer_list[3].slot = w.clubs[5].player_count;
     }},
    {"state.scout_entry = {club 3, slot 20}",
     [](World& w) {
         // Club and slot are both set because the finding prints them as a pair.
         w.state.scout_entry.club = 3;
         w.state.scout_entry.slot = 20;
     }},
    {"state.division_lists[14] = 40", [](World& w) { w.state.division_lists[14] = 40; }},
    {"state.division_lists[40] = 34", [](World& w) { w.state.division_lists[40] = 34; }},
    {"state.initial_division_lists[73] = 79",
     [](World& w) { w.state.initial_division_lists[73] = 79; }},
    {"state.standings_order[2][20] = 21", [](World& w) { w.state.standings_order[2][20] = 21; }},
    {"state.world_cup_groups[15] = 16", [](World& w) { w.state.world_cup_groups[3][3] = 16; }},
    {"state.cup_rounds_3[1][5] = 40", [](World& w) { w.state.cup_rounds_3[1][5] = 40; }},
    {"state.cup_rounds_6[0][2] = 35", [](World& w) { w.state.cup_rounds_6[0][2] = 35; }},
    {"state.cup_rounds_15[0][3] = 16", [](World& w) { w.state.cup_rounds_15[0][3] = 16; }},
    {"state.results[0].home = 79", [](World& w) { w.state.results[0].home = 79; }},
    {"state.results has no end", [](World& w) { w.state.results[0].home = 5; }},
    {"state.results_count = 1", [](World& w) { w.state.results_count = 1; }},
    {"state.table_rows[3].home_results = \"XXQXXX\"",
     [](World& w) { w.state.table_rows[3].home_results[2] = 'Q'; }},
    {"state.viewed_competition = 3", [](World& w) { w.state.viewed_competition = 3; }},
    {"state.cup_choice = 4", [](World& w) { w.state.cup_choice = 4; }},
    {"state.job_offers[2] = 80", [](World& w) { w.state.job_offers[2] = 80; }},
    {"state.national_squads[2].entries[5].slot = 18",
     [](World& w) { w.state.national_squads[2].entries[5].slot = 18; }},
    {"state.national_squads[7].entries[0].slot = 20",
     [](World& w) { w.state.national_squads[7].entries[0].slot = 20; }},
    {"state.national_squads[12].entries[0].club = 80",
     [](World& w) { w.state.national_squads[12].entries[0].club = 80; }},
    {"state.national_squads[4].entries[1].club = 79",
     [](World& w) { w.state.national_squads[4].entries[1].club = 79; }},
    {"state.national_squads[7].count = 19",
     [](World& w) { w.state.national_squads[7].count = 19; }},
    {"state.national_squads[3].entries[9].selected = 2",
     [](World& w) { w.state.national_squads[3].entries[9].selected = 2; }},
};

// Breaks of the rules the season keeps: the strict level reports them, while the loader, which
// refuses only what is unsafe to run, lets them pass.
const Corruption kSeasonRuleBreaks[] = {
    {"state.division_lists[1] = ",
     [](World& w) { w.state.division_lists[1] = w.state.division_lists[0]; }},
    {"state.standings_order[16][3] = ",
     [](World& w) { w.state.standings_order[16][3] = w.state.standings_order[16][0]; }},
    {"league division 2: points for 10, points against 0",
     [](World& w) { w.state.table_rows[w.state.division_lists[14]].points_for = 10; }},
    {"union division 3: tries for 0, tries against 2",
     [](World& w) { w.state.table_rows[w.state.division_lists[73]].tries_against = 2; }},
    {"union internationals and World Cup: points for 3",
     [](World& w) { w.state.table_rows[99].points_for = 3; }},
    {"state.table_rows[3].played = 1 (won 0, drawn 0, lost 0)",
     [](World& w) { w.state.table_rows[3].played = 1; }},
    {"state.table_rows[81].table_points = 2 (won 0, drawn 1)",
     [](World& w) {
         // One game played and one drawn agree with each other, so the tally rule holds and the 2
         // table points for a single draw are what stands out.
         w.state.table_rows[81].played = 1;
         w.state.table_rows[81].drawn = 1;
         w.state.table_rows[81].table_points = 2;
     }},
    {"clubs[20].player_count = 14",
     [](World& w) {
         // Slots past the player count must be all zero, which is a rule of its own. Clearing the
         // 6 records from 14 to 19 keeps that rule, so the small squad is the break under test.
         w.clubs[20].player_count = 14;
         std::memset(&w.clubs[20].players[14], 0, 6 * sizeof(PlayerRecord));
     }},
    {"clubs[21].players[18] is empty but not zero",
     [](World& w) { w.clubs[21].players[18].age = 30; }},
    {"clubs[22].players[3].name is empty", [](World& w) { w.clubs[22].players[3].name[0] = 0; }},
    {"clubs[22].players[3].absence = 128", [](World& w) { w.clubs[22].players[3].absence = 128; }},
    {"clubs[23].players[2].fitness = 89", [](World& w) { w.clubs[23].players[2].fitness = 89; }},
    {"state.cup_rounds_3[0] has no closing 255",
     [](World& w) { std::memset(w.state.cup_rounds_3[0], 7, 33); }},
    {"state.cup_rounds_3[0] holds bytes after its closing 255",
     [](World& w) { w.state.cup_rounds_3[0][30] = 3; }},
    {"state.cup_rounds_6[0][1] = ",
     [](World& w) { w.state.cup_rounds_6[0][1] = w.state.cup_rounds_6[0][0]; }},
    {"state.transfer_list[1].club = ",
     [](World& w) { w.state.transfer_list[1] = w.state.transfer_list[0]; }},
    {"state.transfer_list[13].club = 3",
     [](World& w) {
         // Copying a filled entry first gives the row a usable slot; then only its club is
         // changed.
         w.state.transfer_list[13] = w.state.transfer_list[0];
         w.state.transfer_list[13].club = 3;
     }},
    {"is manager 0's club",
     [](World& w) {
         // Slot 0 lies inside any squad that has players, so the entry is reported for its club
         // and not for a slot out of range.
         w.state.transfer_list[0].club = w.state.managers[0].club;
         w.state.transfer_list[0].slot = 0;
     }},
    {"has 15 players",
     [](World& w) {
         // The squad is cut to 15 and its 5 freed records are cleared, so no leftover player is
         // reported. The listed slot moves to 0 because the old one might now lie past the end of
         // the squad.
         ClubRecord& c = w.clubs[w.state.transfer_list[2].club];
         c.player_count = 15;
         std::memset(&c.players[15], 0, 5 * sizeof(PlayerRecord));
         w.state.transfer_list[2].slot = 0;
     }},
    {"state.managers[0]: loan_available 40000, loan_outstanding 0",
     [](World& w) { w.state.managers[0].loan_available = 40000; }},
    {"state.managers[1].loan_repayment = 5 (outstanding 0)",
     [](World& w) { w.state.managers[1].loan_repayment = 5; }},
    {"state.managers[0].bank_balance = -1000000000",
     [](World& w) { w.state.managers[0].bank_balance = -1000000000; }},
    {"state.managers[1].other_costs = -1", [](World& w) { w.state.managers[1].other_costs = -1; }},
    // A load checks whatever the files hold: the loan's sum must not overflow.
    {"state.managers[0]: loan_available 2147483647, loan_outstanding 2147483647",
     [](World& w) {
         // Added in 32 bits these would need 4294967294, far above INT32_MAX, and a wrapped sum of
         // -2 could slip under an upper limit.
         w.state.managers[0].loan_available = INT32_MAX;
         w.state.managers[0].loan_outstanding = INT32_MAX;
     }},
};

// False means that the load level must find nothing at all in each of these games, not merely
// leave out the expected finding.
TEST_F(StateCheck, TheStrictLevelHoldsTheSeasonsRulesThatTheLoaderLetsPass) {
    for (const Corruption& c : kSeasonRuleBreaks) expect_reported(c, false);
}

// The money bound is exactly the range every sum of money is held to (model/widths.hpp): an amount
// at either end of it passes, one pound beyond fails.
TEST_F(StateCheck, MoneyIsHeldToTheRangeOfTheMoneySums) {
    // The fields are packed: each is set through its own assignment.
    using Set = void (*)(ManagerRecord&, int32_t);
    const Set balance = [](ManagerRecord& m, int32_t v) { m.bank_balance = v; };
    const Set income = [](ManagerRecord& m, int32_t v) { m.other_income = v; };
    const Set costs = [](ManagerRecord& m, int32_t v) { m.other_costs = v; };
    struct Case {
        const char* what;
        Set set;
        int32_t value;
        bool passes;
    };
    // The balance is tried at both ends because it may be negative.
    const Case cases[] = {
        {"balance at the top", balance, kMoneyLimit, true},
        {"balance at the foot", balance, -kMoneyLimit, true},
        {"balance above the top", balance, kMoneyLimit + 1, false},
        {"balance below the foot", balance, -kMoneyLimit - 1, false},
        {"income at the top", income, kMoneyLimit, true},
        {"income above the top", income, kMoneyLimit + 1, false},
        {"income at its largest", income, INT32_MAX, false},
        {"costs at the top", costs, kMoneyLimit, true},
        {"costs above the top", costs, kMoneyLimit + 1, false},
    };
    for (const Case& c : cases) {
        // Each case starts again from the valid game; otherwise an amount over the limit would
        // stay in place and fail the cases after it.
        std::memcpy(&world, &valid_, sizeof world);
        c.set(world.state.managers[1], c.value);
        // Passing means no finding of any kind, so the case also relies on the rest of the game
        // being valid.
        EXPECT_EQ(check_state(world, nullptr, 0) == 0, c.passes) << c.what << "\n"
                                                                 << all_findings(world);
    }
}

TEST_F(StateCheck, TheSeasonsEndMayMoveClubsBeforeItClearsTheirRows) {
    // Promotion swaps clubs between divisions while the tables still hold the season.
    std::swap(world.state.division_lists[0], world.state.division_lists[14]);
    // The row is looked up after the swap, so it belongs to the club that has just come from
    // position 14. Its 12 points for and 0 against leave the division's totals unequal, which the
    // strict level normally reports.
    world.state.table_rows[world.state.division_lists[0]].points_for = 12;
    world.state.table_rows[world.state.division_lists[0]].points_against = 0;
    world.state.week = 40;
    EXPECT_EQ(check_state(world, nullptr, 0, true), 0) << all_findings(world, true);
    // Week 39 takes the week itself out of the question, so what is reported without the flag must
    // come from the swapped clubs and their points.
    world.state.week = 39;
    EXPECT_GT(check_state(world, nullptr, 0, false), 0);
}

// True means that the load level must have at least one finding for each row.
TEST_F(StateCheck, EachCorruptionIsReportedWithItsField) {
    // Each of these would be unsafe to run, so a load refuses it too.
    for (const Corruption& c : kCorruptions) expect_reported(c, true);
}

TEST_F(StateCheck, RemovedManagerMayHoldNoClubAndWeekFortyOnlyAtSeasonEnd) {
    world.state.manager_active[1] = 0;
    world.state.managers[1].club = kNoClub;
    EXPECT_EQ(check_state(world, nullptr, 0), 0) << all_findings(world);
    world.state.week = 40;
    EXPECT_EQ(check_state(world, nullptr, 0, true), 0) << all_findings(world, true);
    // Exactly one finding is expected, the week, which shows that the removed manager without a
    // club adds none of his own.
    EXPECT_EQ(check_state(world, nullptr, 0, false), 1);
}

// Two faults meet a buffer said to have room for one: the return value must be 2 while one text is
// written. The array really has a second element, holding a marker text, so a write past the
// stated size shows up as a changed marker instead of damaging other memory.
TEST_F(StateCheck, CountsEveryFindingButWritesOnlyWhatFits) {
    world.state.day = 9;
    world.clubs[5].rating = 120;
    Finding found[2] = {};
    std::strcpy(found[1].text, "untouched");
    EXPECT_EQ(check_state(world, found, 1), 2);
    // The club's finding takes the only place although the day was damaged first, so the order
    // follows the checker's walk, clubs before state, and not the order of the changes.
    EXPECT_STREQ(found[0].text, "clubs[5].rating = 120");
    EXPECT_STREQ(found[1].text, "untouched");
}

}  // namespace
}  // namespace tl
