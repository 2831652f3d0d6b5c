// The pieces of the match screen both engines compose into the work buffer.
#pragma once

#include <cstdint>

#include "text/text_table.hpp"

namespace tl {

// Whether the match being played will be shown. A match nobody is shown still makes every draw
// of its scorers and lays the scarf picture, but its lines are not printed: printing them is
// most of what a season costs, and the next screen covers them unseen.
void set_match_seen(bool seen);
bool match_seen();

// Hides the pointer and lays the scarf picture into a cleared work buffer.
void begin_match_screen();
// The title line of the match screen for a competition code.
void print_match_title(int competition);
// "HOME NAME 12 v  8 AWAY NAME" across the scarf.
void print_score_line(const char* home, uint8_t home_points, uint8_t away_points, const char* away);

// One block of a scorers' column: the heading beside the first name, then one row per player who
// scored, 7 pixels apart, and 3 pixels after the block. A block nobody was credited with (no
// score, or only scores no selected player could take) prints nothing, not even its heading.
// Returns the y of the next block.
int print_scorer_block(int y, int heading_column, Txt heading_text, int name_column,
                       const char* const* names, const uint8_t* counts, int count);

}  // namespace tl
