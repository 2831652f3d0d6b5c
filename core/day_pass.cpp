#include "core/day_pass.hpp"

namespace tl {

void advance_day() { }  // not built yet
void weekly_rating() { }  // not built yet
void weekly_training() { }  // not built yet
void seed_playoffs() { }  // not built yet

}  // namespace tl
