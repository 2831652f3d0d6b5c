// Start-up and the main menu.
#pragma once

#include <cstdint>

namespace tl {

// The program's body: display, new game or load, then the main menu for ever.
[[noreturn]] void run_game();

// True from the end of the start-up on: the world then holds a whole game that every record's
// promises apply to (before it, the built-in data is still being completed or loaded).
bool game_running();
// Back to before the start-up: a program reset, or a game over until the next game has started.
void forget_start_up();

// The start-up steps that follow the new-game screen (message_y, the table sorts, positions
// cleared, the transfer list emptied and refilled); from its end the game is running.
void complete_start_up();

// One pass of the main menu: compose, show, poll until a code, act. Returns the code acted on.
int main_menu_once();

}  // namespace tl
