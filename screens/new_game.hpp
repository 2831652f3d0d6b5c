// The new-game screen: the language, then a saved game or a new one set up from the managers'
// answers.
#pragma once

#include "rules/player_generation.hpp"
#include "rules/season_start.hpp"

namespace tl {

void new_game_screen();
// The same without the language, which is chosen once a run: the choice between a new and a
// saved game, and what follows it. A game over leads back here.
void new_or_load_game();

// The steps of a new game that follow the managers' answers (names, divisions and clubs chosen):
// cup rounds cleared, the season start, the draws, the generated players, the managers' clubs set
// up, the result strings and the empty results list.
void prepare_new_game();

}  // namespace tl
