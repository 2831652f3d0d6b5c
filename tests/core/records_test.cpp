#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "model/calendar.hpp"
#include "model/random.hpp"
#include "model/world.hpp"

namespace tl {
namespace {

TEST(RandomSource, KnownValuesFromStart) {
    RandomSource r;
    const uint16_t expected[] = {346, 130, 10982, 1090, 11656, 7117, 17595, 6415, 22948, 31126};
    for (uint16_t e : expected) EXPECT_EQ(r.next_raw(), e);
}

TEST(RandomSource, ScalesWithThirtyTwoBitProduct) {
    RandomSource r;
    // r = 346, 130, 10982: r * n / 32768.
    EXPECT_EQ(r.below(35), 346 * 35 / 32768);
    EXPECT_EQ(r.below(1000), 130 * 1000 / 32768);
    EXPECT_EQ(r.below(20), 10982 * 20 / 32768);
    RandomSource s;
    for (int i = 0; i < 2000; ++i) {
        int v = s.below(7);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 7);
    }
}

TEST(ClubNumbers, TablesSplitAt39) {
    EXPECT_EQ(club_table_of(38).table, 1);
    EXPECT_EQ(club_table_of(38).record, 38);
    EXPECT_EQ(club_table_of(39).table, 2);
    EXPECT_EQ(club_table_of(39).record, 0);
    EXPECT_EQ(club_table_of(89).record, 50);
}

TEST(Divisions, ListsAndSizes) {
    reset_world();
    struct Case {
        int code, size, start;
    } cases[] = {{1, 14, 0}, {2, 21, 14}, {11, 13, 35}, {12, 13, 48}, {13, 13, 61}};
    for (const Case& c : cases) {
        EXPECT_EQ(division_size(c.code), c.size) << c.code;
        division_club(c.code, 0) = static_cast<uint8_t>(c.code);
        EXPECT_EQ(world.state.division_lists[c.start], c.code);
    }
    EXPECT_EQ(division_start(13) + division_size(13), 74);
}

// A manager's club is one held in the slots of the managers in play, 0 .. manager_count - 1; the
// slots beyond keep whatever they hold (club 0 after a new game) and exclude nothing.
TEST(ManagerClubs, OnlyTheSlotsOfTheManagersInPlayCount) {
    struct Case {
        const char* what;
        int manager_count;
        uint8_t clubs[kManagers];
        int club;
        bool held;
    };
    const Case cases[] = {
        {"two managers: the first one's club", 2, {5, 44, 0, 0}, 5, true},
        {"two managers: the second one's club", 2, {5, 44, 0, 0}, 44, true},
        {"two managers: club 0 of the empty slots", 2, {5, 44, 0, 0}, 0, false},
        {"two managers: a club in slot 3", 2, {5, 44, 0, 17}, 17, false},
        {"four managers: club 0 held by the last", 4, {5, 44, 9, 0}, 0, true},
        {"one manager: the second slot's club", 1, {5, 44, 0, 0}, 44, false},
        {"a manager who left holds 255 and excludes his old club", 2, {5, 255, 0, 0}, 44, false},
        {"a count beyond four reads the four slots", 9, {5, 44, 9, 3}, 3, true},
        {"no managers at all", 0, {5, 44, 9, 3}, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_world();
        world.state.manager_count = static_cast<uint8_t>(c.manager_count);
        for (int m = 0; m < kManagers; ++m) world.state.managers[m].club = c.clubs[m];
        EXPECT_EQ(is_manager_club(c.club), c.held);
        for (int m = 0; m < kManagers; ++m)
            EXPECT_EQ(world.state.managers[m].club, c.clubs[m]) << "the slots keep their bytes";
    }
}

std::vector<int> walked(const GameState& s) {
    std::vector<int> slots;
    for (const int g : active_managers(s)) slots.push_back(g);
    return slots;
}

// The walk over the managers still in the game visits the slots in play, 0 .. manager_count - 1
// held to four, that have not left; `is_active_manager` answers the same for one slot.
TEST(ActiveManagers, WalkTheSlotsInPlayWhoseManagerHasNotLeft) {
    struct Case {
        const char* what;
        int manager_count;
        uint8_t active[kManagers];
        std::vector<int> slots;
    };
    // clang-format off
    const Case cases[] = {
        {"four, all in the game",            4, {1, 1, 1, 1}, {0, 1, 2, 3}},
        {"four, the second and last left",   4, {1, 0, 1, 0}, {0, 2}},
        {"four, the first left",             4, {0, 1, 1, 1}, {1, 2, 3}},
        {"two: the slots beyond are not in play", 2, {1, 1, 1, 1}, {0, 1}},
        {"one, who left",                    1, {0, 1, 1, 1}, {}},
        {"nobody in play",                   0, {1, 1, 1, 1}, {}},
        {"a count beyond four reads four",   9, {1, 0, 1, 1}, {0, 2, 3}},
        {"a flag above 1 is in the game",    3, {2, 0, 7, 1}, {0, 2}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_world();
        GameState other{};
        for (GameState* s : {&world.state, &other}) {
            s->manager_count = static_cast<uint8_t>(c.manager_count);
            std::memcpy(s->manager_active, c.active, kManagers);
        }
        EXPECT_EQ(walked(game_state()), c.slots);
        EXPECT_EQ(walked(other), c.slots) << "a state of its own, as the load check reads";
        const int in_play = c.manager_count < kManagers ? c.manager_count : kManagers;
        EXPECT_EQ(managers_in_play(), in_play);
        for (int g = -1; g <= kManagers; ++g) {
            const bool listed = std::find(c.slots.begin(), c.slots.end(), g) != c.slots.end();
            EXPECT_EQ(is_active_manager(g), listed) << "slot " << g;
            EXPECT_EQ(is_active_manager(g, other), listed) << "slot " << g;
        }
    }
}

// Each step reads the state again, as the counted loops it replaced did: a manager who leaves
// while the walk is on is not visited, and one whose slot comes back into play is.
TEST(ActiveManagers, EveryStepReadsTheStateAfresh) {
    reset_world();
    GameState& s = game_state();
    s.manager_count = 4;
    std::memset(s.manager_active, 1, kManagers);
    std::vector<int> slots;
    for (const int g : active_managers()) {
        slots.push_back(g);
        if (g == 0) s.manager_active[2] = 0;
    }
    EXPECT_EQ(slots, (std::vector<int>{0, 1, 3}));

    s.manager_count = 2;
    std::memset(s.manager_active, 1, kManagers);
    slots.clear();
    for (const int g : active_managers()) {
        slots.push_back(g);
        if (g == 1) s.manager_count = 3;
    }
    EXPECT_EQ(slots, (std::vector<int>{0, 1, 2}));
}

// The six cups and play-offs keep their counters in code order, the World Cup's knock-out the
// seventh; every other code has none and reads as round 0.
TEST(RoundCounters, EachKnockOutCompetitionHasItsOwn) {
    reset_world();
    for (int k = 0; k < 7; ++k) world.state.round_counters[k] = static_cast<uint8_t>(10 + k);
    // clang-format off
    const struct { int code; int index; } cases[] = {
        {kLeagueDivision1, -1}, {kLeagueDivision2, -1}, {kChallengeCup, 0}, {kSecondCup, 1},
        {kYorkshireCup, 2},     {kLancashireCup, 3},    {kPlayOffs1, 4},     {kPlayOffs2, 5},
        {kUnionInternationals, -1}, {kLeagueInternationals, -1}, {kUnionDivision1, -1},
        {kUnionDivision3, -1},  {kWorldCup, -1},        {kWorldCupKnockOut, 6},
        {kWorldCupGroup1, -1},  {kWorldCupGroup4, -1},  {0, -1}, {20, -1}, {255, -1},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        if (c.index < 0) {
            EXPECT_EQ(round_counter_of(c.code), nullptr);
            EXPECT_EQ(round_counter(c.code), 0);
        } else {
            EXPECT_EQ(round_counter_of(c.code), &world.state.round_counters[c.index]);
            EXPECT_EQ(round_counter(c.code), 10 + c.index);
        }
    }
}

// An absence of 128 and up is a long injury, its days counted from 128; below, the days
// themselves.
TEST(Absences, LongInjuriesCountTheirDaysFromTheirOwnBase) {
    // clang-format off
    const struct { int absence; bool long_injury; int days; } cases[] = {
        {0, false, 0},  {1, false, 1},  {7, false, 7},    {127, false, 127},
        {128, true, 0}, {129, true, 1}, {135, true, 7},   {255, true, 127},
    };
    // clang-format on
    for (const auto& c : cases) {
        EXPECT_EQ(is_long_injury(c.absence), c.long_injury) << c.absence;
        EXPECT_EQ(injury_days(c.absence), c.days) << c.absence;
    }
}

TEST(WinnersBytes, CodesFourteenAndFifteenShareTheScreenState) {
    reset_world();
    winners_of(15)[0] = 7;
    winners_of(15)[1] = 9;
    EXPECT_EQ(world.state.cups_mode, 7);
    EXPECT_EQ(world.state.cups_mode_copy, 9);
    winners_of(1)[1] = 33;
    EXPECT_EQ(world.state.winners[1][1], 33);
}

TEST(Calendar, EveryRoundOfEveryCompetitionAppearsOnce) {
    // Rounds played per competition over a season.
    std::set<std::pair<int, int>> seen;
    int entries = 0;
    const CalendarEntry* e = season_calendar;
    for (; e->week != 255; ++e) {
        ++entries;
        ASSERT_GE(e->week, 1);
        ASSERT_LE(e->week, 40);
        ASSERT_GE(e->day, 1);
        ASSERT_LE(e->day, 7);
        for (const auto& p : e->pairs) {
            if (p[0] == 0) break;
            EXPECT_TRUE(seen.insert({p[0], p[1]}).second)
                << "competition " << int(p[0]) << " round " << int(p[1]) << " twice";
        }
    }
    EXPECT_EQ(entries, kCalendarEntries);
    // {code, first round, rounds}: the World Cup knock-out starts at round 1 (round 0 is its draw).
    const int rounds[][3] = {{1, 0, 30},  {2, 0, 33},  {3, 0, 6},   {4, 0, 6},  {5, 0, 4},
                             {6, 0, 4},   {7, 0, 3},   {8, 0, 3},   {9, 0, 10}, {10, 0, 10},
                             {11, 0, 14}, {12, 0, 14}, {13, 0, 14}, {15, 1, 3}, {16, 0, 3},
                             {17, 0, 3},  {18, 0, 3},  {19, 0, 3}};
    size_t expected = 0;
    for (const auto& c : rounds) {
        for (int r = c[1]; r < c[1] + c[2]; ++r) {
            EXPECT_TRUE(seen.count({c[0], r})) << "competition " << c[0] << " round " << r;
        }
        expected += static_cast<size_t>(c[2]);
    }
    EXPECT_EQ(seen.size(), expected);
    // Week 23 keeps its Thursday entry after its Sunday entry.
    int w23[3], n = 0;
    for (e = season_calendar; e->week != 255; ++e)
        if (e->week == 23) w23[n++] = e->day;
    ASSERT_EQ(n, 3);
    EXPECT_EQ(w23[1], 7);
    EXPECT_EQ(w23[2], 4);
}

}  // namespace
}  // namespace tl
