// The new game's completion of the database takes its draws in the order written: all ratings and
// ages, then all kicking and scoring abilities, then all nationalities, then the first teams.
#include <gtest/gtest.h>

#include <algorithm>

#include "model/database.hpp"
#include "model/random.hpp"
#include "model/world.hpp"
#include "screens/new_game.hpp"

namespace tl {
namespace {

TEST(PlayerGeneration, DrawsComeInTheWrittenOrder) {
    reset_world();
    reset_random();
    install_builtin_database();
    World built_in;
    built_in = world;
    generate_player_values();

    // The same draws, made here pass by pass from a generator in the starting state.
    RandomSource r;
    for (int c = 0; c < kClubRecords; ++c) {
        for (int s = 0; s < (c < kClubsInPlay ? 18 : 20); ++s) {
            const PlayerRecord& p = world.clubs[c].players[s];
            const int overall = std::min(99, built_in.clubs[c].rating - 15 + r.below(25));
            ASSERT_EQ(p.overall, overall) << "club " << c << " slot " << s;
            ASSERT_EQ(p.age, 20 + r.below(11)) << "club " << c << " slot " << s;
        }
    }
    for (int c = 0; c < kClubRecords; ++c) {
        for (int s = 0; s < (c < kClubsInPlay ? 18 : 20); ++s) {
            const PlayerRecord& p = world.clubs[c].players[s];
            const int kick = std::min<int>(p.kick_weight, 99);
            ASSERT_EQ(p.kicking, 40 + r.below(20) + kick / 4) << "club " << c << " slot " << s;
            ASSERT_EQ(p.scoring, std::min(99, 40 + r.below(20) + p.try_weight / 2))
                << "club " << c << " slot " << s;
        }
    }
    for (int c = 0; c < kClubsInPlay; ++c) {
        for (int s = 0; s < 18; ++s) {
            ASSERT_EQ(world.clubs[c].players[s].nationality, (c < 40 ? 0 : 5) + r.below(5))
                << "club " << c << " slot " << s;
        }
    }
    // The first team of club 0 follows from the next draws.
    bool picked[20] = {};
    for (int n = 0; n < 13;) {
        const int s = r.below(18);
        if (picked[s]) continue;
        picked[s] = true;
        ++n;
    }
    for (int s = 0; s < 18; ++s) EXPECT_EQ(world.clubs[0].players[s].selected, picked[s] ? 1 : 0);
}

}  // namespace
}  // namespace tl
