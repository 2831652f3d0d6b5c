// Every knock-out competition of a season played through the real day pass and match engine: each
// round's field is exactly the winners of the round before (with the national cups' 26 clubs that
// enter at round 1), the counters run to one past the final, and the winners stored are the two
// finalists, the winner being the side that took the final.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game_watch.hpp"
#include "model/state_check.hpp"
#include "model/world.hpp"
#include "platform/hosts/passive_host.hpp"
#include "rules/day_pass.hpp"
#include "tests/support/fixture.hpp"
#include "tests/support/game_world.hpp"
#include "tests/support/passive_season.hpp"

namespace tl {
namespace {

namespace fs = std::filesystem;

struct KnockOut {
    int code;
    int counter_index;
    int final_round;
};
const KnockOut kKnockOuts[] = {{3, 0, 5}, {4, 1, 5}, {5, 2, 3}, {6, 3, 3},
                               {7, 4, 2}, {8, 5, 2}, {15, 6, 3}};

std::vector<uint8_t> sides_of(const uint8_t* slot, int size) {
    std::vector<uint8_t> sides;
    for (int i = 0; i < size && slot[i] != 255; ++i) sides.push_back(slot[i]);
    return sides;
}

// The winners of the ties of `played`, read from the day's results: the home side only when it
// scored more. Empty when a tie has no result.
std::vector<uint8_t> winners_of_round(const std::vector<uint8_t>& played, bool nations) {
    const GameState& s = game_state();
    std::vector<uint8_t> winners;
    for (size_t t = 0; t + 1 < played.size(); t += 2) {
        const int offset = nations ? kNationCode : 0;
        bool found = false;
        for (int i = 0; i < s.results_count && i < 40; ++i) {
            const ResultEntry& r = s.results[i];
            if (r.home != played[t] + offset || r.away != played[t + 1] + offset) continue;
            winners.push_back(r.home_points > r.away_points ? played[t] : played[t + 1]);
            found = true;
        }
        if (!found) return {};
    }
    return winners;
}

std::vector<uint8_t> sorted(std::vector<uint8_t> v) {
    std::sort(v.begin(), v.end());
    return v;
}

using KnockOutSeason = test::PassiveSeason;

TEST_F(KnockOutSeason, EveryRoundIsTheWinnersOfTheLast) {
    test::set_up_one_manager_game(6);
    GameState& s = game_state();
    int rounds_followed = 0;
    std::vector<uint8_t> finals[7];
    std::vector<uint8_t> final_winners[7];
    // Up to the season's last day; that day's World Cup final is looked at separately.
    for (int days = 0; !(s.week == 39 && s.day == 7); ++days) {
        ASSERT_LT(days, 280);
        uint8_t counters[7];
        std::memcpy(counters, s.round_counters, 7);
        std::vector<uint8_t> before[7];
        for (const KnockOut& k : kKnockOuts) {
            const int r = counters[k.counter_index];
            if (cup_round(k.code, r) != nullptr)
                before[k.counter_index] = sides_of(cup_round(k.code, r), cup_round_size(k.code));
        }
        advance_day();
        for (const KnockOut& k : kKnockOuts) {
            const int was = counters[k.counter_index];
            const int now = s.round_counters[k.counter_index];
            // The World Cup's counter is set to 1 by the last group day, not by a round.
            if (now == was || (k.code == 15 && was == 0)) continue;
            ASSERT_EQ(now, was + 1) << "code " << k.code;
            const std::vector<uint8_t> winners =
                winners_of_round(before[k.counter_index], k.code == 15);
            ASSERT_FALSE(winners.empty()) << "code " << k.code << " round " << was;
            ++rounds_followed;
            if (was == k.final_round) {
                finals[k.counter_index] = before[k.counter_index];
                final_winners[k.counter_index] = winners;
                continue;
            }
            std::vector<uint8_t> field = winners;
            if ((k.code == 3 || k.code == 4) && was == 0) {
                // The 26 clubs that the season's draw sent straight to round 1.
                std::vector<uint8_t> direct;
                for (int c = 0; c < 35; ++c)
                    if (std::find(before[k.counter_index].begin(), before[k.counter_index].end(),
                                  c) == before[k.counter_index].end())
                        direct.push_back(static_cast<uint8_t>(c));
                field.insert(field.end(), direct.begin(), direct.end());
            }
            EXPECT_EQ(sorted(sides_of(cup_round(k.code, now), cup_round_size(k.code))),
                      sorted(field))
                << "code " << k.code << " round " << now;
        }
        ASSERT_EQ(check_state(world, nullptr, 0), 0)
            << "week " << int(s.week) << " day " << int(s.day);
    }
    // Before the last day every competition is through its final but the World Cup's.
    for (const KnockOut& k : kKnockOuts) {
        const int expected = k.code == 15 ? k.final_round : k.final_round + 1;
        EXPECT_EQ(s.round_counters[k.counter_index], expected) << "code " << k.code;
        if (k.code == 15) continue;
        ASSERT_EQ(finals[k.counter_index].size(), 2u) << "code " << k.code;
        const uint8_t winner = final_winners[k.counter_index][0];
        const uint8_t runner_up = finals[k.counter_index][0] == winner ? finals[k.counter_index][1]
                                                                       : finals[k.counter_index][0];
        EXPECT_EQ(winners_of(k.code)[0], winner) << "code " << k.code;
        EXPECT_EQ(winners_of(k.code)[1], runner_up) << "code " << k.code;
    }
    // 6 + 6 rounds of the national cups, 4 + 4 county, 3 + 3 play-offs, quarter and semi-finals.
    EXPECT_EQ(rounds_followed, 6 + 6 + 4 + 4 + 3 + 3 + 2);

    // The last day: the World Cup final, then the season's end.
    const std::vector<uint8_t> final_pair = sides_of(cup_round(15, 3), 17);
    ASSERT_EQ(final_pair.size(), 2u);
    advance_day();
    EXPECT_EQ(s.week, 0);
    // The winner's byte outlives the season's end (the runner-up's doubles as a screen copy that
    // the new season clears).
    const uint8_t champion = winners_of(15)[0];
    EXPECT_TRUE(champion == final_pair[0] || champion == final_pair[1]) << int(champion);
}

}  // namespace
}  // namespace tl
