// The end of a season and the resets that belong to it.
#pragma once

namespace tl {

// Closes the season when the week count reaches 40 and sets up the next one.
void end_season();

// Counts of the 21 national sides' table rows (rows 79..99) back to zero; result strings stay.
void clear_international_tables();

}  // namespace tl
