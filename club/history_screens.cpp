#include "club/history_screens.hpp"

namespace tl {

void club_history_screen() { }  // not built yet
void league_summary_screen() { }  // not built yet
void world_cup_groups_screen() { }  // not built yet
void international_tables_screen() { }  // not built yet

}  // namespace tl
