#include "rules/day_pass.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/game_watch.hpp"
#include "model/random.hpp"
#include "model/state_check.hpp"
#include "model/table_sort.hpp"
#include "model/world.hpp"
#include "platform/hosts/passive_host.hpp"
#include "tests/support/fixture.hpp"
#include "tests/support/game_world.hpp"

namespace tl {
namespace {

// The first generator state from which the next draws satisfy `want`.
uint32_t state_where(const std::function<bool(RandomSource&)>& want) {
    for (uint32_t s = 1; s < 1000000; ++s) {
        RandomSource r;
        r.set_state(s);
        if (want(r)) return s;
    }
    ADD_FAILURE() << "no generator state found";
    return 1;
}

std::string findings() {
    Finding found[8];
    const int n = check_state(world, found, 8);
    std::string text = std::to_string(n) + " findings\n";
    for (int i = 0; i < n && i < 8; ++i) text += std::string(found[i].text) + "\n";
    return text;
}

// Makes `club` stand at table position `position` (1 = leader) of its division by writing the
// standings row directly: the other list entries fill the remaining places in list order.
void place(int code, int club, int position) {
    const int n = division_size(code);
    int index = -1;
    for (int i = 0; i < n; ++i)
        if (division_club(code, i) == club) index = i;
    ASSERT_GE(index, 0) << "club " << club << " is not in division " << code;
    uint8_t* row = game_state().standings_order[code];
    int next = 0;
    for (int e = 0; e < n; ++e) {
        if (e == n - position) {
            row[e] = static_cast<uint8_t>(index);
            continue;
        }
        if (next == index) ++next;
        row[e] = static_cast<uint8_t>(next++);
    }
}

class DayPass : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        test::set_up_two_manager_game(3, 5);
        for (ClubRecord& club : world.clubs)
            for (PlayerRecord& p : club.players) p.absence = 0;
        std::memcpy(&start_, &world, sizeof start_);
    }
    void SetUp() override {
        std::memcpy(&world, &start_, sizeof world);
        reset_random();
    }
    static int league_club() { return manager(0).club; }
    static int union_club() { return manager(1).club; }
    static World start_;
};
World DayPass::start_;

// --- injuries -------------------------------------------------------------------------------

struct InjuryCase {
    const char* what;
    bool managers_club;
    bool manager_active;
    uint8_t physio;
    uint8_t absence;
    int physio_draw;  // -1: the first draw is not 0; else the value of the second draw
    uint8_t expected;
    int draws;
};

const InjuryCase kInjuries[] = {
    {"computer club: one day off, no draw", false, true, 3, 10, -1, 9, 0},
    {"no physio still draws the chance", true, true, 0, 10, 0, 9, 1},
    {"physio misses", true, true, 3, 10, -1, 9, 1},
    {"physio takes three more days", true, true, 3, 10, 3, 6, 2},
    {"physio takes nothing on a 0 draw", true, true, 3, 10, 0, 9, 2},
    {"level 1 physio takes one", true, true, 1, 10, 1, 8, 2},
    {"three days left after the count: not shortened", true, true, 3, 4, 3, 3, 0},
    {"longest ordinary injury", true, true, 2, 127, 2, 124, 2},
    {"long injury is never shortened", true, true, 3, 200, 3, 199, 0},
    {"long injury of one day ends", true, true, 3, 129, 3, 0, 0},
    {"ordinary injury of one day ends", true, true, 3, 1, 3, 0, 0},
    {"inactive manager's physio does nothing", true, false, 3, 10, 3, 9, 0},
};

TEST_F(DayPass, InjuriesCountDownAndThePhysioShortensOrdinaryOnes) {
    for (const InjuryCase& c : kInjuries) {
        SetUp();
        GameState& s = game_state();
        s.week = 0;
        s.day = 1;  // the pass makes Tuesday of week 0: nothing else draws
        manager(0).physio = c.physio;
        s.manager_active[0] = c.manager_active ? 1 : 0;
        const int club = c.managers_club ? league_club() : 20;
        player_record(club, 6).absence = c.absence;
        const int physio = c.physio;
        const int want = c.physio_draw;
        random_source.set_state(state_where([physio, want](RandomSource& r) {
            if (want < 0) return r.below(3) != 0;
            return r.below(3) == 0 && (physio == 0 || r.below(physio + 1) == want);
        }));
        const uint64_t before = random_source.draws();
        advance_day();
        EXPECT_EQ(player_record(club, 6).absence, c.expected) << c.what;
        EXPECT_EQ(random_source.draws() - before, static_cast<uint64_t>(c.draws)) << c.what;
        EXPECT_EQ(s.day, 2) << c.what;
        EXPECT_EQ(s.week, 0) << c.what;
    }
}

TEST_F(DayPass, InjuriesOfEveryClubInPlayHealInSlotOrder) {
    // Two injured players of the manager's club: the first slot's draws come first.
    manager(0).physio = 3;
    game_state().day = 1;
    player_record(league_club(), 2).absence = 20;
    player_record(league_club(), 9).absence = 20;
    player_record(78, club_record(78).player_count - 1).absence = 1;
    player_record(79, 0).absence = 5;  // World Cup squads are not in play
    random_source.set_state(state_where(
        [](RandomSource& r) { return r.below(3) == 0 && r.below(4) == 3 && r.below(3) != 0; }));
    advance_day();
    EXPECT_EQ(player_record(league_club(), 2).absence, 16);
    EXPECT_EQ(player_record(league_club(), 9).absence, 19);
    EXPECT_EQ(player_record(78, club_record(78).player_count - 1).absence, 0);
    EXPECT_EQ(player_record(79, 0).absence, 5);
}

// --- a day put off --------------------------------------------------------------------------

// Plays the season on like a passive manager, except that on the fixtures screen it puts the day
// off while `put_off` is set.
bool put_off = false;
int put_off_target(const WaitRequest& request) {
    const int choice = season_target(request);
    if (put_off && request.screen == WaitScreen::fixtures) return request.leave;
    return choice;
}

class PutOff : public DayPass {
  protected:
    void SetUp() override {
        DayPass::SetUp();
        test::start(host_);
        host_.set_input_limit(20000);
        put_off = true;
        // Legal sides, so the line-up check opens nothing.
        for (int m = 0; m < 2; ++m) {
            const int club = manager(m).club;
            for (int k = 0; k < kSquadSlots; ++k)
                player_record(club, k).selected = k < team_size(club) ? 1 : 0;
        }
        manager(0).coach = 3;
        manager(1).coach = 3;
    }
    void TearDown() override { set_host(nullptr); }
    PassiveHost host_{"/nonexistent-disk", put_off_target};
};

// Each day's events belong to the pass that moves the date: a put-off Monday must not train and
// rate the week again, a put-off Tuesday must not rerun the computer transfers, a put-off
// Wednesday must not give the coach another chance, a put-off Sunday must not book the week.
TEST_F(PutOff, TheSameDayComesBackAndItsEventsWaitForIt) {
    struct Case {
        int week, day;  // the date of a calendar entry (week counter, day)
    };
    const Case cases[] = {{32, 1}, {10, 2}, {3, 3}, {0, 7}, {37, 2}};
    for (const Case& c : cases) {
        SetUp();
        GameState& s = game_state();
        s.week = static_cast<uint8_t>(c.week);
        s.day = static_cast<uint8_t>(c.day);
        player_record(20, 1).absence = 5;
        const World before = world;
        const uint64_t draws = random_source.draws();
        advance_day();
        const std::string when = "week " + std::to_string(c.week) + " day " + std::to_string(c.day);
        EXPECT_EQ(s.week, c.week) << when;
        EXPECT_EQ(s.day, c.day) << when;
        EXPECT_EQ(random_source.draws(), draws) << when << ": something drew";
        EXPECT_EQ(player_record(20, 1).absence, 5)
            << when << ": only a pass that moves the date heals";
        // Nothing of the clubs changed: no healing, no transfers, no training, no youth.
        EXPECT_EQ(std::memcmp(before.clubs, world.clubs, sizeof world.clubs), 0) << when;
        for (int m = 0; m < 2; ++m) {
            EXPECT_EQ(int32_t{manager(m).bank_balance},
                      int32_t{before.state.managers[m].bank_balance})
                << when;
            EXPECT_EQ(manager(m).current_rating, before.state.managers[m].current_rating) << when;
        }
        EXPECT_EQ(std::memcmp(s.round_counters, before.state.round_counters, 7), 0) << when;
        EXPECT_EQ(s.results_count, 0) << when;
        EXPECT_EQ(check_state(world, nullptr, 0), 0) << when << "\n" << findings();
    }
}

// A day put off heals nobody, a manager's players with a physio included, though the physio's
// chances are drawn as on any pass; the pass that moves the date heals as always.
TEST_F(PutOff, TwelvePutOffsLeaveEveryAbsenceAsItWas) {
    struct Case {
        const char* what;
        bool managers_club;
        uint8_t absence;
    };
    const Case cases[] = {
        {"a computer club's injury", false, 41},
        {"a manager's injury, with a physio", true, 41},
        {"a manager's injury of four days", true, 4},
        {"a manager's last day out", true, 1},
        {"a long absence's last day", true, 129},
        {"a long absence", true, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        GameState& s = game_state();
        s.week = 0;
        s.day = 7;  // calendar week 1, Sunday: the first round of both county cups
        manager(0).physio = 3;
        const int club = c.managers_club ? league_club() : 20;
        player_record(club, 16).absence = c.absence;
        const World before = world;
        for (int pass = 0; pass < 12; ++pass) {
            // The physio's draws of this pass, made on a copy of the source.
            RandomSource draws = random_source;
            for (int slot = 0; slot < occupied_slots(club_record(league_club())); ++slot) {
                const int left = player_record(league_club(), slot).absence - 1;
                if (left > 3 && left < 128 && draws.below(3) == 0) draws.below(4);
            }
            advance_day();
            ASSERT_EQ(s.day, 7);
            EXPECT_EQ(random_source.state(), draws.state()) << "pass " << pass;
        }
        EXPECT_EQ(player_record(club, 16).absence, c.absence) << "after twelve put-offs";
        EXPECT_EQ(std::memcmp(before.clubs, world.clubs, sizeof world.clubs), 0);
        put_off = false;
        advance_day();
        EXPECT_EQ(s.week, 1);
        if (c.absence <= 129) {
            EXPECT_LT(player_record(club, 16).absence, c.absence) << "the played day heals";
        } else {
            EXPECT_EQ(player_record(club, 16).absence, c.absence - 1) << "the played day heals";
        }
        put_off = true;
    }
}

TEST_F(PutOff, APutOffSundayIsPlayedAtTheNextPass) {
    GameState& s = game_state();
    s.week = 0;
    s.day = 7;  // calendar week 1, Sunday: the first round of both county cups
    advance_day();
    ASSERT_EQ(s.day, 7);
    const int32_t balance = manager(0).bank_balance;
    put_off = false;
    advance_day();
    EXPECT_EQ(s.week, 1);
    EXPECT_EQ(s.day, 1);
    EXPECT_EQ(s.round_counters[2], 1) << "Yorkshire Cup round played";
    EXPECT_EQ(s.round_counters[3], 1) << "Lancashire Cup round played";
    EXPECT_GT(s.results_count, 0);
    EXPECT_NE(int32_t{manager(0).bank_balance}, balance) << "the week was booked";
    EXPECT_EQ(check_state(world, nullptr, 0), 0) << findings();
}

// --- the Wednesday youth trigger ------------------------------------------------------------

TEST_F(DayPass, YouthChanceIsDrawnOnlyOnThePassThatMakesWednesday) {
    manager(0).coach = 3;
    manager(1).coach = 1;
    // First draw not 1: one draw per manager with a coach, and no suggestion.
    for (int day = 1; day <= 5; ++day) {
        SetUp();
        manager(0).coach = 3;
        manager(1).coach = 1;
        game_state().day = static_cast<uint8_t>(day);
        random_source.set_state(
            state_where([](RandomSource& r) { return r.below(15) != 1 && r.below(15) != 1; }));
        const uint64_t before = random_source.draws();
        advance_day();
        EXPECT_EQ(random_source.draws() - before, day == 2 ? 2u : 0u) << "pass from day " << day;
    }
}

TEST_F(DayPass, YouthChanceDrawsTheCoachTermOnlyAfterAOne) {
    struct Case {
        int coach0, coach1;
        bool active1;
        bool first_is_one;
        uint64_t draws;
    };
    const Case cases[] = {
        {0, 0, true, true, 0},   // no coach: no draw at all
        {2, 0, true, false, 1},  // 1/15 missed: the coach term is not drawn
        {2, 0, true, true, 2},   // 1 drawn: the coach term follows (and misses: see below)
        {0, 2, false, true, 0},  // inactive manager
        {0, 1, true, true, 2},
    };
    for (const Case& c : cases) {
        SetUp();
        manager(0).coach = static_cast<uint8_t>(c.coach0);
        manager(1).coach = static_cast<uint8_t>(c.coach1);
        game_state().manager_active[1] = c.active1 ? 1 : 0;
        game_state().day = 2;
        const int coach = c.coach0 != 0 ? c.coach0 : c.coach1;
        const bool one = c.first_is_one;
        // The coach term is made to miss, so no suggestion opens.
        random_source.set_state(state_where([one, coach](RandomSource& r) {
            if (!one) return r.below(15) != 1;
            return r.below(15) == 1 && r.below(4 - coach) != 0;
        }));
        const uint64_t before = random_source.draws();
        advance_day();
        EXPECT_EQ(random_source.draws() - before, c.draws)
            << "coaches " << c.coach0 << "/" << c.coach1;
    }
}

// --- the week's end ---------------------------------------------------------------------------

TEST_F(DayPass, SundayEndsTheWeekWithRatingTrainingAndPosition) {
    // Calendar week 39 plays no Sunday, so the pass runs without a match day.
    GameState& s = game_state();
    s.week = 38;
    s.day = 7;
    place(kLeagueDivision2, league_club(), 5);
    place(kUnionDivision3, union_club(), 12);
    manager(0).bank_balance = 20000;
    manager(0).loan_outstanding = 0;
    advance_day();
    EXPECT_EQ(s.week, 39);
    EXPECT_EQ(s.day, 1);
    EXPECT_EQ(s.position_history[0][39], 5);
    EXPECT_EQ(s.position_history[1][39], 12);
    const int players = club_record(league_club()).player_count;
    // The rating reads the balance the week's accounts have just booked.
    const int32_t worth = manager(0).bank_balance - manager(0).loan_outstanding;
    const int q = worth > 0 ? worth / 5000 : 0;
    EXPECT_EQ(manager(0).current_rating, 50 + q + (players - 15) + (25 - 5));
    EXPECT_EQ(check_state(world, nullptr, 0), 0) << findings();
}

// --- weekly_rating ------------------------------------------------------------------------------

struct RatingCase {
    const char* what;
    int code;  // the manager's division (0: club in none)
    int position;
    int32_t balance;
    int32_t loan;
    int players;
    int week;
    int average_before;
    int current;
    int average;
};

const RatingCase kRatings[] = {
    {"leader with 20000", 1, 1, 20000, 0, 18, 1, 0, 81, 81},
    {"14th of 14", 1, 14, 0, 0, 15, 1, 0, 61, 61},
    {"14th of 21 gets the same term", 2, 14, 0, 0, 15, 1, 0, 61, 61},
    {"21st of 21", 2, 21, 0, 0, 15, 1, 0, 54, 54},
    {"loan bigger than balance", 11, 1, 10000, 20000, 15, 1, 0, 74, 74},
    {"4999 is no step", 12, 1, 4999, 0, 15, 1, 0, 74, 74},
    {"5000 is one step", 12, 1, 5000, 0, 15, 1, 0, 75, 75},
    {"a byte wraps", 13, 1, 1000000, 0, 15, 1, 0, (50 + 200 + 24) % 256, 18},
    {"fewer than 15 players", 1, 1, 0, 0, 13, 1, 0, 72, 72},
    {"average over the weeks", 1, 1, 20000, 0, 18, 5, 60, 81, 64},
    {"club in no division", 0, 0, 0, 0, 15, 2, 70, 75, 72},
};

TEST_F(DayPass, WeeklyRatingScoresMoneySquadAndPosition) {
    for (const RatingCase& c : kRatings) {
        SetUp();
        GameState& s = game_state();
        int club = 37;  // an amateur club is in no division
        if (c.code != 0) {
            club = division_club(c.code, 4);
            place(c.code, club, c.position);
        }
        ManagerRecord& m = manager(0);
        m.club = static_cast<uint8_t>(club);
        m.bank_balance = c.balance;
        m.loan_outstanding = c.loan;
        m.average_rating = static_cast<uint8_t>(c.average_before);
        club_record(club).player_count = static_cast<uint8_t>(c.players);
        s.week = static_cast<uint8_t>(c.week);
        const uint8_t other_before = manager(1).current_rating;
        s.manager_active[1] = 0;
        weekly_rating();
        EXPECT_EQ(m.current_rating, c.current) << c.what;
        EXPECT_EQ(m.average_rating, c.average) << c.what;
        EXPECT_EQ(manager(1).current_rating, other_before) << c.what;
    }
}

// --- weekly_training ----------------------------------------------------------------------------

TEST_F(DayPass, TrainingGainsThenLossesInSlotOrder) {
    for (int coach = 0; coach <= 3; ++coach) {
        SetUp();
        const int club = league_club();
        ClubRecord& record = club_record(club);
        const int n = record.player_count;
        for (int k = 0; k < n; ++k) record.players[k].fitness = static_cast<uint8_t>(40 + 2 * k);
        record.players[0].fitness = 87;
        record.players[1].fitness = 46;
        record.players[2].fitness = 45;
        record.players[3].fitness = 95;  // a coach's session holds even him at 88
        manager(0).coach = static_cast<uint8_t>(coach);
        game_state().manager_active[1] = 0;
        random_source.set_state(4242);
        RandomSource mirror;
        mirror.set_state(4242);
        std::vector<int> expected(n);
        for (int k = 0; k < n; ++k) {
            expected[k] = record.players[k].fitness;
            if (coach != 0) expected[k] = std::min(88, expected[k] + mirror.below(coach + 1));
        }
        for (int k = 0; k < n; ++k)
            if (expected[k] > 45) expected[k] -= mirror.below(2);
        weekly_training();
        for (int k = 0; k < n; ++k) {
            EXPECT_EQ(record.players[k].fitness, expected[k]) << "coach " << coach << " slot " << k;
            if (coach != 0) {
                EXPECT_LE(record.players[k].fitness, 88);
            }
        }
        EXPECT_EQ(random_source.state(), mirror.state()) << "coach " << coach;
    }
}

struct RecordCase {
    const char* what;
    int week;
    int division;
    int position;
    int highest_before[2];  // position, division
    int lowest_before[2];
    int highest_after[2];
    int lowest_after[2];
};

const RecordCase kRecords[] = {
    {"week 2 records nothing", 2, 2, 7, {0, 2}, {0, 2}, {0, 2}, {0, 2}},
    {"first record", 3, 2, 7, {0, 2}, {0, 2}, {7, 2}, {7, 2}},
    {"better in the same division", 5, 2, 3, {7, 2}, {7, 2}, {3, 2}, {7, 2}},
    {"worse in the same division", 5, 2, 12, {7, 2}, {7, 2}, {7, 2}, {12, 2}},
    {"a higher division beats any position", 5, 1, 14, {3, 2}, {12, 2}, {14, 1}, {12, 2}},
    {"a lower division is lower than any position", 5, 13, 1, {2, 12}, {5, 12}, {2, 12}, {1, 13}},
};

TEST_F(DayPass, TrainingKeepsPositionHistoryAndBestAndWorst) {
    for (const RecordCase& c : kRecords) {
        SetUp();
        GameState& s = game_state();
        const int club = division_club(c.division, 2);
        place(c.division, club, c.position);
        ManagerRecord& m = manager(0);
        m.club = static_cast<uint8_t>(club);
        m.division = static_cast<uint8_t>(c.division);
        m.highest_position = static_cast<uint8_t>(c.highest_before[0]);
        m.highest_division = static_cast<uint8_t>(c.highest_before[1]);
        m.lowest_position = static_cast<uint8_t>(c.lowest_before[0]);
        m.lowest_division = static_cast<uint8_t>(c.lowest_before[1]);
        s.week = static_cast<uint8_t>(c.week);
        s.manager_active[1] = 0;
        weekly_training();
        EXPECT_EQ(s.position_history[0][c.week], c.position) << c.what;
        EXPECT_EQ(m.highest_position, c.highest_after[0]) << c.what;
        EXPECT_EQ(m.highest_division, c.highest_after[1]) << c.what;
        EXPECT_EQ(m.lowest_position, c.lowest_after[0]) << c.what;
        EXPECT_EQ(m.lowest_division, c.lowest_after[1]) << c.what;
    }
}

TEST_F(DayPass, TrainingWritesNoHistoryPastTheSeason) {
    GameState& s = game_state();
    s.week = 40;
    const World before = world;
    s.manager_active[0] = 0;
    s.manager_active[1] = 0;
    weekly_training();
    EXPECT_EQ(
        std::memcmp(&before.state.position_history, &s.position_history, sizeof s.position_history),
        0);
    // Byte 40 of manager 0's history is byte 0 of manager 1's: an active manager at week 40 must
    // not write it either.
    s.manager_active[0] = 1;
    s.position_history[1][0] = 77;
    weekly_training();
    EXPECT_EQ(s.position_history[1][0], 77);
}

// --- seed_playoffs and the table sort ---------------------------------------------------------

TEST_F(DayPass, PlayOffsPairTheTopEightBestAtHome) {
    GameState& s = game_state();
    // Points that put list entry i of each division at a known place: division 1 entry i has
    // (i * 5) % 14 points (all different), division 2 entry i has (i * 8) % 21.
    for (int code : {1, 2}) {
        const int n = division_size(code);
        const int step = code == 1 ? 5 : 8;
        for (int i = 0; i < n; ++i) {
            TableRow& row = table_row(division_club(code, i));
            const uint8_t points = static_cast<uint8_t>((i * step) % n);
            row.played = row.drawn = row.table_points = points;
        }
    }
    seed_playoffs();
    const uint8_t* rounds[2] = {s.cup_rounds_7[0], s.cup_rounds_8[0]};
    for (int code : {1, 2}) {
        const int n = division_size(code);
        std::vector<int> by_place(n);  // club at position 1, 2, ...
        for (int i = 0; i < n; ++i) by_place[i] = division_club(code, i);
        std::sort(by_place.begin(), by_place.end(), [](int a, int b) {
            return table_row(a).table_points > table_row(b).table_points;
        });
        const uint8_t* r = rounds[code - 1];
        const int order[8] = {1, 8, 2, 7, 3, 6, 4, 5};
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(r[k], by_place[order[k] - 1]) << "division " << code << " entry " << k;
        EXPECT_EQ(r[8], 255);
    }
    EXPECT_EQ(check_state(world, nullptr, 0), 0) << findings();
}

TEST_F(DayPass, LevelSidesKeepTheOrderOfTheShellSort) {
    // League international sides 0..4 on rows 79..83; three level on 3 points, two on 1.
    GameState& s = game_state();
    for (int i = 0; i < 5; ++i) s.league_international_sides[i] = static_cast<uint8_t>(i);
    const int points[5] = {3, 3, 1, 3, 1};
    for (int e = 0; e < 5; ++e) {
        table_row(79 + e) = TableRow{};
        table_row(79 + e).table_points = static_cast<uint8_t>(points[e]);
    }
    sort_table(kLeagueInternationals);
    const uint8_t* o = s.standings_order[kLeagueInternationals];
    // A stable sort would lead with side 3; the gap-2 pass moves side 0 behind sides 1 and 3.
    EXPECT_EQ(std::vector<int>(o, o + 5), (std::vector<int>{2, 4, 1, 3, 0}));

    // All level: nobody moves, so the last list entry leads.
    for (int i = 0; i < 21; ++i) table_row(division_club(2, i)) = TableRow{};
    sort_table(kLeagueDivision2);
    for (int e = 0; e < 21; ++e) EXPECT_EQ(s.standings_order[kLeagueDivision2][e], e);
}

}  // namespace
}  // namespace tl
