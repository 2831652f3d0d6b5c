// What a match reports is what it booked: the score, the scorers, the crowd and the injuries, read
// back from the world the match changed. And a fixture list plays to any view, a scripted one or
// none at all, without a host or a screen, booking exactly what it books under the match screen.
#include "rules/match_report.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/random.hpp"
#include "model/schedules.hpp"
#include "model/world.hpp"
#include "platform/screen.hpp"
#include "rules/internationals.hpp"
#include "rules/match_day.hpp"
#include "rules/match_engine.hpp"
#include "screens/match_screen.hpp"
#include "tests/club/fixture_world.hpp"
#include "tests/support/screen_driver.hpp"
#include "text/text_table.hpp"

namespace tl {
namespace {

// The small known world, with full sides: 13 selected at a league club, 15 at a union club (the
// last three of 18 on the bench, so that a match can hurt somebody), 15 of each national squad.
class MatchReports : public ::testing::Test {
  protected:
    void SetUp() override {
        test::make_sound_fixture_world();
        for (int c = 0; c < kClubsInPlay; ++c) {
            ClubRecord& club = club_record(c);
            for (int s = 0; s < club.player_count; ++s) club.players[s].selected = s < team_size(c);
        }
        for (NationalSquad& squad : game_state().national_squads)
            for (int j = 0; j < 20; ++j) squad.entries[j].selected = j < 15;
        random_source.set_state(4242);
    }
};

int season_count(const PlayerRecord& p, ScoreKind kind) {
    return kind == kTriesBlock   ? p.season_tries
           : kind == kGoalsBlock ? p.season_goals
                                 : p.season_drops;
}

int booked(const SideScore& side, ScoreKind kind) {
    return kind == kTriesBlock ? side.tries : kind == kGoalsBlock ? side.goals : side.drops;
}

int credited(const ScorerBlock& block) {
    int sum = 0;
    for (int i = 0; i < block.count; ++i) sum += block.lines[i].count;
    return sum;
}

// Every player whose season count of `kind` grew is listed once, in squad order, with the growth;
// nobody else is.
void expect_scorers_as_booked(const SideReport& side, const ClubRecord& before,
                              const ClubRecord& after, const std::string& where) {
    for (int k = 0; k < kScoreKinds; ++k) {
        const ScoreKind kind = static_cast<ScoreKind>(k);
        const ScorerBlock& block = side.scorers[kind];
        int line = 0;
        for (int s = 0; s < after.player_count; ++s) {
            const int grew =
                season_count(after.players[s], kind) - season_count(before.players[s], kind);
            if (grew == 0) continue;
            ASSERT_LT(line, block.count) << where << " kind " << k << " slot " << s;
            EXPECT_EQ(block.lines[line].name, after.players[s].name) << where << " kind " << k;
            EXPECT_EQ(block.lines[line].count, grew) << where << " kind " << k;
            ++line;
        }
        EXPECT_EQ(line, block.count) << where << " kind " << k;
    }
}

TEST_F(MatchReports, AClubMatchReportsWhatItBooked) {
    struct Case {
        int code;
        int manager;  // whose club plays at home in every other match
    };
    const Case cases[] = {{kLeagueDivision1, 0}, {kUnionDivision1, 1}};
    int scorers = 0, injuries = 0;
    for (const Case& c : cases) {
        const int own = manager(c.manager).club;
        for (int k = 0; k < 30; ++k) {
            const int n = division_size(c.code);
            int home = division_club(c.code, k % n);
            int away = division_club(c.code, (k * 5 + 3) % n);
            if (home == away) continue;
            if (k % 2 == 0 && away != own) home = own;
            const std::string where = "code " + std::to_string(c.code) + " match " +
                                      std::to_string(k) + ": " + std::to_string(home) + " v " +
                                      std::to_string(away);
            game_state().results_count = 0;
            manager(c.manager).gate_this_week = 0;  // so that one gate stays below its top
            const auto before = std::make_unique<World>(world);
            const MatchReport r = play_club_match(home, away, c.code);

            EXPECT_EQ(r.competition, c.code) << where;
            EXPECT_FALSE(r.international) << where;
            EXPECT_EQ(r.home.team, home) << where;
            EXPECT_EQ(r.away.team, away) << where;
            EXPECT_EQ(r.home.name, club_record(home).name) << where;
            EXPECT_EQ(r.away.name, club_record(away).name) << where;
            EXPECT_EQ(r.home.union_scoring, home >= 40) << where;
            EXPECT_EQ(r.ground, club_record(home).ground) << where;

            // The score is the one in the results list and in both table rows.
            const ResultEntry& e = game_state().results[0];
            EXPECT_EQ(e.home, home) << where;
            EXPECT_EQ(e.away, away) << where;
            EXPECT_EQ(e.home_points, r.score.home.points) << where;
            EXPECT_EQ(e.away_points, r.score.away.points) << where;
            const TableRow& row = table_row(home);
            const TableRow& was = before->state.table_rows[home];
            EXPECT_EQ(row.tries_for - was.tries_for, r.score.home.tries) << where;
            EXPECT_EQ(row.goals_for - was.goals_for, r.score.home.goals) << where;
            EXPECT_EQ(row.drops_for - was.drops_for, r.score.home.drops) << where;

            // The scorers are the players whose season scores grew; every score of these full
            // sides, whose players all kick, has its scorer.
            expect_scorers_as_booked(r.home, before->clubs[home], club_record(home), where);
            expect_scorers_as_booked(r.away, before->clubs[away], club_record(away), where);
            for (int kind = 0; kind < kScoreKinds; ++kind) {
                const ScoreKind sk = static_cast<ScoreKind>(kind);
                EXPECT_EQ(credited(r.home.scorers[kind]), booked(r.score.home, sk)) << where;
                EXPECT_EQ(credited(r.away.scorers[kind]), booked(r.score.away, sk)) << where;
                scorers += r.home.scorers[kind].count + r.away.scorers[kind].count;
            }

            // The crowd is the one the home manager was paid for and keeps as his record.
            const ManagerRecord& m = manager(c.manager);
            const ManagerRecord& m_was = before->state.managers[c.manager];
            if (home == own) {
                EXPECT_GT(+m.gate_this_week, +m_was.gate_this_week) << where;
                EXPECT_EQ(+m.record_attendance, r.attendance > m_was.record_attendance
                                                    ? r.attendance
                                                    : +m_was.record_attendance)
                    << where;
            } else if (away == own && c.code == kLeagueDivision1) {
                // A league visitor's share is the crowd itself.
                EXPECT_EQ(m.gate_this_week - m_was.gate_this_week, r.attendance) << where;
            }

            // The injuries are the players the match put out, and only they.
            ASSERT_LE(r.injuries, 2) << where;
            int hurt = 0;
            for (int club : {home, away})
                for (int s = 0; s < kSquadSlots; ++s)
                    if (before->clubs[club].players[s].absence !=
                        club_record(club).players[s].absence)
                        ++hurt;
            EXPECT_EQ(hurt, r.injuries) << where;
            for (int i = 0; i < r.injuries; ++i) {
                const Injury& injury = r.injured[i];
                EXPECT_TRUE(injury.club == home || injury.club == away) << where;
                const PlayerRecord& p = club_record(injury.club).players[injury.slot];
                EXPECT_EQ(before->clubs[injury.club].players[injury.slot].absence, 0) << where;
                EXPECT_EQ(p.absence, injury.absence) << where;
                EXPECT_EQ(p.selected, 0) << where;
            }
            injuries += r.injuries;
        }
    }
    // Sixty matches name scorers and hurt somebody: the comparisons above did compare.
    EXPECT_GT(scorers, 100);
    EXPECT_GT(injuries, 0);
}

TEST_F(MatchReports, AnInternationalReportsItsSidesScoreAndScorers) {
    const struct {
        int code;
        int home, away;            // nation numbers
        int home_side, away_side;  // national side numbers
    } cases[] = {
        {kLeagueInternationals, 1, 3, 1, 3},
        {kUnionInternationals, 2, 4, 7, 9},
        {kWorldCupKnockOut, 12, 0, 17, 5},
    };
    for (const auto& c : cases) {
        game_state().results_count = 0;
        const MatchReport r = play_international_match(c.home, c.away, c.code);
        const std::string where = "code " + std::to_string(c.code);
        EXPECT_TRUE(r.international) << where;
        EXPECT_EQ(r.competition, c.code) << where;
        EXPECT_EQ(r.home.team, c.home_side) << where;
        EXPECT_EQ(r.away.team, c.away_side) << where;
        EXPECT_EQ(r.home.union_scoring, c.home_side >= 5) << where;
        EXPECT_STREQ(r.home.name, text(Txt::NationEngland + c.home)) << where;
        EXPECT_STREQ(r.away.name, text(Txt::NationEngland + c.away)) << where;
        EXPECT_EQ(r.ground, nullptr) << where;
        EXPECT_EQ(r.attendance, 0) << where;
        EXPECT_EQ(r.injuries, 0) << where;
        const ResultEntry& e = game_state().results[0];
        EXPECT_EQ(e.home, kNationCode + c.home) << where;
        EXPECT_EQ(e.home_points, r.score.home.points) << where;
        EXPECT_EQ(e.away_points, r.score.away.points) << where;
        EXPECT_EQ(+table_row(79 + c.home_side).points_for, r.score.home.points) << where;
        // Every score has a scorer from the side's selected entries.
        for (int side = 0; side < 2; ++side) {
            const SideReport& team = side == 0 ? r.home : r.away;
            const SideScore& score = side == 0 ? r.score.home : r.score.away;
            const NationalSquad& squad = game_state().national_squads[team.team];
            for (int kind = 0; kind < kScoreKinds; ++kind) {
                const ScorerBlock& block = team.scorers[kind];
                EXPECT_EQ(credited(block), booked(score, static_cast<ScoreKind>(kind))) << where;
                for (int i = 0; i < block.count; ++i) {
                    bool selected = false;
                    for (int j = 0; j < squad.count; ++j) {
                        const NationalEntry& entry = squad.entries[j];
                        if (entry.selected == 1 &&
                            player_record(entry.club, entry.slot).name == block.lines[i].name)
                            selected = true;
                    }
                    EXPECT_TRUE(selected) << where << ": " << block.lines[i].name;
                }
            }
        }
    }
}

// A view the tests script: it keeps what each match reported and whether it was watched, and
// answers every watched match with the same choice (true: every later match of the list).
class ScriptedView final : public MatchView {
  public:
    explicit ScriptedView(bool every) : every_(every) {}
    bool show_match(const MatchReport& report, bool watched) override {
        seen.push_back({report.home.team, report.away.team, report.score.home.points,
                        report.score.away.points, watched});
        return every_;
    }
    struct Seen {
        int home, away, home_points, away_points;
        bool watched;
    };
    std::vector<Seen> seen;

  private:
    bool every_;
};

// The managers' clubs play in these rounds: club 5 in league division 1's, club 44 in union
// division 1's; the league internationals have no manager.
void play_round() {
    game_state().results_count = 0;
    const int managers = kWatchManagersMatches;
    play_fixture_list(scheduled_round(kLeagueDivision1, 0), kLeagueDivision1, managers);
    play_fixture_list(scheduled_round(kLeagueInternationals, 0), kLeagueInternationals, managers);
    play_fixture_list(scheduled_round(kUnionDivision1, 0), kUnionDivision1, managers);
}

TEST_F(MatchReports, AFixtureListPlaysToAnyViewOrNoneAndBooksTheSame) {
    const auto start = std::make_unique<World>(world);
    const uint32_t seed = random_source.state();
    auto restart = [&] {
        world = *start;
        random_source.set_state(seed);
    };

    // The match screen on a host whose player keeps clicking the middle button: the managers'
    // matches only.
    test::ScreenDriver driver;
    std::string clicks;
    for (int i = 0; i < 20; ++i) clicks += "click 270 190\n";
    ASSERT_TRUE(driver.run(play_round, clicks));
    const auto on_screen = std::make_unique<World>(world);
    const uint32_t on_screen_seed = random_source.state();
    const int matches = game_state().results_count;
    ASSERT_GT(matches, 10);

    // No host, and nothing drawn: the work buffer keeps a pattern laid before the round.
    set_host(nullptr);
    ScreenBuffer& buffer = work_buffer();
    for (size_t i = 0; i < sizeof buffer.bytes; ++i) buffer.bytes[i] = static_cast<uint8_t>(i * 7);
    const auto pattern = std::make_unique<ScreenBuffer>(buffer);
    const struct {
        const char* what;
        bool view;
    } cases[] = {{"no view", false}, {"a view that goes on with the managers' matches", true}};
    for (const auto& c : cases) {
        restart();
        ScriptedView view(false);
        set_match_view(c.view ? &view : nullptr);
        play_round();
        set_match_view(&match_screen());
        EXPECT_EQ(std::memcmp(on_screen.get(), &world, sizeof world), 0) << c.what;
        EXPECT_EQ(random_source.state(), on_screen_seed) << c.what;
        EXPECT_EQ(std::memcmp(pattern.get(), &work_buffer(), sizeof buffer), 0) << c.what;
        if (!c.view) continue;
        // Every match came to the view in the order played, as the results list has it, and
        // only the managers' clubs' matches were watched.
        ASSERT_EQ(static_cast<int>(view.seen.size()), matches) << c.what;
        int watched = 0;
        for (int i = 0; i < matches; ++i) {
            const ResultEntry& e = game_state().results[i];
            const auto& v = view.seen[static_cast<size_t>(i)];
            const bool nations = e.home >= kNationCode;
            EXPECT_EQ(v.home + (nations ? kNationCode : 0), e.home) << i;
            EXPECT_EQ(v.away + (nations ? kNationCode : 0), e.away) << i;
            EXPECT_EQ(v.home_points, e.home_points) << i;
            EXPECT_EQ(v.away_points, e.away_points) << i;
            const bool managers =
                !nations && (e.home == manager(0).club || e.away == manager(0).club ||
                             e.home == manager(1).club || e.away == manager(1).club);
            EXPECT_EQ(v.watched, managers) << i;
            watched += v.watched;
        }
        EXPECT_GT(watched, 0);
    }

    // A view that answers "every match" at the manager's match in league division 1 watches
    // every later match of that list, and the next list starts again from the day's choice.
    restart();
    ScriptedView every(true);
    set_match_view(&every);
    play_round();
    set_match_view(&match_screen());
    EXPECT_EQ(std::memcmp(on_screen.get(), &world, sizeof world), 0);
    const size_t league = 7;  // division 1's round: seven pairs
    ASSERT_GT(every.seen.size(), league);
    size_t first = 0;
    while (first < league && !every.seen[first].watched) ++first;
    ASSERT_LT(first, league);
    for (size_t i = first; i < league; ++i) EXPECT_TRUE(every.seen[i].watched) << i;
    EXPECT_FALSE(every.seen[league].watched);  // the first international: nobody's match
}

}  // namespace
}  // namespace tl
