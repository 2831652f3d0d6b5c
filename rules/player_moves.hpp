// Moving and swapping players between clubs.
#pragma once

#include <cstdint>

namespace tl {

// The player of that list entry (0..15, or 16 for the scout's entry) joins the destination club;
// the entry is emptied and the list refilled.
void move_listed_player(int entry, int destination);
// The player in that slot joins the destination club; the source's manager's valuations close up.
void move_player(int source, int slot, int destination);
// Exchanges two players (the same club re-orders its squad); national and list entries follow.
void swap_players(int slot_a, int club_a, int slot_b, int club_b);

// The steps of a move, without the refill and the re-pick of computer sides: the player leaves
// the source, the squad closes up (with `valuation_manager`'s valuations, -1 for none) and he
// takes the destination's first free slot. Refused (false, nothing changed) for a slot that holds
// no player or a destination without room.
bool relocate_player(int source, int slot, int destination, int valuation_manager);

// Removes every public list entry naming that slot (its player is leaving the club).
void drop_entries_naming(int club, int slot);

// A nationality code in the range of the club's world: 0..4 below club 40, 5..9 from 40 on.
uint8_t nationality_for_club(uint8_t code, int club);
// old x source rating / destination rating, the weights a move carries to a club of other strength.
uint32_t scale_by_ratings(uint32_t old, int source_rating, int destination_rating);
uint8_t scaled_try_weight(uint8_t old, int source_rating, int destination_rating);  // at most 255
uint16_t scaled_kick_weight(uint16_t old, int source_rating,
                            int destination_rating);  // at most 320

}  // namespace tl
