#include "club/player_moves.hpp"

namespace tl {

void move_listed_player(int, int) { }  // not built yet
void move_player(int, int, int) { }  // not built yet
void swap_players(int, int, int, int) { }  // not built yet

}  // namespace tl
