/*
 * Puts the shared state of each layer back in one call, then connects the rules to the screens
 * again.
 */
#include "app/program.hpp"

#include "model/random.hpp"
#include "model/world.hpp"
#include "platform/input.hpp"
#include "platform/picture.hpp"
#include "platform/print.hpp"
#include "platform/screen.hpp"
#include "rules/decisions.hpp"
#include "rules/match_report.hpp"
#include "screens/main_menu.hpp"
#include "screens/match_screen.hpp"
#include "screens/quit_box.hpp"
#include "screens/save_game.hpp"
#include "screens/screen_decisions.hpp"
#include "text/text_table.hpp"

namespace tl {

void reset_program() {
    reset_world();
    random_source = RandomSource{};
    reset_display();
    reset_input();
    reset_print_state();
    reset_pictures();
    reset_language();
    forget_start_up();
    reset_save_counts();
    // The rules keep no link to the screens of their own here: both objects are handed over by
    // address, so they must outlive the call.
    reset_rules({.decisions = &screen_decisions(), .match_view = &match_screen()});
    set_request_answers(&screen_requests());
}

}  // namespace tl
