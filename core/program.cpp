/*
 * Returns the game's global state to its starting values through the modules' own resets, so that
 * one process can run the game afresh.
 */
#include "core/program.hpp"

#include "core/main_menu.hpp"
#include "core/random.hpp"
#include "core/save_game.hpp"
#include "core/world.hpp"
#include "platform/input.hpp"
#include "platform/picture.hpp"
#include "platform/print.hpp"
#include "platform/screen.hpp"
#include "season/match_screen.hpp"
#include "text/text_table.hpp"

namespace tl {

void reset_program() {
    reset_world();
    // A fresh object also zeroes the draw count, which reset_random() leaves alone.
    random_source = RandomSource{};
    reset_display();
    reset_input();
    reset_print_state();
    reset_pictures();
    reset_language();
    forget_start_up();
    reset_save_counts();
    set_match_seen(true);
}

}  // namespace tl
