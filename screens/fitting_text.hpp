// Lines whose length depends on the language: printed where they are meant to start when they fit,
// otherwise moved left or set smaller, so that no translation runs off the screen.
#pragma once

namespace tl {

// The main font from `column` when the line ends within the 40 columns; else moved left until it
// ends at the screen's edge, but no further left than column 1 (a frame's edge lies in column 0);
// a longer line goes into the small font, its ink ending before the screen's last pixel column.
void print_line_fitting(int column, int y, int colour, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
void print_shadowed_line_fitting(int column, int y, int shadow_colour, int colour,
                                 const char* format, ...) __attribute__((format(printf, 5, 6)));

// The column from which `text` in the small font still ends inside the screen (its last letter's
// ink counts, not the gap after it), at most `column`.
int small_column_fitting(int column, const char* text);

// Whether `text` in the small font from `column` leaves a blank pixel column before
// `next_column` (its last letter's ink counts, not the gap after it).
bool small_ends_before(int column, const char* text, int next_column);

// The first `room` characters of `text` (all of it when shorter), in a buffer of the caller.
const char* cut_to(const char* text, int room, char* buffer /* room + 1 */);

}  // namespace tl
