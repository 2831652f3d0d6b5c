// When the last manager has left, the world holds no game to check or to play until a new one has
// been set up: the game-over screen and the new game that follows it run outside the running game.
#include <gtest/gtest.h>

#include "model/world.hpp"
#include "platform/hosts/headless_host.hpp"
#include "rules/manager_review.hpp"
#include "screens/main_menu.hpp"
#include "tests/support/fixture.hpp"
#include "tests/support/game_world.hpp"

namespace tl {
namespace {

// Notes whether the game counts as running at its first pointer wait, then ends the program.
class FirstWaitHost : public HeadlessHost {
  public:
    using HeadlessHost::HeadlessHost;
    void wait(const WaitRequest& request, InputSink& sink) override {
        if (request.kind == WaitKind::pointer) {
            running_at_wait = game_running();
            throw HostExit{0};
        }
        HeadlessHost::wait(request, sink);
    }
    bool running_at_wait = true;
};

TEST(GameOver, TheGameStopsRunningUntilTheNextGameHasStarted) {
    FirstWaitHost host("/tmp");
    test::reset_all();
    test::start(host);
    test::set_up_two_manager_game(0, 0);
    EXPECT_TRUE(game_running());
    for (int g = 0; g < 2; ++g) {
        game_state().manager_active[g] = 0;
        manager(g).club = kNoClub;
    }
    EXPECT_THROW(game_over(), HostExit);
    EXPECT_FALSE(host.running_at_wait);
    EXPECT_FALSE(game_running());
    set_host(nullptr);

    test::set_up_two_manager_game(0, 0);  // ends with the start-up steps
    EXPECT_TRUE(game_running());
}

TEST(NewSeasonTurn, GoesToTheFirstManagerStillInTheGame) {
    test::reset_all();
    test::set_up_two_manager_game(0, 0);
    game_state().manager_active[0] = 0;
    manager(0).club = kNoClub;
    game_state().current_manager = 0;
    give_turn_to_first_manager();
    EXPECT_EQ(game_state().current_manager, 1);
    // With nobody left the turn stays; the game is then over.
    game_state().manager_active[1] = 0;
    give_turn_to_first_manager();
    EXPECT_EQ(game_state().current_manager, 1);
}

}  // namespace
}  // namespace tl
