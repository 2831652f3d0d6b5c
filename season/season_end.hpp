// The end of a season and the resets that belong to it.
#pragma once

namespace tl {

// Counts of the 21 national sides' table rows (rows 79..99) back to zero; result strings stay.
void clear_international_tables();

}  // namespace tl
