// The appointment screens on the title picture.
#pragma once

#include <cstdint>

namespace tl {

// Offers the manager five clubs of his division (level 0..3) and makes the chosen one his.
void choose_club_screen(int manager, int level);
// The clubs offered, written to job_offers; exposed so the choice can be tested without drawing.
void collect_job_offers(int manager, int level);

// The offer of a national side: the `count` free sides listed; the index of the row chosen, or -1
// (nothing shown) when there are none.
int international_side_screen(int manager, const uint8_t* sides, int count);
// The notice that the manager's side has been taken from him.
void side_withdrawn_screen(int manager);

}  // namespace tl
