// Shared set-up for tests that run the game's code on a host.
#pragma once

#include "platform/host.hpp"
#include "platform/hosts/monkey_host.hpp"

namespace tl::test {

// Forgets all state of the program (`reset_program`).
void reset_all();

// Makes `h` the host and brings up the display on it (three ticks, the first black screen); the
// fixture lists are played to the match screen and the rules ask through the screens, as in the
// program.
void start(Host& h);

// Forgets all state, then runs the whole program on `h` until the host ends it; returns the exit
// status the host gave.
int run_game_on(Host& h);

// The monkey's watch wired to the game, as the program wires it.
MonkeyWatch game_watch();

}  // namespace tl::test
