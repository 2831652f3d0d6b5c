#include "rules/team_selection.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "model/random.hpp"
#include "model/state_check.hpp"
#include "model/world.hpp"
#include "tests/support/game_world.hpp"

namespace tl {
namespace {

// Only the occupied slots count: a slot beyond the squad may keep an old flag.
int selected_count(int club) {
    int n = 0;
    for (int s = 0; s < occupied_slots(club_record(club)); ++s)
        n += player_record(club, s).selected;
    return n;
}

std::set<int> selected_slots(int club) {
    std::set<int> out;
    for (int s = 0; s < occupied_slots(club_record(club)); ++s)
        if (player_record(club, s).selected) out.insert(s);
    return out;
}

std::string findings() {
    Finding found[8];
    const int n = check_state(world, found, 8);
    std::string text = std::to_string(n) + " findings\n";
    for (int i = 0; i < n && i < 8; ++i) text += std::string(found[i].text) + "\n";
    return text;
}

class TeamSelection : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        test::set_up_two_manager_game(3, 5);
        std::memcpy(&start_, &world, sizeof start_);
    }
    void SetUp() override {
        std::memcpy(&world, &start_, sizeof world);
        reset_random();
    }
    static World start_;
};
World TeamSelection::start_;

TEST_F(TeamSelection, EveryComputerClubFieldsAFullFitSide) {
    // Injure a few players of computer clubs first: they must be passed over.
    for (int c = 0; c < kClubsInPlay; c += 7) player_record(c, 2).absence = 9;
    select_computer_teams();
    for (int c = 0; c < kClubsInPlay; ++c) {
        if (c == manager(0).club || c == manager(1).club) continue;
        EXPECT_EQ(selected_count(c), c >= 40 ? 15 : 13) << "club " << c;
        for (int s = 0; s < kSquadSlots; ++s) {
            const PlayerRecord& p = player_record(c, s);
            if (p.absence != 0) {
                EXPECT_EQ(p.selected, 0) << c << "/" << s;
            }
        }
    }
    EXPECT_EQ(check_state(world, nullptr, 0), 0) << findings();
}

TEST_F(TeamSelection, ManagersClubsKeepTheirSidesButClubZeroOfAnEmptySlotIsPicked) {
    // Two managers play; slots 2 and 3 hold club 0 because they are empty.
    ASSERT_EQ(game_state().manager_count, 2);
    ASSERT_EQ(manager(2).club, 0);
    ASSERT_NE(manager(0).club, 0);
    const int mine = manager(0).club;
    for (int s = 0; s < kSquadSlots; ++s) player_record(mine, s).selected = 0;
    player_record(mine, 0).selected = 1;
    for (int s = 0; s < kSquadSlots; ++s) player_record(0, s).selected = 0;
    const int other = manager(1).club;
    player_record(other, 4).selected = 0;
    const std::set<int> others_side = selected_slots(other);

    select_computer_teams();
    EXPECT_EQ(selected_slots(mine), (std::set<int>{0}));
    EXPECT_EQ(selected_slots(other), others_side);
    EXPECT_EQ(selected_count(0), 13);
}

TEST_F(TeamSelection, AManagerWhoseSlotIsInPlayButInactiveKeepsHisClubOut) {
    const int his = manager(1).club;
    game_state().manager_active[1] = 0;
    for (int s = 0; s < kSquadSlots; ++s) player_record(his, s).selected = 0;
    select_computer_teams();
    EXPECT_EQ(selected_count(his), 0);
}

// The walk draws random(player_count) and skips slots already chosen or absent. With every other
// club out of the way the draws of one club can be followed exactly.
TEST_F(TeamSelection, WalkDrawsSlotsInOrderSkippingChosenAndAbsent) {
    GameState& s = game_state();
    s.manager_count = 0;
    s.club_count = 1;
    ClubRecord& club = club_record(0);
    club.player_count = 17;
    player_record(0, 3).absence = 5;
    player_record(0, 11).absence = 140;
    for (uint32_t seed : {1u, 77u, 123456u}) {
        random_source.set_state(seed);
        RandomSource mirror;
        mirror.set_state(seed);
        std::set<int> expected;
        uint64_t draws = 0;
        while (expected.size() < 13) {
            const int slot = mirror.below(17);
            ++draws;
            if (slot == 3 || slot == 11) continue;
            expected.insert(slot);
        }
        const uint64_t before = random_source.draws();
        select_computer_teams();
        EXPECT_EQ(selected_slots(0), expected) << "seed " << seed;
        EXPECT_EQ(random_source.draws() - before, draws) << "seed " << seed;
        EXPECT_EQ(random_source.state(), mirror.state());
        EXPECT_EQ(player_record(0, 3).absence, 5);  // enough fit players: injuries stand
    }
}

struct ShortSquad {
    int club;
    int players;
    int absent;
    int expect_selected;
    bool absences_cleared;
    bool draws;
};

// A club short of fit players gets its whole squad back; one short of players plays everyone it
// has without a draw (the written walk would never end).
const ShortSquad kShortSquads[] = {
    {5, 16, 3, 13, false, true},  // 13 fit: enough
    {5, 15, 3, 13, true, true},   // 12 fit of 15: absences cleared, 13 drawn
    {5, 13, 0, 13, false, true},  // exactly a side: drawn until all 13 are in
    {5, 12, 2, 12, true, false},  // fewer than a side: all 12, no draws
    {45, 15, 1, 15, true, true},  // union: 14 fit of 15
    {45, 9, 0, 9, false, false}, {45, 0, 0, 0, false, false},
};

TEST_F(TeamSelection, ShortSquadsAreHandledWithoutEndlessDraws) {
    for (const ShortSquad& c : kShortSquads) {
        SetUp();
        GameState& s = game_state();
        s.manager_count = 0;
        s.club_count = static_cast<uint8_t>(c.club + 1);
        for (int k = 0; k < c.club; ++k) club_record(k).player_count = 0;
        ClubRecord& club = club_record(c.club);
        club.player_count = static_cast<uint8_t>(c.players);
        for (int k = 0; k < c.absent; ++k) player_record(c.club, 1 + 2 * k).absence = 20;
        const uint64_t before = random_source.draws();
        select_computer_teams();
        const std::string label =
            "club " + std::to_string(c.club) + " with " + std::to_string(c.players) + " players";
        EXPECT_EQ(selected_count(c.club), c.expect_selected) << label;
        int still_absent = 0;
        for (int k = 0; k < c.players; ++k) still_absent += player_record(c.club, k).absence != 0;
        EXPECT_EQ(still_absent, c.absences_cleared ? 0 : c.absent) << label;
        if (c.draws) {
            EXPECT_GE(random_source.draws() - before, static_cast<uint64_t>(c.expect_selected))
                << label;
        } else {
            EXPECT_EQ(random_source.draws(), before) << label;
        }
    }
}

}  // namespace
}  // namespace tl
