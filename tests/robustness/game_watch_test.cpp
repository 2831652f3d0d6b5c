// What the watch picks among the targets a wait offers: season_target for the passive manager,
// whose picks played the reference seasons, and go_on_target for the monkey, which follows what
// each screen names as going on. Both steer the squad screen towards a legal side.
#include "app/game_watch.hpp"

#include <gtest/gtest.h>

#include "model/world.hpp"
#include "tests/support/fixture.hpp"
#include "tests/support/game_world.hpp"

namespace tl {
namespace {

// Targets enough for any request below; only their number and the names matter to the watch.
const PointerTarget kTargets[25] = {};

WaitRequest request(WaitScreen screen, int count, int go_on, int leave) {
    WaitRequest r;
    r.kind = WaitKind::pointer;
    r.targets = kTargets;
    r.target_count = count;
    r.screen = screen;
    r.go_on = go_on;
    r.leave = leave;
    return r;
}

TEST(GameWatch, ThePassiveManagerAndTheMonkeyPickByTheScreensNames) {
    struct Case {
        WaitScreen screen;
        int count, go_on, leave;
        int passive, monkey;
    };
    // clang-format off
    const Case cases[] = {
        // The passive manager never pressed the day button; the monkey does.
        {WaitScreen::main_menu,        10,  9, -1,  -1,  9},
        {WaitScreen::fixtures,          3,  0,  2,   0,  0},
        // The first place does what the next button does.
        {WaitScreen::match,             3,  1, -1,   0,  1},
        {WaitScreen::results,           3,  2,  2,   0,  2},
        {WaitScreen::bid,               2,  0,  1,   0,  0},
        {WaitScreen::release_question,  2,  0,  1,   0,  0},
        {WaitScreen::job_offer,         2,  0,  1,   1,  0},
        {WaitScreen::season_summary,    1,  0,  0,   0,  0},
        {WaitScreen::transfer_market,  18,  0,  0,   0,  0},
        {WaitScreen::bank,              5,  4,  4,   4,  4},
        {WaitScreen::game_over,         1,  0, -1,  -1,  0},
        {WaitScreen::choose_club,       5, -1, -1,  -1, -1},
    };
    // clang-format on
    for (const Case& c : cases) {
        const WaitRequest r = request(c.screen, c.count, c.go_on, c.leave);
        EXPECT_EQ(season_target(r), c.passive) << "screen " << static_cast<int>(c.screen);
        EXPECT_EQ(go_on_target(r), c.monkey) << "screen " << static_cast<int>(c.screen);
    }
    WaitRequest none = request(WaitScreen::main_menu, 0, 9, -1);
    none.targets = nullptr;
    EXPECT_EQ(season_target(none), -1);
    EXPECT_EQ(go_on_target(none), -1);
}

// The squad screen offers its 20 rows, then its five buttons with leave last (target 24).
TEST(GameWatch, TheSquadScreenIsSteeredTowardsTheTeamSizeThenLeft) {
    constexpr int kLeave = 24;
    struct Case {
        const char* what;
        int selected;  // the first `selected` players are in the side
        int injured;   // the first `injured` players after them are out injured
        int pick;      // the target picked: a row (player slot) or kLeave
    };
    // clang-format off
    const Case cases[] = {
        {"a side of the right size leaves",           13, 0, kLeave},
        {"a short side picks the first fit player",   11, 0, 11},
        {"past the injured",                          12, 2, 14},
        {"a side too big drops its first player",     14, 0, 0},
        {"a short side with nobody fit left leaves",  12, 99, kLeave},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::set_up_one_manager_game(6);
        const int club = club_of_current();
        ASSERT_EQ(team_size(club), 13);
        ClubRecord& record = club_record(club);
        const int players = occupied_slots(record);
        ASSERT_GT(players, 16);
        for (int s = 0; s < players; ++s) {
            PlayerRecord& p = record.players[s];
            p.selected = s < c.selected ? 1 : 0;
            p.absence = s >= c.selected && s < c.selected + c.injured ? 20 : 0;
        }
        const WaitRequest squad = request(WaitScreen::squad, 25, kLeave, kLeave);
        EXPECT_EQ(season_target(squad), c.pick);
        EXPECT_EQ(go_on_target(squad), c.pick);
        // The international squad screen has the same rows and buttons: the passive manager
        // steers it by the club's side too, the monkey goes on.
        const WaitRequest national = request(WaitScreen::international_squad, 25, kLeave, kLeave);
        EXPECT_EQ(season_target(national), c.pick);
        EXPECT_EQ(go_on_target(national), kLeave);
    }
}

}  // namespace
}  // namespace tl
