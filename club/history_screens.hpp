// The club history, the league summary graph, the World Cup groups and the international tables.
#pragma once

#include <cstdint>

namespace tl {

void club_history_screen();
void league_summary_screen();
void world_cup_groups_screen();
void international_tables_screen();

}  // namespace tl
