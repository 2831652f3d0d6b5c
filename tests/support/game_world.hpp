// A ready game without screens, for tests that need a real world to work on.
#pragma once

namespace tl::test {

// Two managers, one in league division 2 and one in union division 3, holding the clubs at the
// given positions of those divisions' built-in lists; set up by the new game's own steps and
// completed by the start-up. The world, the random source and nothing else are reset first.
void set_up_two_manager_game(int league_position, int union_position);

// The same with one manager, in league division 2 at the given position of its built-in list.
void set_up_one_manager_game(int league_position);

}  // namespace tl::test
