// The rules that ask the person something in the middle of their steps, answered by a scripted
// person: what each rule asks, in which order, with which draws made before the question, and
// what each answer changes. The screens answer the same questions with the same effect.
#include "rules/decisions.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/calendar.hpp"
#include "model/random.hpp"
#include "model/world.hpp"
#include "rules/manager_review.hpp"
#include "rules/match_day.hpp"
#include "rules/season_end.hpp"
#include "rules/selling.hpp"
#include "rules/youth.hpp"
#include "screens/screen_decisions.hpp"
#include "tests/club/screen_host.hpp"
#include "tests/support/game_world.hpp"
#include "tests/support/scripted_decisions.hpp"

namespace tl {
namespace {

using test::Asked;

// Each test runs against a fresh two-manager game with person_ installed as the one who answers.
// Some tests call SetUp again inside a loop to start another case from a new game. SetUp does not
// clear what person_ has recorded, so tests that read asked after such a restart clear it first.
class Decided : public ::testing::Test {
  protected:
    void SetUp() override {
        test::reset_all();
        test::set_up_two_manager_game(3, 4);
        set_decisions(&person_);
    }
    // person_ is destroyed with the fixture, so the rules must be pointed back at the screens
    // before that happens.
    void TearDown() override { set_decisions(&screen_decisions()); }
    // Copied as raw bytes because world_is compares raw bytes, padding included. The random source
    // is not rewound by putting such a copy back; tests set it separately.
    static World copy_of_world() {
        World w;
        std::memcpy(&w, &world, sizeof world);
        return w;
    }
    static bool world_is(const World& w) { return std::memcmp(&w, &world, sizeof world) == 0; }
    test::ScriptedDecisions person_;
};

// Looks a player up by name, since his slot number means nothing once he has moved to another
// club. Only the occupied slots count, so a name lingering in a slot past the end of the squad is
// not found.
bool in_squad(int club, const std::string& name) {
    for (int s = 0; s < occupied_slots(club_record(club)); ++s)
        if (name == player_record(club, s).name) return true;
    return false;
}

// Lists every player of both managers' clubs, so that the Tuesday brings bids.
void list_managers_players() {
    for (int g = 0; g < 2; ++g) {
        const int club = manager(g).club;
        for (int s = 0; s < occupied_slots(club_record(club)); ++s)
            player_record(club, s).transfer_listed = 1;
    }
}

TEST_F(Decided, TheTuesdayShowsItsTransfersThenAsksForEachBid) {
    int bids = 0;
    // Each seed plays the same Tuesday of week 5 from a new game, so the seeds differ only in
    // their draws.
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        SetUp();
        game_state().week = 5;
        list_managers_players();
        // Set after the game is built, so that draws made while building it cannot shift the ones
        // under test.
        random_source.set_state(seed);
        person_.asked.clear();
        person_.default_answer = 1;
        weekly_transfers();
        ASSERT_FALSE(person_.asked.empty());
        EXPECT_EQ(person_.asked[0].what, Asked::weekly_transfers);
        // Entry 0 is the showing of the week's transfers. Everything after it must be a bid, and
        // the strictly rising draw count shows that each bid made its own draws after the previous
        // question was answered.
        for (size_t k = 1; k < person_.asked.size(); ++k) {
            EXPECT_EQ(person_.asked[k].what, Asked::bid);
            EXPECT_GT(person_.asked[k].draws, person_.asked[k - 1].draws);
        }
        // The first entry is not a bid: three entries recorded mean two bids.
        bids += static_cast<int>(person_.asked.size()) - 1;
        // Each player named went to the buyer named, under the name he had before he moved.
        const WeeklyTransfers& week = person_.week;
        EXPECT_EQ(week.count, person_.asked[0].value);
        // Checked once the whole Tuesday is over, so the moves must still hold after the accepted
        // bids have been carried out.
        for (int k = 0; k < week.count; ++k) {
            EXPECT_NE(week.moves[k].seller, week.moves[k].buyer);
            EXPECT_TRUE(in_squad(week.moves[k].buyer, week.moves[k].player))
                << week.moves[k].player;
        }
    }
    // A single seed may bring no bid at all, and the loop above would then pass without checking
    // one. The sum over all seeds rules that out.
    EXPECT_GT(bids, 0) << "no seed brought a bid";
}

// The screens and the scripted person, both saying yes to every bid, leave the same world after
// the same draws: the screens' side changes nothing itself and takes code 98 as yes.
TEST_F(Decided, ScreensAndAScriptedPersonAnsweringAlikeLeaveTheSameWorld) {
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        World after[2];
        uint64_t draws[2];
        // Run 0 answers through the screens, run 1 through the scripted person. Both start from
        // the same game, seed and display, so a difference at the end can only come from who
        // answered.
        for (int run = 0; run < 2; ++run) {
            SetUp();
            game_state().week = 5;
            list_managers_players();
            random_source.set_state(seed);
            test::ClickingHost host(test::screen_test_folder());  // the rightmost icon: yes, leave
            test::start_display(host);
            // Read after the display has started, so that only the draws of the transfers are
            // compared.
            const uint64_t before = random_source.draws();
            if (run == 0) {
                set_decisions(&screen_decisions());
                weekly_transfers();
                set_decisions(&person_);
                EXPECT_GT(host.pointer_waits, 0);
            } else {
                person_.default_answer = 1;
                weekly_transfers();
                EXPECT_EQ(host.pointer_waits, 0) << "the scripted person shows nothing";
            }
            // The host lives only for this run, so it must be detached before it goes out of
            // scope.
            set_host(nullptr);
            draws[run] = random_source.draws() - before;
            std::memcpy(&after[run], &world, sizeof world);
        }
        // The draw counts are compared as well as the worlds, because an extra draw need not leave
        // a mark in the world but would shift everything drawn later.
        EXPECT_EQ(draws[0], draws[1]);
        EXPECT_EQ(std::memcmp(&after[0], &after[1], sizeof(World)), 0);
    }
}

// A state from which a bid is made for that player: the bidder found and the amount high enough.
uint32_t state_bringing_a_bid(int m, int club, int slot, Bid& bid) {
    const World start = [] {
        World w;
        std::memcpy(&w, &world, sizeof world);
        return w;
    }();
    // Tries states until one gives a bid, putting the world back after each try so that all start
    // alike. On success bid holds the result for the returned state, but the random source has
    // already moved on, so the caller must set that state again. State 0 is never tried, which
    // leaves 0 free to mean that none was found.
    for (uint32_t state = 1; state < 100000; ++state) {
        random_source.set_state(state);
        bid = make_bid(m, club, slot);
        std::memcpy(&world, &start, sizeof world);
        if (bid.bidder >= 0) return state;
    }
    return 0;
}

TEST_F(Decided, ABidIsAskedAfterItsDrawsAndOnlyYesSells) {
    const int club = manager(0).club;
    const int slot = 3;
    // Set before both the search and the copy in start, so that the state found still brings the
    // same bid when each answer is tried.
    game_state().valuations[0][slot] = static_cast<int32_t>(player_record(club, slot).value);
    Bid expected{};
    const uint32_t state = state_bringing_a_bid(0, club, slot, expected);
    ASSERT_NE(state, 0u);
    const World start = copy_of_world();
    for (const int answer : {0, 1}) {
        SCOPED_TRACE(answer);
        std::memcpy(&world, &start, sizeof world);
        random_source.set_state(state);
        const uint64_t before = random_source.draws();
        // A rehearsal counts the draws of the bid alone. The world and the random source, its draw
        // count included, are then put back, so that the real call below repeats the same draws
        // and before is still its starting point.
        RandomSource replay = random_source;
        make_bid(0, club, slot);
        const uint64_t bid_draws = random_source.draws() - before;
        std::memcpy(&world, &start, sizeof world);
        random_source = replay;

        person_.asked.clear();
        person_.answers = {answer};
        // Name and balance are read before the call, because after a sale the slot no longer holds
        // this player.
        const std::string name = player_record(club, slot).name;
        const int32_t balance = manager(0).bank_balance;
        bid_for_listed_player(0, club, slot);
        ASSERT_EQ(person_.kinds(), std::vector<Asked>{Asked::bid});
        EXPECT_EQ(person_.asked[0].draws - before, bid_draws)
            << "asked right after the bid's draws";
        EXPECT_EQ(person_.bid.bidder, expected.bidder);
        EXPECT_EQ(person_.bid.amount, expected.amount);
        EXPECT_EQ(person_.bid.total, expected.total);
        if (answer == 1) {
            EXPECT_TRUE(in_squad(expected.bidder, name));
            EXPECT_FALSE(in_squad(club, name));
            // The bank receives the bid's total, not its amount.
            EXPECT_EQ(+manager(0).bank_balance, balance + expected.total);
        } else {
            EXPECT_TRUE(world_is(start)) << "a refused bid changes nothing";
        }
    }
}

TEST_F(Decided, AYouthSuggestionIsAskedAfterItsPickAndOnlyYesPromotes) {
    const int club = manager(0).club;
    const World start = copy_of_world();
    uint32_t state = 1;
    YouthPick expected{};
    // Unlike the search for a bid, this one does not restore the world between tries; each answer
    // below starts by putting start back. If no state gives a pick, the loop ends at 100000 and
    // the assertion after it fails.
    for (; state < 100000; ++state) {
        random_source.set_state(state);
        if (pick_youth_player(club, expected)) break;
    }
    ASSERT_LT(state, 100000u);
    for (const int answer : {0, 1}) {
        SCOPED_TRACE(answer);
        std::memcpy(&world, &start, sizeof world);
        random_source.set_state(state);
        const uint64_t before = random_source.draws();
        person_.asked.clear();
        person_.answers = {answer};
        // Read from the squad he is picked from, before a promotion can move him.
        const std::string name = player_record(expected.squad, expected.slot).name;
        youth_suggestion(0);
        ASSERT_EQ(person_.kinds(), std::vector<Asked>{Asked::youth_player});
        EXPECT_EQ(person_.asked[0].draws - before, 2u) << "the squad and the slot";
        EXPECT_EQ(person_.pick.squad, expected.squad);
        EXPECT_EQ(person_.pick.slot, expected.slot);
        // One check for both answers: he is in the club's squad after a yes and not there after a
        // no.
        EXPECT_EQ(in_squad(club, name), answer == 1);
        if (answer == 0) {
            EXPECT_TRUE(world_is(start));
        }
    }
}

TEST_F(Decided, TheReviewTellsThenOffersWhatTheRatingEarns) {
    // The ratings sit on both sides of the sacking limit: 65 keeps the job and 64 loses it. A side
    // of 255 means none. With 65 a manager loses side 2, while with 96 he keeps it, or is offered
    // one if he has none. The answer to that offer is a position in the list of sides, so 1 takes
    // the second.
    struct Case {
        const char* what;
        int rating;
        int side_before;
        std::deque<int> answers;
        std::vector<Asked> asked;
        int side_after;
        bool still_in;
    };
    // clang-format off
    const Case cases[] = {
        {"kept on",                    65, 255, {},  {Asked::review},                             255, true},
        {"kept on, loses his side",    65, 2,   {},  {Asked::review, Asked::side_withdrawn},      255, true},
        {"offered a side, takes the 2nd", 96, 255, {1}, {Asked::review, Asked::international_side}, 1, true},
        {"keeps his side",             96, 2,   {},  {Asked::review},                             2,   true},
        {"sacked, takes the offer",    64, 255, {1}, {Asked::review, Asked::job_offer},           255, true},
        {"sacked, refuses",            64, 255, {0}, {Asked::review, Asked::job_offer},           255, false},
    };
    // clang-format on
    const World start = copy_of_world();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::memcpy(&world, &start, sizeof world);
        ManagerRecord& m = manager(0);
        m.division = kLeagueDivision2;
        m.current_rating = static_cast<uint8_t>(c.rating);
        m.international_side = static_cast<uint8_t>(c.side_before);
        const int old_club = m.club;
        person_.asked.clear();
        person_.answers = c.answers;
        const uint64_t before = random_source.draws();
        int32_t sales = 0;
        review_manager(0, sales);
        EXPECT_EQ(person_.kinds(), c.asked);
        EXPECT_EQ(person_.asked[0].manager, 0);
        // The review carries the verdict as its value: 1 for kept on, 0 for sacked.
        EXPECT_EQ(person_.asked[0].value, c.rating >= 65 ? 1 : 0);
        EXPECT_EQ(person_.asked[0].draws, before) << "the review is told before any draw";
        EXPECT_EQ(+m.international_side, c.side_after);
        EXPECT_EQ(game_state().manager_active[0] != 0, c.still_in);
        if (c.rating < 65) {
            // The offering club is drawn between the review and the offer.
            EXPECT_GT(person_.asked[1].draws, before);
            // The job offer carries the offered club as its value. Taking it moves the manager
            // there; refusing leaves him with no club and no longer active.
            const int offered = static_cast<int>(person_.asked[1].value);
            EXPECT_NE(offered, old_club);
            EXPECT_EQ(+m.club, c.still_in ? offered : kNoClub);
        } else {
            EXPECT_EQ(+m.club, old_club);
        }
        if (c.asked.back() == Asked::international_side) {
            EXPECT_EQ(person_.sides, (std::vector<uint8_t>{0, 1, 2, 3, 4}));
        }
    }
}

// The season's end asks in the order its steps run: the summary after the promotions, the
// retirements while the players age, then each manager's review, and the game over once both
// managers have refused their offers.
TEST_F(Decided, TheSeasonsEndAsksInTheOrderOfItsSteps) {
    // Far below 65, so both managers are sacked, and the default answer of 0 refuses both offers.
    manager(0).current_rating = 10;
    manager(1).current_rating = 10;
    for (int s = 0; s < 4; ++s) player_record(manager(0).club, s).age = 40;  // some retire
    person_.default_answer = 0;
    end_season();
    std::vector<Asked> kinds = person_.kinds();
    ASSERT_GE(kinds.size(), 2u);
    EXPECT_EQ(kinds.front(), Asked::season_summary);
    size_t k = 1;
    int retirements = 0;
    // How many retire is left open, so the run of retirements is skipped and counted. Each must
    // belong to manager 0, whose club has the four players made 40 years old.
    for (; k < kinds.size() && kinds[k] == Asked::retirement; ++k) {
        EXPECT_EQ(person_.asked[k].manager, 0);
        ++retirements;
    }
    EXPECT_GE(retirements, 1);
    const std::vector<Asked> rest(kinds.begin() + static_cast<long>(k), kinds.end());
    // From here the order is exact: each manager's review is followed at once by his offer, and
    // the game over comes once, after the second refusal rather than after each.
    EXPECT_EQ(rest, (std::vector<Asked>{Asked::review, Asked::job_offer, Asked::review,
                                        Asked::job_offer, Asked::game_over}));
    EXPECT_EQ(managers_left(), 0);
}

// The match day asks each manager whose selection is not his side to fix it, with the turn his,
// then asks for the fixtures choice; putting the day off plays nothing and draws nothing.
TEST_F(Decided, TheMatchDayFixesLineUpsThenAsksWhatToWatch) {
    // In these cases 13 or 15 selected players pass, while 12, 14 and 16 bring a question. The 14
    // lies between two accepted numbers, so a plain range check would fail the last case.
    struct Case {
        const char* what;
        int selected[2];  // how many each manager's club has selected
        std::vector<Asked> asked;
        std::vector<int> line_up_managers;
    };
    // clang-format off
    const Case cases[] = {
        {"both sides whole",         {13, 15}, {Asked::fixtures},                                {}},
        {"the first one short",      {12, 15}, {Asked::line_up, Asked::fixtures},                {0}},
        {"the second one over",      {13, 16}, {Asked::line_up, Asked::fixtures},                {1}},
        {"both wrong",               {14, 14}, {Asked::line_up, Asked::line_up, Asked::fixtures}, {0, 1}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        GameState& s = game_state();
        s.week = 2;
        s.day = 7;
        // The turn starts with manager 1, so that a rule which left it with manager 0 after asking
        // him would be noticed.
        s.current_manager = 1;
        for (int g = 0; g < 2; ++g) {
            ClubRecord& club = club_record(manager(g).club);
            for (int slot = 0; slot < kSquadSlots; ++slot)
                club.players[slot].selected = slot < c.selected[g] ? 1 : 0;
        }
        person_.asked.clear();
        person_.answers = {kPutDayOff};
        const uint64_t draws = random_source.draws();
        EXPECT_TRUE(play_match_day(season_calendar[3]));
        EXPECT_EQ(person_.kinds(), c.asked);
        std::vector<int> fixed;
        for (const test::Question& q : person_.asked) {
            if (q.what != Asked::line_up) continue;
            fixed.push_back(q.manager);
            // For this question the recorded value is whose turn it was at the moment of asking.
            EXPECT_EQ(q.value, q.manager) << "the turn is his while he fixes it";
        }
        EXPECT_EQ(fixed, c.line_up_managers);
        EXPECT_EQ(s.current_manager, 1) << "the turn goes back";
        // Putting the day off takes the day back from 7 to 6, although play_match_day still
        // returns true.
        EXPECT_EQ(s.day, 6);
        EXPECT_EQ(random_source.draws(), draws);
        // The last question is the fixtures choice, and its value is the first club of the first
        // pair in the calendar entry passed in.
        EXPECT_EQ(person_.asked.back().value, season_calendar[3].pairs[0][0]);
    }
}

}  // namespace
}  // namespace tl
