/*
 * Checks how a new game is set up, first through the rule functions and then through the screens.
 * The rule tests put chosen values into the global world, run one step of the setup and read the
 * same records back; the screen tests feed scripted clicks and keys to a headless host and look at
 * the resulting state or picture. Since the world is shared by the whole program, each test resets
 * it before writing records. Random results are checked by ranges, by set membership or by
 * replaying the generator, so the order of draws matters as much as the formulas.
 */
#include "screens/new_game.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "model/database.hpp"
#include "model/random.hpp"
#include "model/world.hpp"
#include "platform/hosts/headless_host.hpp"
#include "rules/finances.hpp"
#include "rules/season_end.hpp"
#include "screens/appointments.hpp"
#include "tests/club/fixture_world.hpp"
#include "tests/support/fixture.hpp"

namespace tl {
namespace {

// Rebuilds the fixture world before each test, so ratings, weights or absences that one test
// overwrites cannot leak into the next. The division lists are copied after the world is made,
// because making the world comes first and the copy works on its result.
class NewGameLogic : public ::testing::Test {
  protected:
    void SetUp() override {
        test::make_fixture_world();
        test::copy_fixture_divisions();
    }
};

// Compares lists without regard to order while still counting repeats: a club dealt twice in place
// of another makes the multisets differ, which a plain set of the values could hide.
std::multiset<int> as_set(const uint8_t* bytes, int count) {
    return std::multiset<int>(bytes, bytes + count);
}

// The first pass draws overall then age per slot, clubs in order; replaying the generator shows
// both the formula and the draw order, including the cut at 99.
TEST_F(NewGameLogic, RatingsAndAgesFollowTheClubRatingInDrawOrder) {
    // Rating 95 gives raw values from 95 - 15 + 0 = 80 to 95 - 15 + 24 = 104, so draws of 20 or
    // more reach the cut. Rating 28 gives 13 to 37 and shows the formula without it.
    club_record(0).rating = 95;
    club_record(1).rating = 28;
    generate_player_values();

    // A fresh generator reproduces the draws only if generate_player_values made the first ones
    // since the fixture was set up. A draw added before or between these, or a swap of overall and
    // age, shifts every later value and fails here.
    RandomSource replay;
    bool cut_seen = false;
    for (int c = 0; c < 2; ++c) {
        for (int s = 0; s < 18; ++s) {
            const int raw = club_record(c).rating - 15 + replay.below(25);
            cut_seen |= raw > 99;
            const int age = 20 + replay.below(11);
            SCOPED_TRACE(testing::Message() << "club " << c << " slot " << s);
            EXPECT_EQ(player_record(c, s).overall, std::min(raw, 99));
            EXPECT_EQ(player_record(c, s).age, age);
        }
    }
    EXPECT_TRUE(cut_seen) << "the fixture should exercise the cut at 99";
    // All clubs are held to the range of the formula, rating - 15 to rating + 9, limited to 0..99.
    // Clubs in play have 18 filled slots in the fixture, the records after them 20.
    for (int c = 0; c < kClubRecords; ++c) {
        const int lo = std::max(0, club_record(c).rating - 15);
        const int hi = std::min(99, club_record(c).rating + 9);
        const int slots = c < kClubsInPlay ? 18 : 20;
        for (int s = 0; s < slots; ++s) {
            ASSERT_GE(player_record(c, s).overall, lo) << c << "/" << s;
            ASSERT_LE(player_record(c, s).overall, hi) << c << "/" << s;
            ASSERT_GE(player_record(c, s).age, 20);
            ASSERT_LE(player_record(c, s).age, 30);
        }
    }
    // The end pointer is slot 18, one past the last filled slot, so the search covers slots 0 to
    // 17 and relies on a club's players lying next to each other. The limit is 28 - 15 = 13.
    EXPECT_GE(std::min_element(&player_record(1, 0), &player_record(1, 18),
                               [](auto& a, auto& b) { return a.overall < b.overall; })
                  ->overall,
              13);
}

TEST_F(NewGameLogic, KickingAndScoringComeFromTheWeights) {
    struct Case {
        uint16_t kick;
        uint8_t tries;
        int kick_lo, kick_hi, score_lo, score_hi;
    };
    // Kick weights 350 and 99 share the range 64..83 while 0 falls to 40..59. For tries, 1 gives
    // 40..59 and 60 gives 70..89, but 130 must give exactly 99, since both its limits are equal.
    const Case cases[] = {
        {350, 130, 64, 83, 99, 99},
        {99, 1, 64, 83, 40, 59},
        {0, 60, 40, 59, 70, 89},
    };
    for (int c = 0; c < kClubRecords; ++c) {
        for (int s = 0; s < 18; ++s) {
            // Mixes the three cases inside each club: club 0 slot 4 takes case 1, club 1 slot 4
            // takes case 2. The checking loop must use the same expression, or players are
            // measured against the wrong limits.
            const Case& k = cases[(c + s) % 3];
            player_record(c, s).kick_weight = k.kick;
            player_record(c, s).try_weight = k.tries;
        }
    }
    generate_player_values();
    std::set<int> kicking_seen;
    for (int c = 0; c < kClubRecords; ++c) {
        for (int s = 0; s < 18; ++s) {
            const Case& k = cases[(c + s) % 3];
            const PlayerRecord& p = player_record(c, s);
            ASSERT_GE(p.kicking, k.kick_lo) << c << "/" << s;
            ASSERT_LE(p.kicking, k.kick_hi) << c << "/" << s;
            ASSERT_GE(p.scoring, k.score_lo) << c << "/" << s;
            ASSERT_LE(p.scoring, k.score_hi) << c << "/" << s;
            // Only the 350 players are collected, so that the check on both ends speaks for that
            // weight alone and not for the weight 99 players, who share its range.
            if (k.kick == 350) kicking_seen.insert(p.kicking);
        }
    }
    EXPECT_TRUE(kicking_seen.count(64) && kicking_seen.count(83)) << "both ends of 64..83 occur";
    // These four clubs stand on either side of the limits of the code kinds: 1 up to club 39, 2
    // from 40 to 78, and 0 from 79 on.
    EXPECT_EQ(club_record(39).code_kind, 1);
    EXPECT_EQ(club_record(40).code_kind, 2);
    EXPECT_EQ(club_record(78).code_kind, 2);
    EXPECT_EQ(club_record(79).code_kind, 0);
}

TEST_F(NewGameLogic, ValuesNationalitiesAndWages) {
    for (int c = 0; c < kClubsInPlay; ++c) {
        // Rating 95 spreads overall over 80..99, which reaches all three value bands: 80 to 85 is
        // worth 27000, 86 to 95 is worth 42000 and 96 to 99 is worth 67000.
        club_record(c).rating = 95;
        for (int s = 0; s < 18; ++s) {
            player_record(c, s).kick_weight = 300;
            player_record(c, s).try_weight = 20;
        }
    }
    generate_player_values();
    int stars = 0;
    for (int c = 0; c < kClubsInPlay; ++c) {
        for (int s = 0; s < 18; ++s) {
            const PlayerRecord& p = player_record(c, s);
            const uint32_t expected = p.overall > 95 ? 67000 : p.overall > 85 ? 42000 : 27000;
            ASSERT_EQ(+p.value, expected) << c << "/" << s << " overall " << int(p.overall);
            stars += p.overall > 95;
            // Clubs below 40 draw nationalities 0 to 4 and the others 5 to 9, the same numbers
            // that the national sides use as their index.
            const int base = c < 40 ? 0 : 5;
            ASSERT_GE(p.nationality, base);
            ASSERT_LE(p.nationality, base + 4);
            ASSERT_GT(+p.wage, 0);
            // The bonus is a quarter of the wage in whole numbers, rounded down: a wage of 275
            // gives 6875 / 100 = 68.
            ASSERT_EQ(+p.bonus, +p.wage * 25 / 100);
        }
    }
    EXPECT_GT(stars, 0);
    EXPECT_EQ(+player_record(0, 18).value, 0u) << "empty slots stay empty";
}

TEST_F(NewGameLogic, FirstSelectionPicksDistinctPlayersPerTeamSize) {
    club_record(7).player_count = 13;  // exactly the side: the draw still ends
    generate_player_values();
    for (int c = 0; c < kClubRecords; ++c) {
        int selected = 0;
        // The sum counts players because the flag is 0 or 1. Had the draw picked one player twice,
        // the sum would stay below 13 or 15, so it also proves that the picks are distinct.
        for (int s = 0; s < kSquadSlots; ++s) selected += player_record(c, s).selected;
        const int expected = c >= kClubsInPlay ? 0 : c < 40 ? 13 : 15;
        EXPECT_EQ(selected, expected) << "club " << c;
        // Slots past the player count must stay unselected. For club 7 this means that all of
        // slots 0 to 12 are picked and nothing from slot 13 on.
        for (int s = club_record(c).player_count; s < kSquadSlots; ++s) {
            EXPECT_EQ(player_record(c, s).selected, 0) << c << "/" << s;
        }
    }
}

TEST_F(NewGameLogic, NationalSquadsHoldEligiblePlayersOnly) {
    generate_player_values();
    for (int side = 0; side < 10; ++side) {
        std::set<std::pair<int, int>> seen;
        for (const NationalEntry& e : game_state().national_squads[side].entries) {
            // Sides 0 to 4 draw from clubs 0..34 and sides 5 to 9 from clubs 35..74. The
            // nationality check below narrows this further, as clubs 35 to 39 hold players of
            // nationalities 0 to 4.
            const int lo = side < 5 ? 0 : 35;
            const int hi = side < 5 ? 34 : 74;
            ASSERT_GE(e.club, lo);
            ASSERT_LE(e.club, hi);
            ASSERT_LT(e.slot, club_record(e.club).player_count);
            EXPECT_EQ(player_record(e.club, e.slot).nationality, side);
            EXPECT_TRUE(seen.insert({e.club, e.slot}).second) << "side " << side << " repeats";
        }
    }
    // Sides from 10 on are not drawn: each is one club's 20 slots in order, side 10 being club 79
    // and side 20 being club 89.
    for (int side = 10; side < 21; ++side) {
        for (int j = 0; j < 20; ++j) {
            const NationalEntry& e = game_state().national_squads[side].entries[j];
            EXPECT_EQ(e.club, 79 + side - 10);
            EXPECT_EQ(e.slot, j);
        }
    }
}

TEST_F(NewGameLogic, NationalSquadSearchEndsWhenTheClubsLackPlayers) {
    generate_player_values();
    // Only three Welsh league players are left; side 1 must still get 20 entries, those three
    // among them, without a repeat of any (club, slot).
    for (int c = 0; c < 40; ++c) {
        // The squads were already built by generate_player_values, so the nationalities are
        // changed afterwards and build_national_squads is run again on the thinned clubs.
        for (int s = 0; s < 18; ++s) {
            if (player_record(c, s).nationality == 1) player_record(c, s).nationality = 0;
        }
    }
    player_record(3, 4).nationality = 1;
    player_record(9, 0).nationality = 1;
    player_record(30, 17).nationality = 1;
    build_national_squads();
    std::set<std::pair<int, int>> seen;
    // With three eligible players, the other 17 entries have to come from players of other
    // nationalities. Nationality is therefore not checked here, but the club range, the slot range
    // and the ban on repeats still hold.
    for (const NationalEntry& e : game_state().national_squads[1].entries) {
        ASSERT_LT(e.club, 35);
        ASSERT_LT(e.slot, 18);
        EXPECT_TRUE(seen.insert({e.club, e.slot}).second);
    }
    EXPECT_TRUE(seen.count({3, 4}) && seen.count({9, 0}) && seen.count({30, 17}));
}

TEST_F(NewGameLogic, PickNationalSideKeepsAtMostThreeAbsent) {
    generate_player_values();
    // One side of each kind: 0 draws from the league clubs, 7 from the union clubs and 15 is a
    // club's own squad.
    for (int side : {0, 7, 15}) {
        NationalSquad& squad = game_state().national_squads[side];
        // Five absent players, two more than may stay absent. In entry order 1, 4 and 5 keep their
        // 10 and are not selected, while 9 and 12 are set back to 0, which leaves 17 players for a
        // side of 13 or 15.
        const int absent_entries[] = {1, 4, 5, 9, 12};
        for (int j : absent_entries)
            player_record(squad.entries[j].club, squad.entries[j].slot).absence = 10;
        pick_national_side(side);
        int selected = 0;
        for (int j = 0; j < 20; ++j) {
            const NationalEntry& e = squad.entries[j];
            const uint8_t absence = player_record(e.club, e.slot).absence;
            const bool kept = j == 1 || j == 4 || j == 5;
            EXPECT_EQ(absence, kept ? 10 : 0) << "side " << side << " entry " << j;
            if (kept) {
                EXPECT_EQ(e.selected, 0);
            }
            selected += e.selected;
        }
        EXPECT_EQ(selected, side < 5 ? 13 : 15) << "side " << side;
    }
}

TEST_F(NewGameLogic, DealDivisionsPermutesEachList) {
    deal_divisions();
    const uint8_t* initial = game_state().initial_division_lists;
    const uint8_t* dealt = game_state().division_lists;
    // Running offsets of the five lists, whose sizes are 14, 21, 13, 13 and 13. Comparing each
    // stretch by itself shows that no club crosses into another division.
    const int starts[] = {0, 14, 35, 48, 61, 74};
    for (int d = 0; d < 5; ++d) {
        const int n = starts[d + 1] - starts[d];
        EXPECT_EQ(as_set(initial + starts[d], n), as_set(dealt + starts[d], n)) << "division " << d;
    }
    // A plain copy would pass the comparisons above, so at least one of the 74 places must differ.
    EXPECT_NE(std::memcmp(initial, dealt, 74), 0);
}

TEST_F(NewGameLogic, NationalCupDrawShape) {
    for (int code : {3, 4}) {
        uint8_t(*rounds)[33] = code == 3 ? game_state().cup_rounds_3 : game_state().cup_rounds_4;
        draw_cup(code);
        // A set of 12 from 12 entries means no club is drawn twice. Nine come from clubs 0..34 and
        // three from 35..39, and 255 ends the list.
        std::set<int> prelim(rounds[0], rounds[0] + 12);
        EXPECT_EQ(prelim.size(), 12u);
        for (int i = 0; i < 9; ++i) EXPECT_LT(rounds[0][i], 35);
        for (int i = 9; i < 12; ++i) {
            EXPECT_GE(rounds[0][i], 35);
            EXPECT_LE(rounds[0][i], 39);
        }
        EXPECT_EQ(rounds[0][12], 255);
        // The 35 - 9 = 26 clubs left over go straight into the next round, in ascending order
        // rather than shuffled.
        std::vector<int> expected;
        for (int c = 0; c < 35; ++c) {
            if (!prelim.count(c)) expected.push_back(c);
        }
        ASSERT_EQ(expected.size(), 26u);
        EXPECT_EQ(std::vector<int>(rounds[1], rounds[1] + 26), expected);
    }
}

TEST_F(NewGameLogic, CountyAndWorldCupDraws) {
    GameState& s = game_state();
    s.manager_count = 3;
    manager(0).club = 3;   // county 5
    manager(1).club = 33;  // neither county
    manager(2).club = 50;  // union
    // Starting all three at 255 proves that a 5 found later was written by the draws. Manager 0's
    // club 3 is in the first county's list, 0 to 15, and keeps 255; clubs 33 and 50 are in neither
    // list.
    for (int g = 0; g < 3; ++g) manager(g).cup_round_county = 255;
    draw_cup(5);
    draw_cup(6);
    draw_cup(15);
    std::multiset<int> yorkshire, lancashire, teams;
    for (int c = 0; c < 16; ++c) {
        yorkshire.insert(c);
        lancashire.insert(16 + c);
        teams.insert(c);
    }
    EXPECT_EQ(as_set(s.cup_rounds_5[0], 16), yorkshire);
    EXPECT_EQ(s.cup_rounds_5[0][16], 255);
    EXPECT_EQ(as_set(s.cup_rounds_6[0], 16), lancashire);
    EXPECT_EQ(s.cup_rounds_6[0][16], 255);
    EXPECT_EQ(as_set(s.cup_rounds_15[0], 16), teams);
    EXPECT_EQ(s.cup_rounds_15[0][16], 255);
    EXPECT_EQ(manager(0).cup_round_county, 255);
    EXPECT_EQ(manager(1).cup_round_county, 5);
    EXPECT_EQ(manager(2).cup_round_county, 5);
}

TEST_F(NewGameLogic, SeasonStartAndNewClubResets) {
    GameState& s = game_state();
    s.manager_count = 2;
    s.week = 39;
    s.day = 7;
    s.current_manager = 1;
    s.round_counters[6] = 3;
    // A fill of 7 makes untouched bytes visible. With two managers only the first two grids
    // change, and in those only bytes 0..20 and 42..62 become 255; the bytes between and after
    // them keep 7.
    std::memset(s.results_grids, 7, sizeof s.results_grids);
    season_start_reset();
    EXPECT_EQ(s.week, 0);
    EXPECT_EQ(s.day, 1);
    EXPECT_EQ(s.current_manager, 0);
    EXPECT_EQ(s.round_counters[6], 0);
    EXPECT_EQ(s.viewed_competition, 1);
    EXPECT_EQ(s.season_flag, 1);
    for (int m = 0; m < 4; ++m) {
        const uint8_t* g = reinterpret_cast<const uint8_t*>(&s.results_grids[m]);
        for (int i = 0; i < 84; ++i) {
            const bool cleared = m < 2 && (i <= 20 || (i >= 42 && i <= 62));
            ASSERT_EQ(g[i], cleared ? 255 : 7) << "manager " << m << " byte " << i;
        }
    }

    ManagerRecord& r = manager(1);
    // The fill shows which fields new_club_setup writes and which it leaves alone. The offsets
    // checked below belong to the layout of ManagerRecord, so moving a field means adjusting them.
    std::memset(&r, 0x5A, sizeof r);
    new_club_setup(1);
    EXPECT_EQ(+r.bank_balance, 20000);
    EXPECT_EQ(+r.loan_available, 50000);
    EXPECT_EQ(+r.loan_outstanding, 0);
    EXPECT_EQ(+r.loan_repayment, 0);
    EXPECT_EQ(+r.other_income, 0) << "the old club's interest earned stays with it";
    EXPECT_EQ(+r.other_costs, 0) << "the old club's interest, repayment and staff stay with it";
    EXPECT_EQ(+r.ticket_price, 12);
    EXPECT_EQ(r.scout + r.physio + r.coach, 0);
    EXPECT_EQ(static_cast<uint8_t>(s.balance_history[1][0]), 240);
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&r);
    for (int i = 59; i <= 110; ++i) {
        ASSERT_EQ(bytes[i], (i >= 101 && i <= 104) ? 0x5A : 0) << "offset " << i;
    }
    EXPECT_EQ(r.name[0], 0x5A) << "the name stays";
    for (int slot = 0; slot < 20; ++slot) {
        EXPECT_EQ(+s.valuations[1][slot], 1000);
        EXPECT_LT(s.training_activity[1][slot], 4);
    }
}

// A new game starts the club history's highest and lowest positions afresh in all four slots,
// whatever the bytes held before (a loaded game keeps its own: the save tests).
TEST_F(NewGameLogic, ANewGameStartsTheHistoryPositionsAfresh) {
    GameState& s = game_state();
    s.manager_count = 2;
    // Old values go into all four slots although only two managers play; a reset that stopped at
    // manager_count would leave 3 and 11 in slots 2 and 3.
    for (int g = 0; g < 4; ++g) {
        manager(g).highest_position = 3;
        manager(g).lowest_position = 11;
        manager(g).highest_division = manager(g).lowest_division = 2;
    }
    manager(0).club = 20;
    manager(1).club = 47;
    manager(0).division = 2;
    manager(1).division = 13;
    prepare_new_game();
    for (int g = 0; g < 4; ++g) {
        EXPECT_EQ(manager(g).highest_position, 0) << "slot " << g;
        EXPECT_EQ(manager(g).lowest_position, 0) << "slot " << g;
    }
}

TEST(NewGameWages, WageBandsAndHalving) {
    struct Case {
        int overall, kick, wage;
    };
    // The pairs sit at the band edges 49/50, 79/80 and 89/90. The wage does not always rise with
    // overall: 49 with kick 9 earns 115, while 50 with kick 0 earns 104.
    const Case cases[] = {
        {0, 0, 80},   {42, 0, 110}, {49, 9, 115}, {50, 0, 104}, {70, 99, 116},
        {79, 0, 116}, {80, 0, 275}, {89, 0, 290}, {90, 0, 380}, {99, 350, 520},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wage_for(c.overall, c.kick), c.wage) << c.overall << "/" << c.kick;
    }
    reset_world();
    // Club 35 is the last to pay the full wage, and 36 and 78 pay half: overall 90 earns 380 or
    // 190. The bonus follows from the halved wage, 190 * 25 / 100 = 47.
    for (int c : {35, 36, 78}) {
        club_record(c).player_count = 1;
        player_record(c, 0).overall = 90;
    }
    set_initial_wages();
    EXPECT_EQ(+player_record(35, 0).wage, 380);
    EXPECT_EQ(+player_record(35, 0).bonus, 95);
    EXPECT_EQ(+player_record(36, 0).wage, 190);
    EXPECT_EQ(+player_record(36, 0).bonus, 47);
    EXPECT_EQ(+player_record(78, 0).wage, 190);
    EXPECT_EQ(+player_record(36, 1).wage, 0) << "empty slots get no wage";
}

TEST(NewGameTables, InternationalRowsClearedButResultsKept) {
    reset_world();
    for (int row = 0; row < kTableRows; ++row) {
        std::memset(&table_row(row), 9, sizeof(TableRow));
    }
    clear_international_tables();
    for (int row = 0; row < kTableRows; ++row) {
        const uint8_t* b = reinterpret_cast<const uint8_t*>(&table_row(row));
        // From row 79 on, bytes 0 to 22 are cleared and 23 to 36 keep the fill; the rows before
        // that must not change at all.
        for (int i = 0; i < 37; ++i) {
            ASSERT_EQ(b[i], (row >= 79 && i <= 22) ? 0 : 9) << "row " << row << " byte " << i;
        }
    }
}

// --- The whole setup through the screens -------------------------------------------------------

// English, new game, two league managers choosing the first and the second club offered.
const char* const kTwoManagers =
    "click 160 88\n"
    "click 100 148\n"
    "key 2\n"
    "type ANNA\nkey RETURN\nkey L\nkey 1\nclick 150 104\n"
    "type BORIS\nkey RETURN\nkey U\nkey 4\nclick 150 114\n";

// Holds copies of the raw bytes, because the next run overwrites the global world that they came
// from.
struct Image {
    std::vector<uint8_t> clubs, state;
};

// Plays a whole setup from a clean world. The reset has to come first, since it would wipe the
// database and the club count. EXPECT is used for the script because the fatal ASSERT macros
// cannot be used in a function that returns a value.
Image run_new_game(const char* script, HeadlessHost& host) {
    test::reset_all();
    test::start(host);
    install_builtin_database();
    game_state().club_count = kClubsInPlay;
    std::string error;
    EXPECT_TRUE(host.set_script(script, &error)) << error;
    new_game_screen();
    const auto* c = reinterpret_cast<const uint8_t*>(world.clubs);
    const auto* st = reinterpret_cast<const uint8_t*>(&world.state);
    return {std::vector<uint8_t>(c, c + sizeof world.clubs),
            std::vector<uint8_t>(st, st + sizeof world.state)};
}

// The details are checked between the two runs, while the world still holds the first game. The
// second run can match byte for byte only if its random draws begin from the same point.
TEST(NewGameScreen, SameAnswersGiveTheSameGame) {
    HeadlessHost host("/nonexistent-disk");
    const Image first = run_new_game(kTwoManagers, host);
    EXPECT_TRUE(host.script_done());
    const GameState& s = game_state();
    EXPECT_EQ(s.manager_count, 2);
    EXPECT_EQ(s.saves_left, 6);
    EXPECT_STREQ(manager(0).name, "ANNA");
    EXPECT_STREQ(manager(1).name, "BORIS");
    EXPECT_EQ(manager(0).division, 2);
    EXPECT_EQ(manager(1).division, 13);
    EXPECT_EQ(s.manager_active[0] + s.manager_active[1], 2);
    EXPECT_EQ(manager(1).international_side, 255);
    EXPECT_EQ(s.results[0].home, 99);
    EXPECT_STREQ(table_row(78).away_results, "XXXXXX");
    // Manager 1 chose the second offer: entry 7 of the union division 3 list as first built in.
    EXPECT_EQ(manager(1).club, s.initial_division_lists[61 + 7]);
    // The offers begin at entry 6 of a division's list: the first offer is index 14 + 6 = 20 here,
    // and the second offer of the other manager is 61 + 7 = 68.
    EXPECT_EQ(manager(0).club, s.initial_division_lists[14 + 6]);
    EXPECT_EQ(manager(0).cup_round_3, 255);

    HeadlessHost again("/nonexistent-disk");
    const Image second = run_new_game(kTwoManagers, again);
    EXPECT_TRUE(first.clubs == second.clubs) << "club records differ";
    EXPECT_TRUE(first.state == second.state) << "game state differs";
}

TEST(NewGameScreen, PromptsAreDrawnIntoTheShownPicture) {
    HeadlessHost host("/nonexistent-disk");
    test::reset_all();
    test::start(host);
    install_builtin_database();
    std::string error;
    ASSERT_TRUE(
        host.set_script("click 160 88\nclick 100 148\nkey 1\ntype ANNA\nkey RETURN\n"
                        "key X\nkey 7\n",
                        &error))
        << error;
    // The game ignores X and 7 at the L/U question and waits on; the used-up script ends it there.
    EXPECT_THROW(new_game_screen(), HostExit);
    // Still waiting for a key, with the division at 0, shows that the question stayed open after
    // both wrong keys.
    EXPECT_EQ(host.last_wait(), WaitKind::key);
    EXPECT_EQ(game_state().manager_count, 1);
    EXPECT_STREQ(manager(0).name, "ANNA");
    EXPECT_EQ(manager(0).division, 0) << "no code was accepted";
    int star = 0;
    // Column 34 is x 34 * 8 = 272, so this counts the colour 3 pixels of one 8 by 8 cell. They are
    // read from the host's picture, so the prompt must have been presented before the wait and not
    // merely drawn.
    for (int y = 132; y < 140; ++y) {
        for (int x = 272; x < 280; ++x) star += host.pixels()[y * 320 + x] == 3;
    }
    EXPECT_GT(star, 0) << "the * prompt in colour 3 at column 34, y 132";
}

}  // namespace
}  // namespace tl
