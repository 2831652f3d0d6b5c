/*
 * Checks how internationals are scored, booked, credited to scorers and shown. The score tests
 * copy the random generator, work the expected score out from the copy with expected_score, then
 * let the rules draw from the real generator and compare, so the copy has to be taken before the
 * call under test. Nation t has its league side at t and its union side at t + 5, and World Cup
 * team t also plays as side t + 5. Side n has its squad at national_squads[n] and its table row at
 * 79 + n.
 */
#include "rules/internationals.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "model/random.hpp"
#include "model/state_check.hpp"
#include "model/world.hpp"
#include "platform/hosts/headless_host.hpp"
#include "platform/hosts/png_writer.hpp"
#include "platform/print.hpp"
#include "platform/screen.hpp"
#include "rules/match_engine.hpp"
#include "rules/match_rules.hpp"
#include "screens/match_screen.hpp"
#include "tests/support/fixture.hpp"
#include "tests/support/game_world.hpp"
#include "text/text_table.hpp"

namespace tl {
namespace {

// Gives each test a fresh two-manager world, a check of the whole state, and the strength sum that
// the expected scores start from.
class Internationals : public ::testing::Test {
  protected:
    void SetUp() override {
        test::reset_all();
        test::set_up_two_manager_game(2, 3);
        // Any week before 38 would do: from then on internationals no longer reach the tables, and
        // the booking tests would find empty rows.
        game_state().week = 10;
    }
    static void expect_sound_state() {
        GameState& s = game_state();
        // A home code of 99 ends the results list. The matches here are played directly, without
        // the day's reset that fills the list with 99, so the marker is set by hand behind the
        // last result.
        s.results[s.results_count].home = 99;
        Finding findings[8];
        const int n = check_state(world, findings, 8);
        // The count may exceed the eight findings there is room for, so the loop is bounded by
        // both.
        for (int i = 0; i < n && i < 8; ++i) ADD_FAILURE() << findings[i].text;
        EXPECT_EQ(n, 0);
    }
    // Strength of a national side as the squad's selected entries give it.
    static int strength(int side) {
        const NationalSquad& q = game_state().national_squads[side];
        int sum = 0;
        for (int i = 0; i < q.count; ++i)
            if (q.entries[i].selected == 1)
                sum += player_record(q.entries[i].club, q.entries[i].slot).overall;
        // The divisor is fixed, however many entries are selected, and the division drops the
        // remainder: fifteen players of 80 give 1200 / 16 = 75, thirteen give 1040 / 16 = 65.
        return sum / 16;
    }
};

// The international's score as its steps say, drawn from a copy of the generator.
MatchScore expected_score(RandomSource& r, int sh, int sa, bool union_scoring) {
    // The stronger side draws from a wider range, but never from fewer than 20 values, and draws
    // of 60 or more fold back to the bottom. With 70 against 50 the home range is 64, so a draw of
    // 62 becomes 2 and then row 1; the away range is 24, which reaches row 11 at most.
    const int ih = (r.below(std::max(sh - sa + 44, 20)) % 60) / 2;
    const int ia = (r.below(std::max(sa - sh + 44, 20)) % 60) / 2;
    // A miss costs one draw and a hit two, the second giving one to three drop goals. The home
    // side's draws must be finished before the away side's, or the generator states part.
    int dh = r.below(9) == 1 ? 1 + r.below(3) : 0;
    const int da = r.below(9) == 1 ? 1 + r.below(3) : 0;
    // A row is worth twice its index in league points and a drop goal one. Rows 10 and 9 with 0
    // and 2 drop goals are level at 20, so the home side gets one more and wins 21 to 20.
    if (2 * ih + dh == 2 * ia + da) ++dh;
    MatchScore m{side_from_row(ih), side_from_row(ia)};
    m.home.drops = static_cast<uint8_t>(dh);
    m.home.points = static_cast<uint8_t>(2 * ih + dh);
    m.away.drops = static_cast<uint8_t>(da);
    m.away.points = static_cast<uint8_t>(2 * ia + da);
    // Rescoring comes last, so the level check above has compared league points.
    if (union_scoring) {
        apply_union_scoring(m.home, true);
        apply_union_scoring(m.away, true);
    }
    return m;
}

// Compares the rules with expected_score over 3999 seeds, each under both scorings, and gathers
// the extremes on the way.
TEST(InternationalScore, EqualSidesShareOneRangeAndALevelScoreGoesHome) {
    int home_max = 0, away_max = 0, level = 0, settled = 0;
    for (uint32_t seed = 1; seed < 4000; ++seed) {
        for (bool union_scoring : {false, true}) {
            // Both scorings start from the same state, and the copy is made before the call below
            // uses up any draws.
            random_source.set_state(seed * 97u);
            RandomSource r = random_source;
            const MatchScore want = expected_score(r, 60, 60, union_scoring);
            const MatchScore got = decide_international_score(60, 60, union_scoring);
            // Equal states show that the rules made the same draws as the copy, even where a
            // difference would not show in the points.
            ASSERT_EQ(random_source.state(), r.state()) << seed;
            ASSERT_EQ(got.home.points, want.home.points) << seed;
            ASSERT_EQ(got.away.points, want.away.points) << seed;
            ASSERT_EQ(got.home.drops, want.home.drops) << seed;
            ASSERT_EQ(got.home.goals, want.home.goals) << seed;
            if (!union_scoring && got.home.points == got.away.points) ++level;
            home_max = std::max<int>(home_max, got.home.index);
            away_max = std::max<int>(away_max, got.away.index);
            // In league values the extra drop goal makes it one point; union counts it three.
            if (!union_scoring && got.home.index == got.away.index &&
                got.home.drops == got.away.drops + 1)
                ++settled;
        }
    }
    // Equal strengths leave a range of 44, so the highest draw is 43 and the highest row 43 / 2 =
    // 21.
    EXPECT_EQ(home_max, 21);
    EXPECT_EQ(away_max, 21);  // no home allowance
    EXPECT_GT(settled, 0);
    // In league values no international ends level.
    EXPECT_EQ(level, 0);
}

// Looks for a seed that puts both sides on the same row with no drop goals of their own, so that
// the extra one is all that separates them.
TEST(InternationalScore, TheExtraDropGoalComesBeforeUnionScoring) {
    for (uint32_t seed = 1; seed < 50000; ++seed) {
        random_source.set_state(seed);
        RandomSource r = random_source;
        const int ih = (r.below(44) % 60) / 2;
        const int ia = (r.below(44) % 60) / 2;
        // The draws are made on the copy, so the call below repeats them from the untouched
        // generator. The second drop goal draw happens only if the first missed, which is also the
        // order for two misses in expected_score.
        if (ih != ia || r.below(9) == 1 || r.below(9) == 1) continue;
        if (score_table[ih].goals > score_table[ih].tries) continue;
        const MatchScore got = decide_international_score(50, 50, true);
        EXPECT_EQ(got.home.drops, 1);
        // A lead of 3 and not 1 shows that the extra drop goal was already there when the union
        // values were applied.
        EXPECT_EQ(got.home.points, got.away.points + 3);
        return;
    }
    FAIL() << "no level seed found";
}

TEST_F(Internationals, AUnionInternationalBooksTheSidesRowsAndTheResult) {
    const int home = 2, away = 4;  // France and Scotland: sides 7 and 9
    const std::vector<uint8_t> clubs_before(
        reinterpret_cast<uint8_t*>(world.clubs),
        reinterpret_cast<uint8_t*>(world.clubs) + sizeof world.clubs);
    RandomSource r = random_source;
    const MatchScore want = expected_score(r, strength(7), strength(9), true);
    play_international_match(home, away, kUnionInternationals);
    GameState& s = game_state();
    ASSERT_EQ(s.results_count, 1);
    EXPECT_EQ(s.results[0].home, kNationCode + home);
    EXPECT_EQ(s.results[0].away, kNationCode + away);
    EXPECT_EQ(s.results[0].home_points, want.home.points);
    EXPECT_EQ(s.results[0].away_points, want.away.points);
    const TableRow& h = table_row(79 + 7);
    const TableRow& a = table_row(79 + 9);
    EXPECT_EQ(h.played, 1);
    EXPECT_EQ(a.played, 1);
    // The unary plus hands the macro a plain value, as it would otherwise take a reference to the
    // field itself.
    EXPECT_EQ(+h.points_for, want.home.points);
    EXPECT_EQ(+h.goals_for, want.home.goals);
    EXPECT_EQ(h.drops_for, want.home.drops);
    EXPECT_EQ(+a.tries_for, want.away.tries);
    EXPECT_EQ(table_row(79 + 2).played, 0);  // not the league side of the same nation
    // Nothing of the clubs or their players changes: no fitness, games or season scores.
    EXPECT_EQ(std::memcmp(clubs_before.data(), world.clubs, sizeof world.clubs), 0);
    expect_sound_state();
}

TEST_F(Internationals, ALeagueInternationalPlaysTheLeagueSidesInLeagueValues) {
    RandomSource r = random_source;
    const MatchScore want = expected_score(r, strength(1), strength(3), false);
    play_international_match(1, 3, kLeagueInternationals);
    const TableRow& h = table_row(79 + 1);
    EXPECT_EQ(h.played, 1);
    EXPECT_EQ(+h.points_for, want.home.points);
    EXPECT_EQ(4 * h.tries_for + 2 * h.goals_for + h.drops_for, +h.points_for);
    // Row 79 + 6 belongs to the union side of nation 1, which must not be booked for a league
    // match.
    EXPECT_EQ(table_row(79 + 6).played, 0);
    expect_sound_state();
}

TEST_F(Internationals, FromWeek38TheTablesAreLeftAlone) {
    struct {
        int week;
        int played;
    } cases[] = {{37, 1}, {38, 0}, {39, 0}};
    for (const auto& c : cases) {
        // Each case needs a new world, or the games played and the results of the previous week
        // would still be counted.
        SetUp();
        game_state().week = static_cast<uint8_t>(c.week);
        play_international_match(5, 12, kWorldCupKnockOut);
        EXPECT_EQ(table_row(79 + 10).played, c.played) << "week " << c.week;
        EXPECT_EQ(table_row(79 + 17).played, c.played) << "week " << c.week;
        // The result is listed in every case; only the table booking depends on the week.
        EXPECT_EQ(game_state().results_count, 1);
    }
}

TEST_F(Internationals, GroupFixturesNameTheGroupsTeams) {
    GameState& s = game_state();
    const uint8_t* group = s.world_cup_groups[2];  // as the new game drew it
    // Group lists hold places counted from 1, two to a match, up to the 255: here the group's
    // first team meets its second and the third its fourth.
    const uint8_t list[] = {1, 2, 3, 4, 255};
    play_fixture_list(list, kWorldCupGroup1 + 2, 97);
    ASSERT_EQ(s.results_count, 2);
    for (int k = 0; k < 4; ++k) {
        const ResultEntry& e = s.results[k / 2];
        EXPECT_EQ(k % 2 == 0 ? e.home : e.away, kNationCode + group[k]);
        EXPECT_EQ(table_row(79 + 5 + group[k]).played, 1);  // team t plays as side t + 5
    }
    // The group's table is sorted after the round.
    const uint8_t* order = s.standings_order[kWorldCupGroup1 + 2];
    // The order runs from the bottom to the leader, so entry 3 is the top team. Its entries count
    // from 0, unlike the fixture list, and 84 is 79 + 5.
    const TableRow& top = table_row(84 + group[order[3]]);
    const TableRow& bottom = table_row(84 + group[order[0]]);
    EXPECT_GE(top.table_points, bottom.table_points);
    expect_sound_state();
}

TEST_F(Internationals, ScorersComeFromTheSelectedEntriesOnly) {
    NationalSquad& q = game_state().national_squads[6];
    for (int i = 0; i < q.count; ++i) q.entries[i].selected = 0;
    q.entries[4].selected = 1;
    PlayerRecord& p = player_record(q.entries[4].club, q.entries[4].slot);
    p.try_weight = 40;
    p.kick_weight = 0;
    const PlayerRecord before = p;
    // The one selected player takes every try; the goals and the drop goal find nobody who can
    // kick, so neither block is printed. The away column of a union side.
    begin_match_screen();
    print_small(3 + 17 + 1, 80, 3, "%s", text(Txt::TableTries));
    print_small(3 + 17 + 6, 80, 1, "%s %d", p.name, 3);
    const ScreenBuffer expected = work_buffer();
    random_source.set_state(5);
    RandomSource r = random_source;
    // Each score takes one draw over the total weight of the selected players: 40 for the three
    // tries, 0 for the two goals and the drop goal. Those last three are still made, so the copy
    // has to make them too.
    for (int k = 0; k < 3 + 2 + 1; ++k) r.below(k < 3 ? 40 : 0);
    MatchReport report{};
    report.international = true;
    credit_international_scorers(6, 3, 2, 1, report.away);
    EXPECT_EQ(random_source.state(), r.state());
    EXPECT_EQ(std::memcmp(&before, &p, sizeof p), 0);  // nothing is stored
    EXPECT_EQ(report.away.team, 6);
    EXPECT_TRUE(report.away.union_scoring);
    EXPECT_STREQ(report.away.name,
                 text(Txt::NationEngland + 1));  // side 6 is the union side of nation 1
    ASSERT_EQ(report.away.scorers[kTriesBlock].count, 1);
    EXPECT_EQ(report.away.scorers[kTriesBlock].lines[0].name, p.name);
    EXPECT_EQ(report.away.scorers[kTriesBlock].lines[0].count, 3);
    EXPECT_EQ(report.away.scorers[kGoalsBlock].count, 0);
    EXPECT_EQ(report.away.scorers[kDropsBlock].count, 0);
    // Starts again from the same bare screen as the hand-printed one, so that only the scorers can
    // make the two buffers differ.
    begin_match_screen();
    print_scorers(report, 1);
    EXPECT_EQ(std::memcmp(&expected, &work_buffer(), sizeof expected), 0);
}

// Clicks the right-hand button at every pointer wait and keeps the picture shown at that moment.
class ClickingHost : public HeadlessHost {
  public:
    using HeadlessHost::HeadlessHost;
    void wait(const WaitRequest& request, InputSink& sink) override {
        if (request.kind == WaitKind::pointer) {
            // The picture is copied before the click, since the click lets the program move on and
            // draw over it. Each wait replaces the last copy, so the final match's picture
            // remains.
            shown.assign(pixels(), pixels() + kScreenWidth * kScreenHeight);
            shown_palette.assign(palette(), palette() + 16);
            sink.on_mouse(300, 190, 1);
            ++clicks;
            return;
        }
        // Lets go of the button pressed above, at the same spot; a wait for the release would
        // otherwise not see it come up.
        if (request.kind == WaitKind::release) {
            sink.on_mouse(300, 190, 0);
            return;
        }
        HeadlessHost::wait(request, sink);
    }
    int clicks = 0;
    std::vector<uint8_t> shown;
    std::vector<uint16_t> shown_palette;
};

TEST_F(Internationals, AWorldCupTieIsShownInTheNationsColours) {
    ClickingHost host(std::filesystem::temp_directory_path().string());
    test::start(host);
    GameState& s = game_state();
    s.week = 38;
    s.round_counters[6] = 2;                         // the semi-finals
    NationalSquad& home = s.national_squads[5 + 5];  // New Zealand
    NationalSquad& away = s.national_squads[5 + 0];  // England
    home.colour1 = 0, home.colour2 = 1;
    away.colour1 = 1, away.colour2 = 2;
    // Knock-out lists hold team numbers counted from 0, not places in a group: 5 meets 0, then 6
    // meets 2.
    const uint8_t list[] = {5, 0, 6, 2, 255};
    play_fixture_list(list, kWorldCupKnockOut, 98);
    ASSERT_EQ(host.clicks, 2);  // every match shown, and the button keeps it so
    ASSERT_EQ(s.results_count, 2);
    EXPECT_EQ(s.results[0].home, kNationCode + 5);
    EXPECT_NE(s.results[0].home_points, s.results[0].away_points);
    EXPECT_NE(s.results[1].home_points, s.results[1].away_points);
    // The last match shown: Australia against France.
    const std::string path = std::string(TOUCHLINE_BINARY_DIR) + "/match_screen_world_cup.png";
    ASSERT_TRUE(write_png(path.c_str(), host.shown.data(), host.shown_palette.data()));
    const NationalSquad& aus = s.national_squads[5 + 6];
    const NationalSquad& fra = s.national_squads[5 + 2];
    // Palette entries 8 and 10 carry the first kit colours of the home and the away side.
    EXPECT_EQ(host.shown_palette[8], kit_colour_words[aus.colour1]);
    EXPECT_EQ(host.shown_palette[10], kit_colour_words[fra.colour1]);
    // No ground and no crowd at an international: the scarf's own pixels stand there.
    EXPECT_NE(host.shown[4 * kScreenWidth + 254], 1);
    // The host is local to this test, so it must not stay installed once the test returns.
    set_host(nullptr);
}

}  // namespace
}  // namespace tl
