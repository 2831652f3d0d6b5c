// The Tuesday step over a whole season of the built-in world.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "model/random.hpp"
#include "model/world.hpp"
#include "rules/selling.hpp"
#include "rules/transfer_market.hpp"
#include "tests/club/screen_host.hpp"
#include "tests/club/squad_rules.hpp"
#include "tests/support/game_world.hpp"

namespace tl {
namespace {

// Keys each player by name and stores the index of the club that holds him, so a snapshot can be
// compared after players change slots. A name held by two clubs would leave one entry, with the
// higher club index winning. strnlen stops at 14 bytes even if no NUL is found.
std::map<std::string, int> club_of_everyone() {
    std::map<std::string, int> clubs;
    for (int c = 0; c < kClubRecords; ++c)
        for (int s = 0; s < occupied_slots(club_record(c)); ++s)
            clubs[std::string(player_record(c, s).name, strnlen(player_record(c, s).name, 14))] = c;
    return clubs;
}

// Counts names found in both snapshots under different clubs. A name missing from either side is
// passed over, so the caller must compare the map sizes as well.
int moves_between(const std::map<std::string, int>& before,
                  const std::map<std::string, int>& after) {
    int moved = 0;
    for (const auto& [name, club] : after) {
        const auto it = before.find(name);
        if (it != before.end() && it->second != club) ++moved;
    }
    return moved;
}

class WeeklyTransfers : public ::testing::Test {
  protected:
    void SetUp() override {
        test::reset_all();
        test::start_display(host_);
        test::set_up_two_manager_game(3, 4);
        game_state().manager_active[0] = 1;
        game_state().manager_active[1] = 1;
        // Stops here if the starting world already breaks a squad rule, so later findings can be
        // put down to the transfers.
        ASSERT_EQ(test::squad_rule_findings(), "");
    }
    // host_ is destroyed with the fixture, so the global host must stop pointing at it first.
    void TearDown() override { set_host(nullptr); }
    // The leave button, which is also "yes" on a bid.
    test::ClickingHost host_{test::screen_test_folder()};
};

TEST_F(WeeklyTransfers, NothingInTheFirstWeekOrAfterWeekTwentyTwo) {
    // Weeks 0 and 23 sit just outside the active range of 1 to 22, and 30 lies well beyond it.
    for (const int week : {0, 23, 30}) {
        SCOPED_TRACE(week);
        game_state().week = static_cast<uint8_t>(week);
        World before;
        std::memcpy(&before, &world, sizeof world);
        // An equal draw count afterwards shows the step rolled nothing, which an unchanged world
        // alone would not prove.
        const uint64_t draws = random_source.draws();
        weekly_transfers();
        EXPECT_EQ(random_source.draws(), draws);
        EXPECT_EQ(host_.pointer_waits, 0);
        EXPECT_EQ(std::memcmp(&before, &world, sizeof world), 0);
    }
}

TEST_F(WeeklyTransfers, ASeasonOfComputerTransfersKeepsEverySquadSound) {
    const int own = manager(0).club;
    for (int s : {1, 4, 9}) player_record(own, s).transfer_listed = 1;
    // Every slot gets the same valuation, so the bids do not depend on which slot a listed player
    // occupies later in the season.
    for (int s = 0; s < kSquadSlots; ++s) game_state().valuations[0][s] = 20000;
    const int start_count = club_record(own).player_count;
    host_.before_click = [](test::ClickingHost& h) {
        // The first screens a person would see: the week's transfers and the first bids.
        if (h.pointer_waits <= 8)
            test::keep_picture(h, "weekly_wait_" + std::to_string(h.pointer_waits));
    };
    int moves = 0, longest = 0, shortest = kSquadSlots;
    int sold = 0;
    for (int week = 1; week <= 22; ++week) {
        SCOPED_TRACE(week);
        game_state().week = static_cast<uint8_t>(week);
        const auto before = club_of_everyone();
        const int own_before = club_record(own).player_count;
        const int waits = host_.pointer_waits;
        weekly_transfers();
        const auto after = club_of_everyone();
        ASSERT_EQ(before.size(), after.size()) << "nobody is lost or copied";
        const int moved = moves_between(before, after);
        // Own sales are also part of moved, so they are subtracted below. With 5 moves and 1 own
        // sale, 4 belong to the computer clubs and the host should have waited twice: one transfer
        // screen and one bid.
        const int own_sold = own_before - club_record(own).player_count;
        sold += own_sold;
        // Two to four computer transfers, each shown on the one screen, then one answer per bid.
        EXPECT_LE(moved - own_sold, 4);
        EXPECT_EQ(host_.pointer_waits - waits, 1 + own_sold) << "every bid here was accepted";
        moves += moved;
        for (int c = 0; c < kClubsInPlay; ++c) {
            // Clubs 35 to 39 are the youth squads and stay out of the size range.
            if (c >= 35 && c < 40) continue;
            longest = std::max<int>(longest, club_record(c).player_count);
            shortest = std::min<int>(shortest, club_record(c).player_count);
        }
        EXPECT_GE(club_record(own).player_count, 15);
        EXPECT_SQUAD_RULES_HOLD();
    }
    EXPECT_GT(moves, 22) << "at least one transfer a week on average";
    // The weekly differences must add up to the whole season's loss.
    EXPECT_EQ(start_count - club_record(own).player_count, sold);
    std::printf("season: %d moves (%d sales of listed players), squads from %d to %d players\n",
                moves, sold, shortest, longest);
    RecordProperty("moves", moves);
    RecordProperty("shortest", shortest);
    RecordProperty("longest", longest);
}

}  // namespace
}  // namespace tl
