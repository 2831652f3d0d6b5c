// The appointment screens on the title picture.
#pragma once

namespace tl {

// Offers the manager five clubs of his division (level 0..3) and makes the chosen one his.
void choose_club_screen(int manager, int level);
// The clubs offered, written to job_offers; exposed so the choice can be tested without drawing.
void collect_job_offers(int manager, int level);

void offer_international_side(int manager);
void withdraw_international_side(int manager);

}  // namespace tl
