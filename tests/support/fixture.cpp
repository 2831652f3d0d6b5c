#include "tests/support/fixture.hpp"

#include "core/main_menu.hpp"
#include "core/random.hpp"
#include "core/world.hpp"
#include "platform/input.hpp"
#include "platform/picture.hpp"
#include "platform/print.hpp"
#include "platform/screen.hpp"
#include "text/text_table.hpp"

namespace tl::test {

void reset_all() {
    reset_world();
    reset_random();
    reset_display();
    reset_input();
    reset_print_state();
    reset_pictures();
    reset_language();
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

}  // namespace tl::test
