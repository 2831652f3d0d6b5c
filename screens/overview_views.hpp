// The two views of the competition overview: the next round's fixtures and the preview of the
// manager's own next match. Each composes its panel in work_buffer from the view state bytes.
#pragma once

#include <cstdint>

#include "model/records.hpp"

namespace tl {

void draw_next_fixtures();
void draw_fixture_preview();

// The next round of a competition from today on, its fixtures as club numbers.
struct NextRound {
    const CalendarEntry* entry;  // null when the competition is complete
    int round;
    int pair_count;
    uint8_t pairs[16][2];  // home, away
};
// Looks up competition 1, 2, 3, 4, 5, 6, 11, 12 or 13 in the calendar and its fixture storage.
NextRound find_next_round(int competition);

// The competition the views look at: the cup chosen in cups mode, else the division browsed.
int viewed_fixtures_competition();
// The preview's own county-cup correction: a club of one county cup never previews the other.
void correct_cup_choice_for_county();
// The word for an average overall rating ("POOR" .. "HIGH").
const char* rating_word(int average_overall);
// The club's standing "DIV=%d POS=%d": division number 1..3 and position from the top, or 0, 0
// when the club is in none of the five divisions.
struct Standing {
    int division;
    int position;
};
Standing league_standing(int club);

}  // namespace tl
