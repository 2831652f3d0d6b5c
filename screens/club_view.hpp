// The squad view of any club, with the scout, and the names and colours editor.
#pragma once

#include <cstdint>

namespace tl {

void club_squad_view(int club);
void rename_club_screen(int club);

// The view's modes: the plain squad, the scout's choice between buying and swapping, and the two
// ways of picking a player for him.
enum class ClubViewMode : uint8_t { normal, choose, buy, swap };

// What one click of the view does (code 94..99 of the bar, or a 1-based row); the rename screen,
// the notices and the scout's approaches run from here. Returns false when the view is left.
bool club_view_click(int club, int code, ClubViewMode& mode);

// Kit colours run 0..9 round: up from 9 gives 0, down from 0 gives 9.
uint8_t colour_up(uint8_t colour);
uint8_t colour_down(uint8_t colour);

// Whether a typed character may go into a name: the fonts show it, and blanks only in club names.
bool name_character_allowed(char c, bool blank_allowed);
// A player's name from what was typed: the christian name's first letter, a full stop and the
// surname, without blanks or characters the fonts cannot show, cut to fit the record's 14 bytes.
// Returns false, writing nothing, when nothing usable was typed for either part.
bool compose_player_name(const char* christian, const char* surname, char* name /* 14 */);
// A club name from what was typed (at most 12 characters stay); false when nothing usable is left.
bool compose_club_name(const char* typed, char* name /* 15 */);

}  // namespace tl
