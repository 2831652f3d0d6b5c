// The match day's rules: who must fix his side first, putting the day off, the fixed playing order,
// every competition's follow-up with its draw and prizes, and the day's results list.
#include "rules/match_day.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "model/calendar.hpp"
#include "model/random.hpp"
#include "model/schedules.hpp"
#include "model/state_check.hpp"
#include "model/widths.hpp"
#include "model/world.hpp"
#include "tests/club/fixture_world.hpp"
#include "tests/support/game_world.hpp"
#include "tests/support/screen_driver.hpp"

namespace tl {
namespace {

std::string findings() {
    Finding found[8];
    const int n = check_state(world, found, 8);
    std::string text = std::to_string(n) + " findings\n";
    for (int i = 0; i < n && i < 8; ++i) text += std::string(found[i].text) + "\n";
    return text;
}

CalendarEntry entry_of(int week, int day, std::initializer_list<std::pair<int, int>> pairs) {
    CalendarEntry e{};
    e.week = static_cast<uint8_t>(week);
    e.day = static_cast<uint8_t>(day);
    int i = 0;
    for (const auto& p : pairs) {
        e.pairs[i][0] = static_cast<uint8_t>(p.first);
        e.pairs[i][1] = static_cast<uint8_t>(p.second);
        ++i;
    }
    return e;
}

// The knock-out draw as the rules write it, worked from a generator state of its own: entrant i is
// drawn among the n until one not yet placed comes up.
std::vector<uint8_t> reference_draw(uint32_t state, const std::vector<uint8_t>& field) {
    RandomSource r;
    r.set_state(state);
    const int n = static_cast<int>(field.size());
    std::vector<bool> placed(field.size(), false);
    std::vector<uint8_t> out;
    for (int i = 0; i < n; ++i) {
        int k = r.below(n);
        while (placed[static_cast<size_t>(k)]) k = r.below(n);
        placed[static_cast<size_t>(k)] = true;
        out.push_back(field[static_cast<size_t>(k)]);
    }
    return out;
}

std::vector<uint8_t> bytes(const uint8_t* p, int n) {
    return std::vector<uint8_t>(p, p + n);
}

// Books the result of tie i of `list` as the engine would, from the results mark on.
void book(const uint8_t* list, int i, int home_points, int away_points, bool nations = false) {
    GameState& s = game_state();
    const int offset = nations ? kNationCode : 0;
    s.results[s.results_count] = ResultEntry{
        static_cast<uint8_t>(list[2 * i] + offset), static_cast<uint8_t>(home_points),
        static_cast<uint8_t>(list[2 * i + 1] + offset), static_cast<uint8_t>(away_points)};
    ++s.results_count;
}

// A round slot's entrants and its 255, for a knock-out competition.
void fill_slot(int code, int round, const std::vector<uint8_t>& sides) {
    uint8_t* slot = cup_round(code, round);
    std::memset(slot, 0, static_cast<size_t>(cup_round_size(code)));
    std::copy(sides.begin(), sides.end(), slot);
    slot[sides.size()] = 255;
}

uint8_t counter_of(int code) {
    const int index = code == 15 ? 6 : code - 3;
    return game_state().round_counters[index];
}
void set_counter(int code, int value) {
    const int index = code == 15 ? 6 : code - 3;
    game_state().round_counters[index] = static_cast<uint8_t>(value);
}

class MatchDay : public ::testing::Test {
  protected:
    void SetUp() override {
        test::make_fixture_world();
        test::copy_fixture_divisions();
        GameState& s = game_state();
        s.manager_count = 2;
        s.manager_active[0] = 1;
        s.manager_active[1] = 1;
        for (ResultEntry& r : s.results) r.home = 99;
    }
};

// The match day's own world, played without a screen: no manager's club takes part.
class PlayedDayOnFixtureWorld : public MatchDay {};

// --- the line-up check ----------------------------------------------------------------------

TEST_F(MatchDay, LineUpMustMatchTheCodeOfTheManagersDivision) {
    const struct {
        int division;
        int selected;
        bool fix;
    } cases[] = {{1, 13, false},  {2, 13, false},  {2, 12, true},  {2, 14, true},  {1, 15, true},
                 {11, 15, false}, {13, 15, false}, {13, 13, true}, {12, 16, true}, {12, 0, true}};
    for (const auto& c : cases) {
        ManagerRecord& m = manager(0);
        m.club = 7;
        m.division = static_cast<uint8_t>(c.division);
        ClubRecord& club = club_record(7);
        for (int s = 0; s < kSquadSlots; ++s) club.players[s].selected = s < c.selected ? 1 : 0;
        EXPECT_EQ(line_up_needs_fixing(0), c.fix) << c.division << " with " << c.selected;
        EXPECT_EQ(required_side_size(0), c.division < 3 ? 13 : 15);
    }
}

TEST_F(MatchDay, LineUpCountsOnlyTheSquadsPlayers) {
    manager(0).club = 7;
    manager(0).division = 2;
    ClubRecord& club = club_record(7);
    club.player_count = 14;
    for (int s = 0; s < kSquadSlots; ++s) club.players[s].selected = 0;
    // Twelve in the squad and a stale flag in an empty slot beyond it: still twelve.
    for (int s = 0; s < 12; ++s) club.players[s].selected = 1;
    club.players[16].selected = 1;
    EXPECT_TRUE(line_up_needs_fixing(0));
    club.players[13].selected = 1;
    EXPECT_FALSE(line_up_needs_fixing(0));
    // The value 1 only: any other byte is not a selection.
    club.players[13].selected = 2;
    EXPECT_TRUE(line_up_needs_fixing(0));
}

// --- the day's results and putting the day off -----------------------------------------------

TEST_F(MatchDay, ResetEmptiesTheListAndDatesItToday) {
    GameState& s = game_state();
    s.week = 11;
    s.day = 6;
    s.results_count = 17;
    s.results_mark = 12;
    for (ResultEntry& r : s.results) r = ResultEntry{3, 10, 4, 12};
    reset_day_results();
    EXPECT_EQ(s.results_count, 0);
    EXPECT_EQ(s.results_mark, 0);
    EXPECT_EQ(s.results_day, 6);
    EXPECT_EQ(s.results_week, 11);
    for (const ResultEntry& r : s.results) EXPECT_EQ(r.home, 99);
}

// Code 99 on the fixtures screen: the date goes back one day and nothing else moves but the
// emptied results list; no draw is made.
TEST_F(MatchDay, PuttingTheDayOffPlaysNothing) {
    GameState& s = game_state();
    s.week = 2;
    s.day = 7;
    s.results_count = 5;
    manager(0).club = 3;
    manager(0).division = 2;
    manager(1).club = 40;
    manager(1).division = 13;
    for (int slot = 0; slot < kSquadSlots; ++slot) {
        club_record(3).players[slot].selected = slot < 13 ? 1 : 0;
        club_record(40).players[slot].selected = slot < 15 ? 1 : 0;
    }
    World before;
    std::memcpy(&before, &world, sizeof before);
    const uint64_t draws = random_source.draws();
    test::ScreenDriver driver;
    bool put_off = false;
    EXPECT_TRUE(
        driver.run([&] { put_off = play_match_day(season_calendar[3]); }, "click 300 190\n"));
    EXPECT_TRUE(put_off);
    EXPECT_EQ(s.day, 6);
    EXPECT_EQ(s.week, 2);
    EXPECT_EQ(random_source.draws(), draws);
    EXPECT_EQ(s.results_count, 0);
    EXPECT_EQ(s.results[0].home, 99);
    EXPECT_EQ(s.results_day, 7);
    // Everything else as it was: tables, cups, squads.
    before.state.day = 6;
    before.state.results_count = 0;
    before.state.results_day = 7;
    before.state.results_week = 2;
    std::memcpy(before.state.results, s.results, sizeof s.results);
    EXPECT_EQ(std::memcmp(&before, &world, sizeof before), 0);
}

// --- the playing order -----------------------------------------------------------------------

TEST_F(MatchDay, CompetitionsPlayInTheFixedOrderWhateverTheEntrysOrder) {
    const struct {
        CalendarEntry entry;
        std::vector<uint8_t> order;
    } cases[] = {
        {entry_of(10, 6, {{5, 3}, {6, 3}, {12, 3}}), {12, 5, 6}},
        {entry_of(18, 3, {{3, 3}, {11, 7}}), {11, 3}},
        {entry_of(8, 4, {{10, 0}, {9, 0}}), {10, 9}},
        {entry_of(37, 7, {{8, 2}, {7, 2}}), {7, 8}},
        {entry_of(38, 2, {{19, 0}, {17, 0}, {16, 0}, {18, 0}}), {16, 17, 18, 19}},
        {entry_of(1, 1, {{15, 1}, {8, 0}, {3, 0}, {2, 0}}), {2, 3, 15, 8}},
        {entry_of(1, 1, {{4, 1}, {13, 0}, {1, 0}, {10, 0}}), {1, 13, 10, 4}},
    };
    for (const auto& c : cases) {
        uint8_t codes[4] = {};
        const int n = playing_order(c.entry, codes);
        EXPECT_EQ(std::vector<uint8_t>(codes, codes + n), c.order);
    }
}

// Every entry of the calendar plays each of its competitions exactly once, and each has a list.
TEST_F(MatchDay, EveryCalendarDayHasItsListsInOrder) {
    for (int e = 0; e < kCalendarEntries; ++e) {
        const CalendarEntry& entry = season_calendar[e];
        int pairs = 0;
        while (pairs < 4 && entry.pairs[pairs][0] != 0) ++pairs;
        uint8_t codes[4] = {};
        ASSERT_EQ(playing_order(entry, codes), pairs) << "entry " << e;
        for (int i = 0; i < pairs; ++i) {
            const int code = entry.pairs[i][0];
            EXPECT_NE(fixture_list_for(code, entry.pairs[i][1]), nullptr)
                << "week " << int(entry.week) << " code " << code;
        }
    }
    EXPECT_EQ(fixture_list_for(1, 30), nullptr);
    EXPECT_EQ(fixture_list_for(3, 6), nullptr);
    EXPECT_EQ(fixture_list_for(14, 0), nullptr);
    EXPECT_EQ(fixture_list_for(15, 2), cup_round(15, 2));
    EXPECT_EQ(fixture_list_for(12, 4), scheduled_round(12, 4));
}

// --- the knock-out draw ----------------------------------------------------------------------

TEST_F(MatchDay, DrawShufflesTheRoundsEntrantsInTheOrderOfTheDraws) {
    const struct {
        int code;
        int counter;
        int n;
    } cases[] = {{3, 1, 32}, {4, 2, 16}, {3, 5, 2},  {5, 1, 8},  {6, 3, 2},
                 {7, 1, 4},  {8, 2, 2},  {15, 1, 8}, {15, 2, 4}, {15, 3, 2}};
    for (const auto& c : cases) {
        std::vector<uint8_t> field;
        for (int i = 0; i < c.n; ++i) field.push_back(static_cast<uint8_t>((i * 11 + 3) % 35));
        set_counter(c.code, c.counter);
        uint8_t* slot = cup_round(c.code, c.counter);
        std::memset(slot, 0xEE, static_cast<size_t>(cup_round_size(c.code)));
        std::copy(field.begin(), field.end(), slot);
        random_source.set_state(4242u + static_cast<uint32_t>(c.code));
        draw_next_round(c.code);
        EXPECT_EQ(bytes(slot, c.n), reference_draw(4242u + static_cast<uint32_t>(c.code), field))
            << c.code << "/" << c.counter;
        EXPECT_EQ(slot[c.n], 255);
        for (int i = c.n + 1; i < cup_round_size(c.code); ++i) EXPECT_EQ(slot[i], 0) << i;
    }
}

TEST_F(MatchDay, DrawLeavesARoundItCannotFillAlone) {
    const uint64_t draws = random_source.draws();
    GameState before = game_state();
    // The national cups' round 0 (a notional field of 64) and counters past the last round.
    for (const auto& c : {std::pair{3, 0}, std::pair{4, 0}, std::pair{3, 6}, std::pair{5, 4},
                          std::pair{7, 3}, std::pair{8, 3}, std::pair{15, 4}}) {
        set_counter(c.first, c.second);
        before.round_counters[c.first == 15 ? 6 : c.first - 3] = static_cast<uint8_t>(c.second);
        draw_next_round(c.first);
    }
    draw_next_round(1);
    draw_next_round(16);
    EXPECT_EQ(random_source.draws(), draws);
    EXPECT_EQ(std::memcmp(&before, &game_state(), sizeof before), 0);
}

// --- cups ------------------------------------------------------------------------------------

// The preliminary round's six winners join the 26 clubs already in round 1, which is then drawn.
TEST_F(MatchDay, PreliminaryWinnersFillPlacesTwentySixToThirtyOne) {
    for (int code : {3, 4}) {
        const std::vector<uint8_t> prelim = {2, 9, 30, 36, 14, 38, 21, 5, 37, 35, 12, 39};
        std::vector<uint8_t> direct;
        for (int c = 0; c < 35; ++c)
            if (std::find(prelim.begin(), prelim.end(), c) == prelim.end() && direct.size() < 26)
                direct.push_back(static_cast<uint8_t>(c));
        set_counter(code, 0);
        fill_slot(code, 0, prelim);
        uint8_t* round1 = cup_round(code, 1);
        std::memset(round1, 0, 33);
        std::copy(direct.begin(), direct.end(), round1);
        const uint8_t* list = cup_round(code, 0);
        game_state().results_mark = game_state().results_count = 0;
        // Home wins, an away win, a level tie (the visitors go through), home wins.
        const int scores[6][2] = {{20, 10}, {4, 30}, {12, 12}, {9, 8}, {0, 2}, {40, 0}};
        for (int i = 0; i < 6; ++i) book(list, i, scores[i][0], scores[i][1]);
        std::vector<uint8_t> field = direct;
        for (uint8_t w : {2, 36, 38, 21, 35, 12}) field.push_back(w);
        random_source.set_state(777u);
        follow_up(code, 0);
        EXPECT_EQ(counter_of(code), 1);
        EXPECT_EQ(bytes(round1, 32), reference_draw(777u, field)) << code;
        EXPECT_EQ(round1[32], 255);
    }
}

// Later rounds: the winners, in the order of the ties, make the next round's field.
TEST_F(MatchDay, CupWinnersMakeTheNextRoundsField) {
    const struct {
        int code;
        int round;  // counter before the round
        int ties;
    } cases[] = {{3, 1, 16}, {3, 2, 8}, {4, 3, 4}, {4, 4, 2},  {5, 0, 8}, {6, 1, 4},
                 {6, 2, 2},  {7, 0, 4}, {8, 1, 2}, {15, 1, 4}, {15, 2, 2}};
    for (const auto& c : cases) {
        const bool nations = c.code == 15;
        std::vector<uint8_t> sides;
        for (int i = 0; i < 2 * c.ties; ++i)
            sides.push_back(static_cast<uint8_t>(nations ? (i * 5 + 1) % 16 : (i * 11 + 4) % 35));
        set_counter(c.code, c.round);
        fill_slot(c.code, c.round, sides);
        const uint8_t* list = cup_round(c.code, c.round);
        game_state().results_mark = 3;
        game_state().results_count = 3;
        std::vector<uint8_t> winners;
        for (int i = 0; i < c.ties; ++i) {
            // Alternately home win, away win, level (visitors through).
            const int kind = i % 3;
            book(list, i, kind == 0 ? 14 : 10, kind == 0 ? 6 : (kind == 1 ? 22 : 10), nations);
            winners.push_back(kind == 0 ? list[2 * i] : list[2 * i + 1]);
        }
        random_source.set_state(99u);
        follow_up(c.code, c.round);
        EXPECT_EQ(counter_of(c.code), c.round + 1) << c.code;
        const uint8_t* next = cup_round(c.code, c.round + 1);
        EXPECT_EQ(bytes(next, c.ties), reference_draw(99u, winners))
            << c.code << " round " << c.round;
        EXPECT_EQ(next[c.ties], 255);
    }
}

struct FinalCase {
    int code;
    int final_round;
    bool prize;  // whether the cup has a prize field (the play-offs have none)
    int bonus;
};

// The cup's prize field, read and written by value: the records are packed.
int prize_of(const ManagerRecord& m, int code) {
    return code == 3 ? m.prize_3 : code == 4 ? m.prize_4 : m.prize_county;
}
void set_prize(ManagerRecord& m, int code, int value) {
    const uint16_t v = static_cast<uint16_t>(value);
    if (code == 3)
        m.prize_3 = v;
    else if (code == 4)
        m.prize_4 = v;
    else
        m.prize_county = v;
}

// The final: winner and runner-up are stored, and a manager of the winner gets the bonus into
// the cup's prize and his income. The runner-up's manager and a removed manager get nothing.
TEST_F(MatchDay, FinalsStoreTheWinnersAndPayTheBonus) {
    const FinalCase cases[] = {{3, 5, true, 14000}, {4, 5, true, 12500}, {5, 3, true, 4000},
                               {6, 3, true, 4000},  {7, 2, false, 0},    {8, 2, false, 0}};
    for (const FinalCase& c : cases) {
        for (bool home_wins : {true, false}) {
            SetUp();
            game_state().manager_count = 3;
            game_state().manager_active[2] = 0;
            const uint8_t winner = home_wins ? 11 : 23;
            const uint8_t loser = home_wins ? 23 : 11;
            manager(0).club = winner;
            manager(1).club = loser;
            manager(2).club = winner;
            for (int m = 0; m < 3; ++m) {
                if (c.prize) set_prize(manager(m), c.code, 16000);
                manager(m).other_income = 500;
            }
            set_counter(c.code, c.final_round);
            fill_slot(c.code, c.final_round, {11, 23});
            const uint8_t* list = cup_round(c.code, c.final_round);
            // A level final goes to the visitors.
            book(list, 0, home_wins ? 21 : 18, 18);
            const GameState before = game_state();
            const uint64_t draws = random_source.draws();
            follow_up(c.code, c.final_round);
            EXPECT_EQ(counter_of(c.code), c.final_round + 1);
            EXPECT_EQ(winners_of(c.code)[0], winner) << c.code;
            EXPECT_EQ(winners_of(c.code)[1], loser) << c.code;
            EXPECT_EQ(random_source.draws(), draws) << "a final draws nothing";
            EXPECT_EQ(int{manager(0).other_income}, 500 + c.bonus) << c.code;
            EXPECT_EQ(int{manager(1).other_income}, 500);
            EXPECT_EQ(int{manager(2).other_income}, 500);
            if (c.prize) {
                EXPECT_EQ(prize_of(manager(0), c.code), 16000 + c.bonus) << c.code;
                EXPECT_EQ(prize_of(manager(1), c.code), 16000);
                EXPECT_EQ(prize_of(manager(2), c.code), 16000);
            }
            // Nothing beyond the final's slot and the bytes named above changed.
            GameState expected = before;
            expected.round_counters[c.code - 3] = static_cast<uint8_t>(c.final_round + 1);
            expected.winners[c.code][0] = winner;
            expected.winners[c.code][1] = loser;
            expected.managers[0] = game_state().managers[0];
            EXPECT_EQ(std::memcmp(&expected, &game_state(), sizeof expected), 0) << c.code;
        }
    }
}

TEST_F(MatchDay, PrizeFieldIsHeldAtItsTop) {
    manager(0).club = 11;
    manager(0).prize_3 = 60000;
    set_counter(3, 5);
    fill_slot(3, 5, {11, 23});
    book(cup_round(3, 5), 0, 30, 2);
    follow_up(3, 5);
    EXPECT_EQ(int{manager(0).prize_3}, 65535);
    EXPECT_EQ(int{manager(0).other_income}, 14000);
}

// The bonus joins the income as every sum of money does (model/widths.hpp): an income at the top of
// the money range stays there, and a figure beyond it, as a damaged game could hold, comes back
// into it instead of overflowing.
TEST_F(MatchDay, TheBonusIsHeldAtTheTopOfTheMoneyRange) {
    for (const int32_t income : {kMoneyLimit - 100, kMoneyLimit, INT32_MAX}) {
        SetUp();
        manager(0).club = 11;
        manager(0).other_income = income;
        set_counter(3, 5);
        fill_slot(3, 5, {11, 23});
        book(cup_round(3, 5), 0, 30, 2);
        follow_up(3, 5);
        EXPECT_EQ(int{manager(0).other_income}, kMoneyLimit) << income;
    }
}

// --- World Cup ------------------------------------------------------------------------------

// After the last group day the quarter-finalists go to round 1 as runner-up and winner of groups
// 1 to 4, and the draw shuffles exactly that order.
TEST_F(MatchDay, QuarterFinalsStartFromRunnerUpAndWinnerOfEachGroup) {
    GameState& s = game_state();
    const uint8_t groups[4][4] = {{3, 8, 0, 12}, {5, 1, 14, 9}, {7, 2, 11, 4}, {15, 6, 10, 13}};
    std::memcpy(s.world_cup_groups, groups, sizeof groups);
    // standings rows: bottom first, leader last.
    const uint8_t rows[4][4] = {{0, 1, 2, 3}, {3, 2, 1, 0}, {1, 3, 0, 2}, {2, 0, 3, 1}};
    for (int g = 0; g < 4; ++g) std::memcpy(s.standings_order[16 + g], rows[g], 4);
    const std::vector<uint8_t> expected_field = {groups[0][2], groups[0][3], groups[1][1],
                                                 groups[1][0], groups[2][0], groups[2][2],
                                                 groups[3][3], groups[3][1]};
    for (int code = 16; code <= 19; ++code)
        for (int round = 0; round < 3; ++round) {
            if (code == 19 && round == 2) continue;
            const GameState before = s;
            follow_up(code, round);
            EXPECT_EQ(std::memcmp(&before, &s, sizeof before), 0) << code << "/" << round;
        }
    random_source.set_state(31337u);
    follow_up(19, 2);
    EXPECT_EQ(counter_of(15), 1);
    EXPECT_EQ(bytes(cup_round(15, 1), 8), reference_draw(31337u, expected_field));
    EXPECT_EQ(cup_round(15, 1)[8], 255);
}

TEST_F(MatchDay, WorldCupFinalStoresTeamNumbers) {
    for (bool home_wins : {true, false}) {
        set_counter(15, 3);
        fill_slot(15, 3, {6, 13});
        game_state().results_count = game_state().results_mark = 0;
        book(cup_round(15, 3), 0, home_wins ? 25 : 9, 9, true);
        follow_up(15, 3);
        EXPECT_EQ(counter_of(15), 4);
        EXPECT_EQ(winners_of(15)[0], home_wins ? 6 : 13);
        EXPECT_EQ(winners_of(15)[1], home_wins ? 13 : 6);
        // They lie on the overview screen's cups-mode bytes, as the season summary expects.
        EXPECT_EQ(game_state().cups_mode, home_wins ? 6 : 13);
    }
}

// A result that does not belong to the tie (a damaged list) sends the visitors through rather
// than a side that was never in the tie.
TEST_F(MatchDay, ATieWithoutItsResultGoesToTheVisitors) {
    set_counter(7, 0);
    fill_slot(7, 0, {1, 8, 2, 7, 3, 6, 4, 5});
    GameState& s = game_state();
    s.results_mark = 0;
    s.results_count = 1;
    s.results[0] = ResultEntry{1, 30, 8, 0};  // the only result booked
    random_source.set_state(5u);
    follow_up(7, 0);
    EXPECT_EQ(bytes(cup_round(7, 1), 4), reference_draw(5u, {1, 7, 6, 5}));
}

// A knock-out slot that was never drawn (all zeros, or a side named twice) is not played: no
// club plays itself, nobody goes on twice, the counter stays.
TEST_F(PlayedDayOnFixtureWorld, AnUndrawnKnockOutRoundIsNotPlayed) {
    const CalendarEntry entry = entry_of(36, 7, {{7, 0}, {8, 0}});
    fill_slot(8, 0, {1, 8, 2, 7, 3, 6, 4, 1});
    const uint64_t draws = random_source.draws();
    reset_day_results();
    play_day(entry, kWatchManagersMatches);
    EXPECT_EQ(game_state().results_count, 0);
    EXPECT_EQ(game_state().results[0].home, 99);
    EXPECT_EQ(counter_of(7), 0);
    EXPECT_EQ(counter_of(8), 0);
    EXPECT_EQ(cup_round(7, 1)[0], 0);
    // Only the computer clubs' team selection drew.
    EXPECT_GT(random_source.draws(), draws);
}

// --- league champions ------------------------------------------------------------------------

TEST_F(MatchDay, ChampionsAreStoredOnTheLastLeagueDaysOnly) {
    GameState& s = game_state();
    for (int code : {1, 2, 11, 12, 13}) {
        const int n = division_size(code);
        for (int e = 0; e < n; ++e)
            s.standings_order[code][e] = static_cast<uint8_t>((e * 5 + 2) % n);
    }
    const struct {
        int week, day;
        bool league, union_;
    } cases[] = {{33, 7, true, false}, {33, 6, false, false}, {32, 7, false, false},
                 {28, 6, false, true}, {28, 7, false, false}, {27, 6, false, false}};
    for (const auto& c : cases) {
        std::memset(s.winners, 0, sizeof s.winners);
        s.week = static_cast<uint8_t>(c.week);
        s.day = static_cast<uint8_t>(c.day);
        for (int code : {1, 2, 11, 12, 13}) {
            follow_up(code, 0);
            const int n = division_size(code);
            const bool stored = code < 3 ? c.league : c.union_;
            const uint8_t champion = stored ? division_club(code, (((n - 1) * 5 + 2) % n)) : 0;
            const uint8_t second = stored ? division_club(code, (((n - 2) * 5 + 2) % n)) : 0;
            EXPECT_EQ(winners_of(code)[0], champion)
                << code << " week " << c.week << " day " << c.day;
            EXPECT_EQ(winners_of(code)[1], second) << code;
        }
    }
}

// --- a whole day through the engine -----------------------------------------------------------

class PlayedDay : public ::testing::Test {
  protected:
    void SetUp() override {
        test::set_up_two_manager_game(3, 5);
        for (ClubRecord& club : world.clubs)
            for (PlayerRecord& p : club.players) p.absence = 0;
        for (int m = 0; m < 2; ++m) {
            ClubRecord& club = club_record(manager(m).club);
            for (int s = 0; s < kSquadSlots; ++s)
                club.players[s].selected = s < required_side_size(m) ? 1 : 0;
        }
    }
};

// League divisions first, then union, cups, play-offs: the results list shows the order, and its
// end marker follows the last result.
TEST_F(PlayedDay, ResultsComeInThePlayingOrderAndEndWithTheMarker) {
    GameState& s = game_state();
    s.week = 11;
    s.day = 3;
    set_counter(3, 0);
    // The preliminary round of the Challenge Cup with the day's union division 1 round and
    // division 2's round 1 listed first: division 2, union, then the cup.
    const CalendarEntry entry = entry_of(12, 3, {{3, 0}, {11, 4}, {2, 1}});
    test::ScreenDriver driver;
    // The managers' matches may show their screens; every click goes on showing managers' only.
    std::string clicks;
    for (int i = 0; i < 40; ++i) clicks += "click 230 190\n";
    reset_day_results();
    ASSERT_TRUE(driver.run([&] { play_day(entry, kWatchManagersMatches); }, clicks));
    const auto pairs_in = [](const uint8_t* list) {
        int n = 0;
        while (list[2 * n] != 255) ++n;
        return n;
    };
    const int league = pairs_in(scheduled_round(2, 1));
    const int union_ = pairs_in(scheduled_round(11, 4));
    const int cup = 6;
    ASSERT_EQ(s.results_count, league + union_ + cup);
    for (int i = 0; i < s.results_count; ++i) {
        const ResultEntry& r = s.results[i];
        const bool league_club = r.home < 35 && r.away < 35;
        const bool union_club = r.home >= 40 && r.home < 79;
        if (i < league)
            EXPECT_TRUE(league_club) << i;
        else if (i < league + union_)
            EXPECT_TRUE(union_club) << i;
        else
            EXPECT_TRUE(r.home < 40 && r.away < 40) << i;
    }
    EXPECT_EQ(s.results[s.results_count].home, 99);
    EXPECT_EQ(counter_of(3), 1);
    // The last list played was the cup's: its mark is where its six results start.
    EXPECT_EQ(s.results_mark, league + union_);
    EXPECT_EQ(check_state(world, nullptr, 0), 0) << findings();
}

// The Challenge Cup final played through the engine: the winner's manager has the final's 16000
// and the 14000 bonus, 30000 in all.
TEST_F(PlayedDay, ChallengeCupFinalPaysPrizeAndBonus) {
    GameState& s = game_state();
    const int own = manager(0).club;
    const int other = own == 0 ? 1 : 0;
    s.week = 29;
    s.day = 6;
    set_counter(3, 5);
    fill_slot(3, 5, {static_cast<uint8_t>(own), static_cast<uint8_t>(other)});
    // Make the manager's side far the stronger: the home index range then covers the top rows.
    for (int slot = 0; slot < kSquadSlots; ++slot) {
        club_record(own).players[slot].overall = 99;
        club_record(other).players[slot].overall = 1;
    }
    manager(0).other_income = 0;
    manager(0).prize_3 = 0;
    const CalendarEntry entry = entry_of(30, 6, {{3, 5}});
    int attempts = 0;
    uint8_t winner = 255;
    World start;
    std::memcpy(&start, &world, sizeof start);
    // A weak side can still win by the fold of the range: try seeds until the manager's side wins.
    for (uint32_t seed = 1; seed < 50 && winner != own; ++seed) {
        std::memcpy(&world, &start, sizeof world);
        random_source.set_state(seed);
        test::ScreenDriver driver;
        reset_day_results();
        driver.run([&] { play_day(entry, kWatchManagersMatches); },
                   "click 230 190\nclick 230 190\n");
        winner = winners_of(3)[0];
        ++attempts;
    }
    ASSERT_EQ(winner, own) << "after " << attempts << " seeds";
    EXPECT_EQ(int{manager(0).prize_3}, 30000);
    EXPECT_EQ(int{manager(0).other_income}, 30000);
    EXPECT_EQ(winners_of(3)[1], other);
    EXPECT_EQ(counter_of(3), 6);
}

}  // namespace
}  // namespace tl
