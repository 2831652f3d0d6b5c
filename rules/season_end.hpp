// The end of a season and the resets that belong to it.
#pragma once

#include <cstdint>

#include "model/records.hpp"

namespace tl {

// Closes the season when the week count reaches 40 and sets up the next one.
void end_season();

// The steps of the season's end, in the order end_season runs them.

// Each active manager's club rated by where it finished; its weaker players raised towards it.
void set_club_ratings();
// The rating a finishing position p (1 = champion) earns in a division.
int club_standard(int division, int position);
// Three clubs up and three down between each pair of neighbouring divisions, the managers'
// divisions following, then the season's summary is shown.
void promote_and_relegate();
// The same without the summary.
void exchange_promoted_clubs();
// Every player a year older; those of 33 and over replaced by new 18-year-olds (a manager's
// retiring player by a youth player, and the manager is told).
void age_players();
// Counts of the club table rows (rows 0..78) back to zero; result strings stay.
void clear_club_tables();
// Counts of the 21 national sides' table rows (rows 79..99) back to zero; result strings stay.
void clear_international_tables();
// Tries, goals, drop goals and games of every player back to zero.
void clear_player_season_stats();

// A new 18-year-old from the values of `base`: one draw each for overall, try and kick weight.
void make_new_player(PlayerRecord& player, const PlayerRecord& base);

// The club at standings entry `entry` of a division (0 = bottom, the last = leader): the entry
// names a place in the division's list, held inside the list when damaged.
uint8_t& standings_club(int division, int entry);
// The club at table position `from_top` (1 = leader).
int club_at_position(int division, int from_top);
// The club's position from the top in the division (1 = leader), or 0 when it is not in it.
int position_of(int division, int club);

}  // namespace tl
