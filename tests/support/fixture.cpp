/*
 * Connects the game's global hooks to a test's host, either for single screens after start or for
 * a whole run through run_game_on.
 */
#include "tests/support/fixture.hpp"

#include "app/game_watch.hpp"
#include "app/program.hpp"
#include "platform/screen.hpp"
#include "rules/decisions.hpp"
#include "screens/main_menu.hpp"
#include "screens/match_screen.hpp"
#include "screens/save_game.hpp"
#include "screens/screen_decisions.hpp"

namespace tl::test {

void reset_all() {
    reset_program();
}

// Does not reset anything itself: call reset_all first when earlier state must not show through.
void start(Host& h) {
    set_host(&h);
    init_display(h);
    set_match_view(&match_screen());
    set_decisions(&screen_decisions());
}

int run_game_on(Host& h) {
    reset_all();
    set_host(&h);
    int status = -1;
    try {
        run_game();
    } catch (const HostExit& e) {
        // The status stays -1 if run_game returns without the host ending it.
        status = e.status;
    }
    set_host(nullptr);
    return status;
}

MonkeyWatch game_watch() {
    MonkeyWatch w;
    w.game_running = game_running;
    w.find_fault = find_state_fault;
    w.calendar = game_calendar;
    w.preferred_target = go_on_target;
    w.saves_written = saves_written;
    w.loads_done = loads_done;
    return w;
}

}  // namespace tl::test
