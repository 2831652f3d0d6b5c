#include "season/match_engine.hpp"

namespace tl {

void play_fixture_list(const uint8_t*, int, int) { }  // not built yet
void play_club_match(int, int, int) { }  // not built yet
void credit_scorers(int, int, uint8_t, uint8_t, uint8_t) { }  // not built yet
int division_index(int, int) { return 0; }  // not built yet
void set_kit_colours(int, int) { }  // not built yet

}  // namespace tl
