#include "tests/support/fixture.hpp"

#include "core/game_watch.hpp"
#include "core/main_menu.hpp"
#include "core/program.hpp"
#include "core/save_game.hpp"
#include "platform/screen.hpp"

namespace tl::test {

void reset_all() {
    reset_program();
}

void start(Host& h) {
    set_host(&h);
    init_display(h);
}

int run_game_on(Host& h) {
    reset_all();
    set_host(&h);
    int status = -1;
    try {
        run_game();
    } catch (const HostExit& e) {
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
    w.preferred_target = season_target;
    w.saves_written = saves_written;
    w.loads_done = loads_done;
    return w;
}

}  // namespace tl::test
