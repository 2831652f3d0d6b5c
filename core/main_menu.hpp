// Start-up, the main menu, and the screen elements most screens share.
#pragma once

#include <cstdint>

namespace tl {

// The program's body: display, new game or load, then the main menu for ever.
[[noreturn]] void run_game();

// True from the end of the start-up on: the world then holds a whole game that every record's
// promises apply to (before it, the built-in data is still being completed or loaded).
bool game_running();

// The start-up steps that follow the new-game screen (message_y, the table sorts, positions
// cleared, the transfer list emptied and refilled).
void complete_start_up();

// One pass of the main menu: compose, show, poll until a code, act. Returns the code acted on.
int main_menu_once();

void next_manager();

// icons: a count followed by that many bank-1 icon numbers.
void draw_status_bar(const uint8_t* icons);

// Shows text 177 + k in a box over the current screen for `seconds` or until a button is held.
void show_message(int k, int seconds);

}  // namespace tl
